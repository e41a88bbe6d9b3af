#pragma once

#include "platform/db/location.h"
#include "platform/db/query.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"

#include <QString>

#include <optional>

// The program's shared module: where the database is, the statement runner, the rights question,
// and the few process-wide values through which the screens hand work to each other.
namespace Module1 {

// The operator logged in, as stored in use.username.
inline QString curuser;
// The browse query a browser shows or is about to show.
inline db::Query cursql;
// The last rights answer asked by a menu command or a changing button.
inline QString curright;

inline bool xjmodify = false;
inline bool classmodify = false;
inline bool xuefeimodify = false;
inline bool xjquery = false;
inline bool classquery = false;
inline bool xuefeiquery = false;

// The folder of quorvane.ini: the layout's (core/folders.h), unless a test points the program at a
// folder of its own, which then holds xs.mdb as well, as the program's folder does beside it.
QString settingsDir();
void setProgramDir(const QString &directory);

// Where the statements go: xs.mdb, or the server quorvane.ini names.
const db::Location &location();
// Why quorvane.ini cannot be followed; empty when it can (or when there is none).
QString settingProblem();
// Reads quorvane.ini again; otherwise it is read once for each folder of it.
void readSetting();

// Runs one statement. A statement whose first word is a command word (DELETE, UPDATE; see the rule
// in the implementation) is executed and gives no result set; anything else opens a result set.
// A statement the engine refuses gives no result set and no message. A database that cannot be
// reached raises db::DatabaseUnavailable.
std::optional<db::RecordSet> runsql(const db::Query &query);
// A read whose rows are walked once, front to back, each field taken as the engine holds it: the
// statement on its first row (or past the last when there is none). A statement the engine refuses
// gives none.
std::optional<db::Statement> readOnce(const db::Query &query);
// runsql's first-word rule: whether the statement runs as a command (no result set).
bool isCommand(const QString &text);

// The operator's right n (1 to 4): "admin", "readonly", "true", "false", or "nothing" after telling
// the operator that curuser is no known user.
QString getright(int n);

// Back to the values the program starts with; for tests.
void resetSharedState();

} // namespace Module1
