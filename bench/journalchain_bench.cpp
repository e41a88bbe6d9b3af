#include "bench/baresqlite.h"
#include "bench/bigschool.h"
#include "bench/rounds.h"
#include "core/module1.h"
#include "core/schema.h"
#include "journal/journal.h"
#include "journal/journalstore.h"
#include "payments/paymentstore.h"
#include "platform/db/database.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// What the journal costs. A payment saved through the payments store with its journal line, beside
// the same store's save on the same database without its journal table (a database the program found
// without a journal saves as before the journal: like with like), and beside the same save on the bare
// SQLite C API without a line and with one (the last line looked up, the SHA-256 taken with OpenSSL, the
// line and its student written) in the same transaction. And the whole chain checked, as
// quorvane-init --verify-journal checks it, beside the bare C API reading the same rows and hashing the
// same bytes.
namespace {

const QString benchSemester = QStringLiteral("2099---2100年度第二学期");

// The lines of a journal after ten years of a school of 15,000: 1.5 million, fewer in the smoke run,
// or QUORVANE_BENCH_JOURNAL_LINES. The chain's check reads them; a payment is saved after them.
int journalLines()
{
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("QUORVANE_BENCH_JOURNAL_LINES", &ok);
    if (ok && asked > 0)
        return asked;
    return bench::smoke() ? 2000 : 1500000;
}

QString hexSha256(const QByteArray &bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

const QString lineInsert =
    QStringLiteral("insert into caozuojilu (序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, 前哈希, 哈希) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString studentInsert = QStringLiteral("insert into caozuojilu_xuesheng (序号, 学号) values (?, ?)");

void run(bench::BareSqlite &bare, const QString &statement, const QStringList &values = {})
{
    bare.eachRow(statement, values, [](sqlite3_stmt *, int) {});
}

// Lines written after the line `after` (of that hash) with bare inserts in one transaction, each a
// payment corrected, its student listed, chained as the program chains its lines.
void writeLines(bench::BareSqlite &bare, qint64 after, QString previous, int count)
{
    run(bare, QStringLiteral("BEGIN"));
    for (qint64 sequence = after + 1; sequence <= after + count; ++sequence) {
        const QString number = QStringLiteral("%1").arg(10000 + sequence % 15000);
        journal::Line line{sequence,
                           QStringLiteral("2024-09-02 10:00:00"),
                           QStringLiteral("王会计"),
                           journal::action::correctPayment,
                           QStringLiteral("jf"),
                           number + QStringLiteral("|2024---2025年度第一学期"),
                           number,
                           QStringLiteral("{\"交费\":[\"1500\",\"%1\"]}").arg(1500 + sequence % 700),
                           previous,
                           {}};
        line.hash = journal::hashOf(line);
        run(bare, lineInsert,
            {QString::number(line.sequence), line.time, line.operatorName, line.action, line.table, line.key,
             line.student, line.changes, line.previousHash, line.hash});
        run(bare, studentInsert, {QString::number(line.sequence), number});
        previous = line.hash;
    }
    run(bare, QStringLiteral("COMMIT"));
}

// The bare save, the journal's line written beside the payment when asked.
void bareSave(bench::BareSqlite &bare, const QString &number, bool withLine)
{
    run(bare, QStringLiteral("BEGIN IMMEDIATE"));
    run(bare,
        QStringLiteral("insert into jf (学号, 学期, 交费, 欠费, 日期, 操作员) values (?, ?, ?, ?, ?, ?)"),
        {number, benchSemester, QStringLiteral("2000"), QStringLiteral("500"), QStringLiteral("2024-09-02"),
         QStringLiteral("bench")});
    if (withLine) {
        qint64 last = 0;
        QString previous;
        bare.eachRow(QStringLiteral("select 序号, 哈希 from caozuojilu order by 序号 desc limit 1"), {},
                     [&](sqlite3_stmt *row, int) {
                         last = sqlite3_column_int64(row, 0);
                         previous =
                             QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, 1)));
                     });
        journal::Line line{last + 1,
                           QStringLiteral("2024-09-02 10:00:00"),
                           QStringLiteral("bench"),
                           journal::action::pay,
                           QStringLiteral("jf"),
                           number + QLatin1Char('|') + benchSemester,
                           number,
                           QStringLiteral("{\"交费\":[null,\"2000\"],\"学号\":[null,\"%1\"]}").arg(number),
                           previous,
                           {}};
        line.hash = hexSha256(journal::contentBytes(line));
        run(bare, lineInsert,
            {QString::number(line.sequence), line.time, line.operatorName, line.action, line.table, line.key,
             line.student, line.changes, line.previousHash, line.hash});
        run(bare, studentInsert, {QString::number(line.sequence), number});
    }
    run(bare, QStringLiteral("COMMIT"));
}

