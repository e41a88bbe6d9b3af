/*
 * Runs the init tool as a separate process and judges it by its exit code, its output and what it
 * leaves in the folder. InitTest gives a test an empty folder of its own and the helpers to run
 * the tool there; the parameterized fixtures build on it for refused command lines and for full
 * disks. The tests go from a plain run over backups and refusals to runs that are cut short, where
 * the rule is that xs.mdb is either whole or absent.
 */
#include "tests/tools/inittool.h"

#include "core/password.h"
#include "core/schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <random>

#include <sys/file.h>

namespace {

using inittool::run;

class InitTest : public ::testing::Test
{
protected:
    QString dir() const { return directory_.path(); }
    QString file() const { return directory_.filePath(QStringLiteral("xs.mdb")); }
    // Hidden files are listed too, so a journal or a half-made file left behind cannot go
    // unnoticed. The names come sorted, which the comparisons with a list rely on.
    QStringList entries() const
    {
        return QDir(dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // The folder goes first, so that a case can name another --dir after it: MissingDirectory
    // counts on the later one being used.
    QStringList inDir(const QStringList &arguments) const
    {
        return QStringList{QStringLiteral("--dir"), dir()} + arguments;
    }

    // Runs with the default iteration count and no limit on file size; tests that need either call
    // run() themselves.
    inittool::Run create(const QStringList &arguments, const QByteArray &password)
    {
        return run(inDir(arguments), password);
    }

private:
    // Made anew for each test and deleted with it, so no test finds another's database.
    QTemporaryDir directory_;
};

TEST_F(InitTest, MakesTheNineTablesWithTheirColumnsInOrder)
{
    ASSERT_EQ(create({QStringLiteral("--admin"), QStringLiteral("admin"), QStringLiteral("--password-stdin")},
                     "secret\n")
                  .exitCode,
              0);

    QStringList expectedTables;
    for (const schema::Table &table : schema::tables()) {
        expectedTables << table.name;
        // cid is a column's position in its table, so the comparison fails on a changed order as
        // well as on a changed name.
        const auto columns = inittool::rows(
            file(),
            db::Query(QStringLiteral("select name from pragma_table_info(?) order by cid"), {table.name}));
        QStringList names;
        for (const QStringList &column : columns)
            names << column.first();
        EXPECT_EQ(names, table.columnNames()) << table.name.toStdString();
    }
    // The rows of sqlite_master are read by rowid, in the order the tables were made. The list
    // above grows by the further tables only here, after the loop, since the columns are checked
    // just for those in schema::tables().
    QStringList storedTables;
    for (const QStringList &row : inittool::rows(
             file(), db::Query("select name from sqlite_master where type = 'table' order by rowid")))
        storedTables << row.first();
    // The nine, then the receipt numbers, the school's information, the journal and the import batches
    // of our own.
    EXPECT_EQ(storedTables, expectedTables << schema::table::shouju << schema::table::xuexiao
                                           << schema::table::caozuojilu << schema::table::caozuojiluXuesheng
                                           << schema::table::daoru << schema::table::daoruhang);
}

TEST_F(InitTest, WritesOneSuperUserWithTheTrimmedNameAndProtectedPassword)
{
    // Blanks around both the name and the password, and one inside the password: the outer ones
    // must go and the inner one must stay.
    const auto result =
        create({QStringLiteral("--admin"), QStringLiteral(" 教务处 "), QStringLiteral("--password-stdin")},
               QByteArray(" 开门 secret \n"));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

    const auto users = inittool::rows(file(), db::Query("select * from use"));
    ASSERT_EQ(users.size(), 1);
    const QStringList &user = users.first();
    EXPECT_EQ(user.at(0), QStringLiteral("教务处"));
    EXPECT_TRUE(user.at(1).startsWith(QStringLiteral("pbkdf2-sha256$")));
    // The stored text is split at "$": the part after the method is the iteration count. It must
    // be the one set for the tests, which shows that the tool took the setting.
    EXPECT_EQ(user.at(1).section(QLatin1Char('$'), 1, 1), QString::number(inittool::testIterations));
    EXPECT_TRUE(password::matches(QStringLiteral("开门 secret"), user.at(1)));
    EXPECT_FALSE(password::matches(QStringLiteral(" 开门 secret "), user.at(1)));
    // After the name and the password comes "y", then five columns left empty; a null and an empty
    // QString compare equal here.
    EXPECT_EQ(user.mid(2), (QStringList{QStringLiteral("y"), {}, {}, {}, {}, {}}));
    // Without --demo nothing but the user may be stored.
    for (const schema::Table &table : schema::tables()) {
        if (table.name == schema::table::users)
            continue;
        EXPECT_EQ(inittool::number(file(),
                                   db::Query(QStringLiteral("select count(*) from \"%1\"").arg(table.name))),
                  0)
            << table.name.toStdString();
    }
}

TEST_F(InitTest, LeavesAnExistingDatabaseByteForByte)
{
    const QStringList arguments{QStringLiteral("--admin"), QStringLiteral("admin"),
                                QStringLiteral("--password-stdin")};
    ASSERT_EQ(create(arguments, "first-secret\n").exitCode, 0);
    const QByteArray before = inittool::contents(file());
    ASSERT_FALSE(before.isEmpty());

    // Another password and --demo, so that a run that wrote after all would change the bytes.
    const auto again = create(arguments + QStringList{QStringLiteral("--demo")}, "second\n");

    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("数据库文件已存在"))) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral("already exists")));
    EXPECT_EQ(inittool::contents(file()), before);
}

