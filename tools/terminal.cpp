#include "tools/terminal.h"

#include "tools/initerror.h"

#include <QByteArray>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// What a signal handler needs to give the terminal its echo back before the tool dies.
int echoOffFd = -1;
termios echoOnSettings{};

extern "C" void restoreEchoAndDie(int signalNumber)
{
    ::tcsetattr(echoOffFd, TCSANOW, &echoOnSettings);
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
}

// Echo is off while it lives, also if the tool is interrupted (Ctrl+C) meanwhile: a terminal left
// without echo would hide everything typed after the tool ended.
class EchoOff
{
public:
    explicit EchoOff(int fd) : fd_(fd)
    {
        active_ = ::tcgetattr(fd, &saved_) == 0;
        if (!active_)
            return;
        echoOffFd = fd;
        echoOnSettings = saved_;
        struct sigaction restore = {};
        restore.sa_handler = restoreEchoAndDie;
        sigemptyset(&restore.sa_mask);
        for (size_t i = 0; i < caughtSignals.size(); ++i)
            ::sigaction(caughtSignals[i], &restore, &previous_[i]);
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        if (!active_)
            return;
        ::tcsetattr(fd_, TCSAFLUSH, &saved_);
        for (size_t i = 0; i < caughtSignals.size(); ++i)
            ::sigaction(caughtSignals[i], &previous_[i], nullptr);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    static constexpr std::array caughtSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

    int fd_;
    bool active_ = false;
    termios saved_{};
    std::array<struct sigaction, caughtSignals.size()> previous_{};
};

InitError inputEnded()
{
    return InitError(QStringLiteral("输入已结束，未创建数据库 / input ended, no database created"));
}

} // namespace

Terminal::Terminal() : fd_(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC))
{
    if (fd_ < 0)
        throw InitError(QStringLiteral("没有可以询问的终端：请给出 --admin 并用 --password-stdin 提供口令\n"
                                       "no terminal to ask on: give --admin and pass the password with "
                                       "--password-stdin"));
}

Terminal::~Terminal()
{
    ::close(fd_);
}

QString Terminal::askLine(const QString &prompt)
{
    write(prompt);
    return readLine();
}

QString Terminal::askHidden(const QString &prompt)
{
    QString line;
    {
        // Echo goes off before the prompt shows: turning it off discards what was typed before.
        EchoOff echoOff(fd_);
        write(prompt);
        line = readLine();
    }
    // The Enter that ended the line was not echoed either.
    write(QStringLiteral("\n"));
    return line;
}

void Terminal::write(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0)
            return;
        done += written;
    }
}

QString Terminal::readLine()
{
    QByteArray line;
    char c = 0;
    for (;;) {
        const ssize_t got = ::read(fd_, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (line.isEmpty())
                throw inputEnded();
            break;
        }
        if (c == '\n')
            break;
        line += c;
    }
    return QString::fromLocal8Bit(line);
}

QString readStandardInputLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        throw inputEnded();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}
