// quorvane-init: makes a new xs.mdb (or the tables on a PostgreSQL server) with the first super
// user, optionally with a demo school, or moves an existing xs.mdb to a server. The program itself never
// creates the database; this tool is how an installation gets one.

#include "core/databasecheck.h"
#include "core/databasesettings.h"
#include "core/folders.h"
#include "platform/db/databaseunavailable.h"
#include "tools/console.h"
#include "tools/firstoperator.h"
#include "tools/initerror.h"
#include "tools/initoptions.h"
#include "tools/journalcheck.h"
#include "tools/newdatabase.h"
#include "tools/serverdatabase.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <exception>

int main(int argc, char **argv)
{
    // A write past the file-size limit then fails like one on a full disk and is reported as such,
    // instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication application(argc, argv);
    try {
        // Without --dir, the folder the program looks in: the layout's, or the one quorvane.ini names.
        const QString defaultDir = databasesettings::read(folders::settings(), folders::data()).dataFolder;
        const InitOptions options = parseOptions(application.arguments(), defaultDir);
        if (options.help) {
            printOut(usage(defaultDir));
            return 0;
        }
        if (options.version) {
            printOut(versionText());
            return 0;
        }
        // The layout's own folder is made on first use; a folder named on the command line or in
        // quorvane.ini is to be there already (a share that is not mounted must not become a new one).
        if (options.dir == folders::data())
            QDir().mkpath(options.dir);
        const QString file = QDir(options.dir).filePath(QStringLiteral("xs.mdb"));
        if (options.verifyJournal) {
            const JournalCheck checked =
                verifyJournal(options.server ? *options.server : db::Location::ofFile(file));
            printOut(checked.report);
            return checked.sound ? 0 : 1;
        }
        if (options.backup) {
            printOut(backupDatabaseFile(file, *options.backup));
            return 0;
        }
        if (options.server) {
            if (options.copyToServer)
                copyToServer(file, *options.server);
            else {
                checkServer(*options.server);
                createOnServer(*options.server, askFirstOperator(options), options.demoStudents);
            }
            printOut(serverContentsSummary(*options.server));
            printOut(QStringLiteral("\n每台工作站的 quorvane.ini / quorvane.ini for each desk:\n%1")
                         .arg(settingFor(*options.server)));
            return 0;
        }
        checkTarget(options.dir, file);
        const FirstOperator admin = askFirstOperator(options);
        createDatabaseFile(file, admin, options.demoStudents);
        printOut(contentsSummary(file));
        return 0;
    } catch (const InitError &refusal) {
        printError(refusal.message());
    } catch (const db::DatabaseUnavailable &failure) {
        printError(databasecheck::describe(failure));
    } catch (const std::exception &failure) {
        printError(QStringLiteral("出错 / failed: %1").arg(QString::fromLocal8Bit(failure.what())));
    }
    return 1;
}
