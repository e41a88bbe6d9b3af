/*
 * Opens the class screens in the main window, brings each into a telling state and compares its
 * picture with the expected one. SetUp stores five classes in two grades, which the browser tests
 * and the query then show. The import test writes its own workbook. Several tests take the screen
 * alone and again inside the main window, which also shows how it sits among the rest.
 */
#include "classes/classcommands.h"
#include "classes/formclass1.h"
#include "classes/formclass2.h"
#include "classes/formclass3.h"
#include "classes/frmclassdaoru.h"
#include "platform/ui/keyedtoolbar.h"
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"
#include "tests/support/zipparts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

// The class screens as the office sees them, with a small school's classes in them.
namespace {

// Fixture with a filled class table and the main window open, so each test begins where an
// operator would.
class ClassScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        // The seven fields stand in the order of the table's columns: grade, class, room, years,
        // subject, class teacher and remark.
        const char *const school[][7] = {
            {"2023级", "计算机应用1班", "301", "3", "计算机应用", "王建国", "无"},
            {"2023级", "计算机应用2班", "302", "3", "计算机应用", "李秀英", "省级优秀班集体"},
            {"2023级", "会计电算化1班", "205", "3", "会计电算化", "陈静", "无"},
            {"2024级", "数控技术1班", "实训楼", "2", "数控技术", "赵志强", "周三下午实训"},
            {"2024级", "电子商务1班", "208", "3", "电子商务", "刘芳", "无"},
        };
        for (const auto &row : school) {
            QVariantList values;
            for (const char *field : row)
                values << QString::fromUtf8(field);
            insert(QStringLiteral("class"), values);
        }
        // The commands are defined before the main window opens and before a test chooses one by
        // its key.
        classes::defineCommands();
        openMain();
    }

    // Opens the class browser from the menu and double-clicks the named node of its tree. The node
    // must exist, since the first match is taken without a check.
    Formclass2 *browserAfterDoubleClickOn(const char *node)
    {
        main->choose(QStringLiteral("classbrowse"));
        auto *browser = ui::ScreenRegistry::find<Formclass2>();
        // An item under a closed branch has an empty rectangle, so the tree is opened before the
        // place to click is worked out.
        browser->TreeView1->expandAll();
        QTreeWidgetItem *item =
            browser->TreeView1->findItems(QString::fromUtf8(node), Qt::MatchExactly | Qt::MatchRecursive)
                .first();
        const QPoint place = browser->TreeView1->visualItemRect(item).center();
        // The rectangle is in the viewport's coordinates, so the clicks go to the viewport and not
        // to the tree itself. A single click comes first, as it does under a real hand.
        QTest::mouseClick(browser->TreeView1->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(browser->TreeView1->viewport(), Qt::LeftButton, {}, place);
        return browser;
    }
};

TEST_F(ClassScreenshots, BrowserAfterAGradeDoubleClick)
{
    Formclass2 *browser = browserAfterDoubleClickOn("2023级");
    expectPicture(saveScreenshot(browser->subWindow(), QStringLiteral("Formclass2")));
}

TEST_F(ClassScreenshots, SetupInModifyMode)
{
    Formclass2 *browser = browserAfterDoubleClickOn("2023级");
    // The setup screen is reached through the browser's toolbar, with the grade's classes already
    // listed, and not opened by itself.
    QTest::mouseClick(browser->Toolbar1->button(QStringLiteral("modi")), Qt::LeftButton);
    auto *setup = ui::ScreenRegistry::find<Formclass1>();
    ASSERT_NE(setup, nullptr);
    expectPicture(saveScreenshot(setup->subWindow(), QStringLiteral("Formclass1")));
    expectPicture(saveScreenshot(main, QStringLiteral("Formclass1-in-MDIForm1")));
}

TEST_F(ClassScreenshots, QueryHandedToTheBrowser)
{
    main->choose(QStringLiteral("classfind"));
    auto *query = ui::ScreenRegistry::find<Formclass3>();
    ASSERT_NE(query, nullptr);
    // Only the first field is filled. The query screen is pictured before the button is clicked,
    // and the main window after it, to show the result.
    op::type(query->Text1[0], QStringLiteral("2024级"));
    expectPicture(saveScreenshot(query->subWindow(), QStringLiteral("Formclass3")));
    QTest::mouseClick(query->Command1, Qt::LeftButton);
    expectPicture(saveScreenshot(main, QStringLiteral("Formclass3-result-in-MDIForm1")));
}

// A workbook of two sheets, the second one chosen: the faulty rows in red, on a 1366×768 desk.
TEST_F(ClassScreenshots, ImportPreviewWithTheSheetListAndTheFaultyRows)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("2025级班级.xlsx"));
    const auto row = [](std::initializer_list<const char *> texts) {
        QStringList cells;
        for (const char *text : texts)
            cells << QString::fromUtf8(text);
        return cells;
    };
    // The first sheet holds only a note, so the picture depends on the second being read. In that
    // one a row lacks its class name and 计算机应用3班 comes twice, with different rooms and teachers.
    writeWorkbook(path, {{QStringLiteral("说明"), {row({"请填写第二页"})}},
                         {QStringLiteral("2025级"),
                          {row({"年级", "班级", "教室", "年制", "专业", "班主任", "备注"}),
                           row({"2025级", "计算机应用3班", "303", "3", "计算机应用", "周敏", ""}),
                           row({"2025级", "会计电算化1班", "206", "3", "会计电算化", "孙丽", ""}),
                           row({"2025级", "", "207", "3", "电子商务", "钱伟", ""}),
                           row({"2025级", "数控技术2班", "实训楼二层", "2", "数控技术", "吴强", "周四实训"}),
                           row({"2025级", "汽车维修1班", "101", "3", "汽车运用与维修", "郑华", ""}),
                           row({"2025级", "计算机应用3班", "304", "3", "计算机应用", "冯云", ""})}}});
    // The size is set before the import screen opens, so that the screen is laid out for the small
    // desk.
    main->resize(1366, 768);
    main->choose(QStringLiteral("classdaoru"));
    auto *intake = ui::ScreenRegistry::find<Frmclassdaoru>();
    ASSERT_NE(intake, nullptr);
    // Path and sheet name are handed over directly, so no file has to be picked in a dialog.
    intake->preview(path, QStringLiteral("2025级"));
    expectPicture(saveScreenshot(intake->subWindow(), QStringLiteral("Frmclassdaoru")));
    expectPicture(saveScreenshot(main, QStringLiteral("Frmclassdaoru-in-MDIForm1")));
}

} // namespace
