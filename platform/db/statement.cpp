#include "platform/db/statement.h"

#include "platform/db/database.h"
#include "platform/db/testhooks.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <sqlite3.h>

namespace db {

namespace {

// A value the database stores as NULL: none at all, or a null text, date or byte string.
bool storedAsNull(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    default:
        return false;
    }
}

} // namespace

Statement::Statement(Database &database, sqlite3_stmt *handle) : database_(&database), handle_(handle)
{
    database_->adopt(this);
}

Statement::Statement(Statement &&other) noexcept
    : database_(other.database_), handle_(other.handle_), onRow_(other.onRow_)
{
    other.handle_ = nullptr;
    if (database_)
        database_->replace(&other, this);
    other.database_ = nullptr;
}

Statement::~Statement()
{
    if (database_)
        database_->release(this);
    finalize();
}

void Statement::finalize()
{
    sqlite3_finalize(handle_);
    handle_ = nullptr;
    onRow_ = false;
}

bool Statement::run(const QVariantList &values)
{
    if (!database_)
        return false;
    database_->ensureSameFile();
    if (!handle_)
        return database_->refusedOrUnreachable(SQLITE_MISUSE, QStringLiteral("the connection was closed"));
    sqlite3_reset(handle_);
    onRow_ = false;
    if (values.size() != sqlite3_bind_parameter_count(handle_))
        return database_->refusedOrUnreachable(SQLITE_RANGE, QStringLiteral("parameter count mismatch"));
    for (int i = 0; i < int(values.size()); ++i)
        if (!bind(i + 1, values[i]))
            return false;
    const bool stepped = step();
    db::testhooks::detail::statementRan();
    return stepped;
}

// Dates go in as ISO text, as every screen stores them; numbers as numbers; anything else as text.
// An invalid QDate is no date: NULL, like a null text.
bool Statement::bind(int placeholder, const QVariant &value)
{
    int result = SQLITE_OK;
    if (storedAsNull(value)) {
        result = sqlite3_bind_null(handle_, placeholder);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            result = sqlite3_bind_int64(handle_, placeholder, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            result = sqlite3_bind_double(handle_, placeholder, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            result = sqlite3_bind_blob64(handle_, placeholder, bytes.constData(),
                                         sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate: {
            // A date whose year has no four-digit ISO form is refused like any value the engine does not
            // take. Stored as empty text it would pass for an entry, and as NULL for no date at all:
            // either way what the caller handed in would be lost without a word.
            const QString iso = value.toDate().toString(Qt::ISODate);
            if (iso.isEmpty())
                return database_->refusedOrUnreachable(SQLITE_RANGE,
                                                       QStringLiteral("a date with no ISO form"));
            result = bindText(placeholder, iso);
            break;
        }
        default:
            result = bindText(placeholder, value.toString());
        }
    }
    if (result == SQLITE_OK)
        return true;
    return database_->refusedOrUnreachable(result, QString::fromUtf8(sqlite3_errstr(result)));
}

int Statement::bindText(int placeholder, const QString &text)
{
    return sqlite3_bind_text16(handle_, placeholder, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

bool Statement::next()
{
    return handle_ && onRow_ && step() && onRow_;
}

bool Statement::step()
{
    const int result = sqlite3_step(handle_);
    onRow_ = result == SQLITE_ROW;
    if (onRow_ || result == SQLITE_DONE)
        return true;
    const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(handle_)));
    sqlite3_reset(handle_);
    return database_->refusedOrUnreachable(result, message);
}

int Statement::columnCount() const
{
    return handle_ ? sqlite3_column_count(handle_) : 0;
}

QString Statement::columnName(int column) const
{
    return handle_ ? QString::fromUtf8(sqlite3_column_name(handle_, column)) : QString();
}

QVariant Statement::value(int column) const
{
    if (!onRow_)
        return {};
    switch (sqlite3_column_type(handle_, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(handle_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(handle_, column);
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(handle_, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(handle_, column));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(handle_, column));
        return QByteArray(bytes, sqlite3_column_bytes(handle_, column));
    }
    default:
        return {};
    }
}

qint64 Statement::lastInsertRowid() const
{
    return handle_ ? sqlite3_last_insert_rowid(sqlite3_db_handle(handle_)) : 0;
}

} // namespace db
