/*
 * Shows the tuition screens for adding a setting, browsing, filtering and querying, over three
 * classes and four fee settings. SetUp stores the rows before it defines the commands and opens
 * the main window, so the screens find the data when they open. Each test chooses a command, gets
 * the screen from the registry and operates its controls before the picture is taken.
 */
#include "platform/ui/choice.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"
#include "tuition/frmxuefei1.h"
#include "tuition/frmxuefei2.h"
#include "tuition/frmxuefei3.h"
#include "tuition/tuitioncommands.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// The tuition screens as the office sees them, over a small school's classes and settings.
namespace {

// Loads the same classes and fees for each test. The grade, major and length in the settings match
// those of the classes.
class TuitionScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        const char *const classes[][5] = {
            {"2023级", "计算机应用1班", "3", "计算机应用", "王建国"},
            {"2023级", "会计电算化1班", "3", "会计电算化", "陈静"},
            {"2024级", "数控技术1班", "2", "数控技术", "赵志强"},
        };
        for (const auto &c : classes)
            insert(QStringLiteral("class"),
                   {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QStringLiteral("301"),
                    QString::fromUtf8(c[2]), QString::fromUtf8(c[3]), QString::fromUtf8(c[4]),
                    QStringLiteral("无")});
        // The first two rows differ only in the term, so one grade and major has a fee for each
        // half of the year.
        const char *const settings[][4] = {
            {"2023级", "计算机应用", "3", "2024---2025年度第一学期"},
            {"2023级", "计算机应用", "3", "2024---2025年度第二学期"},
            {"2023级", "会计电算化", "3", "2024---2025年度第一学期"},
            {"2024级", "数控技术", "2", "2024---2025年度第一学期"},
        };
        // Each setting costs 150.5 more than the one before: 2400, 2550.5, 2701 and 2851.5. The
        // fees can thus be told apart in the pictures, with and without decimals.
        double fee = 2400;
        for (const auto &s : settings) {
            insert(QStringLiteral("xuefei"), {QString::fromUtf8(s[0]), QString::fromUtf8(s[1]),
                                              QString::fromUtf8(s[2]), QString::fromUtf8(s[3]), fee});
            fee += 150.5;
        }
        tuition::defineCommands();
        openMain();
    }
};

TEST_F(TuitionScreenshots, SettingWindowInAddMode)
{
    main->choose(QStringLiteral("xuefeiadd"));
    auto *setup = ui::ScreenRegistry::find<frmxuefei1>();
    ASSERT_NE(setup, nullptr);
    // The grade is picked by its text, the entry of the fourth box by its position.
    setup->Combo1[0]->chooseText(QStringLiteral("2023级"));
    setup->Combo1[3]->choose(2);
    op::type(setup->Text1, QStringLiteral("2680"));
    expectPicture(saveScreenshot(setup->subWindow(), QStringLiteral("frmxuefei1")));
}

TEST_F(TuitionScreenshots, BrowserAllAndFiltered)
{
    main->choose(QStringLiteral("xuefeibrowse"));
    auto *browser = ui::ScreenRegistry::find<Frmxuefei2>();
    ASSERT_NE(browser, nullptr);
    expectPicture(saveScreenshot(browser->subWindow(), QStringLiteral("Frmxuefei2")));
    // The first picture has been saved by now, so this click changes only the filtered one.
    QTest::mouseClick(browser->Option2, Qt::LeftButton);
    expectPicture(saveScreenshot(browser->subWindow(), QStringLiteral("Frmxuefei2-filtered")));
}

TEST_F(TuitionScreenshots, QueryAndItsResult)
{
    main->choose(QStringLiteral("xuefeifind"));
    auto *query = ui::ScreenRegistry::find<Frmxuefei3>();
    ASSERT_NE(query, nullptr);
    // Three of the four settings belong to 2023级, so the result leaves out only the 2024级 row.
    query->Combo1[0]->chooseText(QStringLiteral("2023级"));
    expectPicture(saveScreenshot(query->subWindow(), QStringLiteral("Frmxuefei3")));
    QTest::mouseClick(query->Command1, Qt::LeftButton);
    // Lets the work started by the click finish before the main window is captured with the
    // result.
    op::settle();
    expectPicture(saveScreenshot(main, QStringLiteral("Frmxuefei3-result-in-MDIForm1")));
}

} // namespace
