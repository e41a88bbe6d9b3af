/*
 * Exports a filled grid to a workbook or a CSV file, copies cells from it, and compares the result
 * with what was put in. openAs sets the operator, opens the main window and fills one screen; the
 * export is then started from the grid's own action or from the main window's command. A
 * ChooserScope answers the save dialog with a path, and a ScriptedMessages holds the messages a
 * test expects, so both must exist before the export starts.
 */
#include "core/module1.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"
#include "shell/gridexport.h"
#include "shell/mdiform1.h"
#include "shell/menucommands.h"
#include "shell/savefile.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"
#include "tests/support/workbook.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a grid as the browsers lay theirs out: a margin column, a header row, data rows
// and an empty band below them.
class ExportScreen : public ui::Screen
{
public:
    explicit ExportScreen(QWidget *parent = nullptr) : ui::Screen(parent), MSF1(new ui::Grid)
    {
        setWindowTitle(QStringLiteral("交费浏览"));
        (new QVBoxLayout(this))->addWidget(MSF1);
        // The 3 is the right the window asks for: "caiwu" may use the menu command on this grid,
        // "banji" with right 2 is turned away.
        gridexport::attach(MSF1, 3);
    }

    void fill(int rows)
    {
        MSF1->setCols(4);
        // With two data rows the grid has 8 rows: the header is row 0, the data are rows 1 and 2,
        // and rows 3 to 7 stay empty as the band the export must leave out.
        MSF1->setRows(1 + rows + 5);
        const char *const headers[] = {"学号", "姓名", "本次交费(元)"};
        for (int col = 1; col <= 3; ++col)
            MSF1->setText(0, col, QString::fromUtf8(headers[col - 1]));
        // Only column 2 gets a width of its own, so the file shows whether the columns' widths are
        // carried over one by one.
        MSF1->setColWidthTwips(2, 2100);
        for (int row = 1; row <= rows; ++row) {
            // A mark in the margin column would turn up in the file if the export took column 0
            // along.
            MSF1->setText(row, 0, QStringLiteral("x"));
            // Padded to two digits, so row 1 gives 2024010101: digits throughout, yet the export
            // has to keep it as text.
            MSF1->setText(row, 1, QStringLiteral("20240101%1").arg(row, 2, 10, QLatin1Char('0')));
            MSF1->setText(row, 2, QStringLiteral("学生%1").arg(row));
            // Row 2 gives ￥200.00. The clipboard keeps this text as it stands, while the workbook
            // gets the number 200.
            MSF1->setText(row, 3, QStringLiteral("￥%1.00").arg(row * 100));
        }
    }

    // Made without a parent; adding it to the layout hands it to the screen, which then deletes
    // it.
    ui::Grid *MSF1;
};

// The operators: "caiwu" has right 3 only, "banji" right 2 only, "chakan" is read-only.
class GridExportTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        const QVariant y = QStringLiteral("y");
        // After the name and a second value come six flags: admin, readonly and the rights 1 to 4.
        // The y in seventh place is therefore right 3, in sixth place right 2, and in fourth place
        // read-only.
        insert(QStringLiteral("use"), {QStringLiteral("caiwu"), QStringLiteral("x"), {}, {}, {}, {}, y, {}});
        insert(QStringLiteral("use"), {QStringLiteral("banji"), QStringLiteral("x"), {}, {}, {}, y, {}, {}});
        insert(QStringLiteral("use"), {QStringLiteral("chakan"), QStringLiteral("x"), {}, y, {}, {}, {}, {}});
        gridexport::defineCommands();
    }

    // The name has to be set before the main window opens, because opening it already looks the
    // operator up.
    ExportScreen *openAs(const char *user, int rows = 2)
    {
        Module1::curuser = QString::fromUtf8(user);
        openMainWindow();
        auto *screen = ui::ScreenRegistry::open<ExportScreen>();
        screen->fill(rows);
        return screen;
    }

    // The path lies in the fixture's directory, which also holds the database, so a count of the
    // files there has to include it.
    QString target(const char *name) const { return QDir(dir()).filePath(QString::fromUtf8(name)); }

    // What the menu command does when the file is named path and no message is expected.
    void chooseExportMenu(const QString &path)
    {
        // Answers the save dialog only while it lives, so it must still be in scope when the
        // command runs.
        savefile::ChooserScope chooser([path](const QString &) { return path; });
        main->choose(QStringLiteral("daochu"));
    }
};