TEST_F(InitTest, HelpDescribesTheOptionsAndMakesNothing)
{
    const auto result = run(inDir({QStringLiteral("--help")}));

    EXPECT_EQ(result.exitCode, 0);
    for (const char *option : {"--dir", "--admin", "--password-stdin", "--demo", "--students", "--backup",
                               "QUORVANE_PASSWORD_ITERATIONS"})
        EXPECT_TRUE(result.out.contains(QString::fromUtf8(option))) << option;
    // The folder given is a usable one, so it is --help alone that keeps the file from being made.
    EXPECT_FALSE(QFileInfo::exists(file()));
}

TEST_F(InitTest, BackupCopiesTheExistingDatabaseAndChangesNothingInIt)
{
    ASSERT_EQ(create({QStringLiteral("--admin"), QStringLiteral("admin"), QStringLiteral("--password-stdin")},
                     "secret\n")
                  .exitCode,
              0);
    const QByteArray before = inittool::contents(file());
    const QString copy = QDir(dir()).filePath(QStringLiteral("nightly.mdb"));
    const auto result = create({QStringLiteral("--backup"), copy}, {});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("nightly.mdb")));
    // The copy is opened and read as a database, so a file that merely exists under the right name
    // is not enough.
    EXPECT_EQ(inittool::rows(copy, db::Query("select username from use")),
              QList<QStringList>{{QStringLiteral("admin")}});
    // Read again after the backup: copying must not leave a trace in the source, even a changed
    // header.
    EXPECT_EQ(inittool::contents(file()), before);
}

TEST_F(InitTest, BackupWithoutADatabaseFailsAndWritesNothing)
{
    const QString copy = QDir(dir()).filePath(QStringLiteral("nightly.mdb"));
    const auto result = create({QStringLiteral("--backup"), copy}, {});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(result.err.isEmpty());
    // The whole folder is checked, not just the copy, because SQLite creates a missing file when
    // it opens one in its usual mode: an empty xs.mdb would show here.
    EXPECT_TRUE(entries().isEmpty()) << entries().join(QLatin1Char(' ')).toStdString();
}

TEST_F(InitTest, BackupIntoAFolderThatCannotBeWrittenSaysSo)
{
    ASSERT_EQ(create({QStringLiteral("--admin"), QStringLiteral("admin"), QStringLiteral("--password-stdin")},
                     "secret\n")
                  .exitCode,
              0);
    // An ordinary file stands where the path needs a folder. Unlike missing write permission, this
    // stops a run as root too.
    QFile blocker(QDir(dir()).filePath(QStringLiteral("folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto result =
        create({QStringLiteral("--backup"), QDir(dir()).filePath(QStringLiteral("folder/n.mdb"))}, {});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("无法备份到"))) << result.err.toStdString();
    // Neither a partial copy nor a temporary file may remain beside the two that were there
    // before.
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("folder"), QStringLiteral("xs.mdb")}));
}

struct Refusal
{
    const char *name;
    QStringList arguments;
    QByteArray input;
    const char *message; // a part of what the tool says on standard error
    // Most cases keep this; BadIterationSetting replaces it with a word that is no number.
    QString iterations = QString::number(inittool::testIterations);

