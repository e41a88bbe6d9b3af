#include "db/database.h"

#include "db/databaseunavailable.h"
#include "db/recordset.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>

#include <sqlite3.h>
#include <sys/stat.h>

namespace db {

namespace {

// The SQLite result codes that say the file, not the statement, is at fault.
std::optional<DatabaseUnavailable::Cause> fileFault(int code)
{
    using Cause = DatabaseUnavailable::Cause;
    switch (code & 0xff) {
    case SQLITE_CANTOPEN: return Cause::Missing;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Cause::NotADatabase;
    case SQLITE_READONLY:
    case SQLITE_PERM: return Cause::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Cause::Locked;
    case SQLITE_FULL: return Cause::DiskFull;
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL: return Cause::IoError;
    case SQLITE_NOMEM: return Cause::Other;
    default: return std::nullopt;
    }
}

std::optional<DatabaseUnavailable::Cause> fileFault(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? fileFault(code) : std::nullopt;
}

} // namespace

Database &Database::shared()
{
    static Database instance;
    return instance;
}

Database::~Database()
{
    finalizeStatements();
    for (Statement *statement : statements_)
        statement->database_ = nullptr;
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
    finalizeStatements();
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

sqlite3 *Database::handle()
{
    const QVariant handle = connection().driver()->handle();
    Q_ASSERT(qstrcmp(handle.typeName(), "sqlite3*") == 0);
    return *static_cast<sqlite3 *const *>(handle.constData());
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

bool Database::refusedOrUnreachable(int code, const QString &message)
{
    if (const auto fault = fileFault(code))
        unreachable(int(*fault), message);
    ++refused_;
    return false;
}

std::optional<Statement> Database::prepare(const QString &text)
{
    sqlite3 *connection = handle();
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const char *rest = nullptr;
    const int result = sqlite3_prepare_v2(connection, utf8.constData(), int(utf8.size()), &prepared, &rest);
    if (result != SQLITE_OK) {
        refusedOrUnreachable(result, QString::fromUtf8(sqlite3_errmsg(connection)));
        return std::nullopt;
    }
    Statement statement(*this, prepared);
    if (!prepared || !QByteArrayView(rest, utf8.constData() + utf8.size()).trimmed().isEmpty()) {
        refusedOrUnreachable(SQLITE_MISUSE, QStringLiteral("not exactly one statement"));
        return std::nullopt;
    }
    return statement;
}

bool Database::execute(const Query &query)
{
    std::optional<Statement> statement = prepare(query.text);
    return statement && statement->run(query.values);
}

void Database::finalizeStatements()
{
    for (Statement *statement : statements_)
        statement->finalize();
}

void Database::replace(Statement *old, Statement *moved)
{
    std::replace(statements_.begin(), statements_.end(), old, moved);
}

void Database::release(Statement *statement)
{
    statements_.erase(std::remove(statements_.begin(), statements_.end(), statement), statements_.end());
}

std::optional<RecordSet> Database::open(const Query &statement)
{
    return RecordSet::open(*this, statement);
}

QSqlRecord Database::tableRecord(const QString &table)
{
    return connection().record(table);
}

} // namespace db
