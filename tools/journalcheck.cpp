/*
 * Checks a journal through the shared database connection and turns the verdict into a flag and a
 * two-language report. main prints the report and exits with 0 when the flag is set, otherwise 1.
 * A missing file or journal throws before the check starts.
 */
#include "tools/journalcheck.h"

#include "journal/journal.h"
#include "journal/journalstore.h"
#include "platform/db/database.h"
#include "tools/initerror.h"

#include <QDir>
#include <QFileInfo>

JournalCheck verifyJournal(const db::Location &location)
{
    // The database is opened as it is: no upgrade step runs, nothing is written.
    if (!location.isServer() && !QFileInfo(location.file).isFile())
        throw InitError(QStringLiteral("数据库文件不存在: %1\nno such database file")
                            .arg(QDir::toNativeSeparators(QFileInfo(location.file).absoluteFilePath())));
    db::Database &database = db::Database::shared();
    database.setLocation(location);
    if (!journal::store::isKept(database))
        throw InitError(
            QStringLiteral("数据库 %1 中没有操作记录（数据库版本早于操作记录）\nthe database has no journal "
                           "(it is of a version before the journal)")
                .arg(location.describe()));
    const journal::Verdict verdict = journal::verify(database);
    database.close();
    // firstBadLine is dereferenced only for a verdict that is not sound, and must be set then.
    const QString english =
        verdict.sound()
            ? QStringLiteral("journal whole: %1 lines, the hash chain matches").arg(verdict.linesChecked)
            : QStringLiteral("line %1 of the journal does not match: edited, deleted or inserted by hand")
                  .arg(*verdict.firstBadLine);
    // One arg call fills all three markers at once, so a "%" in the location's description is not
    // taken for a marker.
    return {verdict.sound(), QStringLiteral("操作记录 / journal of %1\n%2\n%3")
                                 .arg(location.describe(), journal::describe(verdict), english)};
}
