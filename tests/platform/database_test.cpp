/*
 * Tests the database layer against real storage: reading and editing row sets, binding values,
 * kept statements, transactions, and copying the database file out and back in. Every test works
 * through the one shared Database object, so a test that changes its file or its timeout has to
 * put it back. Two kinds of failure are kept apart: a refused statement gives false or an empty
 * result, while a database that cannot be reached raises DatabaseUnavailable with a cause. The
 * fixtures build on each other, from plain statements to backup to restore. Tests tied to SQLite
 * or to the file skip themselves when the run uses a server, and the two on the server's refusal
 * skip on a file.
 */
#include "platform/db/database.h"
#include "platform/db/databaseunavailable.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "tests/support/readonlypath.h"
#include "tests/support/testdatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using db::Database;
using db::DatabaseUnavailable;
using db::Query;
using Cause = DatabaseUnavailable::Cause;

namespace {

// Common ground for the tests: a few rows to work on, the raw bytes of the file, and helpers that
// turn a raised cause into a value that can be compared.
class DatabaseTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        useDatabase();
    }
    static Database &database() { return Database::shared(); }

    // Adds 计算机1班 first and 会计1班 second. Tests rely on both orders: by rowid 计算机1班 comes first,
    // sorted by 班级 it comes second.
    void addClasses()
    {
        insert(QStringLiteral("class"),
               {QStringLiteral("2025级"), QStringLiteral("计算机1班"), QStringLiteral("A301"),
                QStringLiteral("3年"), QStringLiteral("计算机应用"), QStringLiteral("王老师"),
                QStringLiteral("无")});
        insert(QStringLiteral("class"),
               {QStringLiteral("2025级"), QStringLiteral("会计1班"), QStringLiteral("B201"),
                QStringLiteral("3年"), QStringLiteral("会计"), QStringLiteral("李老师"),
                QStringLiteral("无")});
    }

    // A file that cannot be opened gives an empty array, the same as a file of no length.
    QByteArray fileBytes()
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs fn and returns the cause it raised, or nothing when it raised none.
    template <typename Fn> std::optional<Cause> causeOf(Fn fn)
    {
        // Only DatabaseUnavailable is caught; another exception passes through and fails the test.
        // A statement that is merely refused raises nothing, so it also gives nullopt here.
        try {
            fn();
        } catch (const DatabaseUnavailable &failure) {
            // Each caught failure must also name the database file in use, whatever its cause,
            // even when the cause lies in the folder.
            EXPECT_EQ(failure.file(), file());
            return failure.cause();
        }
        return std::nullopt;
    }

    // Linux shows the open descriptors of a process as symbolic links in /proc/self/fd, so the
    // links that point to path are counted. The comparison is of plain text: path must be absolute
    // and spelled as the kernel spells it.
    static int openDescriptorsOf(const QString &path)
    {
        int found = 0;
        for (const QFileInfo &descriptor : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System))
            found += descriptor.symLinkTarget() == path ? 1 : 0;
        return found;
    }

    // A write while the path is read-only raises the cause, and the file's bytes stay as they were.
    void expectWriteRefusedWhileReadOnly(const QString &path, Cause expected)
    {
        // With the connection closed, the write below has to open the file again, and so meets it
        // in its read-only state.
        database().close();
        const QByteArray before = fileBytes();
        // Declared outside the block so that the checks run after the ReadOnly object is gone.
        std::optional<Cause> cause;
        {
            const ReadOnly readOnly(path);
            // GTEST_SKIP returns from this helper alone, not from the test that called it. A test
            // should therefore call the helper as its last step.
            if (!readOnly.holds())
                GTEST_SKIP() << "cannot make " << path.toStdString()
                             << " read-only for root on this file system";
            cause = causeOf([this] { writeOneClass(); });
        }
        EXPECT_EQ(cause, expected);
        EXPECT_EQ(fileBytes(), before);
    }

    // Fills 班级 alone and gives the result of execute. Many tests use it as the smallest write that
    // touches the database, both to provoke a failure and to show that the connection still works.
    bool writeOneClass()
    {
        return database().execute(
            Query(QStringLiteral("insert into class (班级) values (?)"), {QStringLiteral("新班")}));
    }
};

