#include "classes/classcommands.h"
#include "core/databasecheck.h"
#include "courses/coursecommands.h"
#include "payments/paymentcommands.h"
#include "platform/msgbox.h"
#include "platform/ui/look.h"
#include "scores/scorecommands.h"
#include "shell/application.h"
#include "shell/databasebackup.h"
#include "shell/frmdenlu.h"
#include "shell/gridexport.h"
#include "students/studentcommands.h"
#include "tuition/tuitioncommands.h"
#include "users/frmuser1.h"

#include <QDir>

#include <csignal>

int main(int argc, char **argv)
{
    // A write past the file-size limit then fails like one on a full disk and is reported as such,
    // instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    Application app(argc, argv);
    ui::installFonts();
    ui::useChineseLocale();
    ui::installChineseTranslations(app);

    // A missing or unusable xs.mdb is reported before anyone logs in, and nothing is created.
    const databasecheck::Result database = databasecheck::check();
    if (!database.usable) {
        msg::msgbox(database.reason +
                        QStringLiteral("\n\n请让学校的信息管理员用 quorvane-init 创建数据库，例如：\n"
                                       "    %1/quorvane-init --dir %1 --demo")
                            .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())),
                    msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
        return 1;
    }

    gridexport::defineCommands();
    databasebackup::defineCommands();
    users::defineCommands();
    classes::defineCommands();
    students::defineCommands();
    tuition::defineCommands();
    payments::defineCommands();
    courses::defineCommands();
    scores::defineCommands();

    (new Frmdenlu)->show();
    return app.exec();
}
