#pragma once

#include "journal/journal.h"

#include <QString>
#include <QStringList>

// A journal line in the operator's words: which record, and each column's value before and after,
// instead of the JSON the line keeps.
namespace journalview {

// What the operator calls a table ("交费记录" for jf); the name itself for one we do not know.
QString tableName(const QString &table);

// One line of text for the journal's grid: the row and its changed columns; for an action of several
// rows the first, then how many of each kind follow ("删除班级 计算机1班；另有删除学生档案 30 行、…").
QString summary(const journal::Line &line);

// The line whole, for its details box and the printed history: its number, time, operator and
// action, then each row ("修改交费记录 2006001 / 2007---2008年度第一学期：") with its columns, one per
// text line ("交费：1500 → 2000"). Changes that cannot be read are shown as they are stored.
QStringList details(const journal::Line &line);

// The changes alone, without the line's heading: what the printed history shows beside the time.
QStringList changeLines(const journal::Line &line);

} // namespace journalview