TEST_F(DatabaseTest, FieldsReadByPositionAndByName)
{
    addClasses();
    // Sorted by 班级, 会计1班 comes before 计算机1班, the reverse of the order in which they were added.
    auto set = database().open(Query(QStringLiteral("select 班级, 专业 from class order by 班级")));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->rowCount(), 2);
    EXPECT_EQ(set->fieldCount(), 2);
    EXPECT_EQ(set->fieldName(1), QStringLiteral("专业"));
    EXPECT_EQ(set->text(0), QStringLiteral("会计1班"));
    EXPECT_EQ(set->text(QStringLiteral("专业")), QStringLiteral("会计"));
    set->moveNext();
    EXPECT_EQ(set->text(0), QStringLiteral("计算机1班"));
    // The second move steps past the last of the two rows. That sets eof, and moveFirst must be
    // able to lead back from there.
    set->moveNext();
    EXPECT_TRUE(set->eof());
    set->moveFirst();
    EXPECT_EQ(set->text(1), QStringLiteral("会计"));
}

TEST_F(DatabaseTest, RowsAreFixedOnceRead)
{
    addClasses();
    auto set = database().open(Query("select * from class"));
    ASSERT_TRUE(set);
    ASSERT_EQ(set->rowCount(), 2);
    // Written past the open set: the table then has 3 rows while the set still reports the 2 it
    // read.
    ASSERT_TRUE(writeOneClass());
    EXPECT_EQ(set->rowCount(), 2);
    EXPECT_EQ(count(QStringLiteral("class")), 3);
}

TEST_F(DatabaseTest, RowsAddedChangedAndDeletedThroughTheSet)
{
    addClasses();
    auto adding = database().open(Query("select * from class"));
    ASSERT_TRUE(adding && adding->isUpdatable());
    adding->addNew();
    // Fields 0 to 5 are set by position and the seventh by name, so both ways must reach the same
    // new row. 班级 is field 1, which is why the row is looked up as 'v1'.
    for (int i = 0; i < 6; ++i)
        adding->setValue(i, QStringLiteral("v%1").arg(i));
    adding->setValue(QStringLiteral("备注"), QStringLiteral("v6"));
    ASSERT_TRUE(adding->write());
    EXPECT_EQ(rows(Query("select * from class where 班级 = 'v1'")),
              rowsOf({{"v0", "v1", "v2", "v3", "v4", "v5", "v6"}}));

    auto changing = database().open(
        Query(QStringLiteral("select * from class where 班级 = ?"), {QStringLiteral("会计1班")}));
    ASSERT_TRUE(changing && !changing->eof());
    changing->setValue(QStringLiteral("班主任"), QStringLiteral("赵老师"));
    ASSERT_TRUE(changing->write());
    EXPECT_EQ(rows(Query("select 班主任 from class where 班级 = '会计1班'")), rowsOf({{"赵老师"}}));

    // This set reads one column of the table, and that must be enough for it to find the row to
    // delete.
    auto deleting = database().open(
        Query(QStringLiteral("select 班级 from class where 班级 = ?"), {QStringLiteral("计算机1班")}));
    ASSERT_TRUE(deleting && !deleting->eof());
    ASSERT_TRUE(deleting->deleteCurrent());
    // The set held one row, so deleting it leaves nothing to stand on and the set is at its end.
    EXPECT_TRUE(deleting->eof());
    EXPECT_EQ(rows(Query("select 班级 from class order by 班级")), rowsOf({{"v1"}, {"会计1班"}}));
}

