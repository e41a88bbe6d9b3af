/*
 * Starts the built programs as separate processes and checks that the version and help options
 * answer on standard output and end with 0 where no display can be reached. The tests are written
 * once and run for both programs; runWithoutDisplay() does the starting and turns the outcome into
 * an Answer.
 */
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Program
{
    const char *name;
    const char *path;

    // googletest finds this by argument lookup and shows the name in its messages instead of the
    // struct's bytes.
    friend void PrintTo(const Program &p, std::ostream *os) { *os << p.name; }
};

struct Answer
{
    // -1 also stands for a program that crashed or had to be killed, so a check for 0 fails for
    // those too.
    int exitCode = -1;
    QString out;
};

// The program started as from a console with no display at all: a window it tried to open would end
// it with an error (the X platform, and no DISPLAY to reach).
Answer runWithoutDisplay(const Program &program, const QString &argument)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program.path), {argument});
    // False as well when the program could not be started. One that hangs is killed and waited
    // for, so that it does not outlive the test.
    if (!process.waitForFinished(30'000)) {
        ADD_FAILURE() << program.name << " " << argument.toStdString() << " did not end";
        process.kill();
        process.waitForFinished();
        return {};
    }
    // The exit code means nothing after a crash, hence the look at exitStatus() first.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

class CommandLineTest : public ::testing::TestWithParam<Program>
{
};

TEST_P(CommandLineTest, VersionIsPrintedWithoutADisplay)
{
    // Compared whole, so a warning or a second line on standard output fails the test.
    const QString expected =
        QStringLiteral("%1 %2\n").arg(QString::fromUtf8(GetParam().name), QStringLiteral(QUORVANE_VERSION));
    for (const char *option : {"--version", "-v"}) {
        const Answer answer = runWithoutDisplay(GetParam(), QString::fromUtf8(option));
        EXPECT_EQ(answer.exitCode, 0) << option;
        EXPECT_EQ(answer.out, expected) << option;
    }
}

// The help names the options and where this build keeps xs.mdb: beside the program in a test build.
TEST_P(CommandLineTest, HelpIsPrintedWithoutADisplayAndNamesTheDataFolder)
{
    const QString folder = QFileInfo(QString::fromUtf8(GetParam().path)).absolutePath();
    for (const char *option : {"--help", "-h"}) {
        const Answer answer = runWithoutDisplay(GetParam(), QString::fromUtf8(option));
        EXPECT_EQ(answer.exitCode, 0) << option;
        EXPECT_TRUE(answer.out.contains(QStringLiteral("--version"))) << answer.out.toStdString();
        EXPECT_TRUE(answer.out.contains(QDir::toNativeSeparators(folder))) << answer.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLineTest,
                         ::testing::Values(Program{"quorvane", QUORVANE_PATH},
                                           Program{"quorvane-init", QUORVANE_INIT_PATH}),
                         [](const ::testing::TestParamInfo<Program> &named) {
                             // Test names may not hold a hyphen, as "quorvane-init" does, so the
                             // names come from the position in the list above.
                             return named.index == 0 ? std::string("Program") : std::string("InitTool");
                         });

} // namespace
