#include "platform/db/recordset.h"

#include "platform/db/database.h"

#include <QHash>
#include <QRegularExpression>

namespace db {

namespace {

// "select <list> from <table> [where … | order by …]", no join, no grouping, no distinct: the rows
// map one to one onto rows of <table>, so they can be written back by rowid.
struct SingleTable
{
    QString table;
    QString withRowid; // the same statement with the rowid as an extra first column
};

std::optional<SingleTable> singleTable(const QString &text)
{
    static const QRegularExpression plainSelect(
        QStringLiteral(R"re(^select\s+(.+?)\s+from\s+([^\s,()"'`\[\]]+)(\s+(?:where|order\s+by)\s.*)?$)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression notPlain(
        QStringLiteral(R"re(^\s*distinct\b|\(|\bjoin\b|\bgroup\s+by\b|\bunion\b|\blimit\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    // A condition may call functions (lower(username) = lower(?)), but not read other tables.
    static const QRegularExpression notPlainCondition(
        QStringLiteral(R"re(\bselect\b|\bjoin\b|\bgroup\s+by\b|\bunion\b|\blimit\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = plainSelect.match(text);
    if (!match.hasMatch() || match.captured(1).contains(notPlain) ||
        match.captured(3).contains(notPlainCondition))
        return std::nullopt;
    return SingleTable{match.captured(2), QStringLiteral("select rowid, %1 from %2%3")
                                              .arg(match.captured(1), match.captured(2), match.captured(3))};
}

QString quoted(const QString &identifier)
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

struct RecordSet::Impl
{
    Impl(Database &db, std::optional<QString> onTable) : database(db), table(std::move(onTable)) {}

    Database &database;
    std::optional<QString> table;
    QStringList columns;
    QHash<QString, int> positions;  // by the spelling asked for
    std::vector<QVariantList> rows; // with the rowid at the end when updatable
    std::vector<bool> changed;      // of the current row, per column, before write()
    int current = 0;
    bool adding = false;

    int rowidAt() const { return int(columns.size()); }
    int firstField() const { return table ? 1 : 0; } // the rowid comes first in the statement

    void readRows(Statement &statement)
    {
        const int count = statement.columnCount();
        for (int i = firstField(); i < count; ++i)
            columns << statement.columnName(i);
        for (bool more = statement.onRow(); more; more = statement.next()) {
            QVariantList row;
            row.reserve(count);
            for (int i = firstField(); i < count; ++i)
                row << statement.value(i);
            if (table)
                row << statement.value(0);
            rows.push_back(std::move(row));
        }
    }

    // Reports read every field of every row by name, so each spelling asked for is looked up once.
    int position(const QString &column)
    {
        if (const auto known = positions.constFind(column); known != positions.cend())
            return *known;
        int found = -1;
        for (int i = 0; i < columns.size() && found < 0; ++i)
            if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
                found = i;
        positions.insert(column, found);
        return found;
    }

    bool onRow() const { return current >= 0 && current < int(rows.size()); }
};

RecordSet::RecordSet(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
RecordSet::RecordSet(RecordSet &&) noexcept = default;
RecordSet &RecordSet::operator=(RecordSet &&) noexcept = default;
RecordSet::~RecordSet() = default;

std::optional<RecordSet> RecordSet::open(Database &database, const Query &query)
{
    const auto single = singleTable(query.text);
    std::optional<Statement> statement = database.prepare(single ? single->withRowid : query.text);
    // Run at once: a server names the columns only in its answer, and refuses a statement only then.
    if (!statement || !statement->run(query.values))
        return std::nullopt;
    auto impl = std::make_unique<Impl>(database, single ? std::optional(single->table) : std::nullopt);
    impl->readRows(*statement);
    return RecordSet(std::move(impl));
}

int RecordSet::rowCount()
{
    return int(d->rows.size());
}

int RecordSet::fieldCount()
{
    return int(d->columns.size());
}

QString RecordSet::fieldName(int position)
{
    return d->columns.value(position);
}

bool RecordSet::eof()
{
    return !d->onRow();
}

void RecordSet::moveFirst()
{
    d->current = 0;
    d->adding = false;
}

void RecordSet::moveNext()
{
    if (d->current < int(d->rows.size()))
        ++d->current;
    d->adding = false;
}

QVariant RecordSet::value(int position)
{
    if (!d->onRow() || position < 0 || position >= d->columns.size())
        return {};
    return d->rows[size_t(d->current)].value(position);
}

QVariant RecordSet::value(const QString &column)
{
    return value(d->position(column));
}

bool RecordSet::isUpdatable() const
{
    return d->table.has_value();
}

void RecordSet::addNew()
{
    if (!d->table)
        return;
    QVariantList row;
    for (int i = 0; i <= d->rowidAt(); ++i)
        row << QVariant();
    d->rows.push_back(std::move(row));
    d->current = int(d->rows.size()) - 1;
    d->changed.assign(size_t(d->columns.size()), false);
    d->adding = true;
}

void RecordSet::setValue(int position, const QVariant &value)
{
    if (!d->table || !d->onRow() || position < 0 || position >= d->columns.size())
        return;
    if (d->changed.size() != size_t(d->columns.size()))
        d->changed.assign(size_t(d->columns.size()), false);
    d->rows[size_t(d->current)][position] = value;
    d->changed[size_t(position)] = true;
}

void RecordSet::setValue(const QString &column, const QVariant &value)
{
    setValue(d->position(column), value);
}

bool RecordSet::write()
{
    if (!d->table || !d->onRow())
        return false;
    QVariantList &row = d->rows[size_t(d->current)];
    QStringList names;
    QVariantList values;
    for (int i = 0; i < d->columns.size(); ++i) {
        if (d->adding || (i < int(d->changed.size()) && d->changed[size_t(i)])) {
            names << quoted(d->columns[i]);
            values << row[i];
        }
    }
    const QString table = quoted(*d->table);
    bool written = true;
    if (d->adding) {
        const QString marks = QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','));
        // The new row's key comes back with the insert itself, in the same round trip.
        std::optional<Statement> insert =
            d->database.prepare(QStringLiteral("insert into %1 (%2) values (%3) returning rowid")
                                    .arg(table, names.join(QLatin1Char(',')), marks));
        const quint64 refusedBefore = d->database.refusedStatements();
        written = insert && insert->run(values) && insert->onRow();
        if (written) {
            row[d->rowidAt()] = insert->value(0);
            // Stepped to its end: the commit of an insert standing alone comes with that step, and
            // so does its failure.
            insert->next();
            written = d->database.refusedStatements() == refusedBefore;
        }
    } else if (!names.isEmpty()) {
        values << row[d->rowidAt()];
        written = d->database.execute(Query(
            QStringLiteral("update %1 set %2=? where rowid=?").arg(table, names.join(QStringLiteral("=?,"))),
            values));
    }
    if (written) {
        d->adding = false;
        d->changed.assign(size_t(d->columns.size()), false);
    }
    return written;
}

bool RecordSet::deleteCurrent()
{
    if (!d->table || !d->onRow() || d->adding)
        return false;
    const QVariant rowid = d->rows[size_t(d->current)][d->rowidAt()];
    if (!d->database.execute(
            Query(QStringLiteral("delete from %1 where rowid=?").arg(quoted(*d->table)), {rowid})))
        return false;
    d->rows.erase(d->rows.begin() + d->current);
    return true;
}

} // namespace db
