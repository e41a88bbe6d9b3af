#include "platform/db/boundvalue.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/engine.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <optional>
#include <vector>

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

// The "?" placeholders become "$1", "$2", … outside string literals, quoted names and comments.
QString numberedPlaceholders(const QString &text, int &count)
{
    QString out;
    out.reserve(text.size() + 8);
    count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end + 1;
            out += QStringView(text).mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char('-') && i + 1 < text.size() && text[i + 1] == QLatin1Char('-')) {
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? text.size() : end;
            out += QStringView(text).mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++count);
        } else {
            out += c;
        }
    }
    return out;
}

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

// A failure of the connection rather than of the statement: the server went away, shut down, or
// ran out of room.
std::optional<Cause> serverFault(const PGresult *result, PGconn *connection)
{
    if (PQstatus(connection) != CONNECTION_OK)
        return Cause::ConnectionLost;
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray code = state ? QByteArray(state) : QByteArray();
    if (code.startsWith("08") || code.startsWith("57P"))
        return Cause::ConnectionLost;
    if (code == "53100")
        return Cause::DiskFull;
    if (code.startsWith("53") || code.startsWith("58"))
        return Cause::IoError;
    if (code.startsWith("28") || code == "3D000")
        return Cause::LoginRefused;
    // lock_not_available: another desk held the write lock past the wait the program allows.
    if (code == "55P03")
        return Cause::Locked;
    return std::nullopt;
}

class PostgresEngine;

class PostgresCursor final : public Cursor
{
public:
    PostgresCursor(PostgresEngine &engine, QByteArray name, int parameters, std::vector<int> visible,
                   QStringList names, quint64 generation)
        : engine_(engine), name_(std::move(name)), parameters_(parameters), visible_(std::move(visible)),
          names_(std::move(names)), generation_(generation)
    {
    }
    ~PostgresCursor() override;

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
    qint64 lastInsertRowid() override;
    QString message() const override;

private:
    PostgresEngine &engine_;
    QByteArray name_;
    int parameters_;
    std::vector<int> visible_; // the result's columns the caller sees, in order
    QStringList names_;
    quint64 generation_;
    PGresult *result_ = nullptr;
    int row_ = 0;
};

// The connection to a PostgreSQL server. The password comes from the passfile named in the setting
// or from libpq's own sources (PGPASSWORD, ~/.pgpass); the setting never holds one.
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
        stale_.clear();
        ++generation_;
    }
    void ensureSame() override
    {
        if (connection_ && PQstatus(connection_) != CONNECTION_OK)
            lost(QString::fromUtf8(PQerrorMessage(connection_)));
    }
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

    PGconn *connection() const { return connection_; }
    quint64 generation() const { return generation_; }
    // A statement that failed: raises DatabaseUnavailable when the server is at fault, otherwise
    // keeps the message and returns false.
    bool refuse(const PGresult *result);
    bool refuse(const QString &message)
    {
        message_ = message;
        return false;
    }
    // Prepared statements of finished cursors, deallocated when the connection can take it.
    void forget(QByteArray name) { stale_.push_back(std::move(name)); }

private:
    [[noreturn]] void lost(const QString &detail)
    {
        close();
        throw DatabaseUnavailable(Cause::ConnectionLost, location_.describe(), detail);
    }
    void deallocateStale();
    // Runs a statement of the engine's own with no values; the result, or null when refused.
    PGresult *exec(const char *statement);

    Location location_;
    int lockTimeoutMs_;
    PGconn *connection_ = nullptr;
    quint64 generation_ = 0;
    quint64 named_ = 0;
    std::vector<QByteArray> stale_;
    QString message_;
    std::optional<QByteArray> identity_; // of the database first opened
};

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
    add("connect_timeout", QStringLiteral("10"));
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

    connection_ = PQconnectdbParams(keyList.data(), valueList.data(), 0);
    if (PQstatus(connection_) != CONNECTION_OK) {
        const QString detail = QString::fromUtf8(PQerrorMessage(connection_)).trimmed();
        const bool login = PQconnectionNeedsPassword(connection_) || PQconnectionUsedPassword(connection_) ||
                           detail.contains(QLatin1String("authentication")) ||
                           detail.contains(QLatin1String("does not exist")) ||
                           detail.contains(QLatin1String("no password supplied")) ||
                           detail.contains(QLatin1String("no pg_hba.conf entry"));
        close();
        throw DatabaseUnavailable(login ? Cause::LoginRefused : Cause::ServerUnreachable,
                                  location_.describe(), detail);
    }
    // Notices ("drop cascades to …") are the server talking to itself, not to the operator.
    PQsetNoticeProcessor(
        connection_, [](void *, const char *) {}, nullptr);
    // The same database as at the first opening: a reconnection to a server whose database was
    // dropped and made again would otherwise write into a different one without a word.
    PGresult *identity = exec("select oid::text from pg_database where datname = current_database()");
    if (!identity) {
        const QString detail = message_;
        close();
        throw DatabaseUnavailable(Cause::Other, location_.describe(), detail);
    }
    const QByteArray seen(PQgetvalue(identity, 0, 0));
    PQclear(identity);
    if (identity_ && *identity_ != seen) {
        close();
        throw DatabaseUnavailable(Cause::Replaced, location_.describe(),
                                  QStringLiteral("the database was replaced"));
    }
    identity_ = seen;
}

