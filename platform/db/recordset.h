#pragma once

#include "platform/db/query.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace db {

class Database;

// The rows of one statement, as the screens walk and change them.
//
// Rows are read when the set is opened and are fixed from then on: later changes to the tables do
// not show. A set opened just to add rows selects none ("select * from … where 1 = 0").
// A set on a plain select of one table is updatable: rows are identified by their rowid, and added,
// changed or deleted rows are written to that table at once.
class RecordSet
{
public:
    RecordSet(RecordSet &&) noexcept;
    RecordSet &operator=(RecordSet &&) noexcept;
    ~RecordSet();

    int rowCount();
    int fieldCount();
    QString fieldName(int position);
    bool isEmpty() { return rowCount() == 0; }

    // Walking: the current row starts at the first; eof() is true past the last (at once when empty).
    bool eof();
    void moveFirst();
    void moveNext();

    // Fields of the current row, by position (from 0, in select-list order) or by column name.
    QVariant value(int position);
    QVariant value(const QString &column);
    // The field as text; a null field reads as empty text.
    QString text(int position) { return value(position).toString(); }
    QString text(const QString &column) { return value(column).toString(); }

    bool isUpdatable() const;
    // Starts a new, empty row as the current one; write() adds it to the table.
    void addNew();
    void setValue(int position, const QVariant &value);
    void setValue(const QString &column, const QVariant &value);
    // Writes the current row (added or changed). False when the engine refused it.
    bool write();
    // Deletes the current row from the table; the next row becomes current.
    bool deleteCurrent();

private:
    friend class Database;
    struct Impl;
    explicit RecordSet(std::unique_ptr<Impl> impl);
    static std::optional<RecordSet> open(Database &database, const Query &query);

    std::unique_ptr<Impl> d;
};

} // namespace db
