#include "platform/db/boundvalue.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/engine.h"
#include "platform/db/partfile.h"
#include "platform/db/pinyinorder.h"
#include "platform/db/testhooks.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTime>

#include <optional>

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

// The one connection to the database file.
//
// Before every statement the file is checked to be the one that was opened: a file removed or
// replaced under the program raises DatabaseUnavailable and nothing is written to it. The file is
// opened read-write and never created.
class SqliteEngine final : public Engine
{
public:
    SqliteEngine(QString file, int busyTimeoutMs) : file_(std::move(file)), busyTimeoutMs_(busyTimeoutMs) {}
    ~SqliteEngine() override { close(); }

    bool isOpen() const override { return handle_ != nullptr; }
    void open() override;
    void close() override
    {
        if (handle_)
            sqlite3_close(handle_);
        handle_ = nullptr;
    }
    void ensureSame() override;
    std::unique_ptr<Cursor> prepare(const QString &text) override;
    QString message() const override { return message_; }

    QStringList beginStatements() const override { return {QStringLiteral("BEGIN IMMEDIATE")}; }
    QString columnNamesStatement() const override
    {
        return QStringLiteral("select name from pragma_table_info(?) order by cid");
    }
    int schemaVersion() override;
    bool setSchemaVersion(int version) override;
    QString backupRefusal() const override { return {}; }
    bool backupTo(const QString &target, QString *reason) override;
    bool restoreFrom(const QString &source, QString *reason) override;

    // Keeps the message and returns false; raises DatabaseUnavailable when the failure is the
    // file's, not the statement's.
    bool refuse(int code, const QString &message);

private:
    [[noreturn]] void unreachable(int code, const QString &detail);

    QString file_;
    int busyTimeoutMs_;
    sqlite3 *handle_ = nullptr;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    QString message_;
};

class SqliteCursor final : public Cursor
{
public:
    SqliteCursor(SqliteEngine &engine, sqlite3_stmt *handle) : engine_(engine), handle_(handle) {}
    ~SqliteCursor() override { sqlite3_finalize(handle_); }

    bool run(const QVariantList &values) override;
    bool step() override;
    bool onRow() const override { return onRow_; }
    int columnCount() const override { return sqlite3_column_count(handle_); }
    QString columnName(int column) const override
    {
        return QString::fromUtf8(sqlite3_column_name(handle_, column));
    }
    QVariant value(int column) const override;
    QString text(int column) const override;
    void appendText(int column, QString &to) const override;
    QString message() const override { return engine_.message(); }

private:
    bool bind(int placeholder, const QVariant &value);
    int bindText(int placeholder, const QString &text);

    SqliteEngine &engine_;
    sqlite3_stmt *handle_;
    bool onRow_ = false;
};

