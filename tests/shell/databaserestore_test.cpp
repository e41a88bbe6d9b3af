#include "core/databasecheck.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/schoolstore.h"
#include "journal/journal.h"
#include "payments/paymentstore.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "platform/db/partfile.h"
#include "platform/db/transaction.h"
#include "shell/databaserestore.h"
#include "shell/frmdenlu.h"
#include "shell/mdiform1.h"
#include "shell/savefile.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/readonlypath.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sys/resource.h>

#include <sqlite3.h>

namespace {

const QString title = QStringLiteral("恢复数据库");
const QVariant y = QStringLiteral("y");

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs statements on a file of its own, as any SQLite tool would.
void runOn(const QString &path, const char *statements)
{
    sqlite3 *handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, statements, nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

// "chief" has right 1, "clerk" every right but 1, "viewer" is read-only, "super" a super user. The
// backup holds two students with a payment each and a score; the data of the day one student and
// one class.
class DatabaseRestoreMenu : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2025, 3, 4), QTime(9, 30, 15)));
        insert(QStringLiteral("use"), {QStringLiteral("chief"), QStringLiteral("x"), {}, {}, y, {}, {}, {}});
        insert(QStringLiteral("use"), {QStringLiteral("clerk"), QStringLiteral("x"), {}, {}, {}, y, y, y});
        insert(QStringLiteral("use"), {QStringLiteral("viewer"), QStringLiteral("x"), {}, y, y, y, y, y});
        insert(QStringLiteral("use"), {QStringLiteral("super"), QStringLiteral("x"), y, {}, {}, {}, {}, {}});
        if (runsOnServer() && copiesFiles())
            GTEST_SKIP() << "a copy put in place of the database file";
        for (const char *number : {"2024001", "2024002"}) {
            insert(QStringLiteral("xj"), {QString::fromUtf8(number),
                                          QStringLiteral("张三"),
                                          QStringLiteral("男"),
                                          QStringLiteral("计算机1班"),
                                          {},
                                          {},
                                          {},
                                          {},
                                          {},
                                          {}});
            insert(QStringLiteral("jf"), {QString::fromUtf8(number), QStringLiteral("2024-2025学年第一学期"),
                                          2500, 0, QDate(2024, 9, 2), QStringLiteral("chief")});
        }
        insert(QStringLiteral("cj"), {QStringLiteral("2024001"), QStringLiteral("2024-2025学年第一学期"),
                                      QStringLiteral("期中"), QStringLiteral("语文"), 88});
        if (!runsOnServer()) {
            ASSERT_TRUE(db::Database::shared().backupTo(backupFile()));
        }
        execute(db::Query("delete from xj"));
        execute(db::Query("delete from jf"));
        execute(db::Query("delete from cj"));
        insert(QStringLiteral("xj"), {QStringLiteral("2025009"),
                                      QStringLiteral("李四"),
                                      QStringLiteral("女"),
                                      QStringLiteral("会计1班"),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}});
        insert(QStringLiteral("class"),
               {QStringLiteral("2025级"), QStringLiteral("会计1班"), QStringLiteral("302"),
                QStringLiteral("3"), QStringLiteral("会计"), QStringLiteral("李老师"), QStringLiteral("无")});
        databaserestore::defineCommands();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Frmdenlu *>(w))
                w->close();
        Clock::reset();
        MainWindowFixture::TearDown();
    }

    QString target(const char *name) const { return QDir(dir()).filePath(QString::fromUtf8(name)); }
    QString backupFile() const { return target("xs_备份_20250301_180000.mdb"); }
    // Kept out of the way of the database file, in the default backup folder.
    QString keptFile() const { return target("备份/xs_恢复前_20250304_093015.mdb"); }

    void chooseRestoreFrom(const char *user, const QString &path)
    {
        Module1::curuser = QString::fromUtf8(user);
        {
            ScriptedMessages none;
            openMainWindow();
        }
        savefile::ChooserScope chooser([path, this](const QString &) {
            asked = true;
            return path;
        });
        main->choose(QStringLiteral("huifu"));
        op::settle();
    }

    // What the file holds beside what the day's data holds (its payments as given), and that the
    // windows go.
    QString questionFor(const QString &path, const QString &paidNow = QStringLiteral("0 条"),
                        const QString &lastNow = QStringLiteral("无")) const
    {
        return QStringLiteral("用备份文件恢复数据库：\n%1\n\n"
                              "学生：备份 2 人，当前 1 人\n"
                              "交费记录：备份 2 条，当前 %2\n"
                              "最后交费：备份 2024年9月2日，当前 %3\n"
                              "成绩记录：备份 1 条，当前 0 条\n\n"
                              "恢复后当前数据将全部被备份替换，替换前先另存为：\n%4\n"
                              "所有打开的窗口将关闭，恢复后请重新登陆。\n"
                              "确定要恢复吗？")
            .arg(QDir::toNativeSeparators(path), paidNow, lastNow, QDir::toNativeSeparators(keptFile()));
    }
    ScriptedMessages &expectQuestion(ScriptedMessages &messages, const QString &path,
                                     msg::Answer answer = msg::Answer::Ok)
    {
        return messages.expect(questionFor(path), msg::Icon::Warning, msg::Buttons::OkCancelDefaultCancel,
                               title, answer);
    }
    void expectRestored(ScriptedMessages &messages, const QString &path)
    {
        messages.expect(QStringLiteral("数据库已从 %1 恢复，恢复前的数据另存在 %2。\n请重新登陆。")
                            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(keptFile())),
                        msg::Icon::Information, msg::Buttons::Ok, title);
    }
    void expectRefused(ScriptedMessages &messages, const QString &path, const QString &reason)
    {
        messages.expect(QStringLiteral("不能从 %1 恢复：%2\n当前数据没有改变。")
                            .arg(QDir::toNativeSeparators(path), reason),
                        msg::Icon::Warning, msg::Buttons::Ok, title);
    }
    // The files in the test's folder, hidden ones included.
    QStringList filesThere(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    Frmdenlu *shownLogin() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *login = qobject_cast<Frmdenlu *>(w); login && login->isVisible())
                return login;
        return nullptr;
    }

    // What the day's data looks like, so that a refused restore can be seen to change none of it.
    Rows todaysData() { return rows(db::Query("select 学号, 姓名, 班级 from xj order by 学号")); }

    // Most of these restore a file; on a server the program refuses that, and only who may ask is tested.
    virtual bool copiesFiles() const { return true; }

    bool asked = false;
};

