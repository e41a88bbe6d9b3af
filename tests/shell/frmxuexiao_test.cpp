/*
 * Tests how the school's name, receipt title and receipt paper get from the window that edits them
 * through the table xuexiao to the receipts and reports. The school functions also hold these
 * values in memory, so tests call school::forget to make the next read go to the database. One
 * fixture works through the window on the current schema; the other uses no window, rebuilds the
 * database at an older version and follows the school's row through the upgrade.
 */
#include "core/databasecheck.h"
#include "core/module1.h"
#include "core/schema.h"
#include "core/school.h"
#include "platform/db/database.h"
#include "platform/ui/choice.h"
#include "platform/ui/screen.h"
#include "reports/datareport.h"
#include "shell/frmxuexiao.h"
#include "shell/mdiform1.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class SchoolInfo : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        insert(QStringLiteral("use"), {text("Admin"), text("x"), text("y"), {}, {}, {}, {}, {}});
        Module1::curuser = text("Admin");
        schoolinfo::defineCommands();
    }

    void seedIni(const QString &name)
    {
        // The QSettings object is a temporary and its destructor writes the file, so the line is
        // on disk when this function returns.
        QSettings(QDir(dir()).filePath(QStringLiteral("quorvane.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("receipt/school"), name);
    }

    Frmxuexiao *openWindow()
    {
        openMainWindow();
        main->choose(QStringLiteral("xuexiao"));
        return ui::ScreenRegistry::find<Frmxuexiao>();
    }

    // Only for entries that are expected to be accepted. The paper stays as the caller chose it,
    // and the message is registered before the click because the box comes up during it.
    void save(Frmxuexiao *window, const QString &name, const QString &title)
    {
        op::retype(window->Text1[0], name);
        op::retype(window->Text1[1], title);
        ScriptedMessages messages;
        messages.expect(text("学校信息已保存。"), msg::Icon::Information, msg::Buttons::Ok, text("学校信息"));
        op::click(window->Command1);
        EXPECT_TRUE(messages.allShown());
    }
};

TEST_F(SchoolInfo, SavedNameIsStoredAndHeadsTheReceiptAndTheReports)
{
    Frmxuexiao *window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Command1->isEnabled());
    // The blanks around the name aren't stored, the paper nobody chose is stored as A4, and with
    // an empty title the receipts are headed by the name followed by 收费收据.
    save(window, text("  某某职业技术学校 "), QString());
    EXPECT_EQ(rows(db::Query("select 学校名称, 收据标题, 收据纸张 from xuexiao")),
              rowsOf({{"某某职业技术学校", "", "A4"}}));
    EXPECT_EQ(reports::schoolName(), text("某某职业技术学校"));
    EXPECT_EQ(school::receiptTitle(), text("某某职业技术学校收费收据"));
    // The next session reads it from the database again.
    school::forget();
    EXPECT_EQ(reports::schoolName(), text("某某职业技术学校"));
}

TEST_F(SchoolInfo, TitleLineAsSetReplacesTheOneMadeOfTheName)
{
    save(openWindow(), text("某某学校"), text("某某学校财务室收款凭证"));
    EXPECT_EQ(school::receiptTitle(), text("某某学校财务室收款凭证"));
    EXPECT_EQ(count(QStringLiteral("xuexiao")), 1);
}

struct RefusedCase
{
    const char *label;
    int entry;
    QString typed;
    QString message;

    friend void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.label; }
};

class SchoolInfoRefuses : public SchoolInfo, public ::testing::WithParamInterface<RefusedCase>
{
};

