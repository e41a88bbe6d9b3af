// A save and a browser fill over a LAN of 0, 1 and 5 ms round trip (a delay proxy on the loopback
// address in front of the server's socket), each beside what one round trip per statement would
// cost: the statements it ran times the round trip, plus its time through the proxy with no delay.
// Needs a server in the PostgreSQL environment (PGHOST as the folder of its socket, PGPORT,
// PGDATABASE, PGUSER), e.g. the one scripts/throwaway-server.sh starts; ./bench.sh does that.
//   quorvane-latency [table.md]
#include "bench/bigschool.h"
#include "bench/delayproxy.h"
#include "bench/serverschool.h"
#include "core/module1.h"
#include "payments/frmjf1.h"
#include "payments/frmjf2.h"
#include "platform/db/testhooks.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A semester no demo payment uses, with a setting for the class: each save in it is undone.
const QString benchSemester = QStringLiteral("2099---2100年度第一学期");
constexpr int runs = 15;

struct Figures
{
    double milliseconds = 0; // the median of the runs
    unsigned long long statements = 0;
    unsigned long long roundTrips = 0;
};

// The median time of the action over the runs, with the statements and round trips of one run.
Figures measure(DelayProxy &proxy, const std::function<void()> &action, const std::function<void()> &undo)
{
    std::vector<double> times;
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        undo();
        QCoreApplication::processEvents();
        db::testhooks::setStatementObserver([](unsigned long long) {});
        const unsigned long long tripsBefore = proxy.roundTrips();
        QElapsedTimer timer;
        timer.start();
        action();
        QCoreApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        figures.statements = db::testhooks::detail::statementsRun;
        figures.roundTrips = proxy.roundTrips() - tripsBefore;
        db::testhooks::setStatementObserver(nullptr);
    }
    std::sort(times.begin(), times.end());
    figures.milliseconds = times[times.size() / 2];
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The save's and the fill's statements are those of any school; a small one is copied quickly.
    if (qEnvironmentVariableIsEmpty("QUORVANE_BENCH_STUDENTS"))
        qputenv("QUORVANE_BENCH_STUDENTS", "1000");
    QApplication app(argc, argv);
    msg::setHandler([](const msg::Message &) { return msg::Answer::Ok; });
    if (qEnvironmentVariableIsEmpty("PGHOST")) {
        std::fprintf(stderr, "no PostgreSQL server: set PGHOST to the folder of its socket\n");
        return 1;
    }
    bench::ServerSchool school;
    DelayProxy proxy(
        QStringLiteral("%1/.s.PGSQL.%2")
            .arg(qEnvironmentVariable("PGHOST"), qEnvironmentVariable("PGPORT", QStringLiteral("5432"))));
    if (proxy.port() == 0) {
        std::fprintf(stderr, "no loopback port for the proxy\n");
        return 1;
    }
    db::Location desk = school.server();
    desk.host = QStringLiteral("127.0.0.1");
    desk.port = QString::number(proxy.port());
    school.use(desk);

    const QString className = bench::largestClass();
    const QString number =
        Module1::runsql(db::Query(QStringLiteral("select min(学号) from xj where 班级 = ?"), {className}))
            ->text(0);
    Module1::runsql(db::Query(QStringLiteral("insert into xuefei select 年级, 专业, 年制, ?, 2500 from class "
                                             "where 班级 = ?"),
                              {benchSemester, className}));
    const auto undoPayment = [] {
        Module1::runsql(db::Query(QStringLiteral("delete from jf where 学期 = ?"), {benchSemester}));
    };

    Frmjf1 entry;
    entry.show();
    entry.Combo1->addItem(benchSemester);
    entry.Combo1->setCurrentIndex(0);
    entry.Combo2->addItem(className);
    entry.Combo2->choose(0);
    const auto save = [&] {
        entry.Combo4->setEditText(number);
        entry.Text1[1]->setText(QStringLiteral("2000"));
        entry.Command1->click();
    };
    frmjf2 browser;
    browser.classtxt = className;
    const auto fill = [&] { browser.xuefeidata(); };

    QStringList table{
        QStringLiteral("| action | round trip | time | statements | round trips | one round trip "
                       "per statement | ratio |"),
        QStringLiteral("|---|---:|---:|---:|---:|---:|---:|")};
    bool within = true;
    for (const auto &[name, action, undo] :
         {std::tuple{QStringLiteral("payment entry: 确定 to cleared"), std::function<void()>(save),
                     std::function<void()>(undoPayment)},
          std::tuple{QStringLiteral("payment browser: fill of the class"), std::function<void()>(fill),
                     std::function<void()>([] {})}}) {
        double local = 0;
        for (const int roundTrip : {0, 1, 5}) {
            proxy.setRoundTrip(std::chrono::milliseconds(roundTrip));
            const Figures figures = measure(proxy, action, undo);
            if (roundTrip == 0)
                local = figures.milliseconds;
            const double bound = local + double(figures.statements) * roundTrip;
            const double ratio = figures.milliseconds / bound;
            within = within && ratio <= 1.3;
            table << QStringLiteral("| %1 | %2 ms | %3 ms | %4 | %5 | %6 ms | %7 |")
                         .arg(name)
                         .arg(roundTrip)
                         .arg(figures.milliseconds, 0, 'f', 1)
                         .arg(figures.statements)
                         .arg(figures.roundTrips)
                         .arg(bound, 0, 'f', 1)
                         .arg(ratio, 0, 'f', 2);
        }
    }
    undoPayment();
    const QString text = table.join(QLatin1Char('\n')) + QLatin1Char('\n');
    std::fputs(qPrintable(text), stdout);
    if (argc > 1) {
        QFile out(QString::fromLocal8Bit(argv[1]));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(text.toUtf8());
    }
    return within ? 0 : 2;
}
