// The child process of the kill test: runs one write path on a copy of a demo school and is killed
// halfway by its parent or by the kill hook. Usage:
//   reliability_child <path> <folder of xs.mdb> prepare          prepare it only: the file before the write
//   reliability_child <path> <folder of xs.mdb> count            run it, print "<statements> <microseconds>"
//   reliability_child <path> <folder of xs.mdb> after <k>        SIGKILL itself after statement k
//   reliability_child <path> <folder of xs.mdb> signal           print "ready", run on a line of input
// A trailing "unguarded" runs the path without its transaction, to show that the checks notice.
#include "tests/reliability/writepaths.h"

#include "core/module1.h"
#include "core/password.h"
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/testhooks.h"

#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

unsigned long long killAfter = 0;
unsigned long long statementsRun = 0;

void observe(unsigned long long statements)
{
    statementsRun = statements;
    if (statements == killAfter)
        ::kill(::getpid(), SIGKILL);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    const reliability::WritePath *path = reliability::findPath(QString::fromUtf8(argv[1]));
    if (!path)
        return 2;
    const QString mode = QString::fromUtf8(argv[3]);
    if (mode == QStringLiteral("after") && argc > 4)
        killAfter = std::strtoull(argv[4], nullptr, 10);
    if (std::strcmp(argv[argc - 1], "unguarded") == 0)
        db::testhooks::setTransactionsSkipped(true);
    password::setIterations(1000);
    Module1::setProgramDir(QString::fromLocal8Bit(argv[2]));
    // As the program's start-up does: a write whose transaction is its first statement needs it.
    db::Database::shared().setLocation(Module1::location());
    try {
        const reliability::Write write = path->prepare();
        if (mode == QStringLiteral("prepare"))
            return 0;
        if (mode == QStringLiteral("signal")) {
            std::puts("ready");
            std::fflush(stdout);
            char line[16];
            if (!std::fgets(line, sizeof line, stdin))
                return 2;
        }
        db::testhooks::setStatementObserver(observe);
        QElapsedTimer timer;
        timer.start();
        const bool written = write();
        const qint64 micros = timer.nsecsElapsed() / 1000;
        db::testhooks::setStatementObserver(nullptr);
        std::printf("%llu %lld\n", statementsRun, static_cast<long long>(micros));
        return written ? 0 : 1;
    } catch (const db::DatabaseUnavailable &unavailable) {
        std::fprintf(stderr, "%s\n", unavailable.what());
        return 3;
    }
}