// Reading the rows while a new one is being filled in keeps the new one: it is written, and no
// existing row is touched.
TEST_F(DatabaseTest, RowBeingAddedSurvivesAReadOfTheRows)
{
    addClasses();
    auto set = database().open(Query("select * from class"));
    ASSERT_TRUE(set);
    set->addNew();
    set->setValue(QStringLiteral("班级"), QStringLiteral("新班"));
    // The two stored rows and the one being added make 3. Counting has to look at the rows, which
    // is the read that could lose the new one.
    EXPECT_EQ(set->rowCount(), 3);
    // Must still go to the new row. Had the count moved the set to its first row, this would
    // overwrite the 年级 of 计算机1班.
    set->setValue(QStringLiteral("年级"), QStringLiteral("2026级"));
    ASSERT_TRUE(set->write());
    EXPECT_EQ(rows(Query("select 年级, 班级 from class order by rowid")),
              rowsOf({{"2025级", "计算机1班"}, {"2025级", "会计1班"}, {"2026级", "新班"}}));
}

TEST_F(DatabaseTest, SetsOverSeveralTablesAreNotUpdatable)
{
    auto joined = database().open(Query("select xj.学号 from xj inner join class on xj.班级 = class.班级"));
    ASSERT_TRUE(joined);
    EXPECT_FALSE(joined->isUpdatable());
    // One table, but a distinct row can stand for several stored rows, so there is no single row
    // to write a change back to.
    auto distinct = database().open(Query("select distinct 年级 from class"));
    ASSERT_TRUE(distinct);
    EXPECT_FALSE(distinct->isUpdatable());
}

// An unknown column, an unknown table and a misspelt keyword each give an empty or false result;
// none of them raises DatabaseUnavailable.
TEST_F(DatabaseTest, RefusedStatementsGiveNoResult)
{
    EXPECT_FALSE(database().open(Query("select 不存在 from class")));
    EXPECT_FALSE(database().execute(Query("delete from 不存在")));
    EXPECT_FALSE(database().open(Query("selec * from class")));
}

TEST_F(DatabaseTest, TextWithASecondStatementIsRefusedWhole)
{
    addClasses();
    const quint64 refusedBefore = database().refusedStatements();
    // The first statement is valid by itself. If it ran before the second was noticed, 会计1班 would
    // be gone and the count below would be 1 instead of 2.
    EXPECT_FALSE(database().execute(Query("delete from class where 班级 = '会计1班'; delete from class")));
    EXPECT_FALSE(database().open(Query("select * from class; delete from class")));
    // Two refusals, one from execute and one from open: both ways in share the counter.
    EXPECT_EQ(database().refusedStatements(), refusedBefore + 2);
    EXPECT_EQ(count(QStringLiteral("class")), 2);
    // A closing semicolon with blanks after it is still one statement.
    EXPECT_TRUE(database().execute(Query("delete from class where 班级 = '会计1班' ;  ")));
    EXPECT_EQ(count(QStringLiteral("class")), 1);
}

TEST_F(DatabaseTest, BoundValuesAreStoredInTheirKindsAndReadBackSo)
{
    if (runsOnServer())
        GTEST_SKIP() << "a column of no type is SQLite's own";
    // A column with no declared type has no affinity, so SQLite keeps each value in the kind it
    // was bound as. In a text column 42 would be stored as '42' and typeof would tell nothing.
    ASSERT_TRUE(database().execute(Query("create table kinds (v)")));
    // A null QString, an empty QVariant and an invalid QDate must all become null, while the empty
    // but not null text stays a text. The valid date becomes its ISO text.
    const QVariantList values{
        42,     2.5, QStringLiteral("张三"), QString(), QVariant(), QDate(2024, 9, 1), QStringLiteral(""),
        QDate()};
    for (const QVariant &value : values)
        ASSERT_TRUE(database().execute(Query(QStringLiteral("insert into kinds values (?)"), {value})));
    // ifnull shows null as '-', which keeps it apart from the empty text in the row before last.
    EXPECT_EQ(rows(Query("select typeof(v), ifnull(v, '-') from kinds order by rowid")),
              rowsOf({{"integer", "42"},
                      {"real", "2.5"},
                      {"text", "张三"},
                      {"null", "-"},
                      {"null", "-"},
                      {"text", "2024-09-01"},
                      {"text", ""},
                      {"null", "-"}}));

    auto set = database().open(Query("select v from kinds order by rowid"));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->value(0), QVariant(qlonglong(42)));
    set->moveNext();
    EXPECT_EQ(set->value(0), QVariant(2.5));
    set->moveNext();
    EXPECT_EQ(set->value(0), QVariant(QStringLiteral("张三")));
    set->moveNext();
    EXPECT_TRUE(set->value(0).isNull());
    EXPECT_EQ(set->text(0), QString());
}

