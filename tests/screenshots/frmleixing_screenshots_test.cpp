/*
 * Pictures the exam type screen while a picked type is being renamed. The fixture stores four
 * types and opens the main window; the test picks an entry before clicking Command4, which acts on
 * the picked one.
 */
#include "platform/ui/choice.h"
#include "scores/frmleixing.h"
#include "scores/scorecommands.h"
#include "shell/mdiform1.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>

// The exam types as an office keeps them, one picked for renaming.
namespace {

class ExamTypeScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        for (const char *type : {"期中考试", "期末考试", "补考", "月考"})
            insert(QStringLiteral("kaoshileixing"), {QString::fromUtf8(type)});
        scores::defineCommands();
        openMain();
    }
};

TEST_F(ExamTypeScreenshots, ModifyingAPickedType)
{
    main->choose(QStringLiteral("leixing"));
    auto *types = ui::ScreenRegistry::find<Frmleixing>();
    ASSERT_NE(types, nullptr);
    types->List1->choose(1);
    op::click(types->Command4);
    // The caption shows that the first click began the change; no second click follows, so the
    // picture keeps the form in this state.
    EXPECT_EQ(types->Command4->text(), QStringLiteral("确定"));
    expectPicture(saveScreenshot(types->subWindow(), QStringLiteral("Frmleixing")));
}

} // namespace
