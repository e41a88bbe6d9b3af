/*
 * Checks the student import window from choosing a file to storing its rows. Choosing a file fills
 * the grid with a verdict for each row, the label with the totals, and enables the import command
 * when there is something to import; pressing the command stores the correct rows. The tests feed
 * it faulty rows, missing columns, a file of another type, a number taken after the preview, and
 * the window's own template. A message must be expected before the action that raises it, whether
 * that is choosing the file or pressing a button.
 */
#include "platform/msgbox.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "shell/savefile.h"
#include "students/frmdaoru.h"
#include "tests/students/studentschool.h"
#include "tests/support/intakewindow.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class Intake : public StudentSchool
{
protected:
    // The stored class and student exist before any file is chosen, as the preview checks rows
    // against both.
    void SetUp() override
    {
        StudentSchool::SetUp();
        addClass("2024级", "计算机1班");
        addStudent("23001", "老生", "计算机1班");
        main->choose(QStringLiteral("daoru"));
        window = ui::ScreenRegistry::find<Frmdaoru>();
        ASSERT_NE(window, nullptr);
    }

    // Writes under one fixed name in the temporary folder, so the content, not the name, is what
    // differs between tests.
    QString csv(const QByteArray &text)
    {
        return intakewindow::writeFile(folder, QStringLiteral("intake.csv"), text);
    }

    void choose(const QString &path) { intakewindow::chooseFile(window, path); }

    QStringList statusColumn() const { return intakewindow::statuses(window); }

    QTemporaryDir folder;
    Frmdaoru *window = nullptr;
};

// 籍贯 is the one column the import does not know.
const QByteArray header = "学号,姓名,性别,班级,出生年月,家庭住址,邮政编码,联系电话,入学时间,备注,籍贯\n";

TEST_F(Intake, EveryRowIsShownWithItsFaultsInWordsAndOnlyTheCorrectOnesAreStored)
{
    // The unknown column is named, then read past.
    {
        ScriptedMessages unknown;
        unknown.expect(u8("这些列不认识，没有读取：籍贯。"), msg::Icon::Information, msg::Buttons::Ok,
                       u8("导入学生"));
        // One row for each kind of fault, between a correct first row and a last row that fails on
        // its telephone alone. The first number has blanks around it, yet the fourth row still
        // counts as its duplicate, so numbers are compared trimmed.
        choose(csv(header +
                   " 24001 ,张三,男,计算机1班,2008-03-01,幸福路1号  ,100000,13800000000,2024-9-1,,河北\n"
                   ",无号,女,计算机1班,2008-03-01,,,,2024-9-1,,\n"
                   "240011,号太长,女,计算机1班,2008-03-01,,,,2024-9-1,,\n"
                   "24001,重复,女,计算机1班,2008-03-01,,,,2024-9-1,,\n"
                   "23001,已有,女,计算机1班,2008-03-01,,,,2024-9-1,,\n"
                   "24003,名字超过八个字的学生,男,计算机1班,2008-03-01,,,,2024-9-1,,\n"
                   "24004,李四,未知,没有的班,2008-02-30,,1000000,,1899-1-1,,\n"
                   "24005,王五,女,计算机1班,3/1/2008,,,0519018061301,2024/9/1,转学生,\n"));
    }
    EXPECT_EQ(window->Label1->text(), u8("共 8 行：可导入 1 行，有错误 7 行"));
    EXPECT_EQ(
        statusColumn(),
        (QStringList{u8("2 导入"), u8("3 学号为空"), u8("4 学号超过 5 个字"), u8("5 学号与第 2 行重复"),
                     u8("6 学号已存在"), u8("7 姓名超过 8 个字"),
                     u8("8 邮政编码超过 6 个字；性别应为“男”或“女”；没有“没有的班”这个班级；出生年月不是 "
                        "1900—2099 年间的日期；入学时间不是 1900—2099 年间的日期"),
                     u8("9 联系电话超过 12 个字")}));
    EXPECT_EQ(window->MSF1->cellForeground(3, 2), QColor(255, 0, 0));
    EXPECT_FALSE(window->MSF1->cellForeground(1, 2).isValid());

    // Ticked, the box leaves only the faulty rows: the heading and 7.
    window->Check1->setChecked(true);
    EXPECT_EQ(window->MSF1->rows(), 1 + 7);
    window->Check1->setChecked(false);

    ScriptedMessages messages;
    messages.expect(u8("已导入 1 名学生。"), msg::Icon::Information, msg::Buttons::Ok, u8("导入学生"));
    op::click(window->Command2);
    // As registration stores a new student: number, name, sex and class trimmed, the rest as typed.
    EXPECT_EQ(column("select 学号 || '|' || 姓名 || '|' || 性别 || '|' || 班级 || '|' || 出生年月 || '|' || "
                     "家庭住址 || '|' || 入学时间 || '|' || coalesce(备注, '') from xj where 学号 = ?",
                     {u8("24001")}),
              QStringList{u8("24001|张三|男|计算机1班|2008-03-01|幸福路1号  |2024-09-01|")});
    // The student from SetUp and the one correct row; none of the seven faulty rows got in.
    EXPECT_EQ(column("select count(*) from xj"), QStringList{u8("2")});
    // After the import the command is off, so the same preview cannot be stored a second time.
    EXPECT_FALSE(window->Command2->isEnabled());
}