void SqliteEngine::open()
{
    struct stat info
    {
    };
    if (file_.isEmpty() || ::stat(QFile::encodeName(file_).constData(), &info) != 0)
        throw DatabaseUnavailable(DatabaseUnavailable::Cause::Missing, file_, QStringLiteral("no such file"));
    if (!S_ISREG(info.st_mode))
        throw DatabaseUnavailable(DatabaseUnavailable::Cause::NotAFile, file_, QStringLiteral("not a file"));

    // Read-write and never created, so a missing file cannot turn into an empty one. Only the thread
    // that opened the connection uses it (the program has one), so SQLite need not take a lock around
    // every call: a grid's fill reads each of its fields through several.
    const int opened = sqlite3_open_v2(QFile::encodeName(file_).constData(), &handle_,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        const QString message = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString();
        close();
        unreachable(opened, message);
    }
    sqlite3_extended_result_codes(handle_, 1);
    sqlite3_busy_timeout(handle_, busyTimeoutMs_);
    if (const int registered = pinyin::registerOn(handle_); registered != SQLITE_OK) {
        close();
        unreachable(registered, QStringLiteral("the pinyin order could not be registered"));
    }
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

void SqliteEngine::ensureSame()
{
    struct stat info
    {
    };
    const bool present = ::stat(QFile::encodeName(file_).constData(), &info) == 0;
    if (!handle_ || (present && info.st_dev == device_ && info.st_ino == inode_))
        return;
    if (present)
        throw DatabaseUnavailable(DatabaseUnavailable::Cause::Replaced, file_,
                                  QStringLiteral("the file was replaced"));
    throw DatabaseUnavailable(DatabaseUnavailable::Cause::Missing, file_,
                              QStringLiteral("the file was removed"));
}

void SqliteEngine::unreachable(int code, const QString &detail)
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

bool SqliteEngine::refuse(int code, const QString &message)
{
    if (fileFault(code))
        unreachable(code, message);
    message_ = message;
    return false;
}

std::unique_ptr<Cursor> SqliteEngine::prepare(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const char *rest = nullptr;
    const int result = sqlite3_prepare_v2(handle_, utf8.constData(), int(utf8.size()), &prepared, &rest);
    if (result != SQLITE_OK) {
        refuse(result, QString::fromUtf8(sqlite3_errmsg(handle_)));
        return nullptr;
    }
    auto cursor = std::make_unique<SqliteCursor>(*this, prepared);
    if (!prepared || !QByteArrayView(rest, utf8.constData() + utf8.size()).trimmed().isEmpty()) {
        refuse(SQLITE_MISUSE, QStringLiteral("not exactly one statement"));
        return nullptr;
    }
    return cursor;
}

int SqliteEngine::schemaVersion()
{
    sqlite3_stmt *version = nullptr;
    int stored = 0;
    if (sqlite3_prepare_v2(handle_, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
        sqlite3_step(version) == SQLITE_ROW)
        stored = sqlite3_column_int(version, 0);
    sqlite3_finalize(version);
    return stored;
}

bool SqliteEngine::setSchemaVersion(int version)
{
    const QByteArray statement = QByteArrayLiteral("PRAGMA user_version = ") + QByteArray::number(version);
    const int result = sqlite3_exec(handle_, statement.constData(), nullptr, nullptr, nullptr);
    return result == SQLITE_OK || refuse(result, QString::fromUtf8(sqlite3_errmsg(handle_)));
}

bool failBackup(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

bool SqliteEngine::backupTo(const QString &target, QString *reason)
{
    // The folder's fault is told in the system's words, which the engine's own message does not give.
    PartFile part(target);
    if (!part.error().isEmpty())
        return failBackup(reason, part.error());
    sqlite3 *copy = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(part.path()).constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (opened != SQLITE_OK) {
        const QString why =
            copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : QString::fromUtf8(sqlite3_errstr(opened));
        sqlite3_close(copy);
        return failBackup(reason, why);
    }
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", handle_, "main");
    int result = SQLITE_ERROR;
    if (backup) {
        // All pages in one step: the source stays locked for writing only as long as the copy takes.
        result = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    const QString why = QString::fromUtf8(sqlite3_errmsg(copy));
    const int closed = sqlite3_close(copy);
    if (result != SQLITE_DONE || closed != SQLITE_OK)
        return failBackup(reason, why);
    return part.putInPlace(reason);
}

bool SqliteEngine::restoreFrom(const QString &source, QString *reason)
{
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
    QString why;
    if (result != SQLITE_DONE && into)
        why = QString::fromUtf8(sqlite3_errmsg(into));
    if (result != SQLITE_DONE && why.isEmpty())
        why = QString::fromUtf8(sqlite3_errstr(result));
    sqlite3_close(into);
    sqlite3_close(from);
    return result == SQLITE_DONE || fail(why);
}

bool SqliteCursor::run(const QVariantList &values)
{
    sqlite3_reset(handle_);
    onRow_ = false;
    if (values.size() != sqlite3_bind_parameter_count(handle_))
        return engine_.refuse(SQLITE_RANGE, QStringLiteral("parameter count mismatch"));
    for (int i = 0; i < int(values.size()); ++i)
        if (!bind(i + 1, values[i]))
            return false;
    const bool stepped = step();
    testhooks::detail::statementRan();
    return stepped;
}

// Dates go in as ISO text, as every screen stores them; numbers as numbers; anything else as text.
// An invalid QDate is no date: NULL, like a null text.
bool SqliteCursor::bind(int placeholder, const QVariant &value)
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
                return engine_.refuse(SQLITE_RANGE, QStringLiteral("a date with no ISO form"));
            result = bindText(placeholder, iso);
            break;
        }
        case QMetaType::QString:
            // The variant's own string, not a copy of it: bulk writes bind millions of texts.
            result = bindText(placeholder, *static_cast<const QString *>(value.constData()));
            break;
        default:
            result = bindText(placeholder, value.toString());
        }
    }
    if (result == SQLITE_OK)
        return true;
    return engine_.refuse(result, QString::fromUtf8(sqlite3_errstr(result)));
}

// As UTF-8, the file's own encoding: Qt's conversion is quicker than the one SQLite would do when
// storing UTF-16.
int SqliteCursor::bindText(int placeholder, const QString &text)
{
    // Text that is no proper UTF-16 (a lone surrogate) is stored as it always was, as toUtf8 writes it.
    if (!text.isValidUtf16()) {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text64(handle_, placeholder, utf8.constData(), sqlite3_uint64(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    // Encoded straight into memory SQLite takes over, which it then neither copies nor converts: a
    // demo school binds tens of millions of texts.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    auto *utf8 =
        static_cast<char *>(sqlite3_malloc64(sqlite3_uint64(encoder.requiredSpace(text.size()) + 1)));
    if (!utf8)
        return SQLITE_NOMEM;
    const char *end = encoder.appendToBuffer(utf8, text);
    return sqlite3_bind_text64(handle_, placeholder, utf8, sqlite3_uint64(end - utf8), sqlite3_free,
                               SQLITE_UTF8);
}

bool SqliteCursor::step()
{
    const int result = sqlite3_step(handle_);
    onRow_ = result == SQLITE_ROW;
    if (onRow_ || result == SQLITE_DONE)
        return true;
    const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(handle_)));
    sqlite3_reset(handle_);
    return engine_.refuse(result, message);
}

QVariant SqliteCursor::value(int column) const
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

QString SqliteCursor::text(int column) const
{
    if (!onRow_ || sqlite3_column_type(handle_, column) != SQLITE_TEXT)
        return value(column).toString();
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(handle_, column)),
                             sqlite3_column_bytes(handle_, column));
}

void SqliteCursor::appendText(int column, QString &to) const
{
    if (!onRow_ || sqlite3_column_type(handle_, column) != SQLITE_TEXT) {
        to += text(column);
        return;
    }
    const QByteArrayView utf8(reinterpret_cast<const char *>(sqlite3_column_text(handle_, column)),
                              sqlite3_column_bytes(handle_, column));
    // Decoded as text() decodes: each field on its own, a broken sequence replaced.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype at = to.size();
    const qsizetype needed = at + decoder.requiredSpace(utf8.size());
    // A grid's buffer grows by many fields: by half again, not by each.
    if (needed > to.capacity())
        to.reserve(qMax(needed, to.capacity() + to.capacity() / 2));
    to.resize(needed);
    const QChar *end = decoder.appendToBuffer(to.data() + at, utf8);
    to.truncate(end - to.constData());
}

} // namespace

std::unique_ptr<Engine> makeSqliteEngine(const Location &location, int busyTimeoutMs)
{
    return std::make_unique<SqliteEngine>(location.file, busyTimeoutMs);
}

} // namespace db
