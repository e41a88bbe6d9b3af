/*
 * Runs the undo of an import from the operator's side: a sheet is imported through its own window,
 * then the undo window is opened from the main window and its command pressed. The grid of that
 * window lists the imports that can be taken back, and the picked one is removed after a question.
 * Each test checks three things together: the messages and their buttons, the rows left in the
 * database, and what the grid still lists. An import has to come before openUndo, since the tests
 * read the list as it stands when the window opens.
 */
#include "classes/classcommands.h"
#include "classes/frmclassdaoru.h"
#include "platform/msgbox.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "students/frmchexiao.h"
#include "students/frmdaoru.h"
#include "tests/students/studentschool.h"
#include "tests/support/intakewindow.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QPushButton>

namespace {

// Three lines, the heading and two students, both in the class that SetUp adds, so both rows can
// be imported.
const char *const imported = "学号,姓名,性别,班级,出生年月,入学时间\n"
                             "24001,张三,男,计算机1班,2008-03-01,2024-9-1\n"
                             "24002,李四,女,计算机1班,2008-05-01,2024-9-1\n";

// The office imports a sheet of students, then takes it back through 撤销上次导入….
class UndoWindow : public StudentSchool
{
protected:
    // 23001 is stored directly and belongs to no import, so it has to outlive every undo.
    void SetUp() override
    {
        StudentSchool::SetUp();
        classes::defineCommands();
        addClass("2024级", "计算机1班");
        addStudent("23001", "老生", "计算机1班");
    }

    // Through 导入学生…, as the operator imports.
    void importSheet(const QByteArray &csv, const char *name)
    {
        main->choose(QStringLiteral("daoru"));
        auto *intake = ui::ScreenRegistry::find<Frmdaoru>();
        // A fatal assertion in a helper leaves only the helper; the calling test goes on and fails
        // later on its own checks.
        ASSERT_NE(intake, nullptr);
        intakewindow::chooseFile(intake, intakewindow::writeFile(folder, u8(name), csv));
        ScriptedMessages messages;
        // The number of students is the newlines less the heading, so every line of the sheet, the
        // last one too, must end in a newline: the two-student sheet has 3, which gives 2.
        messages.expect(u8("已导入 %1 名学生。").arg(csv.count('\n') - 1), msg::Icon::Information,
                        msg::Buttons::Ok, u8("导入学生"));
        op::click(intake->Command2);
    }

    // Gives null when the window did not open, so callers assert on the result before using it.
    Frmchexiao *openUndo()
    {
        main->choose(QStringLiteral("chexiao"));
        return ui::ScreenRegistry::find<Frmchexiao>();
    }

    static Rows shown(const Frmchexiao *window)
    {
        Rows all;
        // Row 0 and column 0 of the grid hold no data of an import, so both loops start at 1.
        for (int row = 1; row < window->MSF1->rows(); ++row) {
            QStringList texts;
            for (int col = 1; col < window->MSF1->cols(); ++col)
                texts << window->MSF1->text(row, col);
            all << texts;
        }
        return all;
    }

    // In rowid order the numbers come out as they were stored, with 23001 first.
    QStringList numbers() { return column("select 学号 from xj order by rowid"); }

