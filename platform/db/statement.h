#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace db {

class Cursor;
class Database;

// One prepared statement on the kept connection, run through the engine's own interface, so rows
// reach the screens as texts and numbers without a detour through a driver's field objects.
// Closing the connection finalizes every statement still alive; such a statement is refused from
// then on.
class Statement
{
public:
    Statement(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement &operator=(Statement &&) = delete;
    ~Statement();

    // Binds the values to the placeholders in order and takes the first step. False when the engine
    // refused it; raises DatabaseUnavailable when the database is at fault.
    bool run(const QVariantList &values);
    // Whether the last step put a row under the cursor.
    bool onRow() const;
    // False once the connection closed under the statement: it is refused from then on.
    bool isLive() const { return database_ && cursor_; }
    // Steps to the next row; false past the last one (or when the engine stopped).
    bool next();

    int columnCount() const;
    QString columnName(int column) const;
    // The field of the current row: integer, real, text, bytes, or a null QVariant.
    QVariant value(int column) const;
    // The same field as text (empty when null), read without a QVariant where the engine can.
    QString text(int column) const;
    // That text appended to `to`, without a string of its own where the engine can.
    void appendText(int column, QString &to) const;

private:
    friend class Database;
    Statement(Database &database, std::unique_ptr<Cursor> cursor);
    void finalize();

    Database *database_;
    std::unique_ptr<Cursor> cursor_;
};

} // namespace db
