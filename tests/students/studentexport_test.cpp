#include "platform/ui/keyedtree.h"
#include "students/form3.h"
#include "tests/students/studentschool.h"
#include "tests/support/workbook.h"

#include <QDir>
#include <QFile>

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

// A name or remark typed as a formula stays the text it is when the office opens the CSV file.
TEST_F(StudentExport, CsvKeepsFormulaLikeTextsAsText)
{
    addClass("2024级", "计算机1班");
    insert(QStringLiteral("xj"),
           {u8("24001"), u8("=HYPERLINK(\"http://example.com\",\"点击\")"), u8("男"), u8("计算机1班"),
            QStringLiteral("2008-03-01"), u8("@幸福路1号"), QStringLiteral("100000"), QStringLiteral("-"),
            QStringLiteral("2024-09-01"), u8("+1 已补交")});
    addStudent("24002", "李四", "计算机1班");
    Form3 *form = openBrowser();
    doubleClick(form->TreeView1, form->TreeView1->node(QStringLiteral("年级")));
    const QString path = QDir(dir()).filePath(QStringLiteral("学生.csv"));
    exportFromContextMenu(form->MSF1, path, 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1],
              QByteArray("24001,\"'=HYPERLINK(\"\"http://example.com\"\",\"\"点击\"\")\",男,2024级,"
                         "计算机1班,计算机,三年,2008-03-01,'@幸福路1号,\"=\"\"100000\"\"\",'-,2024-09-01,"
                         "'+1 已补交\r"));
    // The postal code and the telephone number open as the texts they are, not as numbers.
    EXPECT_EQ(lines[2], QByteArray("24002,李四,男,2024级,计算机1班,计算机,三年,2008-03-01,幸福路1号,"
                                   "\"=\"\"100000\"\"\",\"=\"\"13800000000\"\"\",2024-09-01,无\r"));
}

} // namespace