TEST_F(GridExportTest, ContextMenuWritesHeaderAndDataRowsWithoutMarginOrEmptyBand)
{
    ExportScreen *screen = openAs("caiwu");
    // Grid row 2, column 3 is index [2][2] in the workbook, since the margin column is dropped and
    // the header keeps row 0. The red is looked for there as FFFF0000, with the opaque alpha
    // first.
    screen->MSF1->setCellForeground(2, 3, Qt::red);
    const QString path = target("交费.xlsx");
    exportFromContextMenu(screen->MSF1, path, 2);
    const Workbook book = readWorkbook(path);
    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("交费浏览")});
    // The prefix tells the kind of cell, s for text and n for a number. ￥100.00 becomes the plain
    // number 100, and its two decimals come from the cell's format.
    EXPECT_EQ(book.values, rowsOf({{"s:学号", "s:姓名", "s:本次交费(元)"},
                                   {"s:2024010101", "s:学生1", "n:100"},
                                   {"s:2024010102", "s:学生2", "n:200"}}));
    EXPECT_EQ(book.colors[2], textsOf({"", "", "FFFF0000"}));
    EXPECT_EQ(book.formats[1][2], QStringLiteral("0.00"));
    ASSERT_EQ(book.widths.size(), 3);
    // 2100 twips, 20 characters; the others as a new grid's 960 twips.
    EXPECT_NEAR(book.widths[1], 20, 1);
    // The same scale as above: 20 × 960 / 2100 is about 9.1.
    EXPECT_NEAR(book.widths[0], 9.1, 1);
}

TEST_F(GridExportTest, CsvByTheNamesSuffix)
{
    ExportScreen *screen = openAs("caiwu");
    // The suffix is in capitals, so the choice of format must not depend on case.
    const QString path = target("交费.CSV");
    exportFromContextMenu(screen->MSF1, path, 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file begins with the UTF-8 byte order mark and its lines end in CR LF. A student number
    // is written as the formula ="2024010101", its quotes doubled by the CSV rules, so that a
    // spreadsheet keeps it as text; the amount loses its ￥ and keeps its decimals.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF学号,姓名,本次交费(元)\r\n"
                                         "\"=\"\"2024010101\"\"\",学生1,100.00\r\n"
                                         "\"=\"\"2024010102\"\"\",学生2,200.00\r\n"));
}

// Ctrl+C is also the menu's shortcut for 班级浏览: in a focused grid it copies what is selected.
TEST_F(GridExportTest, CtrlCInTheGridCopiesTheSelectedCellsAndOpensNothing)
{
    ExportScreen *screen = openAs("caiwu");
    QStringList ran;
    // Stands in for the command behind the shortcut: if the menu took the key, its name would be
    // in ran.
    menucommands::define(QStringLiteral("classbrowse"), [&ran] { ran << QStringLiteral("classbrowse"); });
    ui::Grid *grid = screen->MSF1;
    // cellRect answers in the grid's coordinates but the clicks go to the viewport, so the cell's
    // centre has to be mapped over.
    const auto at = [grid](int row, int col) {
        return grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(1, 2));
    // Extends the selection from cell (1, 2) to (2, 3), two rows by two columns; the copy joins
    // columns with a tab and rows with a line feed.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(2, 3));
    // Emptied first, so text left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("学生1\t￥100.00\n学生2\t￥200.00"));
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(GridExportTest, ContextMenuOffersCopyBesideTheExport)
{
    ExportScreen *screen = openAs("caiwu");
    ui::Grid *grid = screen->MSF1;
    QStringList entries;
    for (QAction *action : grid->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("复制"), QStringLiteral("导出到 Excel…")}));
    grid->setRow(2);
    grid->setCol(1);
    op::settle();
    QGuiApplication::clipboard()->clear();
    // Copy is the first of the two actions. With only a current cell it takes that cell alone,
    // here row 2, column 1.
    grid->actions().constFirst()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2024010102"));
}