// The journal's table put aside (renamed) or back. A changed schema makes the connections compile
// their statements again on their next use: the bare connection reads the schema at once, and the
// program saves once, untimed (warmUp), so that no timed save pays for either.
bool keepJournal(bench::BareSqlite &bare, bool kept, const std::function<void()> &warmUp)
{
    const QString aside = QStringLiteral("caozuojilu_aside");
    const bool renamed = db::Database::shared().execute(
        db::Query(QStringLiteral("alter table %1 rename to %2")
                      .arg(kept ? aside : journal::store::table, kept ? journal::store::table : aside)));
    run(bare, QStringLiteral("select count(*) from jf where 0"));
    warmUp();
    return renamed && journal::store::isKept(db::Database::shared()) == kept;
}

void timePaymentSave(benchmark::State &state)
{
    bench::BareSqlite bare(bench::bigSchoolFile(), bench::BareSqlite::Mode::ReadWrite);
    const QString number = Module1::runsql(db::Query("select min(学号) from xj"))->text(0);
    const auto lastLine = [](const QString &table) {
        return Module1::runsql(db::Query(QStringLiteral("select coalesce(max(序号), 0) from %1").arg(table)))
            ->value(0)
            .toLongLong();
    };
    // The journal of a school after ten years, for the depth of its indexes; taken away afterwards.
    const std::optional<journal::store::ChainEnd> schoolEnd =
        journal::store::chainEnd(db::Database::shared());
    const qint64 schoolLines = schoolEnd ? schoolEnd->sequence : 0;
    writeLines(bare, schoolLines, schoolEnd ? schoolEnd->hash : QString(), journalLines());
    const qint64 linesBefore = lastLine(journal::store::table);
    // Each save is undone, untimed, before the next: the payment and any line after those there were.
    const auto undoPayment = [] {
        Module1::runsql(db::Query(QStringLiteral("delete from jf where 学期 = ?"), {benchSemester}));
    };
    const auto undo = [&] {
        undoPayment();
        Module1::runsql(db::Query(QStringLiteral("delete from caozuojilu where 序号 > ?"), {linesBefore}));
        Module1::runsql(
            db::Query(QStringLiteral("delete from caozuojilu_xuesheng where 序号 > ?"), {linesBefore}));
    };
    bench::Rounds rounds;
    bool saved = true;
    bool switched = true;
    bool linesAsMeant = true;
    const auto save = [&] {
        saved = payments::store::appendPayment(
                    {number, benchSemester, 2000, 500, QDate(2024, 9, 2), QStringLiteral("bench")}) &&
                saved;
    };
    for (int round = 0; round < bench::rounds(); ++round) {
        rounds.time("program", save);
        linesAsMeant = lastLine(journal::store::table) == linesBefore + 1 && linesAsMeant;
        undo();
        rounds.time("bare_without_line", [&] { bareSave(bare, number, false); });
        undo();
        rounds.time("bare_with_line", [&] { bareSave(bare, number, true); });
        undo();
        switched = keepJournal(bare, false, [&] { save(), undoPayment(); }) && switched;
        rounds.time("program_without_journal", save);
        linesAsMeant = lastLine(QStringLiteral("caozuojilu_aside")) == linesBefore && linesAsMeant;
        undoPayment();
        switched = keepJournal(bare, true, [&] { save(), undo(); }) && switched;
    }
    Module1::runsql(db::Query(QStringLiteral("delete from caozuojilu where 序号 > ?"), {schoolLines}));
    Module1::runsql(
        db::Query(QStringLiteral("delete from caozuojilu_xuesheng where 序号 > ?"), {schoolLines}));
    if (!saved)
        return bench::fail(state, QStringLiteral("the program's save was refused"));
    if (!switched)
        return bench::fail(state, QStringLiteral("the journal's table could not be put aside and back"));
    if (!linesAsMeant)
        return bench::fail(state,
                           QStringLiteral("a save with its journal wrote no line, or one without wrote one"));
    rounds.report(state);
    state.counters["journal_lines"] = double(linesBefore);
}

