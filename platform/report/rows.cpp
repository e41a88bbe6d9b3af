/*
 * Copies a whole query result into compact storage that a report can read in any order. Both read
 * functions take the column names, then append the values row after row; append joins them into
 * one long string and notes where each ends and of what kind it is. value finds a field by its
 * position and turns its text back into a number, text or null.
 */
#include "platform/report/rows.h"

#include "platform/db/recordset.h"
#include "platform/db/statement.h"

namespace report {

Rows Rows::read(db::Statement &statement)
{
    Rows rows;
    for (int i = 0; i < statement.columnCount(); ++i)
        rows.columns_ << statement.columnName(i);
    for (bool more = statement.onRow(); more; more = statement.next())
        for (int i = 0; i < statement.columnCount(); ++i)
            rows.append(statement.value(i));
    rows.finish();
    return rows;
}

Rows Rows::read(db::RecordSet &set)
{
    Rows rows;
    for (int i = 0; i < set.fieldCount(); ++i)
        rows.columns_ << set.fieldName(i);
    for (set.moveFirst(); !set.eof(); set.moveNext())
        for (int i = 0; i < set.fieldCount(); ++i)
            rows.append(set.value(i));
    rows.finish();
    return rows;
}

int Rows::column(const QString &name) const
{
    // The first match wins when two columns differ only in case.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Rows::value(int row, int column) const
{
    // With three columns, row 2 and column 1 give field 2 * 3 + 1 = 7. Callers keep both indexes
    // in range.
    const size_t field = size_t(row) * size_t(columns_.size()) + size_t(column);
    switch (kinds_[field]) {
    case Kind::Null:
        return QVariant();
    case Kind::Integer:
        return stored(field).toLongLong();
    case Kind::Real:
        return stored(field).toDouble();
    case Kind::Text:
        break;
    }
    return stored(field);
}

void Rows::append(const QVariant &value)
{
    Kind kind = Kind::Text;
    // Tested before the type, as a value with a type can be null too.
    if (value.isNull())
        kind = Kind::Null;
    else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        kind = Kind::Integer;
    else if (value.typeId() == QMetaType::Double)
        kind = Kind::Real;
    // A real keeps every digit, so that it reads back as the same number.
    texts_ += kind == Kind::Real ? QString::number(value.toDouble(), 'g', 17) : value.toString();
    ends_.push_back(std::uint32_t(texts_.size()));
    kinds_.push_back(kind);
}

void Rows::finish()
{
    texts_.squeeze();
    ends_.shrink_to_fit();
    kinds_.shrink_to_fit();
}

QString Rows::stored(size_t field) const
{
    // The values 12, null and abc have ends 2, 2 and 5: field 2 begins at 2 and takes 3
    // characters, while the null takes none.
    const std::uint32_t begin = field == 0 ? 0 : ends_[field - 1];
    return texts_.mid(begin, ends_[field] - begin);
}

} // namespace report
