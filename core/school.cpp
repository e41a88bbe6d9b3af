/*
 * Holds one copy of the school's information for the session, shared by the functions here through
 * session(). load fills it from the database row or the ini line, and current loads it on first
 * need. change writes the database before the copy, so a refused write leaves the copy as it was.
 * The defaults for an empty name or title are put in only when they are asked for.
 */
#include "core/school.h"

#include "core/databasesettings.h"
#include "core/module1.h"
#include "platform/db/databaseunavailable.h"

#include <QDir>
#include <QSettings>

#include <optional>

namespace school {

namespace {

struct Session
{
    Info info;
    bool kept = false;
};

std::optional<Session> &session()
{
    static std::optional<Session> loaded;
    return loaded;
}

bool isValid(const Info &info)
{
    // Only whether a message comes back matters here, so the text's label stays empty. An empty
    // name or title passes.
    return problemWith({}, info.name).isEmpty() && problemWith({}, info.receiptTitle).isEmpty();
}

// The name as an earlier version kept it, in quorvane.ini; none when it would not fit a receipt.
Info fromIni()
{
    const QSettings settings(QDir(Module1::settingsDir()).filePath(databasesettings::fileName),
                             QSettings::IniFormat);
    const Info seed{settings.value(QStringLiteral("receipt/school")).toString().trimmed(), {}};
    return isValid(seed) ? seed : Info{};
}

} // namespace

QString problemWith(const QString &what, const QString &text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("%1只能是一行，不能换行。").arg(what);
    // 39 passes and 40 is refused. QString::size counts UTF-16 units, so a rare character outside
    // the basic plane counts as two.
    if (text.size() >= lengthLimit)
        return QStringLiteral("%1须少于 %2 个字（现在 %3 个）。").arg(what).arg(lengthLimit).arg(text.size());
    return {};
}

void load()
{
    const store::Kept kept = store::read();
    Session loaded{fromIni(), kept.hasTable};
    if (kept.row && isValid(*kept.row))
        loaded.info = *kept.row;
    session() = loaded;
}

void seed()
{
    // A file locked by another program now is seeded at a later start; meanwhile the line is read.
    try {
        // The row is written even when the ini line gives no name, and its presence stops later
        // seeding.
        if (const store::Kept kept = store::read(); kept.hasTable && !kept.row)
            store::replace(fromIni());
    } catch (const db::DatabaseUnavailable &) {
    }
}

const Info &current()
{
    if (!session())
        load();
    return session()->info;
}

bool isKept()
{
    current();
    return session()->kept;
}

bool change(const Info &info)
{
    if (!store::replace(info))
        return false;
    // Makes sure the session is filled before it is dereferenced below.
    current();
    session()->info = info;
    return true;
}

QString name()
{
    const QString stored = current().name;
    return stored.isEmpty() ? QStringLiteral("Quorvane") : stored;
}

QString receiptTitle()
{
    const QString stored = current().receiptTitle;
    return stored.isEmpty() ? name() + QStringLiteral("收费收据") : stored;
}

void forget()
{
    session().reset();
}

} // namespace school
