#include "app/commandline.h"
#include "app/program.h"
#include "platform/msgbox.h"
#include "shell/application.h"
#include "shell/frmdenlu.h"

#include <csignal>
#include <cstdio>

int main(int argc, char **argv)
{
    if (const std::optional<int> answered = commandline::answer(argc, argv))
        return *answered;
    // A write past the file-size limit then fails like one on a full disk and is reported as such,
    // instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    Application app(argc, argv);
    const databasecheck::Result database = program::prepare(app);
    if (!database.usable) {
        // Also on the terminal the program was started from, if any, where a command is copied most
        // easily.
        std::fputs((database.reason + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        msg::msgbox(database.reason, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
        return 1;
    }

    (new Frmdenlu)->show();
    return app.exec();
}