    QTemporaryDir folder;
};

TEST_F(UndoWindow, ThePickedImportGoesAfterAQuestionNamingItsCount)
{
    importSheet(imported, "新生.csv");
    importSheet("学号,姓名,性别,班级,出生年月,入学时间\n24003,王五,男,计算机1班,2008-03-01,2024-9-1\n",
                "补录.csv");
    Frmchexiao *window = openUndo();
    ASSERT_NE(window, nullptr);
    // Both imports carry the same second, so the time alone cannot order them; the later import is
    // still expected on top.
    EXPECT_EQ(shown(window), rowsOf({{"2024-09-02 09:30:00", "Admin", "学生", "1", "补录.csv"},
                                     {"2024-09-02 09:30:00", "Admin", "学生", "2", "新生.csv"}}));
    // Picks the second row, the older import, so that an undo which took the top row regardless
    // would remove 24003 and be noticed.
    op::clickCell(window->MSF1, 2, 5);
    const QString question = u8(
        "撤销 2024-09-02 09:30:00 由 Admin 导入的文件“新生.csv”，将删除这次导入的 2 名学生。确定要撤销吗？");
    {
        // The first press is answered with Cancel, and all four students must still be there
        // afterwards.
        ScriptedMessages messages;
        messages.expect(question, msg::Icon::Warning, msg::Buttons::OkCancelDefaultCancel, u8("撤销导入"),
                        msg::Answer::Cancel);
        op::click(window->Command1);
    }
    EXPECT_EQ(numbers(), textsOf({"23001", "24001", "24002", "24003"}));
    {
        // The grid is not clicked again: the picked row has to survive the cancelled question, and
        // the same question comes up for it.
        ScriptedMessages messages;
        messages.expect(question, msg::Icon::Warning, msg::Buttons::OkCancelDefaultCancel, u8("撤销导入"));
        messages.expect(u8("已撤销这次导入，删除了 2 名学生。"), msg::Icon::Information, msg::Buttons::Ok,
                        u8("撤销导入"));
        op::click(window->Command1);
    }
    EXPECT_EQ(numbers(), textsOf({"23001", "24003"}));
    EXPECT_EQ(shown(window), rowsOf({{"2024-09-02 09:30:00", "Admin", "学生", "1", "补录.csv"}}));
}

TEST_F(UndoWindow, AStudentWithAPaymentSinceStopsTheUndoAndIsNamed)
{
    importSheet(imported, "新生.csv");
    // Changes one of the two imported students after the import, which is enough to hold back the
    // whole undo.
    addPaymentAndScores("24002");
    Frmchexiao *window = openUndo();
    ASSERT_NE(window, nullptr);
    ScriptedMessages messages;
    messages.expect(u8("撤销 2024-09-02 09:30:00 由 Admin 导入的文件“新生.csv”，将删除这次导入的 2 "
                       "名学生。确定要撤销吗？"),
                    msg::Icon::Warning, msg::Buttons::OkCancelDefaultCancel, u8("撤销导入"));
    // The refusal comes after the question has been confirmed, and it names only 24002, not the
    // untouched 24001.
    messages.expect(
        u8("这次导入的学生导入后有了变化，不能撤销，没有删除任何学生：\n24002 李四（导入后已有交费或成绩）"),
        msg::Icon::Warning, msg::Buttons::Ok, u8("撤销导入"));
    op::click(window->Command1);
    // 24001 could have gone by itself but stays: an undo takes the whole import or nothing.
    EXPECT_EQ(numbers(), textsOf({"23001", "24001", "24002"}));
    // The heading row and the import, which stays listed because it was not undone.
    EXPECT_EQ(window->MSF1->rows(), 2);
}

TEST_F(UndoWindow, AClassImportIsListedAndUndoneToo)
{
    main->choose(QStringLiteral("classdaoru"));
    auto *intake = ui::ScreenRegistry::find<Frmclassdaoru>();
    ASSERT_NE(intake, nullptr);
    intakewindow::chooseFile(intake, intakewindow::writeFile(folder, u8("班级.csv"),
                                                             "年级,班级,教室,年制,专业,班主任\n"
                                                             "2025级,会计1班,C1,3,会计,赵老师\n"));
    {
        ScriptedMessages messages;
        messages.expect(u8("已导入 1 个班级。"), msg::Icon::Information, msg::Buttons::Ok, u8("导入班级"));
        op::click(intake->Command2);
    }
    Frmchexiao *window = openUndo();
    ASSERT_NE(window, nullptr);
    // The third column tells a class import from a student import; the same window handles both
    // kinds.
    EXPECT_EQ(shown(window), rowsOf({{"2024-09-02 09:30:00", "Admin", "班级", "1", "班级.csv"}}));
    ScriptedMessages messages;
    messages.expect(u8("撤销 2024-09-02 09:30:00 由 Admin 导入的文件“班级.csv”，将删除这次导入的 1 "
                       "个班级。确定要撤销吗？"),
                    msg::Icon::Warning, msg::Buttons::OkCancelDefaultCancel, u8("撤销导入"));
    messages.expect(u8("已撤销这次导入，删除了 1 个班级。"), msg::Icon::Information, msg::Buttons::Ok,
                    u8("撤销导入"));
    op::click(window->Command1);
    EXPECT_EQ(column("select 班级 from class"), textsOf({"计算机1班"}));
    // The only import is gone, so nothing is left to undo and the command is switched off.
    EXPECT_FALSE(window->Command1->isEnabled());
}

} // namespace