// A refused entry is handed back with the limit named; nothing is stored.
TEST_P(SchoolInfoRefuses, EntryWithTheLimitNamed)
{
    Frmxuexiao *window = openWindow();
    const RefusedCase &c = GetParam();
    // A valid name goes in first so that the title cases can fail on the title alone. In the name
    // cases the paste takes its place: name_of_40 is reported as 40 characters, not as 44.
    op::retype(window->Text1[0], text("某某学校"));
    op::paste(window->Text1[size_t(c.entry)], c.typed);
    ScriptedMessages messages;
    messages.expectWarning(c.message);
    op::click(window->Command1);
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(window->Text1[size_t(c.entry)]->hasFocus());
    EXPECT_EQ(count(QStringLiteral("xuexiao")), 0);
    EXPECT_EQ(reports::schoolName(), text("Quorvane"));
}

// The limit is exclusive, so 40 is the first length refused, and the message gives the actual
// count, as the title of 45 shows. Line feed and carriage return both count as a line break.
INSTANTIATE_TEST_SUITE_P(Cases, SchoolInfoRefuses,
                         ::testing::Values(RefusedCase{"name_of_40", 0, QString(40, QChar(0x5b66)),
                                                       text("学校名称须少于 40 个字（现在 40 个）。")},
                                           RefusedCase{"name_with_line_break", 0, text("某某\n学校"),
                                                       text("学校名称只能是一行，不能换行。")},
                                           RefusedCase{"title_of_45", 1, QString(45, QLatin1Char('x')),
                                                       text("收据标题须少于 40 个字（现在 45 个）。")},
                                           RefusedCase{"title_with_return", 1, text("收费\r收据"),
                                                       text("收据标题只能是一行，不能换行。")}),
                         [](const auto &param) { return std::string(param.param.label); });

TEST_F(SchoolInfo, NameOf39CharactersIsTaken)
{
    const QString longest(39, QChar(0x5b66));
    save(openWindow(), longest, QString());
    EXPECT_EQ(reports::schoolName(), longest);
}

// The ini line of earlier versions gives the table its row once; afterwards only the row counts.
TEST_F(SchoolInfo, IniLineSeedsTheTableOnce)
{
    seedIni(text("某某职业技术学校"));
    school::seed();
    openMainWindow();
    EXPECT_EQ(rows(db::Query("select 学校名称 from xuexiao")), rowsOf({{"某某职业技术学校"}}));
    EXPECT_EQ(reports::schoolName(), text("某某职业技术学校"));
    // A different ini line, a second seed and a fresh load change neither the name nor the number
    // of rows, since the table already has its row.
    seedIni(text("别的学校"));
    school::seed();
    school::load();
    EXPECT_EQ(reports::schoolName(), text("某某职业技术学校"));
    EXPECT_EQ(count(QStringLiteral("xuexiao")), 1);
}

// A database the program could not upgrade has no school table: the window says so and stores
// nothing; the receipts keep the name of the ini line.
TEST_F(SchoolInfo, DatabaseWithoutTheTableIsToldAndReportsGoOn)
{
    // The table is dropped before the window opens, so the window already finds it missing when it
    // sets up its button and label.
    execute(db::Query("drop table xuexiao"));
    seedIni(text("某某职业技术学校"));
    Frmxuexiao *window = openWindow();
    EXPECT_FALSE(window->Command1->isEnabled());
    EXPECT_TRUE(window->Label1->text().contains(text("学校信息无法保存")))
        << window->Label1->text().toStdString();
    EXPECT_EQ(reports::schoolName(), text("某某职业技术学校"));
}