// A bound text goes to SQLite as the UTF-8 Qt writes for it, whatever it holds.
TEST_F(DatabaseTest, BoundTextsAreStoredAsTheirUtf8)
{
    if (runsOnServer())
        GTEST_SKIP() << "the stored bytes of the file";
    ASSERT_TRUE(database().execute(Query("create table texts (v text)")));
    // The zero character shows that a text is bound with its length and does not end at the first
    // zero. The last one is 1500 characters of three bytes each, 4500 bytes in UTF-8.
    const QString texts[] = {QStringLiteral("plain"),
                             QStringLiteral("张三"),
                             QString(),
                             QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                             QString::fromUtf16(u"\U0001F600 outside the first plane"),
                             QString(QChar(0xD800)) + QStringLiteral(" a lone surrogate"),
                             QString(1500, QChar(u'长'))};
    for (const QString &text : texts)
        ASSERT_TRUE(database().execute(Query(QStringLiteral("insert into texts values (?)"), {text})));
    // hex shows the stored bytes themselves, untouched by any decoding on the way back: 'a', zero,
    // 'b' reads as 610062. For null it gives an empty text, so the null QString matches its empty
    // UTF-8 as well.
    const Rows stored = rows(Query("select hex(v) from texts order by rowid"));
    ASSERT_EQ(stored.size(), qsizetype(std::size(texts)));
    for (qsizetype i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i].value(0), QString::fromLatin1(texts[i].toUtf8().toHex().toUpper()))
            << texts[i].left(20).toStdString();
}

// A fill writes fields straight into its grid's text (appendText): each must come out as text() reads
// it, numbers, nulls and stored bytes that are no proper UTF-8 included.
TEST_F(DatabaseTest, FieldsAppendedToATextAreTheirTexts)
{
    struct Field
    {
        const char *expression;
        bool fileOnly; // bytes cast to text, which the server does not store
    };
    const Field fields[] = {{"42", false},
                            {"2.5", false},
                            {"'张三'", false},
                            {"null", false},
                            {"''", false},
                            {"'a' || char(0) || 'b'", true},
                            {"cast(x'efbbbf616263' as text)", true}, // a byte order mark
                            {"cast(x'61ff62' as text)", true},       // a byte no sequence starts with
                            {"cast(x'e4b8' as text)", true},         // a sequence cut short
                            {"cast(x'f09f9880' as text)", true},     // outside the first plane
                            {"cast(x'eda080' as text)", true}};      // a lone surrogate
    // Columns are numbered by this list, not by fields, because on a server the file-only
    // expressions are left out.
    QStringList expressions;
    for (const Field &field : fields)
        if (!field.fileOnly || !runsOnServer())
            expressions << QString::fromUtf8(field.expression);
    std::optional<db::Statement> row = database().prepare(QStringLiteral("select ") + expressions.join(u','));
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->run({}));
    // run already stands on the first row, so the fields can be read without another step.
    ASSERT_TRUE(row->onRow());
    for (int column = 0; column < int(expressions.size()); ++column) {
        // Starting from a text that is not empty shows that appendText adds to what is there and
        // does not replace it.
        QString appended = QStringLiteral("前");
        row->appendText(column, appended);
        // Compared with text() and not with fixed results: for bytes that are not proper UTF-8 the
        // two must agree, whatever character they put in their place.
        EXPECT_EQ(appended, QStringLiteral("前") + row->text(column)) << expressions[column].toStdString();
    }
}