// A database of its own holding only the journal, its lines made with bare inserts in one transaction.
struct Journal
{
    Journal()
    {
        QFile(path()).open(QIODevice::WriteOnly);
        {
            const std::unique_ptr<db::Database> made = db::Database::ofFile(path());
            if (!schema::upgrade(*made))
                throw std::runtime_error("the journal's database cannot be made");
        }
        bench::BareSqlite bare(path(), bench::BareSqlite::Mode::ReadWrite);
        writeLines(bare, 0, {}, journalLines());
    }
    QString path() const { return directory.filePath(QStringLiteral("xs.mdb")); }

    QTemporaryDir directory;
};

// The bare check: every line read on the C API, its content's bytes made as the chain has them and
// hashed, compared with the stored hash and link; then every row of the list of the lines' students
// read (one student a line here, so as many rows as lines).
qint64 bareVerify(bench::BareSqlite &bare)
{
    std::string previous;
    qint64 sound = 0;
    bare.eachRow(QStringLiteral("select 序号, 时间, 操作员, 动作, 表名, 主键, 学号, 变化, 前哈希, 哈希 from "
                                "caozuojilu order by 序号"),
                 {}, [&](sqlite3_stmt *row, int) {
                     QByteArray content;
                     for (int field = 0; field < 9; ++field) {
                         const int bytes = sqlite3_column_bytes(row, field);
                         content += QByteArray::number(bytes);
                         content += ':';
                         content.append(reinterpret_cast<const char *>(sqlite3_column_text(row, field)),
                                        bytes);
                     }
                     const std::string stored(reinterpret_cast<const char *>(sqlite3_column_text(row, 9)));
                     const std::string link(reinterpret_cast<const char *>(sqlite3_column_text(row, 8)));
                     if (link == previous && hexSha256(content).toStdString() == stored)
                         ++sound;
                     previous = stored;
                 });
    // And the list of each line's students, every row read, as the check reads it to compare.
    qint64 listed = 0;
    bare.eachRow(QStringLiteral("select rowid, 序号, 学号 from caozuojilu_xuesheng"), {},
                 [&](sqlite3_stmt *row, int) { listed += sqlite3_column_int64(row, 1) > 0 ? 1 : 0; });
    return listed == sound ? sound : -1;
}

void timeVerify(benchmark::State &state)
{
    const Journal made;
    const std::unique_ptr<db::Database> database = db::Database::ofFile(made.path());
    bench::BareSqlite bare(made.path());
    bench::Rounds rounds;
    journal::Verdict verdict;
    qint64 bareSound = 0;
    // A check of the whole journal takes seconds: three rounds give its spread.
    for (int round = 0; round < std::min(bench::rounds(), 3); ++round) {
        rounds.time("program", [&] { verdict = journal::verify(*database); });
        rounds.time("bare", [&] { bareSound = bareVerify(bare); });
    }
    if (!verdict.sound() || verdict.linesChecked != journalLines() || bareSound != journalLines())
        return bench::fail(state, QStringLiteral("checked %1 lines (%2), the bare side %3 sound, of %4")
                                      .arg(verdict.linesChecked)
                                      .arg(verdict.problem)
                                      .arg(bareSound)
                                      .arg(journalLines()));
    rounds.report(state);
    state.counters["lines"] = double(journalLines());
}

const bool registered = [] {
    benchmark::RegisterBenchmark("JournalChain/payment_save",
                                 [](benchmark::State &state) {
                                     for (auto _ : state)
                                         timePaymentSave(state);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("JournalChain/verify_whole_chain",
                                 [](benchmark::State &state) {
                                     for (auto _ : state)
                                         timeVerify(state);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