    friend void PrintTo(const Refusal &c, std::ostream *os) { *os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring a second Test base beside
// the one of InitTest.
class InitRefusalTest : public InitTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(InitRefusalTest, SaysWhyAndMakesNoFile)
{
    const Refusal &refusal = GetParam();
    const auto result = run(inDir(refusal.arguments), refusal.input, refusal.iterations);

    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(QString::fromUtf8(refusal.message))) << result.err.toStdString();
    // The refusal must come before the file is made, or the corrected command would be turned away
    // because the database exists.
    EXPECT_FALSE(QFileInfo::exists(file()));
}

const QString admin = QStringLiteral("--admin");
const QString name = QStringLiteral("admin");
const QString fromStdin = QStringLiteral("--password-stdin");
const QString demo = QStringLiteral("--demo");
const QString students = QStringLiteral("--students");

// The passwords are judged after trimming: " abc12 " has eight characters but counts as five, one
// short of the six needed, and blanks alone count as empty, which is told apart from input that
// ends without a line. In NoTerminalForThePassword the two lines are there, but without
// --password-stdin the tool wants a terminal and must not take them. The numbers 0 and 200001 lie
// just outside the range allowed.
INSTANTIATE_TEST_SUITE_P(
    Refusals, InitRefusalTest,
    ::testing::Values(
        Refusal{"BlankPassword", {admin, name, fromStdin}, " \t \n", "口令不能为空"},
        Refusal{"NoPasswordLine", {admin, name, fromStdin}, "", "输入已结束"},
        Refusal{"FiveCharacterPassword",
                {admin, name, fromStdin},
                " abc12 \n",
                "口令至少要有 6 个字符，未创建数据库 / the password needs at least 6 characters"},
        Refusal{"BlankAdminName",
                {admin, QStringLiteral("  "), fromStdin},
                "secret\n",
                "the --admin name must not be empty"},
        Refusal{"NoTerminalForTheName", {fromStdin}, "secret\n", "no terminal"},
        Refusal{"NoTerminalForThePassword", {admin, name}, "secret\nsecret\n", "no terminal"},
        Refusal{"StudentsWithoutDemo",
                {admin, name, fromStdin, students, QStringLiteral("500")},
                "secret\n",
                "--students goes with --demo"},
        Refusal{"StudentsNotANumber",
                {admin, name, fromStdin, demo, students, QStringLiteral("many")},
                "secret\n",
                "from 1 to 200000"},
        Refusal{"NoStudents",
                {admin, name, fromStdin, demo, students, QStringLiteral("0")},
                "secret\n",
                "from 1 to 200000"},
        Refusal{"TooManyStudents",
                {admin, name, fromStdin, demo, students, QStringLiteral("200001")},
                "secret\n",
                "from 1 to 200000"},
        Refusal{"UnknownOption",
                {admin, name, fromStdin, QStringLiteral("--force")},
                "secret\n",
                "bad command line"},
        Refusal{"StrayArgument",
                {admin, name, fromStdin, QStringLiteral("xs.mdb")},
                "secret\n",
                "unexpected argument"},
        Refusal{"MissingDirectory",
                {admin, name, fromStdin, QStringLiteral("--dir"), QStringLiteral("/nonexistent/q")},
                "secret\n",
                "no such directory"},
        Refusal{"BadIterationSetting",
                {admin, name, fromStdin},
                "secret\n",
                "QUORVANE_PASSWORD_ITERATIONS",
                QStringLiteral("fast")}),
    [](const ::testing::TestParamInfo<Refusal> &named) { return named.param.name; });

struct FullDisk
{
    const char *name;
    QStringList arguments;
    qint64 room; // bytes a file may grow to

    friend void PrintTo(const FullDisk &c, std::ostream *os) { *os << c.name; }
};

class InitOnAFullDiskTest : public InitTest, public ::testing::WithParamInterface<FullDisk>
{
};

// The disk fills up while the tables are made, or while the demo school is written: the tool says
// so (the limit's signal does not end it without a word), no half-made xs.mdb (nor its journal) is
// left to be refused as existing, and the next try makes it.
TEST_P(InitOnAFullDiskTest, SaysSoAndLeavesNoFile)
{
    const FullDisk &disk = GetParam();
    // The limit holds for this run only; the one further down goes without it.
    const auto result =
        run(inDir(disk.arguments), "secret\n", QString::number(inittool::testIterations), disk.room);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(QStringLiteral("xs.mdb"))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("无法使用数据库文件"))) << result.err.toStdString();
    EXPECT_EQ(entries(), QStringList());
    // The same command again: anything the failed run left in the way would make this one fail.
    EXPECT_EQ(run(inDir(disk.arguments), "secret\n").exitCode, 0);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("xs.mdb")});
}