// A year before 0 or after 9999 has no ISO text: the row is not written with an empty date.
TEST_F(DatabaseTest, DateWithNoIsoFormIsRefusedAndNothingIsWritten)
{
    if (runsOnServer())
        GTEST_SKIP() << "a column of no type is SQLite's own";
    ASSERT_TRUE(database().execute(Query("create table dates (d)")));
    // Both dates are valid to Qt, unlike the QDate() that is stored as null elsewhere. They must
    // be refused, not turned into null or an empty text.
    for (const QDate &date : {QDate(-2024, 1, 1), QDate(10000, 1, 1)}) {
        const quint64 refusedBefore = database().refusedStatements();
        EXPECT_FALSE(database().execute(Query(QStringLiteral("insert into dates values (?)"), {date})));
        EXPECT_EQ(database().refusedStatements(), refusedBefore + 1);
    }
    EXPECT_EQ(count(QStringLiteral("dates")), 0);
}

TEST_F(DatabaseTest, WrongNumberOfValuesIsRefused)
{
    // SQLite takes a parameter with no value as null, so without a check of the count this would
    // add a row with no 班级.
    EXPECT_FALSE(database().execute(Query(QStringLiteral("insert into class (班级) values (?)"))));
    EXPECT_FALSE(database().execute(Query(QStringLiteral("insert into class (班级) values (?)"),
                                          {QStringLiteral("甲"), QStringLiteral("乙")})));
    EXPECT_EQ(count(QStringLiteral("class")), 0);
}

// A set reads its rows when opened and holds nothing of the connection after that.
TEST_F(DatabaseTest, SetOpenedBeforeTheConnectionClosedKeepsItsRowsAndLeavesTheConnectionFree)
{
    addClasses();
    const int classes = count(QStringLiteral("class"));
    auto kept = database().open(Query("select * from class"));
    ASSERT_TRUE(kept);
    database().close();
    EXPECT_EQ(kept->rowCount(), classes);
    // The connection really closed: the program holds the file open no more.
    EXPECT_EQ(openDescriptorsOf(file()), 0);
}

// A kept statement is prepared once and run again and again; the connection closed, it is prepared
// again on the connection opened after.
TEST_F(DatabaseTest, KeptStatementRunsAgainAfterTheConnectionClosed)
{
    const QString text = QStringLiteral("insert into class (班级) values (?)");
    // The pointer stays the database's own: the test does not delete it, and it may still be asked
    // isLive after the connection has closed.
    db::Statement *kept = database().reused(text);
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->run({QStringLiteral("一班")}));
    // The text is the key: asking with the same text gives the same statement, not a second one.
    ASSERT_EQ(database().reused(text), kept);
    ASSERT_TRUE(kept->run({QStringLiteral("二班")}));
    database().close();
    EXPECT_FALSE(kept->isLive());
    // After a close the statement has to be fetched again through reused, which prepares it on the
    // new connection; the old pointer is no longer live.
    db::Statement *again = database().reused(text);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->run({QStringLiteral("三班")}));
    EXPECT_EQ(count(QStringLiteral("class")), 3);
    // Refused by the file when prepared, by a server when run.
    db::Statement *refused = database().reused(QStringLiteral("insert into nowhere values (?)"));
    EXPECT_TRUE(!refused || !refused->run({1}));
}

