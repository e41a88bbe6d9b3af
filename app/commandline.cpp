/*
 * Answers the help and version options before the program starts and turns the outcome into an
 * exit code. answer() searches the arguments with given(), has usage() or version() build the
 * text, and hands it to print(), whose result becomes the exit code. With neither option present
 * it returns nothing and main() goes on to start the program.
 */
#include "app/commandline.h"

#include "core/databasesettings.h"
#include "core/module1.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdio>
#include <cstring>

namespace commandline {

namespace {

bool given(int argc, char **argv, const char *shortName, const char *longName)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], shortName) == 0 || std::strcmp(argv[i], longName) == 0)
            return true;
    return false;
}

QString version()
{
    return QStringLiteral("quorvane %1\n").arg(QStringLiteral(QUORVANE_VERSION));
}

// Where this copy keeps its files, so that whoever looks after the desk knows what to back up.
QString usage()
{
    // The three-argument arg() fills all the places in one pass, so a percent sign inside a path
    // is not taken for another place; both %1 get the version.
    return QStringLiteral(
               "用法 / usage: quorvane [-h|--help] [-v|--version]\n"
               "\n"
               "Quorvane 学生管理 %1：职业学校学生处的班级、学籍、学费、交费、课程与成绩管理。\n"
               "Quorvane student records %1: classes, student files, tuition, payments, courses and scores\n"
               "for the student office of a vocational school.\n"
               "\n"
               "  数据库 / database:  %2\n"
               "  设置 / settings:    %3\n"
               "  新建数据库 / new database: quorvane-init --help\n"
               "\n"
               "  -h, --help     显示本说明 / show this help\n"
               "  -v, --version  显示版本号 / show the version\n")
        .arg(QStringLiteral(QUORVANE_VERSION), Module1::location().describe(),
             QDir::toNativeSeparators(QDir(Module1::settingsDir()).filePath(databasesettings::fileName)));
}

int print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    // Output is buffered, so a failed write may only show at the flush; it then becomes exit code
    // 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

std::optional<int> answer(int argc, char **argv)
{
    // Help is looked for first, so "-v -h" prints the help and not the version.
    if (given(argc, argv, "-h", "--help")) {
        // The folders of the layout need the program's own path, and nothing of a display.
        const QCoreApplication paths(argc, argv);
        return print(usage());
    }
    if (given(argc, argv, "-v", "--version"))
        return print(version());
    return std::nullopt;
}

} // namespace commandline
