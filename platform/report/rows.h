#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace db {
class RecordSet;
class Statement;
} // namespace db

namespace report {

// The rows a report prints, read once and kept in one buffer of texts with a kind per field, so that
// a report of a hundred thousand rows can lay out any page when it is asked for without holding a
// variant and a string for every field. Read only.
class Rows
{
public:
    Rows() = default;
    // Every row from the statement's current one on.
    static Rows read(db::Statement &statement);
    // Every row of the set from the first.
    static Rows read(db::RecordSet &rows);

    int rowCount() const { return columns_.isEmpty() ? 0 : int(kinds_.size() / size_t(columns_.size())); }
    bool isEmpty() const { return rowCount() == 0; }
    // The position of the column of that name, in any case; -1 when the rows have none.
    int column(const QString &name) const;
    // The field as the engine gave it: integer, real, text or null.
    QVariant value(int row, int column) const;

private:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text };

    void append(const QVariant &value);
    void finish();
    QString stored(size_t field) const;

    QStringList columns_;
    QString texts_;
    std::vector<std::uint32_t> ends_; // of each field's text in texts_
    std::vector<Kind> kinds_;
};

} // namespace report