// The limits pick the moment of the failure: 1024 bytes are less than one page of SQLite's default
// 4096, 48 * 1024 hold twelve such pages, and 256 * 1024 let the run with --demo get further
// before it is stopped.
INSTANTIATE_TEST_SUITE_P(
    Disk, InitOnAFullDiskTest,
    ::testing::Values(FullDisk{"WhileMakingTheTables", {admin, name, fromStdin}, 1024},
                      FullDisk{"HalfwayThroughTheTables", {admin, name, fromStdin}, 48 * 1024},
                      FullDisk{"WhileWritingTheDemoSchool", {admin, name, fromStdin, demo}, 256 * 1024}),
    [](const ::testing::TestParamInfo<FullDisk> &named) { return std::string(named.param.name); });

// The tool is killed at random moments of a run with the demo school (the seed is in the failure
// message): there is never an xs.mdb without its super user and school, and the next run, which finds
// what the killed one left, makes the database and leaves nothing else in the folder.
TEST_F(InitTest, KilledAtAnyMomentLeavesNoHalfDatabaseAndTheNextRunMakesIt)
{
    const QStringList arguments = inDir({admin, name, fromStdin, demo});
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(run(arguments, "secret\n").exitCode, 0);
    // bounded() leaves out its upper limit, so the 1 added lets the full time be drawn and keeps
    // the limit above 0: a run of 800 ms gives moments from 0 to 800.
    const int wholeRun = int(clock.elapsed()) + 1;
    ASSERT_TRUE(QFile::remove(file()));

    const quint32 seed = std::random_device()();
    // Puts the seed into the message of a failure further down; using it here again repeats the
    // same delays, though not the exact point the tool has reached by then.
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    QRandomGenerator random(seed);
    // The folder is not cleared between rounds, so a run may also start on what the one killed
    // before it left.
    for (int i = 0; i < 12; ++i) {
        inittool::runKilledAfter(arguments, "secret\n", random.bounded(wholeRun));
        // No database is a proper outcome of a killed run. One that exists must have its user and
        // its scores.
        if (!QFileInfo::exists(file()))
            continue;
        EXPECT_EQ(inittool::number(file(), db::Query("select count(*) from use")), 1);
        EXPECT_GT(inittool::number(file(), db::Query("select count(*) from cj")), 0);
        // A finished database would make the next round stop at once as existing, and nothing
        // would be tested.
        ASSERT_TRUE(QFile::remove(file()));
    }
    ASSERT_EQ(run(arguments, "secret\n").exitCode, 0);
    // The files of the killed runs must be gone as well, not just passed over.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("xs.mdb")});
    EXPECT_EQ(inittool::number(file(), db::Query("select count(*) from use")), 1);
}

// A second run while the first is still making the database stops and leaves the first one's file
// alone.
TEST_F(InitTest, RefusesWhileAnotherRunIsMakingTheDatabase)
{
    // The test plays the first run: it makes the file the tool builds in, next to xs.mdb, and
    // holds the lock on it.
    QFile making(file() + QStringLiteral(".new"));
    ASSERT_TRUE(making.open(QIODevice::WriteOnly));
    ASSERT_EQ(making.write("pages"), 5);
    // QFile keeps written bytes in its own buffer; without the flush the file would still be empty
    // when it is compared below.
    making.flush();
    // The lock belongs to this open file and lasts until making is closed at the end of the test,
    // so the tool, a process of its own, finds it taken.
    ASSERT_EQ(::flock(making.handle(), LOCK_EX), 0);

    const auto result = run(inDir({admin, name, fromStdin}), "secret\n");

    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.err.contains(QStringLiteral("another quorvane-init"))) << result.err.toStdString();
    // Unchanged bytes show that the second run did not empty the file before it looked at the
    // lock.
    EXPECT_EQ(inittool::contents(making.fileName()), QByteArray("pages"));
    EXPECT_FALSE(QFileInfo::exists(file()));
}

} // namespace