TEST_F(Intake, ASheetWithoutARequiredColumnIsRefusedNamingIt)
{
    ScriptedMessages messages;
    // Only two columns are reported missing, so 学生编号, 姓名： and 出生日期 were accepted for 学号, 姓名 and
    // 出生年月.
    messages.expect(u8("第一行缺少这些列：班级、入学时间。请在第一行写上各列的名称（可先下载导入模板）。"),
                    msg::Icon::Warning, msg::Buttons::Ok, u8("导入学生"));
    choose(csv("学生编号,姓名：,性别,出生日期\n24001,张三,男,2008-03-01\n"));
    EXPECT_EQ(window->MSF1->rows(), 1);
    EXPECT_FALSE(window->Command2->isEnabled());
}

TEST_F(Intake, ANumberAnotherDeskStoredMeanwhileStoresNoneOfTheRows)
{
    choose(csv("学号,姓名,性别,班级,出生年月,入学时间\n"
               "24001,张三,男,计算机1班,2008-03-01,2024-9-1\n"
               "24002,李四,女,计算机1班,2008-03-01,2024-9-1\n"));
    ASSERT_TRUE(window->Command2->isEnabled());
    // Takes the second number after the preview found it free, so only a check made during the
    // import itself can notice.
    addStudent("24002", "另一台", "计算机1班");
    ScriptedMessages messages;
    messages.expect(
        u8("学号 24002 刚刚已被登记（可能是另一个工作台），没有导入任何学生。请重新选择文件检查。"),
        msg::Icon::Warning, msg::Buttons::Ok, u8("导入学生"));
    op::click(window->Command2);
    // 24001 was free and came first in the sheet, yet it must not remain when a later row fails.
    EXPECT_TRUE(column("select 学号 from xj where 学号 = '24001'").isEmpty());
}

TEST_F(Intake, AFileThatIsNoSpreadsheetIsRefusedAndNothingShown)
{
    ScriptedMessages messages;
    messages.expect(u8("不是电子表格（.xlsx、.xls 或 .csv），无法读取。"), msg::Icon::Warning,
                    msg::Buttons::Ok, u8("导入学生"));
    // The file is named .csv, so it is its content that gets it refused.
    choose(csv("%PDF-1.4\n"));
    EXPECT_EQ(window->MSF1->rows(), 1);
}

TEST_F(Intake, TheTemplateHoldsEveryCaptionAndReadsBackAsOneImportableRow)
{
    const QString path = folder.filePath(QStringLiteral("模板.xlsx"));
    {
        // Takes the place of the save dialog while in scope: it checks the suggested name and
        // answers with a path in the temporary folder.
        savefile::ChooserScope chooser([path](const QString &suggested) {
            EXPECT_EQ(suggested, u8("学生导入模板.xlsx"));
            return path;
        });
        op::click(window->Command3);
    }
    choose(path);
    // The template comes with one filled-in row, which must pass every check of the preview.
    EXPECT_EQ(window->Label1->text(), u8("共 1 行：可导入 1 行，有错误 0 行"));
    EXPECT_EQ(window->MSF1->text(1, 1), u8("导入"));
}

} // namespace
