#include "db/database.h"

#include "db/databaseunavailable.h"
#include "db/recordset.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <sys/stat.h>

namespace db {

namespace {

// SQLite's primary result codes that say the file, not the statement, is at fault.
enum SqliteCode {
    Perm = 3, Busy = 5, Locked = 6, NoMem = 7, ReadOnly = 8, IoErr = 10, Corrupt = 11, Full = 13,
    CantOpen = 14, Protocol = 15, NotADb = 26,
};

std::optional<DatabaseUnavailable::Cause> fileFault(const QSqlError &error)
{
    using Cause = DatabaseUnavailable::Cause;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return std::nullopt;
    switch (code) {
    case CantOpen: return Cause::Missing;
    case NotADb:
    case Corrupt: return Cause::NotADatabase;
    case ReadOnly:
    case Perm: return Cause::ReadOnly;
    case Busy:
    case Locked: return Cause::Locked;
    case Full: return Cause::DiskFull;
    case IoErr:
    case Protocol: return Cause::IoError;
    case NoMem: return Cause::Other;
    default: return std::nullopt;
    }
}

} // namespace

Database &Database::shared()
{
    static Database instance;
    return instance;
}

void Database::setFile(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute == file_)
        return;
    close();
    file_ = absolute;
}

void Database::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    close();
}

void Database::close()
{
    if (!db_.isValid())
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase &Database::connection()
{
    if (!db_.isOpen())
        openConnection();
    return db_;
}

void Database::openConnection()
{
    struct stat info {};
    if (file_.isEmpty() || ::stat(QFile::encodeName(file_).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        unreachable(int(DatabaseUnavailable::Cause::Missing), QStringLiteral("no such file"));

    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // mode=rw: open read-write and never create, so a missing file cannot turn into an empty one.
    db_.setDatabaseName(QUrl::fromLocalFile(file_).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs_));
    if (!db_.open()) {
        const QSqlError error = db_.lastError();
        close();
        unreachable(int(fileFault(error).value_or(DatabaseUnavailable::Cause::Other)), error.text());
    }
    device_ = info.st_dev;
    inode_ = info.st_ino;

    // The rollback journal with full syncs: the file alone holds every committed change, so a copy
    // of it is a backup. Reading the schema also tells at once whether this is a database at all.
    QSqlQuery probe(db_);
    for (const char *statement : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL",
                                  "select count(*) from sqlite_master"}) {
        if (!probe.exec(QString::fromUtf8(statement))) {
            const QSqlError error = probe.lastError();
            probe = QSqlQuery();
            close();
            unreachable(int(fileFault(error).value_or(DatabaseUnavailable::Cause::NotADatabase)),
                        error.text());
        }
    }
}

void Database::ensureSameFile()
{
    struct stat info {};
    const bool present = ::stat(QFile::encodeName(file_).constData(), &info) == 0;
    if (!db_.isOpen() || (present && info.st_dev == device_ && info.st_ino == inode_))
        return;
    close();
    using Cause = DatabaseUnavailable::Cause;
    unreachable(int(present ? Cause::Replaced : Cause::Missing),
                present ? QStringLiteral("the file was replaced") : QStringLiteral("the file was removed"));
}

void Database::unreachable(int cause, const QString &detail)
{
    throw DatabaseUnavailable(DatabaseUnavailable::Cause(cause), file_, detail);
}

bool Database::refusedOrUnreachable(const QSqlError &error)
{
    if (const auto fault = fileFault(error))
        unreachable(int(*fault), error.text());
    ++refused_;
    return false;
}

QSqlQuery Database::newQuery()
{
    return QSqlQuery(connection());
}

bool Database::prepare(QSqlQuery &query, const QString &text)
{
    return query.prepare(text) || refusedOrUnreachable(query.lastError());
}

bool Database::run(QSqlQuery &query, const QVariantList &values)
{
    ensureSameFile();
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), storedForm(values[i]));
    return query.exec() || refusedOrUnreachable(query.lastError());
}

bool Database::execute(const Query &statement)
{
    QSqlQuery query = newQuery();
    return prepare(query, statement.text) && run(query, statement.values);
}

std::optional<RecordSet> Database::open(const Query &statement)
{
    return RecordSet::open(*this, statement);
}

QSqlRecord Database::tableRecord(const QString &table)
{
    return connection().record(table);
}

QVariant storedForm(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value;
}

} // namespace db
