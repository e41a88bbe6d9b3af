#pragma once

#include "platform/db/query.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

// The imports kept so that one can be undone: each import of a sheet is a batch (when, who, which
// file, what kind of rows, how many) with the key of every row it added and the row as it was stored.
// The rows are kept whole so that an undo can tell a row changed since from one left as imported.
// Tables of ours beside the nine (daoru and daoruhang), made by an upgrade step.
namespace batches {

enum class Kind { Students, Classes };

// How the kind is stored and shown: "学生", "班级".
QString kindName(Kind kind);

struct Batch
{
    qint64 number = 0;
    QString when; // yyyy-MM-dd HH:mm:ss
    QString operatorName;
    QString file;
    Kind kind = Kind::Students;
    int rows = 0;
};

// What an import of rows came to.
enum class Outcome { Written, Taken, Refused, Cancelled };

// Called after each block of rows with the number stored so far; false cancels the import.
using Progress = std::function<bool(int rowsStored)>;
inline constexpr int progressStep = 250;

// The table an import writes, as its store describes it.
struct Target
{
    Kind kind;
    QString table;
    // The key's column, by position and by name; it is compared without its outer blanks.
    int keyColumn;
    QString keyName;
    // Whether a row stands under the key (trimmed) already.
    std::function<bool(const QString &key)> isTaken;
};

// An import of a sheet, in one transaction: every row's key checked under the write lock (against
// the stored rows and the rows before it; the first taken one gives Outcome::Taken and that key in
// `taken`), the rows appended block by block with the progress told after each (false cancels, even
// after the last block), and recorded as one batch of the file. All of it, or nothing.
Outcome importRows(const Target &target, const QString &file, const QList<QVariantList> &rows,
                   const Progress &progress, QString *taken);

// Every batch, the newest first. None on a database without the batch tables (a file the program
// could not upgrade).
std::vector<Batch> listBatches();
std::optional<Batch> findBatch(qint64 number);

struct AddedRow
{
    QString key;
    QString imported; // the row as stored, in rowText's form
    // A later batch of the same kind added a row under the same key (this one was deleted and the key
    // imported again): the row under the key is no longer this batch's.
    bool claimedLater = false;
};
std::vector<AddedRow> rowsOf(qint64 batch);

// A row's values as one text, the form kept in the batch, compared whole with the row read back: dates
// as the engines keep them (yyyy-MM-dd), null as empty.
QString rowText(const QVariantList &row);

// The condition that picks the rows of a table whose `column` holds a key the batch added, for the
// stores of the imported tables: "学号 in (…)" with its values.
db::Query keysOf(qint64 batch, const QString &column);

// What an undo came to: every row of the batch removed with the batch; nothing removed because some
// rows changed since (each named); a statement refused; no such batch (undone by another desk).
enum class Undo { Undone, Blocked, Refused, Gone };

// A row stored now under a key of the batch: its stored form (rowText) and how the operator knows it.
struct Current
{
    QString text;
    QString shown;
};
using CurrentRows = QHash<QString, Current>;

// What else stops an undo, in words, besides rows changed since: the rows of other tables that name
// the batch's rows (payments, students of a class). `ofBatch` picks them by the key's column.
using Holders = std::function<QStringList(const db::Query &ofBatch, const CurrentRows &current)>;
// How the operator knows a row of the table (number and name, a class's name), from its values.
using Shown = std::function<QString(const QVariantList &row)>;

// Undoes the batch in one transaction, if it is one of the target's kind: nothing is removed, and each
// reason is named in `blockers`, when a row changed since the import (compared whole with what was
// stored), when a key no row stands under any more (deleted, or given another key) or a later batch
// imported again, or when `holders` names any. Otherwise the rows under the batch's keys go, and the
// batch with them.
Undo undoBatch(qint64 batch, const Target &target, int columns, const Shown &shown, const Holders &holders,
               QStringList *blockers);

// Inside the caller's transaction, whose commit tells whether it went: deletes the batch and its rows.
void forget(qint64 batch);

} // namespace batches
