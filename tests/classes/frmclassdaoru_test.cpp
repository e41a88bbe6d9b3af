#include "classes/frmclassdaoru.h"
#include "platform/sheetread/sheetreader.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "shell/mdiform1.h"
#include "shell/savefile.h"
#include "tests/classes/classscreens.h"
#include "tests/support/intakewindow.h"
#include "tests/support/operator.h"
#include "tests/support/zipparts.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

const QByteArray header = "年级,班级,教室,年制,专业,班主任,备注\n";
// The first row of every file, for the cases of a name given twice.
const QByteArray firstRow = "2024级,网络1班,B201,3,网络,李老师,\n";

class ClassIntake : public ClassScreens
{
protected:
    void SetUp() override
    {
        ClassScreens::SetUp();
        addClass("2023级", "电子1班");
        main->choose(QStringLiteral("classdaoru"));
        window = ui::ScreenRegistry::find<Frmclassdaoru>();
        ASSERT_NE(window, nullptr);
    }

    void choose(const QByteArray &csv, const char *name = "classes.csv")
    {
        intakewindow::chooseFile(window, intakewindow::writeFile(folder, u8(name), csv));
    }

    Rows batches() { return rows(db::Query("select 操作员, 文件, 种类, 行数 from daoru order by 批次")); }

    QTemporaryDir folder;
    Frmclassdaoru *window = nullptr;
};

struct ClassCase
{
    const char *name;
    const char *row;
    const char *status;

    friend void PrintTo(const ClassCase &c, std::ostream *os) { *os << c.name; }
};

class ClassIntakeRows : public ClassIntake, public ::testing::WithParamInterface<ClassCase>
{
};