struct MenuCase
{
    const char *user;
    // What Module1::curright holds once the command was let through: "true" by the operator's own
    // right, "readonly" for one who may only look.
    const char *answer;
};

// GoogleTest finds this by argument-dependent lookup and reports a failing case by its user
// instead of the struct's bytes.
void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.user;
}

// GridExportTest is a test fixture already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class MenuExport : public GridExportTest, public ::testing::WithParamInterface<MenuCase>
{
};

// The window's right, or a read-only operator, who may look at everything.
TEST_P(MenuExport, ExportsTheActiveWindowsGridForItsRight)
{
    openAs(GetParam().user);
    const QString path = target("menu.xlsx");
    ScriptedMessages messages;
    // The message counts data rows only, 2, while the workbook read back below has 3 rows with the
    // header.
    messages.expect(QStringLiteral("已导出 2 行到 %1。").arg(QDir::toNativeSeparators(path)),
                    msg::Icon::Information, msg::Buttons::Ok, QStringLiteral("导出到 Excel"));
    chooseExportMenu(path);
    EXPECT_EQ(Module1::curright, QString::fromUtf8(GetParam().answer));
    EXPECT_EQ(readWorkbook(path).values.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Operators, MenuExport,
                         ::testing::Values(MenuCase{"caiwu", "true"}, MenuCase{"chakan", "readonly"}),
                         [](const ::testing::TestParamInfo<MenuCase> &c) {
                             // Becomes part of the test's name, so a user here may hold only ASCII
                             // letters, digits and underscores.
                             return std::string(c.param.user);
                         });

TEST_F(GridExportTest, MenuCommandRefusesAnOperatorWithoutTheWindowsRight)
{
    openAs("banji");
    const QString path = target("menu.xlsx");
    ScriptedMessages messages;
    messages.expect(QStringLiteral("对不起，你没有管理本功能的权限，请与管理员联系！"),
                    msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
    chooseExportMenu(path);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(GridExportTest, MenuCommandWithoutAnExportableWindowSaysSo)
{
    // Opens the main window without an ExportScreen, so the command finds no grid to work on.
    Module1::curuser = QStringLiteral("caiwu");
    openMainWindow();
    ScriptedMessages messages;
    messages.expect(QStringLiteral("当前窗口没有可导出的表格。"), msg::Icon::Information, msg::Buttons::Ok,
                    QStringLiteral("导出到 Excel"));
    chooseExportMenu(target("none.xlsx"));
    EXPECT_TRUE(QDir(dir()).entryList({QStringLiteral("*.xlsx")}).isEmpty());
}

TEST_F(GridExportTest, FileThatCannotBeWrittenGivesOneMessageAndNoFile)
{
    ExportScreen *screen = openAs("caiwu");
    // A plain file named folder stands where the path needs a directory, so writing below it fails
    // even for a user with full rights.
    QFile blocker(target("folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = target("folder/交费.xlsx");
    // The system's words for it, as a program trying to write there gets them.
    QFile probe(target("folder/probe"));
    // The failed open is what fills errorString, so it must come before the expected message is
    // put together.
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    savefile::ChooserScope chooser([path](const QString &) { return path; });
    ScriptedMessages messages;
    messages.expect(QStringLiteral("无法写入文件 %1：%2\n没有导出任何数据。")
                        .arg(QDir::toNativeSeparators(path), probe.errorString()),
                    msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("导出到 Excel"));
    screen->MSF1->findChild<QAction *>(QStringLiteral("exportGrid"))->trigger();
    EXPECT_TRUE(messages.allShown());
    // xs.mdb and the file in the folder's way, nothing else.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

// A cell Excel cannot hold: the operator is told which, and no file pretends to hold the rows.
TEST_F(GridExportTest, CellTooLongForExcelIsNamedAndNothingIsWritten)
{
    ExportScreen *screen = openAs("caiwu");
    // One character over the limit, 32767 + 1 = 32768. The message calls it row 2 because the
    // header is row 0, and names the column by its header.
    screen->MSF1->setText(2, 2, QString(sheet::Misfit::longest + 1, QChar(u'学')));
    const QString path = target("交费.xlsx");
    savefile::ChooserScope chooser([path](const QString &) { return path; });
    ScriptedMessages messages;
    messages.expect(
        QStringLiteral("无法写入文件 %1：第 2 行“姓名”列的文字有 32768 个字符，Excel 的单元格最多容纳 "
                       "32767 个（可改为导出 CSV 文件）\n没有导出任何数据。")
            .arg(QDir::toNativeSeparators(path)),
        msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("导出到 Excel"));
    screen->MSF1->findChild<QAction *>(QStringLiteral("exportGrid"))->trigger();
    EXPECT_TRUE(messages.allShown());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(GridExportTest, CancelledSaveDialogWritesNothing)
{
    ExportScreen *screen = openAs("caiwu");
    QStringList suggested;
    savefile::ChooserScope chooser([&suggested](const QString &name) {
        // Keeps the offered name for the checks below; the empty answer that follows means the
        // dialog was cancelled.
        suggested << name;
        return QString();
    });
    ScriptedMessages none;
    screen->MSF1->findChild<QAction *>(QStringLiteral("exportGrid"))->trigger();
    ASSERT_EQ(suggested.size(), 1);
    EXPECT_TRUE(suggested[0].startsWith(QStringLiteral("交费浏览_"))) << suggested[0].toStdString();
    EXPECT_TRUE(suggested[0].endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QDir(dir()).entryList({QStringLiteral("*.xlsx")}).isEmpty());
}

// Records the progress dialogs shown while a test runs.
class ProgressWatch : public QObject
{
public:
    // A filter on the application sees the events of its objects, so the dialog made inside the
    // export is found without a pointer to it.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;
    int maximum = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Counts showing, not creation, as a progress dialog can exist without ever appearing. The
        // event itself is passed on untouched.
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QProgressDialog *>(object)) {
                ++shown;
                maximum = dialog->maximum();
            }
        return false;
    }
};

TEST_F(GridExportTest, LongTableShowsItsProgressShortOneDoesNot)
{
    // One row above the limit is the shortest table that shows its progress; the second export,
    // with exactly progressAbove rows, is the longest that does not.
    ExportScreen *screen = openAs("caiwu", gridexport::progressAbove + 1);
    {
        ProgressWatch watch;
        exportFromContextMenu(screen->MSF1, target("long.xlsx"), gridexport::progressAbove + 1);
        EXPECT_EQ(watch.shown, 1);
        EXPECT_EQ(watch.maximum, gridexport::progressAbove + 1);
    }
    screen->fill(gridexport::progressAbove);
    // fill writes only the rows it is asked for, so the first table's extra row could still hold
    // its text. Cutting the grid to the header and progressAbove rows leaves it out.
    screen->MSF1->setRows(1 + gridexport::progressAbove);
    ProgressWatch watch;
    exportFromContextMenu(screen->MSF1, target("short.xlsx"), gridexport::progressAbove);
    EXPECT_EQ(watch.shown, 0);
    EXPECT_EQ(readWorkbook(target("short.xlsx")).values.size(), gridexport::progressAbove + 1);
}

} // namespace
