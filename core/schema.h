#pragma once

#include "core/names.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace db {
class Database;
}

// The nine tables of xs.mdb: their names, their columns in stored order and the kind of each column.
// Screens address columns by name and by position, so the order here is part of the file format.
namespace schema {

// Count: a whole number the program itself gives out (the receipt numbers).
enum class Kind { Text, Number, Date, Flag, Count };

struct Column
{
    QString name;
    Kind kind;
};

struct Table
{
    QString name;
    std::vector<Column> columns;

    QStringList columnNames() const;
};

const std::vector<Table> &tables();
// The receipt table of ours beside the nine (from the second upgrade step on), as it is now.
const Table &receipts();
// The table as a database at that version has it: the tables of ours changed with the versions, and
// have no columns before the step that made them.
Table tableAt(const QString &name, int version);
// What a database keeps of the receipts now. One the program could not upgrade when it started
// (another program held the file's lock) has them as an earlier version made them, or none at all:
// its payments go as they went then, and the upgrade, once it runs, marks void the receipts whose
// payment went meanwhile.
enum class Receipts { None, WithoutVoidMark, WithVoidMark };
Receipts receiptsKept(db::Database &database);
// What picks the standing receipts, to follow a condition on the receipt table: " and shouju.作废 is
// null", or nothing where the receipts have no void mark yet.
QString standingReceipt(Receipts kept);
// The school's table of ours (from the fifth upgrade step on), as it is now.
const Table &school();
// The journal's tables of ours (from the sixth upgrade step on): its lines, and the students of each.
const Table &journal();
const Table &journalStudents();
// The import batches and the rows they added (from the eighth upgrade step on).
const Table &importBatches();
const Table &importedRows();
// The nine and every table of ours: every table the program keeps.
const std::vector<Table> &everyTable();
// The columns whose values together name one row of the table, as its uniqueness rule has them (the
// journal names a row by them); none for the school's one row and for a table not ours.
QStringList rowKey(const QString &table);
// Whether the table is one of ours beside the nine, which a file of an earlier version may lack.
bool addedLater(const QString &name);
// One of the nine or of ours; a table with no columns for any other name.
const Table &find(const QString &name);

// The version this program's schema has reached; kept by the engine (PRAGMA user_version on SQLite).
int currentVersion();

// Brings an empty or older database up to currentVersion(), each step in its own transaction.
// False when a step was refused (nothing of that step stays), and at once for a version below zero,
// which no program of ours gave.
bool upgrade(db::Database &database);
// The same, up to the version given (never past currentVersion()).
bool upgradeTo(db::Database &database, int version);

// Makes a new database file at path with the current schema. Refuses, and touches nothing, when a
// file is already there. The program itself never calls this: a missing xs.mdb stays missing.
enum class CreateResult { Created, AlreadyExists, Failed };
CreateResult createDatabase(const QString &path);
// Gives the empty file at path the current schema; false, with the file removed, when a step was
// refused.
bool createTables(const QString &path);
// For a large batch of rows into a new file: its indexes dropped, and the statements that make them
// again once the rows are in, when SQLite builds each from its sorted keys in one pass instead of
// placing every row's key on its own. Nothing when a drop is refused. In the caller's transaction.
std::optional<QStringList> dropIndexes(db::Database &database);
// False when one of them is refused.
bool makeIndexes(db::Database &database, const QStringList &statements);

// Closes the connection and removes a database file that was being made, with its rollback journal:
// a journal left beside a later file of the same name would be played back into it.
void removeDatabase(const QString &path);

} // namespace schema