class RestoringOperator : public DatabaseRestoreMenu, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RestoringOperator, ReplacesTheDataKeepsTheOldAndLogsInAgain)
{
    ScriptedMessages messages;
    expectQuestion(messages, backupFile());
    expectRestored(messages, backupFile());
    chooseRestoreFrom(GetParam(), backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(rows(db::Query("select 学号 from xj order by 学号")), rowsOf({{"2024001"}, {"2024002"}}));
    EXPECT_EQ(count(QStringLiteral("jf")), 2);
    EXPECT_EQ(count(QStringLiteral("cj")), 1);
    EXPECT_EQ(count(QStringLiteral("class")), 0);
    // The data replaced is kept whole, and is itself a backup the program accepts.
    const databasecheck::Backup kept = databasecheck::inspectBackup(keptFile());
    EXPECT_TRUE(kept.usable) << kept.reason.toStdString();
    EXPECT_EQ(kept.students, 1);
    EXPECT_EQ(kept.payments, 0);
    EXPECT_FALSE(kept.lastPayment.isValid());
    // The same file, with its new content: the program goes on with it.
    EXPECT_TRUE(databasecheck::check().usable);
    EXPECT_TRUE(main.isNull());
    ASSERT_NE(shownLogin(), nullptr);
    EXPECT_TRUE(shownLogin()->Text1->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rights, RestoringOperator, ::testing::Values("chief", "super"));

class NotRestoringOperator : public DatabaseRestoreMenu, public ::testing::WithParamInterface<const char *>
{
protected:
    bool copiesFiles() const override { return false; }
};

TEST_P(NotRestoringOperator, IsToldAndNothingChanges)
{
    const Rows before = todaysData();
    ScriptedMessages messages;
    messages.expect(QStringLiteral("对不起，你没有管理本功能的权限，请与管理员联系！"),
                    msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
    chooseRestoreFrom(GetParam(), backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_FALSE(asked);
    EXPECT_EQ(todaysData(), before);
}

INSTANTIATE_TEST_SUITE_P(Rights, NotRestoringOperator, ::testing::Values("clerk", "viewer"));

class DatabaseRestoreOnServer : public DatabaseRestoreMenu
{
protected:
    bool copiesFiles() const override { return false; }
};

TEST_F(DatabaseRestoreOnServer, OperatorIsToldOfTheServersToolsBeforeAnyDialogAndNothingChanges)
{
    if (!runsOnServer())
        GTEST_SKIP() << "the server's refusal";
    const Rows before = todaysData();
    const QString refusal = db::Database::shared().backupRefusal();
    ASSERT_TRUE(refusal.contains(db::Database::shared().location().describe())) << refusal.toStdString();
    ScriptedMessages messages;
    messages.expect(QStringLiteral("无法恢复数据库：%1\n当前数据没有改变。").arg(refusal), msg::Icon::Warning,
                    msg::Buttons::Ok, title);
    chooseRestoreFrom("super", backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_FALSE(asked);
    EXPECT_EQ(todaysData(), before);
    EXPECT_FALSE(main.isNull());
}

TEST_F(DatabaseRestoreMenu, CancelChangesNothing)
{
    const Rows before = todaysData();
    ScriptedMessages messages;
    expectQuestion(messages, backupFile(), msg::Answer::Cancel);
    chooseRestoreFrom("super", backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(todaysData(), before);
    EXPECT_FALSE(QFile::exists(keptFile()));
    EXPECT_FALSE(main.isNull());
}

TEST_F(DatabaseRestoreMenu, ClosingTheDialogChangesNothing)
{
    const Rows before = todaysData();
    ScriptedMessages none;
    chooseRestoreFrom("super", QString());
    EXPECT_TRUE(asked);
    EXPECT_EQ(todaysData(), before);
}

TEST_F(DatabaseRestoreMenu, DatabaseFileItselfIsRefused)
{
    const QByteArray before = bytesOf(file());
    ScriptedMessages messages;
    messages.expect(QStringLiteral("不能用数据库文件本身恢复：%1").arg(QDir::toNativeSeparators(file())),
                    msg::Icon::Warning, msg::Buttons::Ok, title);
    chooseRestoreFrom("super", file());
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(bytesOf(file()), before);
}

// A backup from the version before the void mark, with a receipt of a payment it holds and one of a
// payment deleted before it was made: restored, it has the mark, and only the second is void.
TEST_F(DatabaseRestoreMenu, BackupFromBeforeTheVoidMarkIsUpgradedWithItsReceipts)
{
    const QString path = target("xs_备份_v2.mdb");
    ASSERT_TRUE(QFile::copy(backupFile(), path));
    runOn(path,
          "drop table shouju; create table shouju (收据号 INTEGER, 学号 TEXT, 学期 TEXT, 日期 TEXT); "
          "create index shouju_payment on shouju (学号, 学期); "
          "insert into shouju values (5, '2024001', '2024-2025学年第一学期', '2024-09-02'), "
          "(6, '2024003', '2024-2025学年第一学期', '2024-09-02'); drop table xuexiao; "
          "drop table caozuojilu; drop table caozuojilu_xuesheng; drop table daoru; drop table daoruhang; "
          "PRAGMA user_version = 2");
    ScriptedMessages messages;
    expectQuestion(messages, path);
    expectRestored(messages, path);
    chooseRestoreFrom("super", path);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(db::Database::shared().schemaVersion(), schema::currentVersion());
    EXPECT_EQ(rows(db::Query("select * from shouju order by 收据号")),
              rowsOf({{"5", "2024001", "2024-2025学年第一学期", "2024-09-02", ""},
                      {"6", "2024003", "2024-2025学年第一学期", "2024-09-02", "2025-03-04"}}));
}

// Receipts 1 to 5 were printed after the backup was made: restored, the next receipt is number 6, and
// the five stay in the book, void, since their payments are not in the restored data.
// The backup's journal goes on from its own last line with the restore's line, which names the file,
// what it holds, and the last line of the journal it replaced (kept in the copy of the current data).
TEST_F(DatabaseRestoreMenu, TheRestoreIsTheNextLineOfTheRestoredJournal)
{
    {
        const std::unique_ptr<db::Database> backup = db::Database::ofFile(backupFile());
        db::Transaction transaction(*backup);
        ASSERT_TRUE(journal::record(
            *backup, QStringLiteral("chief"),
            {journal::action::setSchool,
             schema::table::xuexiao,
             {},
             {},
             {{schema::table::xuexiao, {}, {{QStringLiteral("学校名称"), {}, QStringLiteral("旧名")}}}}}));
        ASSERT_TRUE(transaction.commit());
    }
    Module1::curuser = QStringLiteral("chief");
    ASSERT_TRUE(school::store::replace({QStringLiteral("新名"), {}}));
    const Rows replaced = rows(db::Query("select 序号, 哈希 from caozuojilu"));
    ASSERT_EQ(replaced.size(), 1);
    ScriptedMessages messages;
    expectQuestion(messages, backupFile());
    expectRestored(messages, backupFile());
    chooseRestoreFrom("super", backupFile());
    EXPECT_TRUE(messages.allShown());
    const Rows lines =
        rows(db::Query("select 序号, 操作员, 动作, 前哈希, 变化 from caozuojilu order by 序号"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].mid(0, 3), textsOf({"1", "chief", "学校信息"}));
    EXPECT_EQ(lines[1].mid(0, 3), textsOf({"2", "super", "恢复数据库"}));
    EXPECT_EQ(lines[1][3], rows(db::Query("select 哈希 from caozuojilu where 序号 = 1")).value(0).value(0));
    const auto facts = journal::parseChanges(lines[1][4], {}, {});
    ASSERT_TRUE(facts);
    ASSERT_EQ(facts->size(), 1u);
    QStringList told;
    for (const journal::ColumnChange &fact : facts->front().columns)
        told << fact.column + QLatin1Char('=') + fact.after.value_or(QString());
    told.sort();
    EXPECT_EQ(told, (QStringList{QStringLiteral("交费记录=2"), QStringLiteral("原操作记录末行=1"),
                                 QStringLiteral("原操作记录末行哈希=") + replaced[0][1],
                                 QStringLiteral("学生=2"), QStringLiteral("带入的作废收据号=无"),
                                 QStringLiteral("恢复前数据另存为=") + QDir::toNativeSeparators(keptFile()),
                                 QStringLiteral("成绩记录=1"),
                                 QStringLiteral("文件=") + QDir::toNativeSeparators(backupFile())}));
    EXPECT_TRUE(journal::verify(db::Database::shared()).sound());
    // The journal replaced is whole in the copy of the current data.
    const std::unique_ptr<db::Database> kept = db::Database::ofFile(keptFile());
    EXPECT_EQ(journal::verify(*kept).linesChecked, 1);
    EXPECT_TRUE(journal::verify(*kept).sound());
}

TEST_F(DatabaseRestoreMenu, ReceiptNumbersGoOnAboveEveryNumberGivenOut)
{
    const QString semester = QStringLiteral("2024-2025学年第二学期");
    for (int paid = 1; paid <= 5; ++paid) {
        const QString number = QStringLiteral("202500%1").arg(paid);
        insert(QStringLiteral("jf"), {number, semester, 2500, 0, QDate(2025, 3, 1), QStringLiteral("chief")});
        const auto receipt = payments::store::receiptFor(number, semester, QDate(2025, 3, 1));
        ASSERT_TRUE(receipt);
        ASSERT_EQ(receipt->number, paid);
    }
    ScriptedMessages messages;
    messages.expect(questionFor(backupFile(), QStringLiteral("5 条"), QStringLiteral("2025年3月1日")),
                    msg::Icon::Warning, msg::Buttons::OkCancelDefaultCancel, title);
    expectRestored(messages, backupFile());
    chooseRestoreFrom("super", backupFile());
    EXPECT_TRUE(messages.allShown());
    const auto next = payments::store::receiptFor(QStringLiteral("2024001"),
                                                  QStringLiteral("2024-2025学年第一学期"), QDate(2025, 3, 4));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->number, 6);
    EXPECT_EQ(rows(db::Query("select 收据号, 学号, 作废 from shouju where 收据号 < 6 order by 收据号")),
              rowsOf({{"1", "2025001", "2025-03-04"},
                      {"2", "2025002", "2025-03-04"},
                      {"3", "2025003", "2025-03-04"},
                      {"4", "2025004", "2025-03-04"},
                      {"5", "2025005", "2025-03-04"}}));
    // The restore's line tells which receipt numbers came with it.
    const Rows line = rows(db::Query("select 变化 from caozuojilu where 动作 = '恢复数据库'"));
    ASSERT_EQ(line.size(), 1);
    const auto facts = journal::parseChanges(line[0][0], {}, {});
    ASSERT_TRUE(facts);
    ASSERT_EQ(facts->size(), 1u);
    const auto &told = facts->front().columns;
    const auto carried = std::find_if(told.begin(), told.end(), [](const journal::ColumnChange &fact) {
        return fact.column == QStringLiteral("带入的作废收据号");
    });
    ASSERT_NE(carried, told.end());
    EXPECT_EQ(carried->after, QStringLiteral("1、2、3、4、5"));
}

// The chosen file is read once: what changes in it after the check, while the question is open, is
// not what is restored.
TEST_F(DatabaseRestoreMenu, FileChangedAfterItsCheckIsNotWhatIsRestored)
{
    ScriptedMessages messages;
    expectQuestion(messages, backupFile()).whileShown([this] {
        runOn(backupFile(), "create trigger jf_keep before insert on jf begin select raise(ignore); end");
    });
    expectRestored(messages, backupFile());
    chooseRestoreFrom("super", backupFile());
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(rows(db::Query("select name from sqlite_master where type = 'trigger'")), Rows{});
    EXPECT_EQ(count(QStringLiteral("jf")), 2);
}

// A backup from the first version, on a disk that takes no more than the file itself: the steps since
// cannot be written, and the restore says so before anything of the current data changes.
TEST_F(DatabaseRestoreMenu, BackupThatCannotBeUpgradedIsRefusedAndNothingChanges)
{
    const QString path = target("xs_备份_v1.mdb");
    ASSERT_TRUE(QFile::copy(backupFile(), path));
    runOn(path,
          "drop table shouju; drop table xuexiao; drop table caozuojilu; drop table caozuojilu_xuesheng; "
          "drop table daoru; drop table daoruhang; PRAGMA user_version = 1; VACUUM");
    const QByteArray before = bytesOf(file());
    const QStringList files = filesThere(dir());
    const QString copy = QDir(dir()).filePath(QStringLiteral(".xs_恢复中.mdb.part"));
    ScriptedMessages messages;
    expectRefused(messages, path,
                  QStringLiteral("文件无法升级到本程序的数据库版本：无法使用数据库文件 %1：读写文件时出错。")
                      .arg(QDir::toNativeSeparators(copy)));
    // What the program's own steps make is read once per run: here before the disk is full.
    ASSERT_TRUE(databasecheck::inspectBackup(backupFile()).usable);
    {
        // Every file may grow to the size of the backup, and no further.
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit unlimited = limit;
        limit.rlim_cur = rlim_t(QFileInfo(path).size());
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        chooseRestoreFrom("super", path);
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        std::signal(SIGXFSZ, ignored);
    }
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(bytesOf(file()), before);
    EXPECT_EQ(filesThere(dir()), files);
    EXPECT_FALSE(main.isNull());
}

// A backup left in the engine's write-ahead mode, in a folder no one may write (a read-only share): it
// is read, and nothing is made beside it; the same in a folder that may be written.
class WriteAheadBackup : public DatabaseRestoreMenu, public ::testing::WithParamInterface<bool>
{
};

TEST_P(WriteAheadBackup, IsRestoredAndNothingIsMadeBesideIt)
{
    const QString folder = target("share");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("xs_备份_wal.mdb"));
    ASSERT_TRUE(QFile::copy(backupFile(), path));
    runOn(path, "PRAGMA journal_mode = WAL");
    const QStringList files = filesThere(folder);
    ASSERT_EQ(files, QStringList{QStringLiteral("xs_备份_wal.mdb")});
    std::optional<ReadOnly> readOnly;
    if (GetParam()) {
        readOnly.emplace(folder);
        if (!readOnly->holds())
            GTEST_SKIP() << "no way to make a folder read-only here";
    }
    ScriptedMessages messages;
    expectQuestion(messages, path);
    expectRestored(messages, path);
    chooseRestoreFrom("super", path);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(filesThere(folder), files);
    EXPECT_EQ(rows(db::Query("select 学号 from xj order by 学号")), rowsOf({{"2024001"}, {"2024002"}}));
    // The program's file stays in its own journal mode.
    EXPECT_EQ(rows(db::Query("PRAGMA journal_mode")), rowsOf({{"delete"}}));
}

INSTANTIATE_TEST_SUITE_P(Folders, WriteAheadBackup, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &shown) {
                             return std::string(shown.param ? "ReadOnlyFolder" : "WritableFolder");
                         });

// A program killed while it kept the current data left the copy half-written under its hidden name:
// the start of the program (program::prepare) removes it. A copy another program is writing at that
// moment stays.
TEST_F(DatabaseRestoreMenu, CopyLeftByAKilledRestoreIsRemovedAtTheNextStart)
{
    const QString left = QDir(dir()).filePath(QStringLiteral(".xs_恢复前_20250304_093015.mdb.part"));
    for (const QString &name : {left, left + QStringLiteral("-journal")}) {
        QFile half(name);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write("SQLite format 3");
    }
    const db::PartFile written(QDir(dir()).filePath(QStringLiteral("xs_备份_20250304_093016.mdb")));
    ASSERT_TRUE(written.error().isEmpty()) << written.error().toStdString();
    databaserestore::removeLeftCopies();
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_FALSE(QFile::exists(left + QStringLiteral("-journal")));
    EXPECT_TRUE(QFile::exists(written.path()));
}

// A file that is no backup of ours: how it is made from the good backup, and the reason told.
struct Unfit
{
    const char *name;
    std::function<void(const QString &path)> spoil;
    const char *reason; // the start of the reason
};

void PrintTo(const Unfit &unfit, std::ostream *os)
{
    *os << unfit.name;
}

class UnfitFile : public DatabaseRestoreMenu, public ::testing::WithParamInterface<Unfit>
{
};

TEST_P(UnfitFile, IsRefusedWithItsReasonAndNothingChanges)
{
    const QString path = target("chosen.mdb");
    ASSERT_TRUE(QFile::copy(backupFile(), path));
    GetParam().spoil(path);
    const QByteArray before = bytesOf(file());
    const QStringList files = filesThere(dir());
    const Rows data = todaysData();
    const QString reason = databasecheck::inspectBackup(path).reason;
    EXPECT_TRUE(reason.startsWith(QString::fromUtf8(GetParam().reason))) << reason.toStdString();
    ScriptedMessages messages;
    expectRefused(messages, path, reason);
    chooseRestoreFrom("super", path);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(bytesOf(file()), before);
    EXPECT_EQ(todaysData(), data);
    // Neither the current data kept nor the copy of the file stays behind.
    EXPECT_EQ(filesThere(dir()), files);
    EXPECT_FALSE(main.isNull());
}

void overwrite(const QString &path, qint64 at, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(at));
    f.write(bytes);
}

// The pages the statement names, read from the file with its page size of 4096.
QList<int> rootPagesOf(const QString &path, const char *statement)
{
    QList<int> pages;
    sqlite3 *handle = nullptr;
    sqlite3_stmt *rows = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &handle) == SQLITE_OK &&
        sqlite3_prepare_v2(handle, statement, -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW)
            pages << sqlite3_column_int(rows, 0);
    }
    sqlite3_finalize(rows);
    sqlite3_close(handle);
    EXPECT_EQ(pages.size(), 3) << "the tables of rows";
    return pages;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnfitFile,
    ::testing::Values(
        Unfit{"TextFile",
              [](const QString &path) {
                  QFile f(path);
                  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                  f.write("学号,姓名\n2024001,张三\n");
              },
              "文件不是数据库"},
        Unfit{"Missing", [](const QString &path) { QFile::remove(path); }, "文件不存在"},
        Unfit{"Folder",
              [](const QString &path) {
                  QFile::remove(path);
                  QDir().mkdir(path);
              },
              "这个名字下是一个文件夹"},
        Unfit{"TableMissing", [](const QString &path) { runOn(path, "drop table kaoshileixing"); },
              "文件缺少数据表 kaoshileixing"},
        Unfit{
            "ColumnsDiffer",
            [](const QString &path) { runOn(path, "drop table cj; create table cj (学号 TEXT, 分数 REAL)"); },
            "文件缺少数据表 cj"},
        Unfit{"NewerProgram", [](const QString &path) { runOn(path, "PRAGMA user_version = 99"); },
              "文件来自较新版本的程序"},
        // Its version says its receipts have the void mark, and they have not: nothing would add it.
        Unfit{"ReceiptsWithoutTheirMark",
              [](const QString &path) { runOn(path, "alter table shouju drop column 作废"); },
              "文件缺少数据表 shouju"},
        // The pages of the tables that hold rows spoiled, the schema left whole (it takes more than
        // the first page): the file opens, the check finds it.
        Unfit{"Damaged",
              [](const QString &path) {
                  for (const int page : rootPagesOf(path, "select rootpage from sqlite_master where name in "
                                                          "('xj', 'jf', 'cj')"))
                      overwrite(path, qint64(page - 1) * 4096, QByteArray(4096, '\x5a'));
              },
              "文件已损坏"},
        // An index that no longer matches its table: every page reads, the integrity check tells.
        Unfit{"IndexOutOfStep",
              [](const QString &path) {
                  runOn(path, "PRAGMA writable_schema = ON; update sqlite_master set sql = "
                              "'create index xj_xuehao on xj (姓名)' where name = 'xj_xuehao'");
              },
              "文件未通过完整性检查："},
        // A trigger that makes every payment report success and store nothing.
        Unfit{"TriggerOnPayments",
              [](const QString &path) {
                  runOn(path, "create trigger jf_keep before insert on jf begin select raise(ignore); end");
              },
              "文件中有本程序不建立的触发器 jf_keep，"},
        Unfit{"TriggerOnReceipts",
              [](const QString &path) {
                  runOn(path, "create trigger shouju_one after insert on shouju begin "
                              "update shouju set 收据号 = 1 where rowid = new.rowid; end");
              },
              "文件中有本程序不建立的触发器 shouju_one，"},
        // A view in place of a table has the table's columns: here one super user whatever is typed.
        Unfit{"ViewInPlaceOfUsers",
              [](const QString &path) {
                  runOn(path,
                        "drop table use; create view use as select 'chief' as username, '' as password, "
                        "'y' as admin, '' as readonly, '' as qx1, '' as qx2, '' as qx3, '' as qx4");
              },
              "文件中有本程序不建立的视图 use，"},
        Unfit{"ViewOfItsOwn",
              [](const QString &path) { runOn(path, "create view paid as select * from jf"); },
              "文件中有本程序不建立的视图 paid，"},
        Unfit{"VirtualTable",
              [](const QString &path) { runOn(path, "create virtual table notes using fts4(text)"); },
              "文件中有本程序不建立的数据表 notes，"},
        Unfit{"IndexOfItsOwn",
              [](const QString &path) { runOn(path, "create unique index jf_once on jf (学号)"); },
              "文件中有本程序不建立的索引 jf_once，"},
        Unfit{"IndexMissing", [](const QString &path) { runOn(path, "drop index xj_banji"); },
              "文件缺少索引 xj_banji，"},
        // The same columns, with a rule of the file's own: a payment it does not like is refused.
        Unfit{"CheckConstraint",
              [](const QString &path) {
                  runOn(path,
                        "drop table kaoshileixing; create table \"kaoshileixing\" (\"类型\" TEXT "
                        "check (length(类型) < 3)); create index kaoshileixing_name on kaoshileixing (类型)");
              },
              "文件中数据表 kaoshileixing 的定义与本程序不符，"},
        // The same columns, compared otherwise: two student numbers in different case are one.
        Unfit{"ColumnCollation",
              [](const QString &path) {
                  runOn(path,
                        "drop table allkecheng; create table \"allkecheng\" (\"课程名称\" TEXT collate "
                        "nocase, \"教材\" TEXT); create index allkecheng_name on allkecheng (课程名称)");
              },
              "文件中数据表 allkecheng 的定义与本程序不符，"},
        Unfit{"GeneratedColumn",
              [](const QString &path) {
                  runOn(path, "alter table cj add column 总分 REAL generated always as (分数 * 2) virtual");
              },
              "文件中数据表 cj 的定义与本程序不符，"},
        Unfit{"IndexOnAnotherColumn",
              [](const QString &path) {
                  runOn(path, "drop index jf_xuehao; create index jf_xuehao on jf (学期, 学号)");
              },
              "文件中索引 jf_xuehao 的定义与本程序不符，"},
        // No program of ours gives a version below one; the upgrade has no step from there.
        Unfit{"NegativeVersion", [](const QString &path) { runOn(path, "PRAGMA user_version = -1"); },
              "文件的数据库版本为 -1，"},
        Unfit{"NoVersion", [](const QString &path) { runOn(path, "PRAGMA user_version = 0"); },
              "文件的数据库版本为 0，"},
        // Past the largest backup taken, not a byte of it is read (the rest is a hole in the file).
        Unfit{"TooLarge",
              [](const QString &path) { ASSERT_TRUE(QFile(path).resize(databasecheck::largestBackup + 1)); },
              "文件有 2049 MB，超过数据库备份的上限 2048 MB，"}),
    [](const ::testing::TestParamInfo<Unfit> &shown) { return std::string(shown.param.name); });

} // namespace