TEST_F(DatabaseTest, TransactionFailingInItsThirdStatementUndoesTheFirstTwo)
{
    addClasses();
    {
        db::Transaction transaction;
        EXPECT_TRUE(writeOneClass());
        EXPECT_TRUE(database().execute(Query("delete from class where 班级 = '会计1班'")));
        // The failed statement marks the whole transaction, so commit gives false even though the
        // two before it succeeded.
        EXPECT_FALSE(database().execute(Query("delete from 不存在")));
        EXPECT_FALSE(transaction.commit());
    }
    EXPECT_EQ(rows(Query("select 班级 from class order by 班级")), rowsOf({{"会计1班"}, {"计算机1班"}}));

    {
        // The earlier failure must not carry over: a new transaction commits, and the two rows
        // become 3.
        db::Transaction transaction;
        EXPECT_TRUE(writeOneClass());
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(count(QStringLiteral("class")), 3);
}

TEST_F(DatabaseTest, TransactionLeftByAnExceptionIsRolledBack)
{
    try {
        db::Transaction transaction;
        ASSERT_TRUE(writeOneClass());
        // Leaves the block without a commit, so undoing the write is up to the transaction's
        // destructor.
        throw std::runtime_error("operation stopped");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(count(QStringLiteral("class")), 0);
}

TEST_F(DatabaseTest, MissingFileIsUnavailableAndNoEmptyFileAppears)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    database().close();
    ASSERT_TRUE(QFile::remove(file()));
    EXPECT_EQ(causeOf([] { database().open(Query("select * from class")); }), Cause::Missing);
    // Opening a missing file with SQLite's default flags creates it, and the program would then go
    // on with an empty database.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(DatabaseTest, FileThatIsNoDatabaseIsUnavailable)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    database().close();
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes without the header that every SQLite file starts with. They must also be left as
    // they are, since the file may belong to something else.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(causeOf([this] { writeOneClass(); }), Cause::NotADatabase);
    EXPECT_EQ(fileBytes(), QByteArray(4096, 'x'));
}

TEST_F(DatabaseTest, FileRemovedWhileOpenIsUnavailable)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    // Leaves the connection open before the file is removed. On Linux the removed file lives on
    // behind its descriptor, so without a check the next write would succeed and be lost.
    ASSERT_TRUE(writeOneClass());
    ASSERT_TRUE(QFile::remove(file()));
    EXPECT_EQ(causeOf([this] { writeOneClass(); }), Cause::Missing);
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(DatabaseTest, FileReplacedWhileOpenIsUnavailableAndTheNewFileUntouched)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    ASSERT_TRUE(writeOneClass());
    const QString copy = dir() + QStringLiteral("/copy.mdb");
    ASSERT_TRUE(QFile::copy(file(), copy));
    // rename puts another file under the same name while the connection still holds the old one.
    // The contents are equal, so only the identity of the file can give the change away.
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file()).constData()), 0);
    const QByteArray replaced = fileBytes();
    EXPECT_EQ(causeOf([this] { writeOneClass(); }), Cause::Replaced);
    EXPECT_EQ(fileBytes(), replaced);
}

TEST_F(DatabaseTest, WriteLockHeldPastTheTimeoutIsUnavailable)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &other), SQLITE_OK);
    // A second connection, opened with SQLite directly, stands in for another program. Its
    // exclusive transaction keeps the write below waiting until the busy timeout has run out.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(causeOf([this] { writeOneClass(); }), Cause::Locked);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The lock gone, the same Database object must write again with no help from the caller.
    EXPECT_TRUE(writeOneClass());
}

TEST_F(DatabaseTest, ReadOnlyFileIsUnavailableOnWrite)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    expectWriteRefusedWhileReadOnly(file(), Cause::ReadOnly);
}

// Every write makes its journal beside the file: a folder that refuses it is named, not the file.
TEST_F(DatabaseTest, ReadOnlyFolderIsNamedAsTheCause)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    expectWriteRefusedWhileReadOnly(dir(), Cause::FolderReadOnly);
}

TEST_F(DatabaseTest, FolderUnderTheFileNameIsNotAFile)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    database().close();
    ASSERT_TRUE(QFile::remove(file()));
    ASSERT_TRUE(QDir().mkdir(file()));
    EXPECT_EQ(causeOf([] { database().open(Query("select * from class")); }), Cause::NotAFile);
    EXPECT_TRUE(QFileInfo(file()).isDir());
}

// A deleted row leaves no trace in the file: an upgraded login's old clear password must not stay
// readable in the free pages.
TEST_F(DatabaseTest, DeletedTextLeavesNoTraceInTheFile)
{
    if (runsOnServer())
        GTEST_SKIP() << "the database file's own behaviour";
    const QString secret = QStringLiteral("clear-password-%1").arg(QDate::currentDate().toJulianDay());
    ASSERT_TRUE(database().execute(Query(QStringLiteral("insert into class (班级) values (?)"), {secret})));
    ASSERT_TRUE(database().execute(Query(QStringLiteral("delete from class where 班级 = ?"), {secret})));
    // Closed first, so that the connection is done with the file before its bytes are searched.
    database().close();
    EXPECT_FALSE(fileBytes().contains(secret.toUtf8()));
}

} // namespace

