#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace db {
class Database;
}

// The journal: one line for every change the stores make, written inside the change's own transaction,
// so that a change and its line are stored together or not at all. Each line carries a SHA-256 over its
// content and the line before it, so a line edited, deleted or inserted by hand breaks the chain.
//
// A line (table caozuojilu):
//   序号    the sequence, 1 for the first line, one more for each line after it
//   时间    the program's clock when the line was written, "yyyy-MM-dd HH:mm:ss"
//   操作员  the operator logged in (never a name typed into a cell)
//   动作    the action in words (the names below, journal::action)
//   表名    the table of the action's row, or of its first row
//   主键    that row's key as text (keyText: the key columns joined with "|")
//   学号    the one student the action touches; empty when it touches none or several
//   变化    the changes as JSON, in one of two shapes:
//             one row:      {"列": ["old", "new"], …}
//             several rows: [{"表": "xj", "主键": "12345", "变化": {"列": ["old", "new"], …}}, …]
//           Each value is text; null on the side where the row is not (an added row's old values, a
//           deleted row's new ones) and for an empty column. An added or deleted row lists every
//           column of its table (the viewer tells such rows by that), a changed row the columns that
//           changed (a changed student number is its 学号 column, old and new). A password is never
//           written: its column holds "口令已修改" as its new value (old null). A restore's line has
//           one row, without table or key, whose columns are its facts (the file, its counts, the
//           replaced journal's last line).
//   Actions: the journal::action names below. One action is one line, however many rows it touches:
//   a cascade (a class deleted with its students, payments and scores) lists them all.
//   前哈希  the 哈希 of the line before; empty for the first line of the chain
//   哈希    lower-case hex SHA-256 of the line's content (contentBytes)
//
// Table caozuojilu_xuesheng (序号, 学号) lists every student a line touches, so that a student's history
// finds the lines of several students too (a class deleted, an import): the line's own 学号 and every
// value, old or new, of a 学号 column in its rows (studentsOf). It is not part of the chain, but it is
// all derived from what the chain holds, and the check compares it with that.
namespace journal {

// The names of the actions, as the journal's readers filter on them.
namespace action {
inline const QString registerStudent = QStringLiteral("登记学生");
inline const QString changeStudent = QStringLiteral("修改学生");
inline const QString deleteStudent = QStringLiteral("删除学生");
inline const QString importStudents = QStringLiteral("导入");
inline const QString undoImport = QStringLiteral("撤销导入");
inline const QString addClass = QStringLiteral("添加班级");
inline const QString changeClass = QStringLiteral("修改班级");
inline const QString deleteClass = QStringLiteral("删除班级");
inline const QString setTuition = QStringLiteral("学费设置");
inline const QString deleteTuition = QStringLiteral("删除学费设置");
inline const QString pay = QStringLiteral("交费");
inline const QString correctPayment = QStringLiteral("修改交费");
inline const QString printReceipt = QStringLiteral("打印收据");
inline const QString setPlan = QStringLiteral("课程设置");
inline const QString enterScores = QStringLiteral("成绩录入");
inline const QString addCourse = QStringLiteral("添加课程");
inline const QString changeCourse = QStringLiteral("修改课程");
inline const QString deleteCourse = QStringLiteral("删除课程");
inline const QString addExamType = QStringLiteral("添加考试类型");
inline const QString changeExamType = QStringLiteral("修改考试类型");
inline const QString deleteExamType = QStringLiteral("删除考试类型");
inline const QString addUser = QStringLiteral("添加用户");
inline const QString changePassword = QStringLiteral("修改口令");
inline const QString setSchool = QStringLiteral("学校信息");
inline const QString restore = QStringLiteral("恢复数据库");
} // namespace action

// What a password's column says in the journal in place of any stored form.
inline const QString passwordChanged = QStringLiteral("口令已修改");

// A value as the journal keeps it: its text, or none.
using Value = std::optional<QString>;
// The journal's text of a stored or bound value: dates as yyyy-MM-dd, numbers without trailing zeros;
// none for a null or empty value.
Value valueOf(const QVariant &value);

struct ColumnChange
{
    QString column;
    Value before;
    Value after;

