/*
 * Drives the student screens over three classes and six students: registration, browsing by grade,
 * querying, importing a list and undoing an import. SetUp inserts the fixed rows, defines the
 * commands and opens the main window; each test then chooses a command and looks the screen up in
 * the registry. The import test writes its own file with two sound and two faulty rows, while the
 * undo test calls the store directly to leave two imports behind.
 */
#include "platform/ui/keyedtree.h"
#include "shell/mdiform1.h"
#include "students/form1.h"
#include "students/form3.h"
#include "students/form4.h"
#include "students/frmchexiao.h"
#include "students/frmdaoru.h"
#include "students/studentcommands.h"
#include "students/studentstore.h"
#include "tests/screenshots/mainwindowshots.h"
#include "tests/support/operator.h"
#include "tests/support/screenshot.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The three student screens with a small school's data, for a person to look at.
namespace {

// The text must be UTF-8, as the Chinese literals here are.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Holds the sample school as constant tables and loads it anew for each test. The class names in
// the student table must match those in the class rows.
class StudentScreenshots : public MainWindowShots
{
protected:
    void SetUp() override
    {
        MainWindowShots::SetUp();
        // The arrays decay to plain pointers here and lose their length, so each row must have the
        // six entries that are read; the remark is the same for each class and added on the spot.
        for (const char *const *row : {classRow1, classRow2, classRow3})
            insert(QStringLiteral("class"),
                   {u8(row[0]), u8(row[1]), u8(row[2]), u8(row[3]), u8(row[4]), u8(row[5]), u8("无")});
        for (const Student &s : school)
            insert(QStringLiteral("xj"),
                   {u8(s.number), u8(s.name), u8(s.sex), u8(s.className), QStringLiteral("2008-03-15"),
                    u8(s.address), QStringLiteral("310012"), QStringLiteral("13905710000"),
                    QStringLiteral("2024-09-01"), u8(s.remark)});
        students::defineCommands();
        openMain();
    }

    struct Student
    {
        // Filled by position in the table below, so the order of these fields must match its
        // columns.
        const char *number, *name, *sex, *className, *address, *remark;
    };
    static constexpr const char *classRow1[] = {"2024级", "计算机应用1班", "301",
                                                "三年",   "计算机应用",    "王建国"};
    static constexpr const char *classRow2[] = {"2024级", "会计电算化1班", "302",
                                                "三年",   "会计电算化",    "李秀英"};
    static constexpr const char *classRow3[] = {"2023级", "数控技术1班", "201", "三年", "数控技术", "陈志强"};
    // Three students in the first class, two in the second and one in the third. The numbers
    // matter to other tests: 24002 is reused in the import file as a duplicate, while 24004 and
    // the 25xxx numbers are free.
    static constexpr Student school[] = {
        {"24001", "张伟", "男", "计算机应用1班", "杭州市西湖区文三路88号", "班长"},
        {"24002", "王芳", "女", "计算机应用1班", "杭州市拱墅区湖墅南路12号", "无"},
        {"24003", "李娜", "女", "计算机应用1班", "杭州市滨江区江南大道1000号", "团支书"},
        {"24101", "刘洋", "男", "会计电算化1班", "绍兴市越城区解放北路5号", "无"},
        {"24102", "陈静", "女", "会计电算化1班", "宁波市海曙区中山西路66号", "转入"},
        {"23001", "赵磊", "男", "数控技术1班", "湖州市吴兴区人民路3号", "无"},
    };
};

TEST_F(StudentScreenshots, RegistrationWithATypedStudent)
{
    main->choose(QStringLiteral("add"));
    auto *form = ui::ScreenRegistry::find<Form1>();
    ASSERT_NE(form, nullptr);
    // Entries for the first six boxes, in order. The date is typed without a leading zero, as a
    // user might write it.
    const char *const entries[] = {"24004",  "孙丽",       "2008-5-20", "杭州市上城区解放路200号",
                                   "310002", "13812345678"};
    for (int i = 0; i < 6; ++i)
        op::type(form->Text1[size_t(i)].widget(), u8(entries[i]));
    // Box 7 is a multi-line field, so its text is set through QPlainTextEdit. The cast gives null
    // for another widget type, so this line has to change if the field does.
    qobject_cast<QPlainTextEdit *>(form->Text1[7].widget())->setPlainText(u8("插班生，原就读于湖州二中"));
    expectPicture(saveScreenshot(main, QStringLiteral("Form1")));
}

TEST_F(StudentScreenshots, BrowserWithAGrade)
{
    main->choose(QStringLiteral("liulan"));
    auto *form = ui::ScreenRegistry::find<Form3>();
    ASSERT_NE(form, nullptr);
    // The item's rectangle is only valid while it is visible, so the tree is expanded before the
    // position is taken.
    form->TreeView1->expandAll();
    QTreeWidgetItem *grade = form->TreeView1->node(QStringLiteral("年级1"));
    form->TreeView1->setCurrentItem(grade);
    const QPoint place = form->TreeView1->visualItemRect(grade).center();
    // A single click followed by a double click on the same spot, sent to the viewport because
    // that is the widget which receives a tree's mouse events.
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, place);
    expectPicture(saveScreenshot(main, QStringLiteral("Form3")));
}