// The office keeps no stub on paper: the choice is the school's, kept for every desk.
TEST_F(SchoolInfo, ReceiptPaperChosenIsKeptForEveryDesk)
{
    Frmxuexiao *window = openWindow();
    EXPECT_EQ(window->Combo1->accessibleName(), text("收据纸张："));
    EXPECT_EQ(op::entries(window->Combo1),
              (QStringList{text("A4 纸两联：存根和交款人联，中间剪开"), text("A5 纸一联：只打交款人联")}));
    EXPECT_EQ(window->Combo1->currentIndex(), 0);
    window->Combo1->setFocus();
    QTest::keyClick(window->Combo1, Qt::Key_Down);
    save(window, text("某某学校"), QString());
    EXPECT_EQ(rows(db::Query("select 学校名称, 收据纸张 from xuexiao")), rowsOf({{"某某学校", "A5"}}));
    EXPECT_EQ(school::current().receiptPaper, school::ReceiptPaper::OneOnA5);
    // Another desk, or the next session, reads it from the database.
    school::forget();
    EXPECT_EQ(school::current().receiptPaper, school::ReceiptPaper::OneOnA5);
    EXPECT_EQ(openWindow()->Combo1->currentIndex(), 1);
}

// A database as the version before the receipts' paper left it: the school's row of two columns.
class SchoolTableBeforeThePaper : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        for (const schema::Table &table : schema::everyTable())
            execute(db::Query(QStringLiteral("drop table \"%1\"").arg(table.name)));
        db::Database &database = db::Database::shared();
        // The tables are gone, so the version number has to go back to 0 as well; otherwise
        // upgradeTo would start from a version whose tables no longer exist. A failed ASSERT here
        // keeps the test body from running.
        ASSERT_TRUE(database.setSchemaVersion(0));
        ASSERT_TRUE(schema::upgradeTo(database, versionBeforeThePaper()));
        insert(schema::table::xuexiao, {text("某某学校"), text("某某学校收款凭证")});
        school::forget();
    }
    void TearDown() override
    {
        // The school's values are held outside the database, so they are dropped here to keep the
        // next test from seeing them.
        school::forget();
        TestDatabase::TearDown();
    }
    // Walks back from the current version until the school table has at most two columns, which
    // finds the latest version before the third was added. If the table had three columns at a
    // current version of 5 and two at version 4, the result would be 4.
    static int versionBeforeThePaper()
    {
        int version = schema::currentVersion();
        while (schema::tableAt(schema::table::xuexiao, version).columns.size() > 2)
            --version;
        return version;
    }
};

TEST_F(SchoolTableBeforeThePaper, IsReadAsFarAsItGoesAndUpgradedWithTwoCopiesOnA4)
{
    // Not upgraded yet (the file was locked at the start): the name and title are read, nothing written.
    EXPECT_EQ(school::name(), text("某某学校"));
    EXPECT_EQ(school::receiptTitle(), text("某某学校收款凭证"));
    // Reading works without the paper column, but isKept stays false until the upgrade has added
    // it.
    EXPECT_FALSE(school::isKept());
    // A backup of that version is one of ours.
    if (!runsOnServer()) {
        const QString backup = QDir(dir()).filePath(QStringLiteral("backup.mdb"));
        ASSERT_TRUE(db::Database::shared().backupTo(backup));
        const databasecheck::Backup checked = databasecheck::inspectBackup(backup);
        EXPECT_TRUE(checked.usable) << checked.reason.toStdString();
    }
    db::Database &database = db::Database::shared();
    ASSERT_TRUE(schema::upgrade(database));
    EXPECT_EQ(database.columnNames(schema::table::xuexiao), schema::school().columnNames());
    // Without this, isKept and current could answer from what was read before the upgrade.
    school::forget();
    EXPECT_TRUE(school::isKept());
    EXPECT_EQ(school::current().name, text("某某学校"));
    EXPECT_EQ(school::current().receiptPaper, school::ReceiptPaper::TwoOnA4);
    // Rows written by position fill the program's columns, the paper included, on either engine.
    ASSERT_TRUE(school::change({text("某某学校"), {}, school::ReceiptPaper::OneOnA5}));
    // The empty title replaces the one stored before the upgrade, so change writes the whole row
    // and not just the values that are set.
    EXPECT_EQ(rows(db::Query("select 学校名称, 收据标题, 收据纸张 from xuexiao")),
              rowsOf({{"某某学校", "", "A5"}}));
}

} // namespace
