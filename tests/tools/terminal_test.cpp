#include "tests/tools/inittool.h"

#include "core/password.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The tool run with a pseudo-terminal as its terminal: the test reads what the tool shows there and
// types the answers, as an operator would.
class TerminalSession
{
public:
    explicit TerminalSession(const QStringList &arguments)
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return;
        }
        const QByteArray slaveName(::ptsname(master_));
        // Held open here too, so the terminal stays readable after the tool has ended.
        slave_ = ::open(slaveName.constData(), O_RDWR | O_NOCTTY);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVANE_PASSWORD_ITERATIONS"),
                           QString::number(inittool::testIterations));
        process_.setProcessEnvironment(environment);
        process_.setChildProcessModifier([slaveName] {
            ::setsid();
            const int terminal = ::open(slaveName.constData(), O_RDWR);
            ::ioctl(terminal, TIOCSCTTY, 0);
            ::close(terminal);
        });
        process_.start(inittool::program(), arguments);
        process_.closeWriteChannel();
    }

    ~TerminalSession()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
        ::close(slave_);
        ::close(master_);
    }

    // Waits for the prompt to show on the terminal, then types the line and Enter.
    void answer(const char *prompt, const QString &line) { type(prompt, line.toUtf8() + '\n'); }

    // Waits for the prompt, then types Ctrl+D on the empty line, as whoever gives up there does.
    void endInput(const char *prompt) { type(prompt, QByteArray(1, '\x04')); }

    // Waits for the tool to end; everything the terminal showed is in shown() afterwards.
    inittool::Run finish()
    {
        if (!process_.waitForFinished(60'000))
            ADD_FAILURE() << "quorvane-init did not end";
        while (readSome(0)) {
        }
        return {process_.exitCode(), QString::fromUtf8(process_.readAllStandardOutput()),
                QString::fromUtf8(process_.readAllStandardError())};
    }

    QString shown() const { return QString::fromUtf8(shown_); }

private:
    // Typed only once the prompt shows: the tool turns the echo off just before it, which discards
    // what was typed ahead.
    void type(const char *prompt, const QByteArray &typed)
    {
        const QByteArray expected(prompt);
        const QDeadlineTimer deadline(30'000);
        qsizetype found = -1;
        while ((found = shown_.indexOf(expected, consumed_)) < 0 && !deadline.hasExpired() && readSome(100)) {
        }
        if (found < 0) {
            ADD_FAILURE() << "the terminal never showed \"" << prompt
                          << "\"; it shows: " << shown_.toStdString();
            return;
        }
        consumed_ = found + expected.size();
        if (::write(master_, typed.constData(), size_t(typed.size())) != typed.size())
            ADD_FAILURE() << "cannot type on the terminal";
    }

    bool readSome(int waitMilliseconds)
    {
        pollfd ready{master_, POLLIN, 0};
        if (::poll(&ready, 1, waitMilliseconds) < 0)
            return false;
        if (!(ready.revents & POLLIN))
            return waitMilliseconds > 0 && process_.state() != QProcess::NotRunning;
        char buffer[512];
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        shown_.append(buffer, got);
        return true;
    }

    int master_ = -1;
    int slave_ = -1;
    QProcess process_;
    QByteArray shown_;
    qsizetype consumed_ = 0;
};

constexpr const char *namePrompt = "user name of the super user: ";
constexpr const char *passwordPrompt = "password: ";
constexpr const char *againPrompt = "password again: ";

class TerminalTest : public ::testing::Test
{
protected:
    QString file() const { return directory_.filePath(QStringLiteral("xs.mdb")); }
    QStringList inDir(QStringList arguments) const
    {
        return QStringList{QStringLiteral("--dir"), directory_.path()} + arguments;
    }

private:
    QTemporaryDir directory_;
};

TEST_F(TerminalTest, AsksForTheNameAndTwiceForThePasswordWithoutShowingIt)
{
    TerminalSession session(inDir({}));
    session.answer(namePrompt, QStringLiteral(" 教务员 "));
    session.answer(passwordPrompt, QStringLiteral("s3cret-word"));
    session.answer(againPrompt, QStringLiteral("  s3cret-word"));
    const auto result = session.finish();

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(session.shown().contains(QStringLiteral("教务员")));
    EXPECT_FALSE(session.shown().contains(QStringLiteral("s3cret"))) << session.shown().toStdString();
    const auto users = inittool::rows(file(), db::Query("select username, password from use"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users.first().at(0), QStringLiteral("教务员"));
    EXPECT_TRUE(password::matches(QStringLiteral("s3cret-word"), users.first().at(1)));
}

struct BadPasswords
{
    const char *name;
    QString first;
    QString second; // null: the first is refused before it is asked again
    const char *message;

    friend void PrintTo(const BadPasswords &c, std::ostream *os) { *os << c.name; }
};

class TerminalRetryTest : public TerminalTest, public ::testing::WithParamInterface<BadPasswords>
{
};

// Whoever sits at the terminal is told why and asked again, from the first entry, until a password
// passes; the tool does not stop and make them start over.
TEST_P(TerminalRetryTest, TellsWhyAndAsksAgain)
{
    const BadPasswords &passwords = GetParam();
    TerminalSession session(inDir({QStringLiteral("--admin"), QStringLiteral("admin")}));
    session.answer(passwordPrompt, passwords.first);
    if (!passwords.second.isNull())
        session.answer(againPrompt, passwords.second);
    session.answer(passwordPrompt, QStringLiteral("good-word"));
    session.answer(againPrompt, QStringLiteral("good-word"));
    const auto result = session.finish();

    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(session.shown().contains(QString::fromUtf8(passwords.message)))
        << session.shown().toStdString();
    const auto users = inittool::rows(file(), db::Query("select password from use"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_TRUE(password::matches(QStringLiteral("good-word"), users.first().at(0)));
}

INSTANTIATE_TEST_SUITE_P(
    Retries, TerminalRetryTest,
    ::testing::Values(BadPasswords{"Empty", QStringLiteral("   "), QString(), "口令不能为空，请重新输入"},
                      BadPasswords{"FiveCharacters", QStringLiteral(" abc12 "), QString(),
                                   "口令至少要有 6 个字符，请重新输入"},
                      BadPasswords{"Mismatch", QStringLiteral("secret-one"), QStringLiteral("secret-two"),
                                   "两次输入的口令不一致，请重新输入"}),
    [](const ::testing::TestParamInfo<BadPasswords> &named) { return named.param.name; });

// The end of input ends the questions: nothing is made.
TEST_F(TerminalTest, EndOfInputWhileAskingAgainMakesNoFile)
{
    TerminalSession session(inDir({QStringLiteral("--admin"), QStringLiteral("admin")}));
    session.answer(passwordPrompt, QStringLiteral("short"));
    session.endInput(passwordPrompt);
    const auto result = session.finish();

    EXPECT_NE(result.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(file()));
}

} // namespace