PGresult *PostgresEngine::exec(const char *statement)
{
    PGresult *result = PQexec(connection_, statement);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    const bool fault = serverFault(result, connection_).has_value();
    refuse(result);
    PQclear(result);
    if (fault)
        lost(message_);
    return nullptr;
}

bool PostgresEngine::refuse(const PGresult *result)
{
    const QString detail =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection_));
    if (const auto cause = serverFault(result, connection_)) {
        const Cause kind = *cause;
        close();
        throw DatabaseUnavailable(kind, location_.describe(), detail.trimmed());
    }
    message_ = detail.trimmed();
    return false;
}

void PostgresEngine::deallocateStale()
{
    // A failed transaction refuses every command until it ends; the names wait until then.
    if (stale_.empty() || PQtransactionStatus(connection_) == PQTRANS_INERROR)
        return;
    for (const QByteArray &name : stale_) {
        PGresult *result = PQexec(connection_, ("DEALLOCATE " + name).constData());
        PQclear(result);
    }
    stale_.clear();
}

std::unique_ptr<Cursor> PostgresEngine::prepare(const QString &text)
{
    deallocateStale();
    int parameters = 0;
    const QByteArray numbered = numberedPlaceholders(text, parameters).toUtf8();
    const QByteArray name = "q" + QByteArray::number(++named_);
    PGresult *prepared = PQprepare(connection_, name.constData(), numbered.constData(), 0, nullptr);
    if (PQresultStatus(prepared) != PGRES_COMMAND_OK) {
        refuse(prepared);
        PQclear(prepared);
        return nullptr;
    }
    PQclear(prepared);
    PGresult *described = PQdescribePrepared(connection_, name.constData());
    if (PQresultStatus(described) != PGRES_COMMAND_OK) {
        forget(name);
        refuse(described);
        PQclear(described);
        return nullptr;
    }
    const int keep = namedKeys(text);
    int keys = 0;
    std::vector<int> visible;
    QStringList names;
    for (int i = 0; i < PQnfields(described); ++i) {
        const QString field = QString::fromUtf8(PQfname(described, i));
        if (field == QLatin1String("rowid") && ++keys > keep)
            continue;
        visible.push_back(i);
        names << field;
    }
    const int expected = PQnparams(described);
    PQclear(described);
    return std::make_unique<PostgresCursor>(*this, name, expected, std::move(visible), std::move(names),
                                            generation_);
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

PostgresCursor::~PostgresCursor()
{
    PQclear(result_);
    if (generation_ == engine_.generation())
        engine_.forget(name_);
}

bool PostgresCursor::run(const QVariantList &values)
{
    PQclear(result_);
    result_ = nullptr;
    row_ = 0;
    if (generation_ != engine_.generation() || !engine_.connection())
        return engine_.refuse(QStringLiteral("the connection was closed"));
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
    PGresult *result = PQexecPrepared(engine_.connection(), name_.constData(), int(values.size()),
                                      pointers.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        result_ = result;
        return true;
    }
    const auto cleared = [&] { PQclear(result); };
    try {
        engine_.refuse(result);
    } catch (...) {
        cleared();
        throw;
    }
    cleared();
    return false;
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

qint64 PostgresCursor::lastInsertRowid()
{
    if (generation_ != engine_.generation() || !engine_.connection())
        return 0;
    PGresult *result = PQexec(engine_.connection(), "select lastval()");
    const qint64 key =
        PQresultStatus(result) == PGRES_TUPLES_OK ? QByteArray(PQgetvalue(result, 0, 0)).toLongLong() : 0;
    PQclear(result);
    return key;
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
