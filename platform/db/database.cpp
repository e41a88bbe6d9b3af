/*
 * Runs all statements through one engine that is made and opened only when needed. Setting a
 * location merely stores it; engine() then makes the SQLite or PostgreSQL engine, and connection()
 * opens it for prepare(), begin() and the schema calls. Living statements are listed in
 * statements_, so that close() can finalize them before the connection goes. Texts the engine
 * refuses in prepare() are counted in refused_, while an unreachable database raises
 * DatabaseUnavailable.
 */
#include "platform/db/database.h"

#include "platform/db/databaseunavailable.h"
#include "platform/db/engine.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace db {

Database &Database::shared()
{
    static Database instance;
    return instance;
}

std::unique_ptr<Database> Database::ofFile(const QString &path)
{
    std::unique_ptr<Database> other(new Database);
    other->setFile(path);
    return other;
}

Database::Database() = default;

Database::~Database()
{
    finalizeStatements();
    // The statements in reused_ are destroyed only after this body, and callers may hold others
    // longer; the null pointer keeps them from reaching back into this object.
    for (Statement *statement : statements_)
        statement->database_ = nullptr;
}

void Database::setFile(const QString &path)
{
    setLocation(Location::ofFile(path));
}

void Database::setLocation(const Location &location)
{
    if (location == location_)
        return;
    // The statements are finalized while their engine still exists, so this comes before the
    // reset.
    close();
    engine_.reset();
    location_ = location;
}

void Database::setBusyTimeout(int milliseconds)
{
    busyTimeoutMs_ = milliseconds;
    close();
    // An engine gets the timeout only when it is made, so a new value needs a new engine.
    engine_.reset();
}

void Database::close()
{
    if (!engine_ || !engine_->isOpen())
        return;
    finalizeStatements();
    engine_->close();
}

Engine &Database::engine()
{
    if (!engine_)
        engine_ = location_.isServer() ? makePostgresEngine(location_, busyTimeoutMs_)
                                       : makeSqliteEngine(location_, busyTimeoutMs_);
    return *engine_;
}

Engine &Database::connection()
{
    Engine &chosen = engine();
    if (!chosen.isOpen())
        chosen.open();
    return chosen;
}

void Database::ensureSame()
{
    if (!engine_)
        return;
    try {
        engine_->ensureSame();
    } catch (const DatabaseUnavailable &) {
        // The engine object stays, so a later connection() can open it again.
        close();
        throw;
    }
}

bool Database::refused()
{
    ++refused_;
    return false;
}

std::optional<Statement> Database::prepare(const QString &text)
{
    Engine &engine = connection();
    std::unique_ptr<Cursor> cursor = engine.prepare(text);
    if (!cursor) {
        refused();
        return std::nullopt;
    }
    return Statement(*this, std::move(cursor));
}

Statement *Database::reused(const QString &text)
{
    // A bound on the kept texts: a caller whose text varies (a row count in it) cannot grow the
    // cache without end. The statements are not running between calls, so dropping them is safe.
    constexpr std::size_t mostKept = 32;
    // A statement finalized by close() is no longer live and is prepared again into its own slot,
    // without counting towards the bound. A new text arriving when 32 are kept clears them all, so
    // pointers from earlier calls must not be used afterwards.
    auto kept = reused_.find(text);
    if (kept != reused_.end() && kept->second->isLive())
        return kept->second.get();
    if (kept == reused_.end() && reused_.size() >= mostKept)
        reused_.clear();
    std::optional<Statement> prepared = prepare(text);
    if (!prepared)
        return nullptr;
    std::unique_ptr<Statement> &slot = reused_[text];
    slot = std::make_unique<Statement>(std::move(*prepared));
    return slot.get();
}

bool Database::execute(const Query &query)
{
    std::optional<Statement> statement = prepare(query.text);
    return statement && statement->run(query.values);
}

bool Database::begin()
{
    // Stops at the first refusal; the statements before it have already run.
    for (const QString &statement : connection().beginStatements())
        if (!execute(Query(statement)))
            return false;
    return true;
}

QString Database::backupRefusal()
{
    // Uses engine() rather than connection(), so asking does not open the database.
    return engine().backupRefusal();
}

bool Database::backupTo(const QString &target, QString *reason)
{
    if (const QString refusal = backupRefusal(); !refusal.isEmpty()) {
        if (reason)
            *reason = refusal;
        return false;
    }
    ensureSame();
    return connection().backupTo(target, reason);
}

bool Database::restoreFrom(const QString &source, QString *reason)
{
    if (const QString refusal = backupRefusal(); !refusal.isEmpty()) {
        if (reason)
            *reason = refusal;
        return false;
    }
    ensureSame();
    // No statement of the old content stays alive; the kept connection opens again on the new one.
    Engine &chosen = engine();
    // Closing does not destroy the engine, so the reference taken above stays valid for the
    // restore.
    close();
    return chosen.restoreFrom(source, reason);
}

int Database::schemaVersion()
{
    return connection().schemaVersion();
}

bool Database::setSchemaVersion(int version)
{
    return connection().setSchemaVersion(version) || refused();
}

void Database::finalizeStatements()
{
    for (Statement *statement : statements_)
        statement->finalize();
}

void Database::replace(Statement *old, Statement *moved)
{
    // A moved statement has a new address; its entry is changed in place so that
    // finalizeStatements() does not follow the old one.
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
    Statement *columns = reused(connection().columnNamesStatement());
    if (!columns || !columns->run({table}))
        return names;
    // The run has already taken the first step, so the row is tested before next().
    for (; columns->onRow(); columns->next())
        names << columns->value(0).toString();
    return names;
}

} // namespace db
