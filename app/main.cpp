#include "app/program.h"
#include "core/module1.h"
#include "platform/msgbox.h"
#include "shell/application.h"
#include "shell/frmdenlu.h"

#include <QDir>

#include <csignal>

int main(int argc, char **argv)
{
    // A write past the file-size limit then fails like one on a full disk and is reported as such,
    // instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    Application app(argc, argv);
    const databasecheck::Result database = program::prepare(app);
    if (!database.usable) {
        // A server's message says what to check there; the file is made beside the program.
        const QString advice =
            Module1::location().isServer()
                ? QString()
                : QStringLiteral("\n\n请让学校的信息管理员用 quorvane-init 创建数据库，例如：\n"
                                 "    %1/quorvane-init --dir %1 --admin 管理员用户名")
                      .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
        msg::msgbox(database.reason + advice, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
        return 1;
    }

    (new Frmdenlu)->show();
    return app.exec();
}