// Each row is checked as class setup checks a class before it saves it.
TEST_P(ClassIntakeRows, RowGetsItsStatus)
{
    choose(header + firstRow + GetParam().row + "\n");
    ASSERT_EQ(window->MSF1->rows(), 3);
    EXPECT_EQ(window->MSF1->text(1, 1), u8("导入"));
    EXPECT_EQ(intakewindow::statuses(window).value(1), u8("3 ") + u8(GetParam().status));
    const bool correct = u8(GetParam().status) == u8("导入");
    EXPECT_EQ(window->MSF1->cellForeground(2, 3), correct ? QColor() : QColor(255, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassIntakeRows,
    ::testing::Values(
        ClassCase{"Correct", "2024级,会计1班,C301,3,会计,赵老师,", "导入"},
        ClassCase{"RemarkGiven", "2024级,会计1班,C301,3,会计,赵老师,新开班", "导入"},
        ClassCase{"BlanksAroundANewName", "2024级, 会计1班 ,C301,3,会计,赵老师,", "导入"},
        ClassCase{"NameEmpty", "2024级,,C301,3,会计,赵老师,", "班级为空"},
        ClassCase{"NameOfBlanks", "2024级,   ,C301,3,会计,赵老师,", "班级为空"},
        ClassCase{"NameTooLong", "2024级,会计专业二〇二四级第一班实验班甲组乙丙丁戊,C301,3,会计,赵老师,",
                  "班级超过 20 个字"},
        ClassCase{"NameTwiceInTheFile", "2024级, 网络1班,C301,3,会计,赵老师,", "班级与第 2 行重复"},
        ClassCase{"NameTaken", "2024级,电子1班,C301,3,会计,赵老师,", "班级已存在"},
        ClassCase{"NameTakenWithBlanks", "2024级,电子1班 ,C301,3,会计,赵老师,", "班级已存在"},
        ClassCase{"GradeTooLong", "二〇二四年秋季入学的新生年级一二三四,会计1班,C301,3,会计,赵老师,",
                  "年级超过 16 个字"},
        ClassCase{"RoomTooLong", "2024级,会计1班,C30101,3,会计,赵老师,", "教室超过 5 个字"},
        ClassCase{"LengthAtItsLimit", "2024级,会计1班,C301,三年制加两年制班,会计,赵老师,", "导入"},
        ClassCase{"LengthTooLong", "2024级,会计1班,C301,三年制加两年制班级,会计,赵老师,", "年制超过 8 个字"},
        ClassCase{"MajorTooLong", "2024级,会计1班,C301,3,会计电算化与财务管理及审计方向甲乙,赵老师,",
                  "专业超过 16 个字"},
        ClassCase{"TeacherTooLong", "2024级,会计1班,C301,3,会计,欧阳赵钱孙李周吴王,", "班主任超过 8 个字"},
        ClassCase{"EverythingButTheNameEmpty", ",电子1班,,,,,",
                  "年级为空；教室为空；年制为空；专业为空；班主任为空；班级已存在"}),
    [](const ::testing::TestParamInfo<ClassCase> &named) { return std::string(named.param.name); });

// Stored as class setup stores a class: every text as typed, blanks included, and "无" for a remark
// left empty; the import is one batch of the file.
TEST_F(ClassIntake, CorrectRowsAreStoredAsClassSetupStoresThemAsOneBatch)
{
    choose(header + firstRow +
           " 2024级 , 会计1班 ,C301 ,3,会计,赵老师,新开班\n2024级,电子1班,A1,3,电子,钱老师,\n");
    EXPECT_EQ(window->Label1->text(), u8("共 3 行：可导入 2 行，有错误 1 行"));
    ScriptedMessages messages;
    messages.expect(u8("已导入 2 个班级。"), msg::Icon::Information, msg::Buttons::Ok, u8("导入班级"));
    op::click(window->Command2);
    EXPECT_EQ(classRows(), rowsOf({{"2023级", "电子1班", "301", "3", "计算机", "王老师", "无"},
                                   {"2024级", "网络1班", "B201", "3", "网络", "李老师", "无"},
                                   {" 2024级 ", " 会计1班 ", "C301 ", "3", "会计", "赵老师", "新开班"}}));
    EXPECT_EQ(batches(), rowsOf({{"Admin", "classes.csv", "班级", "2"}}));
    EXPECT_EQ(window->MSF1->rows(), 1);
    EXPECT_FALSE(window->Command2->isEnabled());
}

TEST_F(ClassIntake, ASheetWithoutARequiredColumnIsRefusedNamingIt)
{
    ScriptedMessages messages;
    messages.expect(u8("第一行缺少这些列：教室、班主任。请在第一行写上各列的名称（可先下载导入模板）。"),
                    msg::Icon::Warning, msg::Buttons::Ok, u8("导入班级"));
    choose("年级：,班级名称,学制,专业\n2024级,会计1班,3,会计\n");
    EXPECT_EQ(window->MSF1->rows(), 1);
    EXPECT_FALSE(window->Command2->isEnabled());
}

TEST_F(ClassIntake, ANameAnotherDeskGaveAClassMeanwhileStoresNoneOfTheRows)
{
    choose(header + firstRow + "2024级,会计1班,C301,3,会计,赵老师,\n");
    addClass("2024级", "会计1班");
    ScriptedMessages messages;
    messages.expect(
        u8("班级 会计1班 刚刚已被设置（可能是另一个工作台），没有导入任何班级。请重新选择文件检查。"),
        msg::Icon::Warning, msg::Buttons::Ok, u8("导入班级"));
    op::click(window->Command2);
    EXPECT_EQ(count(QStringLiteral("class")), 2);
    EXPECT_EQ(batches(), Rows{});
}

// The faulty rows go out with their reasons; corrected, the same file is read again as it is.
TEST_F(ClassIntake, FaultyRowsAreExportedWithTheirReasonsAndReadAgain)
{
    choose(header + firstRow + "2024级,,C301,3,会计,赵老师,\n2024级,电子1班,C30101,3,电子,钱老师,备注\n");
    window->Check1->setChecked(true);
    EXPECT_EQ(intakewindow::statuses(window),
              (QStringList{u8("3 班级为空"), u8("4 教室超过 5 个字；班级已存在")}));
    window->Check1->setChecked(false);
    EXPECT_EQ(window->MSF1->rows(), 4);

    const QString path = folder.filePath(QStringLiteral("faults.xlsx"));
    {
        savefile::ChooserScope chooser([&](const QString &suggested) {
            EXPECT_EQ(suggested, u8("classes_错误行.xlsx"));
            return path;
        });
        ScriptedMessages messages;
        messages.expect(u8("已导出 2 行到 %1。").arg(path), msg::Icon::Information, msg::Buttons::Ok,
                        u8("导出到 Excel"));
        op::click(window->Command4);
    }
    const sheetread::Read read = sheetread::readFile(path);
    ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
    QList<QStringList> texts;
    for (const sheetread::Row &row : read.sheet.rows) {
        QStringList cells;
        for (const sheetread::Cell &cell : row)
            cells << cell.text;
        texts << cells;
    }
    EXPECT_EQ(texts,
              (QList<QStringList>{
                  {u8("年级"), u8("班级"), u8("教室"), u8("年制"), u8("专业"), u8("班主任"), u8("备注"),
                   u8("错误原因")},
                  {u8("2024级"), {}, u8("C301"), u8("3"), u8("会计"), u8("赵老师"), {}, u8("班级为空")},
                  {u8("2024级"), u8("电子1班"), u8("C30101"), u8("3"), u8("电子"), u8("钱老师"), u8("备注"),
                   u8("教室超过 5 个字；班级已存在")}}));
    // No message of an unknown column: the reasons are the program's own.
    intakewindow::chooseFile(window, path);
    EXPECT_EQ(intakewindow::statuses(window),
              (QStringList{u8("2 班级为空"), u8("3 教室超过 5 个字；班级已存在")}));
}

TEST_F(ClassIntake, TheTemplateHoldsEveryCaptionAndReadsBackAsOneImportableRow)
{
    const QString path = folder.filePath(QStringLiteral("模板.xlsx"));
    {
        savefile::ChooserScope chooser([path](const QString &suggested) {
            EXPECT_EQ(suggested, u8("班级导入模板.xlsx"));
            return path;
        });
        op::click(window->Command3);
    }
    intakewindow::chooseFile(window, path);
    EXPECT_EQ(window->Label1->text(), u8("共 1 行：可导入 1 行，有错误 0 行"));
    EXPECT_EQ(intakewindow::shownColumn(window, 3), QStringList{u8("计算机1班")});
}

// A click on a caption sorts by that column, a second one the other way; the import keeps the sheet's
// order whatever the preview shows.
TEST_F(ClassIntake, CaptionClicksSortThePreviewAndTheImportKeepsTheSheetsOrder)
{
    // By pinyin (会 hui, 机 ji, 汽 qi), the numbers in a name as numbers.
    choose(header + "2024级,汽修1班,1,3,汽修,赵老师,\n2024级,会计10班,2,3,会计,赵老师,\n"
                    "2024级,机电1班,3,3,机电,赵老师,\n2024级,会计2班,4,3,会计,赵老师,\n");
    intakewindow::clickCaption(window, 3);
    EXPECT_EQ(intakewindow::shownColumn(window, 3), textsOf({"会计2班", "会计10班", "机电1班", "汽修1班"}));
    EXPECT_EQ(intakewindow::shownColumn(window, 0), textsOf({"5", "3", "4", "2"}));
    intakewindow::clickCaption(window, 3);
    EXPECT_EQ(intakewindow::shownColumn(window, 3), textsOf({"汽修1班", "机电1班", "会计10班", "会计2班"}));
    intakewindow::clickCaption(window, 0);
    EXPECT_EQ(intakewindow::shownColumn(window, 0), textsOf({"2", "3", "4", "5"}));
    intakewindow::clickCaption(window, 4);
    ScriptedMessages messages;
    messages.expect(u8("已导入 4 个班级。"), msg::Icon::Information, msg::Buttons::Ok, u8("导入班级"));
    op::click(window->Command2);
    EXPECT_EQ(rows(db::Query("select 班级 from class where 年级 = '2024级' order by rowid")),
              rowsOf({{"汽修1班"}, {"会计10班"}, {"机电1班"}, {"会计2班"}}));
}

// A workbook of several sheets offers them; the one chosen is read.
TEST_F(ClassIntake, TheSheetChosenFromTheListIsRead)
{
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    const QStringList captions = {u8("年级"), u8("班级"), u8("教室"), u8("年制"), u8("专业"), u8("班主任")};
    writeWorkbook(path,
                  {{u8("说明"), {{u8("请看第二页")}}},
                   {u8("2024级"),
                    {captions, {u8("2024级"), u8("会计1班"), u8("C1"), u8("3"), u8("会计"), u8("赵老师")}}}});
    {
        ScriptedMessages messages;
        messages.expect(u8("工作表只有标题行，没有可导入的班级。"), msg::Icon::Warning, msg::Buttons::Ok,
                        u8("导入班级"));
        intakewindow::chooseFile(window, path);
    }
    ASSERT_TRUE(window->Combo1->isVisible());
    EXPECT_EQ(op::entries(window->Combo1), (QStringList{u8("说明"), u8("2024级")}));
    window->Combo1->choose(1);
    EXPECT_EQ(window->Combo1->currentText(), u8("2024级"));
    EXPECT_EQ(intakewindow::statuses(window), QStringList{u8("2 导入")});
}

class ClassIntakeProgress : public ClassIntake
{
protected:
    QByteArray manyClasses(int count)
    {
        QByteArray csv = header;
        for (int i = 0; i < count; ++i)
            csv += "2025级,班" + QByteArray::number(i) + ",C1,3,会计,赵老师,\n";
        return csv;
    }

    // The operator presses the progress dialog's cancel as soon as it shows.
    void cancelOnceShown()
    {
        QTimer::singleShot(0, window, [this] {
            auto *progress = window->window()->findChild<QProgressDialog *>(QStringLiteral("importProgress"));
            ASSERT_NE(progress, nullptr);
            for (QPushButton *button : progress->findChildren<QPushButton *>())
                if (button->text() == u8("取消"))
                    op::click(button);
        });
    }
};

TEST_F(ClassIntakeProgress, CancelBeforeTheCommitStoresNothing)
{
    choose(manyClasses(IntakeScreen::progressAbove + 1));
    cancelOnceShown();
    ScriptedMessages messages;
    messages.expect(u8("已取消，没有导入任何班级。"), msg::Icon::Information, msg::Buttons::Ok,
                    u8("导入班级"));
    op::click(window->Command2);
    EXPECT_EQ(count(QStringLiteral("class")), 1);
    EXPECT_EQ(batches(), Rows{});
    // The rows stay for another try.
    EXPECT_TRUE(window->Command2->isEnabled());
}

TEST_F(ClassIntakeProgress, ALongImportShowsItsProgressAndStoresEveryRow)
{
    choose(manyClasses(IntakeScreen::progressAbove + 1));
    int shownAt = -1;
    QTimer::singleShot(0, window, [&] {
        if (auto *progress = window->window()->findChild<QProgressDialog *>(QStringLiteral("importProgress")))
            shownAt = progress->maximum();
    });
    ScriptedMessages messages;
    messages.expect(u8("已导入 1001 个班级。"), msg::Icon::Information, msg::Buttons::Ok, u8("导入班级"));
    op::click(window->Command2);
    EXPECT_EQ(shownAt, IntakeScreen::progressAbove + 1);
    EXPECT_EQ(count(QStringLiteral("class")), 1 + IntakeScreen::progressAbove + 1);
}

} // namespace
