#include "platform/ui/keyedtree.h"
#include "students/form3.h"
#include "tests/students/studentschool.h"
#include "tests/support/workbook.h"

#include <QDir>

namespace {

class StudentExport : public StudentSchool
{
};

TEST_F(StudentExport, BrowserGridKeepsCodesAsTextAndDatesAsDates)
{
    addClass("2024级", "计算机1班");
    addStudent("24002", "李四", "计算机1班");
    addStudent("24001", "张三", "计算机1班");
    Form3 *form = openBrowser();
    doubleClick(form->TreeView1, form->TreeView1->node(QStringLiteral("年级")));
    const QString path = QDir(dir()).filePath(QStringLiteral("学生.xlsx"));
    exportFromContextMenu(form->MSF1, path, 2);
    const Workbook book = readWorkbook(path);
    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("浏览学生档案")});
    ASSERT_EQ(book.values.size(), 3);
    EXPECT_EQ(book.values[0].join(u8("|")), u8("s:学号|s:姓名|s:性别|s:年级|s:班级|s:专业|s:年制|s:出生年月|"
                                               "s:家庭住址|s:邮政编码|s:联系电话|s:入学时间|s:备注"));
    // Postal code and telephone are codes, not quantities: they stay text; the dates are dates.
    EXPECT_EQ(book.values[1],
              (QStringList{u8("n:24001"), u8("s:张三"), u8("s:男"), u8("s:2024级"), u8("s:计算机1班"),
                           u8("s:计算机"), u8("s:三年"), u8("d:2008-03-01"), u8("s:幸福路1号"),
                           u8("s:100000"), u8("s:13800000000"), u8("d:2024-09-01"), u8("s:无")}));
    EXPECT_EQ(book.values[2].value(0), u8("n:24002"));
}

} // namespace