TEST_F(StudentScreenshots, QueryWithItsResult)
{
    main->choose(QStringLiteral("claasfind"));
    auto *form = ui::ScreenRegistry::find<Form4>();
    ASSERT_NE(form, nullptr);
    // One surname character is enough to query by; 王芳 is the only stored student whose name starts
    // with it.
    op::type(form->Text1[3], u8("王"));
    expectPicture(saveScreenshot(main, QStringLiteral("Form4")));
    op::click(form->Command1);
    expectPicture(saveScreenshot(main, QStringLiteral("Form4-result")));
}

TEST_F(StudentScreenshots, IntakePreviewWithTheFaultyRowsInRed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("新生.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The rows for 24004 and 24006 are sound. 24002 already belongs to 王芳, and the row for 24005
    // names a class that does not exist, 汽修1班, and a month 13. These two are the ones to appear in
    // red.
    file.write(
        "学号,姓名,性别,班级,出生年月,家庭住址,邮政编码,联系电话,入学时间,备注\n"
        "24004,孙丽,女,计算机应用1班,2008-05-02,杭州市上城区解放路1号,310002,13905710001,2024-09-01,无\n"
        "24002,周杰,男,计算机应用1班,2008-06-11,杭州市西湖区天目山路2号,310013,13905710002,2024-09-01,无\n"
        "24005,吴刚,男,汽修1班,2008-13-01,杭州市余杭区临平路3号,311100,13905710003,2024-09-01,无\n"
        "24006,郑爽,女,会计电算化1班,2008-02-14,绍兴市柯桥区笛扬路4号,312030,13905710004,2024-09-01,转入\n");
    // Closing flushes the buffered text to disk, so the preview reads the complete file.
    file.close();
    main->choose(QStringLiteral("daoru"));
    auto *intake = ui::ScreenRegistry::find<Frmdaoru>();
    ASSERT_NE(intake, nullptr);
    // Given the path directly, so no file dialog has to be operated.
    intake->preview(path);
    expectPicture(saveScreenshot(intake->subWindow(), QStringLiteral("Frmdaoru")));
}

// Two imports kept for their undo, the newest chosen, on a 1366×768 desk.
TEST_F(StudentScreenshots, UndoListWithTwoImports)
{
    // Only number and name vary; the class is one from the sample school, so the rows fit the
    // existing data.
    const auto student = [](const char *number, const char *name) {
        return students::store::StudentRow{
            u8(number),         u8(name),     u8("女"),          u8("计算机应用1班"), QDate(2009, 4, 1),
            u8("杭州市西湖区"), u8("310012"), u8("13905710000"), QDate(2025, 9, 1),   u8("无")};
    };
    QString taken;
    // Each call is an import of its own, with two students and then one. The order matters: the
    // CSV list comes second and is therefore the newest.
    ASSERT_EQ(students::store::importStudents({student("25001", "周敏"), student("25002", "吴昊")},
                                              u8("2025级新生（第一批）.xlsx"), {}, &taken),
              batches::Outcome::Written);
    ASSERT_EQ(students::store::importStudents({student("25003", "郑洁")}, u8("补录名单.csv"), {}, &taken),
              batches::Outcome::Written);
    // Resized before the screen opens, so the screen is laid out for this size from the start.
    main->resize(1366, 768);
    main->choose(QStringLiteral("chexiao"));
    auto *undo = ui::ScreenRegistry::find<Frmchexiao>();
    ASSERT_NE(undo, nullptr);
    expectPicture(saveScreenshot(undo->subWindow(), QStringLiteral("Frmchexiao")));
    expectPicture(saveScreenshot(main, QStringLiteral("Frmchexiao-in-MDIForm1")));
}

} // namespace