namespace {

// Adds what backup tests need: paths beside the database file, and a way to read the classes out
// of any copy.
class DatabaseBackup : public DatabaseTest
{
protected:
    QString target(const char *name) const { return QDir(dir()).filePath(QString::fromUtf8(name)); }
    // Reads a copy by pointing the shared Database at it for a moment, then sets the former file
    // again so that the test goes on with its own. A refused select gives an empty list, the same
    // as a table with no rows.
    static QList<QStringList> classesIn(const QString &path)
    {
        Database &shared = Database::shared();
        const QString kept = shared.file();
        shared.setFile(path);
        QList<QStringList> read;
        if (auto rows = shared.open(Query(QStringLiteral("select 年级, 班级 from class order by rowid"))))
            for (; !rows->eof(); rows->moveNext())
                read << QStringList{rows->text(0), rows->text(1)};
        shared.setFile(kept);
        return read;
    }
};

TEST_F(DatabaseBackup, CopyHoldsEveryCommittedRowAndTheProgramGoesOn)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    addClasses();
    ASSERT_TRUE(database().execute(Query(QStringLiteral("PRAGMA user_version = 7"))));
    QString reason;
    ASSERT_TRUE(database().backupTo(target("copy.mdb"), &reason)) << reason.toStdString();
    EXPECT_EQ(classesIn(target("copy.mdb")),
              (QList<QStringList>{{QStringLiteral("2025级"), QStringLiteral("计算机1班")},
                                  {QStringLiteral("2025级"), QStringLiteral("会计1班")}}));
    // Written after the copy was made: the program's file takes the row and the copy stays at 2.
    EXPECT_TRUE(writeOneClass());
    EXPECT_EQ(classesIn(target("copy.mdb")).size(), 2);
    // The whole folder is listed, hidden files too, so a journal or a half-made copy left behind
    // would show up here.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("copy.mdb"), QStringLiteral("xs.mdb")}));
}

TEST_F(DatabaseBackup, TargetThatCannotBeWrittenIsRefusedWithItsReasonAndLeavesNothing)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    addClasses();
    // A plain file where the path needs a folder. This stops root as well, which taking away write
    // permission would not.
    QFile blocker(target("folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString reason;
    EXPECT_FALSE(database().backupTo(target("folder/copy.mdb"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("folder"), QStringLiteral("xs.mdb")}));
}

TEST_F(DatabaseBackup, ReplacesAnEarlierCopy)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    addClasses();
    {
        // The block closes the earlier file, and so writes it out, before the backup replaces it.
        // Its text is no database, so reading two classes from the path shows that nothing of it
        // is left.
        QFile earlier(target("copy.mdb"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("not a database");
    }
    ASSERT_TRUE(database().backupTo(target("copy.mdb")));
    EXPECT_EQ(classesIn(target("copy.mdb")).size(), 2);
}

TEST_F(DatabaseBackup, RemovedDatabaseIsUnreachableNotAnEmptyCopy)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    addClasses();
    ASSERT_TRUE(writeOneClass());
    ASSERT_TRUE(QFile::remove(file()));
    // A database that has gone raises its cause, while a target that cannot be written gives false
    // and a reason.
    EXPECT_EQ(causeOf([this] { database().backupTo(target("copy.mdb")); }), Cause::Missing);
    EXPECT_FALSE(QFile::exists(target("copy.mdb")));
}

TEST_F(DatabaseBackup, ServerIsRefusedWithTheServersOwnToolsAndNoFileAppears)
{
    if (!runsOnServer())
        GTEST_SKIP() << "the server's refusal";
    addClasses();
    QString reason;
    EXPECT_FALSE(database().backupTo(target("copy.mdb"), &reason));
    // The caller can learn of the refusal beforehand from backupRefusal and gets the same text
    // from the attempt itself.
    EXPECT_EQ(reason, database().backupRefusal());
    EXPECT_TRUE(reason.contains(QStringLiteral("pg_dump"))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(database().location().describe())) << reason.toStdString();
    EXPECT_FALSE(QFile::exists(target("copy.mdb")));
    ASSERT_TRUE(writeOneClass());
}

TEST_F(DatabaseBackup, FileIsNotRefused)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy of the database file";
    EXPECT_TRUE(database().backupRefusal().isEmpty());
}

} // namespace