    bool operator==(const ColumnChange &) const = default;
};

struct RowChange
{
    QString table;
    QString key;
    std::vector<ColumnChange> columns;

    bool operator==(const RowChange &) const = default;
};

using Changes = std::vector<RowChange>;
// Adds the rows of one step of an action after those of the steps before.
void append(Changes &into, const Changes &more);

// A row's key as the journal writes it: its key columns' values joined with "|".
QString keyText(const QVariantList &keyValues);

// An added row: every column, old null.
RowChange added(const QString &table, const QString &key, const QStringList &columns,
                const QVariantList &values);
// A deleted row: every column, new null.
RowChange removed(const QString &table, const QString &key, const QStringList &columns,
                  const QVariantList &values);
// A changed row: the columns whose journal text differs (no column at all when none does).
RowChange changed(const QString &table, const QString &key, const QStringList &columns,
                  const QVariantList &before, const QVariantList &after);

// One action of an operator, as a store hands it to record(): the line's content before the chain
// and the clock give it its sequence, time and hashes.
struct Action
{
    QString name;
    QString table;
    QString key;
    QString student;
    Changes changes;
};

// A line as stored.
struct Line
{
    qint64 sequence = 0;
    QString time;
    QString operatorName;
    QString action;
    QString table;
    QString key;
    QString student;
    QString changes;
    QString previousHash;
    QString hash;
};

// The JSON of the changes of a line of that table and key (the shapes above) and back: the one-row
// shape for one row of the line's own table and key, the other for anything else. Reading gives none
// for a text that is neither shape; the one-row shape takes its table and key from the line. Columns
// come back in the order of the JSON's keys (sorted); a reader shows them in their table's order
// (schema::find in core).
QString changesText(const Changes &changes, const QString &table, const QString &key);
std::optional<Changes> parseChanges(const QString &text, const QString &table, const QString &key);

// The students the line touches, as its own hashed fields name them: its 学号 and every value, old or
// new, of a 学号 column in its changes, each once, in the order met.
QStringList studentsOf(const Line &line);

// The bytes the hash is taken over: every field but the hash itself, each as its length in UTF-8
// bytes, a colon and the bytes, so no two different lines give the same bytes.
QByteArray contentBytes(const Line &line);
// The hex SHA-256 of the line's content.
QString hashOf(const Line &line);

// Writes the action's line after the last line of the database's journal. Call it inside the
// transaction of the change it tells, after the change's statements: the line is then committed or
// rolled back with them, and the transaction's write lock orders the lines of every desk into one
// chain. An action that changed nothing (no row, or no column of any row) writes no line, and so does
// any action on a database of a version before the journal (one the program could not upgrade when
// it started). False when the engine refused the line (the transaction then refuses to commit).
bool record(db::Database &database, const QString &operatorName, const Action &action);

// The result of checking the whole chain.
struct Verdict
{
    // Lines read, up to and including the first that does not match.
    qint64 linesChecked = 0;
    // The sequence number of the first line that does not match; none when the chain is whole.
    std::optional<qint64> firstBadLine;
    // Why that line does not match, in the operator's words.
    QString problem;

    bool sound() const { return !firstBadLine; }
};

// The check of a chain, fed its lines in sequence order: each line's number follows the one before
// (1 for the first), its 前哈希 is the hash of the line before (empty for the first) and its 哈希 is
// that of its content.
class ChainCheck
{
public:
    // False, with the verdict naming the line, when the line does not match; no line is taken after.
    bool take(const Line &line);
    const Verdict &verdict() const { return verdict_; }

private:
    Verdict verdict_;
    qint64 sequence_ = 0;
    QString previousHash_;
};

// Reads every line of the database's journal in sequence order and checks the chain, then the
// journal's list of students against the lines: a line whose students are not those listed for it
// (a row of the list edited, deleted or added by hand), or a listed line the journal does not have,
// is the first bad line when no line before it is. Raises db::DatabaseUnavailable as every statement
// does.
Verdict verify(db::Database &database);
// The verdict in the words of a message box or a terminal.
QString describe(const Verdict &verdict);

} // namespace journal
