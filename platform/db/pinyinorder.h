#pragma once

struct sqlite3;

// The order in which a zh-CN desktop lists Chinese text: by pinyin, and numbers inside a text by
// their value ("计算机2班" before "计算机10班"). Statements ask for it in their "order by" only
// ("order by 班级 collate pinyin"): no index and no stored schema depends on it, so xs.mdb stays
// readable by any SQLite tool. A server has a collation of the same name and rules (the schema's
// upgrade steps make it), so one statement text sorts alike on both.
namespace db::pinyin {

// The ICU locale both sides sort by: Chinese (pinyin is its standard order) with numeric parts.
inline constexpr char icuLocale[] = "zh-u-kn-true";

// Registers the collation "pinyin" on an SQLite connection; SQLITE_OK or SQLite's error code.
int registerOn(sqlite3 *connection);

} // namespace db::pinyin