namespace {

// Adds the inode, which tells a file rewritten in place from a new one put under the same name.
class DatabaseRestore : public DatabaseBackup
{
protected:
    static ino_t inodeOf(const QString &path)
    {
        struct stat info
        {
        };
        // Gives 0 when the path cannot be examined.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(DatabaseRestore, ReplacesTheContentInPlaceAndTheProgramGoesOn)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy put in place of the database file";
    addClasses();
    ASSERT_TRUE(database().backupTo(target("copy.mdb")));
    // Added after the copy, so a restore has to take it away again: 3 rows before, 2 after.
    ASSERT_TRUE(writeOneClass());
    const ino_t before = inodeOf(file());
    QString reason;
    ASSERT_TRUE(database().restoreFrom(target("copy.mdb"), &reason)) << reason.toStdString();
    EXPECT_EQ(classesIn(file()), classesIn(target("copy.mdb")));
    EXPECT_EQ(classesIn(file()).size(), 2);
    // The same file: the kept connection opens again on it, no "replaced under the program".
    EXPECT_EQ(inodeOf(file()), before);
    // Checks two things at once: nothing is raised, which gives nullopt, and the write itself
    // succeeds.
    EXPECT_EQ(causeOf([this] { EXPECT_TRUE(writeOneClass()); }), std::nullopt);
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("copy.mdb"), QStringLiteral("xs.mdb")}));
}

TEST_F(DatabaseRestore, FileLockedByAnotherProgramIsRefusedAndKeepsItsData)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy put in place of the database file";
    addClasses();
    ASSERT_TRUE(database().backupTo(target("copy.mdb")));
    ASSERT_TRUE(writeOneClass());
    const QByteArray before = fileBytes();
    // Keeps the wait for the lock to 50 milliseconds. The Database is shared, so the value is set
    // to 5000 again further down, for the tests that follow.
    database().setBusyTimeout(50);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &other), SQLITE_OK);
    // Takes the write lock at once, before anything is written, so the restore finds the file busy
    // from the start.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QString reason;
    EXPECT_FALSE(database().restoreFrom(target("copy.mdb"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    database().setBusyTimeout(5000);
    EXPECT_EQ(fileBytes(), before);
    // Still the two classes and the later one. With 2 the copy would have been put in place in
    // spite of the lock.
    EXPECT_EQ(classesIn(file()).size(), 3);
}

TEST_F(DatabaseRestore, SourceThatIsNoDatabaseIsRefusedAndChangesNothing)
{
    if (runsOnServer())
        GTEST_SKIP() << "a copy put in place of the database file";
    addClasses();
    {
        // The block closes the file, so all 8192 bytes are on disk before the restore reads it.
        QFile other(target("other.mdb"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(QByteArray(8192, 'x'));
    }
    const QByteArray before = fileBytes();
    QString reason;
    // A bad source gives false and a reason and raises nothing: the database in use is still
    // reachable.
    EXPECT_FALSE(database().restoreFrom(target("other.mdb"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(DatabaseRestore, ServerIsRefusedWithTheServersOwnToolsAndKeepsItsData)
{
    if (!runsOnServer())
        GTEST_SKIP() << "the server's refusal";
    addClasses();
    {
        // The file is there but holds no database. That the reason is still the one from
        // backupRefusal shows that the server decides the answer, not the content of the source.
        QFile other(target("copy.mdb"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(QByteArray(8192, 'x'));
    }
    QString reason;
    EXPECT_FALSE(database().restoreFrom(target("copy.mdb"), &reason));
    EXPECT_EQ(reason, database().backupRefusal());
    EXPECT_TRUE(reason.contains(database().location().describe())) << reason.toStdString();
    EXPECT_EQ(count(QStringLiteral("class")), 2);
    ASSERT_TRUE(writeOneClass());
}

} // namespace
