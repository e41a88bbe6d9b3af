#include "platform/db/database.h"

#include "platform/db/databaseunavailable.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <algorithm>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// The SQLite result codes that say the file, not the statement, is at fault.
std::optional<DatabaseUnavailable::Cause> fileFault(int code)
{
    using Cause = DatabaseUnavailable::Cause;
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
        return Cause::Missing;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Cause::NotADatabase;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Cause::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Locked;
    case SQLITE_FULL:
        return Cause::DiskFull;
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL:
        return Cause::IoError;
    case SQLITE_NOMEM:
        return Cause::Other;
    default:
        return std::nullopt;
    }
}

bool mayWrite(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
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
    if (!handle_)
        return;
    finalizeStatements();
    sqlite3_close(handle_);
    handle_ = nullptr;
}

sqlite3 *Database::connection()
{
    if (!handle_)
        openConnection();
    return handle_;
}

void Database::openConnection()
{
    struct stat info
    {
    };
    if (file_.isEmpty() || ::stat(QFile::encodeName(file_).constData(), &info) != 0)
        throw DatabaseUnavailable(DatabaseUnavailable::Cause::Missing, file_, QStringLiteral("no such file"));
    if (!S_ISREG(info.st_mode))
        throw DatabaseUnavailable(DatabaseUnavailable::Cause::NotAFile, file_, QStringLiteral("not a file"));

    // Read-write and never created, so a missing file cannot turn into an empty one.
    const int opened =
        sqlite3_open_v2(QFile::encodeName(file_).constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr);
    if (opened != SQLITE_OK) {
        const QString message = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString();
        close();
        unreachable(opened, message);
    }
    sqlite3_extended_result_codes(handle_, 1);
    sqlite3_busy_timeout(handle_, busyTimeoutMs_);
    device_ = info.st_dev;
    inode_ = info.st_ino;

    // The rollback journal with full syncs: the file alone holds every committed change, so a copy
    // of it is a backup. Deleted rows are overwritten, so an old clear password leaves no trace in
    // the file's free pages. Reading the schema also tells at once whether this is a database at all.
    for (const char *statement : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL",
                                  "PRAGMA secure_delete=ON", "select count(*) from sqlite_master"}) {
        const int result = sqlite3_exec(handle_, statement, nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(handle_));
            close();
            unreachable(fileFault(result) ? result : SQLITE_NOTADB, message);
        }
    }
}

namespace {

bool failBackup(QString *reason, const QString &why, const QString &temporary)
{
    QFile::remove(temporary);
    if (reason)
        *reason = why;
    return false;
}

} // namespace

bool Database::backupTo(const QString &target, QString *reason)
{
    ensureSameFile();
    sqlite3 *source = connection();
    const QFileInfo info(target);
    const QString temporary = info.dir().filePath(QStringLiteral(".%1.part").arg(info.fileName()));
    // The folder's fault is told in the system's words, which the engine's own message does not give.
    if (QFile probe(temporary); !probe.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failBackup(reason, probe.errorString(), temporary);
    sqlite3 *copy = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(temporary).constData(), &copy,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        const QString why =
            copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : QString::fromUtf8(sqlite3_errstr(opened));
        sqlite3_close(copy);
        return failBackup(reason, why, temporary);
    }
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
    int result = SQLITE_ERROR;
    if (backup) {
        // All pages in one step: the source stays locked for writing only as long as the copy takes.
        result = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    const QString why = QString::fromUtf8(sqlite3_errmsg(copy));
    const int closed = sqlite3_close(copy);
    if (result != SQLITE_DONE || closed != SQLITE_OK)
        return failBackup(reason, why, temporary);
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0)
        return failBackup(reason, QString::fromLocal8Bit(std::strerror(errno)), temporary);
    return true;
}

bool Database::restoreFrom(const QString &source, QString *reason)
{
    ensureSameFile();
    close();
    const auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    sqlite3 *from = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (result != SQLITE_OK) {
        const QString why =
            from ? QString::fromUtf8(sqlite3_errmsg(from)) : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close(from);
        return fail(why);
    }
    // A connection of its own for the copy, with the same journal and syncs as the kept one.
    sqlite3 *into = nullptr;
    result = sqlite3_open_v2(QFile::encodeName(file_).constData(), &into, SQLITE_OPEN_READWRITE, nullptr);
    QString why;
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(into, busyTimeoutMs_);
        for (const char *statement : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"})
            if (result == SQLITE_OK)
                result = sqlite3_exec(into, statement, nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(into, "main", from, "main");
        if (backup) {
            // Every page in one step: one transaction on the program's file.
            result = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        } else {
            result = SQLITE_ERROR;
        }
    }
    if (result != SQLITE_DONE && into)
        why = QString::fromUtf8(sqlite3_errmsg(into));
    if (result != SQLITE_DONE && why.isEmpty())
        why = QString::fromUtf8(sqlite3_errstr(result));
    sqlite3_close(into);
    sqlite3_close(from);
    if (result != SQLITE_DONE)
        return fail(why);
    return true;
}

void Database::ensureSameFile()
{
    struct stat info
    {
    };
    const bool present = ::stat(QFile::encodeName(file_).constData(), &info) == 0;
    if (!handle_ || (present && info.st_dev == device_ && info.st_ino == inode_))
        return;
    close();
    if (present)
        throw DatabaseUnavailable(DatabaseUnavailable::Cause::Replaced, file_,
                                  QStringLiteral("the file was replaced"));
    throw DatabaseUnavailable(DatabaseUnavailable::Cause::Missing, file_,
                              QStringLiteral("the file was removed"));
}

void Database::unreachable(int code, const QString &detail)
{
    using Cause = DatabaseUnavailable::Cause;
    Cause cause = fileFault(code).value_or(Cause::Other);
    // A write the engine could not do on a file that is there: the file itself is read-only, or its
    // folder refuses the journal that every write makes beside it.
    if ((cause == Cause::ReadOnly || cause == Cause::Missing) && QFileInfo::exists(file_)) {
        if (!mayWrite(file_))
            cause = Cause::ReadOnly;
        else if (!mayWrite(QFileInfo(file_).absolutePath()))
            cause = Cause::FolderReadOnly;
    }
    throw DatabaseUnavailable(cause, file_, detail);
}

bool Database::refusedOrUnreachable(int code, const QString &message)
{
    if (fileFault(code))
        unreachable(code, message);
    ++refused_;
    return false;
}

std::optional<Statement> Database::prepare(const QString &text)
{
    sqlite3 *connection = this->connection();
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

QStringList Database::columnNames(const QString &table)
{
    QStringList names;
    std::optional<Statement> columns =
        prepare(QStringLiteral("select name from pragma_table_info(?) order by cid"));
    if (!columns || !columns->run({table}))
        return names;
    for (; columns->onRow(); columns->next())
        names << columns->value(0).toString();
    return names;
}

} // namespace db
