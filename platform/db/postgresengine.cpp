#include "platform/db/boundvalue.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/engine.h"
#include "platform/db/placeholders.h"
#include "platform/db/testhooks.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libpq-fe.h>

namespace db {

namespace {

// Type oids of the results the program reads (pg_type.dat).
enum Oid : unsigned {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    NumericOid = 1700,
};

using Cause = DatabaseUnavailable::Cause;

// The advisory lock the program's write transactions take on the server: this key with the schema
// the tables are in, so that schools sharing one database do not wait for each other.
constexpr int writeLockKey = 1366651250;

// How many times the select list names the key column itself ("select rowid, * from …"): the key
// columns past those came with a "*" and stay hidden, as SQLite's rowid does.
int namedKeys(const QString &text)
{
    static const QRegularExpression from(QStringLiteral("\\bfrom\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression key(QStringLiteral("\\browid\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    const qsizetype end = text.indexOf(from);
    const QString list = end < 0 ? text : text.left(end);
    int named = 0;
    for (auto it = key.globalMatch(list); it.hasNext(); it.next())
        ++named;
    return named;
}

// The SQLSTATE of an error as the server reports it; empty when the text carries none.
QByteArray stateOf(const PGresult *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QByteArray(state) : QByteArray();
}

// A failure of the connection rather than of the statement: the server went away, shut down, or
// ran out of room.
std::optional<Cause> serverFault(const PGresult *result, PGconn *connection)
{
    if (PQstatus(connection) != CONNECTION_OK)
        return Cause::ConnectionLost;
    const QByteArray code = stateOf(result);
    if (code.startsWith("08") || code.startsWith("57P"))
        return Cause::ConnectionLost;
    if (code == "53100")
        return Cause::DiskFull;
    if (code.startsWith("53") || code.startsWith("58"))
        return Cause::IoError;
    if (code == "28P01")
        return Cause::PasswordRefused;
    if (code == "3D000")
        return Cause::DatabaseMissing;
    if (code.startsWith("28"))
        return Cause::LoginRefused;
    // lock_not_available: another desk held the write lock past the wait the program allows.
    if (code == "55P03")
        return Cause::Locked;
    return std::nullopt;
}

// The SQLSTATE in a message written in the verbose form ("FATAL:  28P01:  …"), which carries it
// whatever language the server speaks; empty when there is none (libpq's own failures).
QByteArray stateInMessage(const QString &message)
{
    static const QRegularExpression code(QStringLiteral(":\\s+[^:\\s]+:\\s+([0-9A-Z]{5}):\\s"));
    return code.match(message).captured(1).toLatin1();
}

// A statement that stores its rows by itself: outside a transaction, its answer is its commit.
bool writesAlone(const QByteArray &text)
{
    static const QRegularExpression write(QStringLiteral("^\\s*(insert|update|delete|commit)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return write.match(QString::fromUtf8(text)).hasMatch();
}

// Why a passfile libpq would pass over without a word: missing, not a plain file, open to others
// (libpq reads none but u=rw), or not the desk's user's own. Empty when it is fit to be read.
QString passfileProblem(const QString &path, bool named)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return named ? QStringLiteral("the passfile %1 does not exist").arg(path) : QString();
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("the passfile %1 is not a plain file").arg(path);
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("the passfile %1 has mode %2, not 0600")
            .arg(path)
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (info.st_uid != ::geteuid() || ::access(QFile::encodeName(path).constData(), R_OK) != 0)
        return QStringLiteral("the passfile %1 is not owned by the desk's user or cannot be read").arg(path);
    return {};
}

// The passfile libpq looked in: the one named, PGPASSFILE, or ~/.pgpass.
QString passfileOf(PGconn *attempt)
{
    PQconninfoOption *options = PQconninfo(attempt);
    QString path;
    for (const PQconninfoOption *option = options; option && option->keyword; ++option) {
        if (qstrcmp(option->keyword, "passfile") == 0 && option->val)
            path = QString::fromUtf8(option->val);
    }
    PQconninfoFree(options);
    return path;
}

class PostgresEngine;

class PostgresCursor final : public Cursor
{
public:
    PostgresCursor(PostgresEngine &engine, QByteArray text, int parameters, int namedKeys)
        : engine_(engine), text_(std::move(text)), parameters_(parameters), namedKeys_(namedKeys)
    {
    }
    ~PostgresCursor() override { PQclear(result_); }

    bool run(const QVariantList &values) override;
    bool step() override
    {
        ++row_;
        return true;
    }
    bool onRow() const override { return result_ && row_ < PQntuples(result_); }
    int columnCount() const override { return int(visible_.size()); }
    QString columnName(int column) const override { return names_.value(column); }
    QVariant value(int column) const override;
    QString message() const override;

private:
    // The result's columns the caller sees: a key column past those the select list names came
    // with a "*" and stays hidden, as SQLite's rowid does.
    void readColumns();

    PostgresEngine &engine_;
    QByteArray text_; // with the server's numbered placeholders
    int parameters_;
    int namedKeys_;
    std::vector<int> visible_; // the result's columns the caller sees, in order
    QStringList names_;
    PGresult *result_ = nullptr;
    int row_ = 0;
};

// The connection to a PostgreSQL server. The password comes from the passfile named in the setting
// or from libpq's own sources (PGPASSWORD, ~/.pgpass); the setting never holds one.
//
// Each statement is one round trip: sent with its values and run at once (no statement is kept on the
// server), so a statement costs the same wherever the connection stands. Between two actions the
// connection is checked before the first statement and opened again when the server went away
// meanwhile; inside a transaction a lost connection is the action's failure.
class PostgresEngine final : public Engine
{
public:
    PostgresEngine(Location location, int lockTimeoutMs)
        : location_(std::move(location)), lockTimeoutMs_(lockTimeoutMs)
    {
    }
    ~PostgresEngine() override { close(); }

    bool isOpen() const override { return connection_ != nullptr; }
    void open() override;
    void close() override
    {
        if (connection_)
            PQfinish(connection_);
        connection_ = nullptr;
    }
    void ensureSame() override;
    std::unique_ptr<Cursor> prepare(const QString &text) override;
    QString message() const override { return message_; }

    // One lock for all the program's writes, held to the end of the transaction, as SQLite's write
    // lock is: the desks' writes take turns, and reads go on beside them.
    QStringList beginStatements() const override
    {
        return {
            QStringLiteral("BEGIN"),
            QStringLiteral("select pg_advisory_xact_lock(%1, hashtext(current_schema()))").arg(writeLockKey)};
    }
    QString columnNamesStatement() const override
    {
        return QStringLiteral("select column_name::text from information_schema.columns "
                              "where table_schema = current_schema() and table_name = ? "
                              "and column_name <> 'rowid' order by ordinal_position");
    }
    int schemaVersion() override;
    bool setSchemaVersion(int version) override;
    // A copy taken through this connection would be one desk's view of a database the other desks
    // go on writing; the server's own tools take a consistent one, and the school's server backup
    // already runs them.
    QString backupRefusal() const override
    {
        // Said on a backup and on a restore alike.
        return QStringLiteral("数据库在服务器 %1 上，备份和恢复请用服务器自己的工具（如 pg_dump）")
            .arg(location_.describe());
    }
    bool backupTo(const QString &, QString *reason) override
    {
        if (reason)
            *reason = backupRefusal();
        return false;
    }
    bool restoreFrom(const QString &, QString *reason) override { return backupTo({}, reason); }

    // Runs a statement with its values in one round trip: the result, or null when refused (a
    // failure of the server itself raises DatabaseUnavailable).
    PGresult *execute(const QByteArray &text, const std::vector<const char *> &values,
                      const std::vector<int> &lengths, const std::vector<int> &formats);
    bool refuse(const QString &message)
    {
        message_ = message;
        return false;
    }

private:
    using Clock = std::chrono::steady_clock;
    // A connection idle this long is asked once before it is used, since a server that restarted
    // without a word, or a network that dropped, shows nothing on the desk's side.
    static constexpr auto idleCheckAfter = std::chrono::seconds(5);

    [[noreturn]] void fail(Cause cause, const QString &detail);
    // The failure of an opening that did not come through.
    [[noreturn]] void refusedOpening(PGconn *attempt);
    // Whether the connection between two actions still reaches the server.
    bool stillAnswers();
    // Keeps the message of a failed statement; raises DatabaseUnavailable when the server is at fault.
    void refuse(const PGresult *result, bool committing);
    // Runs a statement of the engine's own with no values; the result, or null when refused.
    PGresult *exec(const char *statement);
    void noteState();

    Location location_;
    int lockTimeoutMs_;
    PGconn *connection_ = nullptr;
    // Since when the connection stands between two actions; empty inside a transaction.
    std::optional<Clock::time_point> idleSince_;
    QString message_;
    std::optional<QByteArray> identity_; // of the database first opened
};

// Connects as PQconnectdbParams does, but with the server's errors in their verbose form, which
// carries the SQLSTATE whatever language the server writes in. Null when no answer came in time.
PGconn *connectVerbose(const char *const *keys, const char *const *values, std::chrono::seconds timeout)
{
    PGconn *attempt = PQconnectStartParams(keys, values, 0);
    if (!attempt || PQstatus(attempt) == CONNECTION_BAD)
        return attempt;
    PQsetErrorVerbosity(attempt, PQERRORS_VERBOSE);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    PostgresPollingStatusType polling = PGRES_POLLING_WRITING;
    while (polling != PGRES_POLLING_OK && polling != PGRES_POLLING_FAILED) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{PQsocket(attempt), short(polling == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (left.count() <= 0 || ::poll(&wait, 1, int(left.count())) == 0) {
            PQfinish(attempt);
            return nullptr;
        }
        polling = PQconnectPoll(attempt);
    }
    PQsetErrorVerbosity(attempt, PQERRORS_DEFAULT);
    return attempt;
}

void PostgresEngine::open()
{
    std::vector<QByteArray> keys;
    std::vector<QByteArray> values;
    const auto add = [&](const char *key, const QString &value) {
        if (!value.isEmpty()) {
            keys.emplace_back(key);
            values.push_back(value.toUtf8());
        }
    };
    add("host", location_.host);
    add("port", location_.port);
    add("dbname", location_.dbname);
    add("user", location_.user);
    add("passfile", location_.passfile);
    add("application_name", QStringLiteral("quorvane"));
    add("client_encoding", QStringLiteral("UTF8"));
    // A desk waits for another's write as long as it would for the file's lock, then is told the
    // database is busy, instead of hanging on a desk whose connection stopped mid-write.
    QString options = QStringLiteral("-clock_timeout=%1").arg(lockTimeoutMs_);
    if (!location_.schema.isEmpty())
        options += QStringLiteral(" -csearch_path=%1").arg(location_.schema);
    add("options", options);
    std::vector<const char *> keyList;
    std::vector<const char *> valueList;
    for (size_t i = 0; i < keys.size(); ++i) {
        keyList.push_back(keys[i].constData());
        valueList.push_back(values[i].constData());
    }
    keyList.push_back(nullptr);
    valueList.push_back(nullptr);

    PGconn *attempt = connectVerbose(keyList.data(), valueList.data(), std::chrono::seconds(10));
    if (!attempt)
        fail(Cause::ServerUnreachable, QStringLiteral("no answer within 10 s"));
    if (PQstatus(attempt) != CONNECTION_OK)
        refusedOpening(attempt);
    connection_ = attempt;
    // Notices ("drop cascades to …") are the server talking to itself, not to the operator.
    PQsetNoticeProcessor(
        connection_, [](void *, const char *) {}, nullptr);
    // The same database as at the first opening: a reconnection to a server whose database was
    // dropped and made again would otherwise write into a different one without a word.
    PGresult *identity = exec("select oid::text from pg_database where datname = current_database()");
    if (!identity)
        fail(Cause::Other, message_);
    const QByteArray seen(PQgetvalue(identity, 0, 0));
    PQclear(identity);
    if (identity_ && *identity_ != seen)
        fail(Cause::Replaced, QStringLiteral("the database was replaced"));
    identity_ = seen;
    noteState();
}

void PostgresEngine::refusedOpening(PGconn *attempt)
{
    const QString detail = QString::fromUtf8(PQerrorMessage(attempt)).trimmed();
    const QByteArray code = stateInMessage(detail);
    const bool wantsPassword = PQconnectionNeedsPassword(attempt);
    const QString passfile = passfileOf(attempt);
    PQfinish(attempt);
    if (code == "28P01")
        fail(Cause::PasswordRefused, detail);
    if (code == "3D000")
        fail(Cause::DatabaseMissing, detail);
    if (code.startsWith("28"))
        fail(Cause::LoginRefused, detail);
    if (wantsPassword) {
        const bool named = !location_.passfile.isEmpty() || qEnvironmentVariableIsSet("PGPASSFILE");
        if (const QString problem = passfile.isEmpty() ? QString() : passfileProblem(passfile, named);
            !problem.isEmpty())
            fail(Cause::PassfileUnusable, problem + QStringLiteral("; ") + detail);
        fail(Cause::NoPassword, detail);
    }
    fail(code.isEmpty() || code.startsWith("57P") ? Cause::ServerUnreachable : Cause::Other, detail);
}

void PostgresEngine::fail(Cause cause, const QString &detail)
{
    close();
    // The server's and libpq's own words are for the log; the operator is told the cause in Chinese.
    std::fprintf(stderr, "quorvane: server %s: %s\n", qPrintable(location_.describe()), qPrintable(detail));
    throw DatabaseUnavailable(cause, location_.describe(), detail);
}

void PostgresEngine::ensureSame()
{
    // Closed by an earlier failure: the statements made before it run on a new connection.
    if (!connection_) {
        open();
        return;
    }
    if (!idleSince_) {
        // A transaction cannot go on over a new connection: its work so far is lost with the old one.
        if (PQstatus(connection_) != CONNECTION_OK)
            fail(Cause::ConnectionLost, QString::fromUtf8(PQerrorMessage(connection_)).trimmed());
        return;
    }
    if (stillAnswers())
        return;
    // Between two actions nothing is lost by connecting again: the server restarted, or the network
    // dropped, while the desk was idle.
    std::fprintf(stderr, "quorvane: server %s: connecting again: %s\n", qPrintable(location_.describe()),
                 PQerrorMessage(connection_));
    close();
    open();
}

bool PostgresEngine::stillAnswers()
{
    // What the server said while the desk was idle, without waiting: the notice of its shutdown and
    // the end of the connection.
    for (int read = 0; read < 4 && PQstatus(connection_) == CONNECTION_OK; ++read) {
        pollfd pending{PQsocket(connection_), POLLIN, 0};
        if (::poll(&pending, 1, 0) <= 0 || !PQconsumeInput(connection_))
            break;
    }
    if (PQstatus(connection_) != CONNECTION_OK)
        return false;
    if (Clock::now() - *idleSince_ < idleCheckAfter)
        return true;
    PGresult *answer = PQexec(connection_, "");
    const bool answered = PQresultStatus(answer) == PGRES_EMPTY_QUERY;
    PQclear(answer);
    noteState();
    return answered && PQstatus(connection_) == CONNECTION_OK;
}

void PostgresEngine::noteState()
{
    if (PQtransactionStatus(connection_) == PQTRANS_IDLE)
        idleSince_ = Clock::now();
    else
        idleSince_.reset();
}

PGresult *PostgresEngine::exec(const char *statement)
{
    PGresult *result = PQexec(connection_, statement);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    try {
        refuse(result, false);
    } catch (...) {
        PQclear(result);
        throw;
    }
    PQclear(result);
    return nullptr;
}

PGresult *PostgresEngine::execute(const QByteArray &text, const std::vector<const char *> &values,
                                  const std::vector<int> &lengths, const std::vector<int> &formats)
{
    // Whether the statement's answer is also the answer to whether its rows were stored.
    const bool committing =
        idleSince_.has_value() ? writesAlone(text) : text.compare("COMMIT", Qt::CaseInsensitive) == 0;
    PGresult *result = PQexecParams(connection_, text.constData(), int(values.size()), nullptr, values.data(),
                                    lengths.data(), formats.data(), 0);
    testhooks::detail::statementRan();
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        noteState();
        return result;
    }
    try {
        refuse(result, committing);
    } catch (...) {
        PQclear(result);
        throw;
    }
    PQclear(result);
    noteState();
    return nullptr;
}

void PostgresEngine::refuse(const PGresult *result, bool committing)
{
    const QString detail =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection_)).trimmed();
    if (const auto cause = serverFault(result, connection_)) {
        // The connection went while the server may have been storing the rows: nobody knows whether
        // it did.
        fail(committing && *cause == Cause::ConnectionLost ? Cause::OutcomeUnknown : *cause, detail);
    }
    message_ = detail;
}

std::unique_ptr<Cursor> PostgresEngine::prepare(const QString &text)
{
    int parameters = 0;
    QByteArray numbered = numberedPlaceholders(text, parameters).toUtf8();
    return std::make_unique<PostgresCursor>(*this, std::move(numbered), parameters, namedKeys(text));
}

int PostgresEngine::schemaVersion()
{
    PGresult *result =
        exec("select coalesce(obj_description(to_regclass('quorvane_version'), 'pg_class'), '0')");
    if (!result)
        return 0;
    const int version = QByteArray(PQgetvalue(result, 0, 0)).toInt();
    PQclear(result);
    return version;
}

bool PostgresEngine::setSchemaVersion(int version)
{
    // The version is the comment of a table of its own, so an empty database has none at all.
    PGresult *made = exec("create table if not exists quorvane_version ()");
    if (!made)
        return false;
    PQclear(made);
    const QByteArray comment = "comment on table quorvane_version is '" + QByteArray::number(version) + "'";
    PGresult *set = exec(comment.constData());
    if (!set)
        return false;
    PQclear(set);
    return true;
}

bool PostgresCursor::run(const QVariantList &values)
{
    PQclear(result_);
    result_ = nullptr;
    row_ = 0;
    visible_.clear();
    names_.clear();
    if (values.size() != parameters_)
        return engine_.refuse(QStringLiteral("parameter count mismatch"));
    std::vector<QByteArray> texts(size_t(values.size()));
    std::vector<const char *> pointers(size_t(values.size()), nullptr);
    std::vector<int> lengths(size_t(values.size()), 0);
    std::vector<int> formats(size_t(values.size()), 0);
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant &value = values[i];
        if (storedAsNull(value))
            continue;
        QByteArray &text = texts[size_t(i)];
        switch (value.typeId()) {
        case QMetaType::Bool:
            text = value.toBool() ? "1" : "0";
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            text = QByteArray::number(value.toDouble(), 'g', 17);
            break;
        case QMetaType::QByteArray:
            text = value.toByteArray();
            formats[size_t(i)] = 1;
            break;
        case QMetaType::QDate:
            text = value.toDate().toString(Qt::ISODate).toUtf8();
            if (text.isEmpty())
                return engine_.refuse(QStringLiteral("a date with no ISO form"));
            break;
        default:
            text = value.toString().toUtf8();
            // The server's text holds no NUL, and the text is handed over up to the first one: the
            // value is refused rather than stored cut short.
            if (text.contains('\0'))
                return engine_.refuse(QStringLiteral("a text holding a NUL"));
        }
        pointers[size_t(i)] = text.constData();
        lengths[size_t(i)] = int(text.size());
    }
    result_ = engine_.execute(text_, pointers, lengths, formats);
    if (!result_)
        return false;
    readColumns();
    return true;
}

void PostgresCursor::readColumns()
{
    int keys = 0;
    for (int i = 0; i < PQnfields(result_); ++i) {
        const QString field = QString::fromUtf8(PQfname(result_, i));
        if (field == QLatin1String("rowid") && ++keys > namedKeys_)
            continue;
        visible_.push_back(i);
        names_ << field;
    }
}

QVariant PostgresCursor::value(int column) const
{
    if (!onRow() || column < 0 || column >= int(visible_.size()))
        return {};
    const int field = visible_[size_t(column)];
    if (PQgetisnull(result_, row_, field))
        return {};
    const char *text = PQgetvalue(result_, row_, field);
    const int length = PQgetlength(result_, row_, field);
    switch (PQftype(result_, field)) {
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid:
        return QByteArray(text, length).toLongLong();
    case BoolOid:
        return qlonglong(text[0] == 't' ? 1 : 0);
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return QByteArray(text, length).toDouble();
    case ByteaOid: {
        size_t size = 0;
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
        QByteArray decoded(reinterpret_cast<const char *>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return decoded;
    }
    default:
        return QString::fromUtf8(text, length);
    }
}

QString PostgresCursor::message() const
{
    return engine_.message();
}

} // namespace

std::unique_ptr<Engine> makePostgresEngine(const Location &location, int lockTimeoutMs)
{
    return std::make_unique<PostgresEngine>(location, lockTimeoutMs);
}

} // namespace db
