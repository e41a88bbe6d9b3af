#include "core/module1.h"

#include "core/databasesettings.h"
#include "core/folders.h"
#include "core/rights.h"
#include "platform/db/database.h"

namespace Module1 {

namespace {

QString &directoryOverride()
{
    static QString directory;
    return directory;
}

// A statement is a command when its first word, upper-cased, occurs anywhere in this text. The
// first word is the text up to its first blank, so a text that starts with a blank has an empty
// first word, which occurs everywhere: it runs as a command. "INSER" is no typo of ours: an INSERT
// is not in the list, and runs as a query.
const QString commandWords = QStringLiteral("INSER,DELETE,UPDATE");

// The setting is read once for each settings folder, not at every statement.
QString &settingReadFrom()
{
    static QString directory;
    return directory;
}

const databasesettings::Setting &setting()
{
    QString &readFrom = settingReadFrom();
    static databasesettings::Setting kept;
    const QString directory = settingsDir();
    if (readFrom.isNull() || directory != readFrom) {
        const QString override = directoryOverride();
        kept = databasesettings::read(directory, override.isEmpty() ? folders::data() : override);
        readFrom = directory;
    }
    return kept;
}

db::Database &database()
{
    db::Database &shared = db::Database::shared();
    shared.setLocation(location());
    return shared;
}

} // namespace

QString settingsDir()
{
    return directoryOverride().isEmpty() ? folders::settings() : directoryOverride();
}

void setProgramDir(const QString &directory)
{
    directoryOverride() = directory;
}

const db::Location &location()
{
    return setting().location;
}

QString settingProblem()
{
    return setting().problem;
}

void readSetting()
{
    settingReadFrom() = QString();
    setting();
}

bool isCommand(const QString &text)
{
    return commandWords.contains(text.section(QLatin1Char(' '), 0, 0).toUpper());
}

std::optional<db::RecordSet> runsql(const db::Query &query)
{
    if (query.text.isEmpty())
        return std::nullopt;
    if (isCommand(query.text)) {
        database().execute(query);
        return std::nullopt;
    }
    return database().open(db::Query(query.text.trimmed(), query.values));
}

std::optional<db::Statement> readOnce(const db::Query &query)
{
    if (query.text.trimmed().isEmpty())
        return std::nullopt;
    std::optional<db::Statement> statement = database().prepare(query.text.trimmed());
    if (!statement || !statement->run(query.values))
        return std::nullopt;
    return statement;
}

QString getright(int n)
{
    return rights::textOf(rights::answerFor(n));
}

void resetSharedState()
{
    curuser.clear();
    cursql = {};
    curright.clear();
    xjmodify = classmodify = xuefeimodify = false;
    xjquery = classquery = xuefeiquery = false;
}

} // namespace Module1
