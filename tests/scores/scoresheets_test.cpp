/*
 * Drives the score browser and the statistics window as an operator would and checks what they
 * would print, show or save. SetUp stores a small set of scores, the tests choose in the boxes and
 * click, and a callback collects the printed documents in previews instead of opening them. The
 * linesOf helpers then turn a document back into rows of text, so a test compares whole printed
 * lines. ScoreStatistics builds on ScoreSheets: it keeps those scores, adds a student of another
 * class and opens the statistics window. Expected figures are worked out by hand from the few
 * scores stored.
 */
#include "platform/report/document.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/keyedtoolbar.h"
#include "reports/printing.h"
#include "scores/frmcj1.h"
#include "scores/frmcjtongji.h"
#include "scores/scoredistribution.h"
#include "shell/mdiform1.h"
#include "shell/savefile.h"
#include "students/form3.h"
#include "students/studentcommands.h"
#include "tests/scores/scorescreens.h"
#include "tests/support/operator.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// Positions of the choice boxes on the screens. The enum is unscoped because the values are passed
// as int and index Combo1 directly, so their order must follow the order of the boxes.
enum Box { Grade, ClassName, Semester, Type, Course };

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// A printed page read as the eye reads it: its texts line by line from the top, each line left to right.
QList<QStringList> linesOf(const report::Page &page)
{
    std::map<int, std::map<double, QString>> byLine;
    // Empty texts are dropped, so a row with blank cells comes back shorter than its number of
    // columns.
    for (const report::PlacedText &text : page.texts)
        if (!text.text.isEmpty())
            byLine[qRound(text.rect.top())][text.rect.left()] = text.text;
    QList<QStringList> lines;
    for (const auto &[top, texts] : byLine) {
        QStringList line;
        for (const auto &[left, text] : texts)
            line << text;
        lines << line;
    }
    return lines;
}

// Pages follow each other without a mark between them, so an index into the result runs on across
// page breaks and a repeated heading appears once for each page.
QList<QStringList> linesOf(const report::Document &document)
{
    QList<QStringList> lines;
    for (int index = 0; index < document.pageCount(); ++index)
        lines << linesOf(document.page(index));
    return lines;
}

// Gives the first text that matches exactly, in the order the page stores them, or null when there
// is none. The pointer leads into the page passed in and is good only as long as that page lives.
const report::PlacedText *placed(const report::Page &page, const char *text)
{
    for (const report::PlacedText &item : page.texts)
        if (item.text == u8(text))
            return &item;
    return nullptr;
}

// Fixture for the printed sheets. Its scores are chosen so that totals, places and pass rates can
// be checked by hand.
class ScoreSheets : public ScoreScreens
{
protected:
    void SetUp() override
    {
        ScoreScreens::SetUp();
        // 07001 and 07003 tie for the first place; 07002 fails 语文 and passes the rest at the edge.
        addScores("07001", "期中考试", {{"语文", 85}, {"数学", 55}, {"英语", 90}});
        // The total is 59 + 60 + 60 = 179, behind the two totals of 85 + 55 + 90 = 230, so the
        // places are 1, 3 and 1.
        addScores("07002", "期中考试", {{"语文", 59}, {"数学", 60}, {"英语", 60}});
        addScores("07003", "期中考试", {{"语文", 85}, {"数学", 55}, {"英语", 90}});
        // A second exam type for one student only: 64.25 + 55.75 is exactly 120, average 60. It
        // must stay out of the class sheet of 期中考试 and show up in the transcript.
        addScores("07001", "月考", {{"语文", 64.25}, {"数学", 55.75}});
    }

    // What the operator would see in the preview; the preview itself is not opened.
    QList<report::Document> previews;
    // Declared after previews, so it is built after the list and destroyed before it; the callback
    // appends to that list through this.
    reports::PreviewScope previewScope{[this](const report::Document &document) { previews << document; }};
};

TEST_F(ScoreSheets, TheClassSheetListsEveryStudentWithTotalAverageAndPlaceAndTheCoursesFoot)
{
    ASSERT_NE(openScoreBrowser(), nullptr);
    // Only the class is chosen. Semester and type stay as the browser opened with them, and the
    // heading expected below names them.
    choose(ClassName, "计算机1班");
    op::click(scoreBrowser->Command3);
    ASSERT_EQ(previews.size(), 1);
    const report::Document &sheet = previews[0];
    ASSERT_EQ(sheet.pageCount(), 1);
    // Three courses fit an upright page; the test with nine courses expects the opposite.
    EXPECT_LT(sheet.paperSize().width(), sheet.paperSize().height());
    const QList<QStringList> lines = linesOf(sheet);
    EXPECT_TRUE(lines.contains(QStringList{u8("Quorvane班级成绩单")}));
    EXPECT_TRUE(
        lines.contains(QStringList{u8("班级：计算机1班    学期：2007---2008年级第二学期    类型：期中考试    "
                                      "打印日期：2008年3月10日")}));
    // The heading row is the anchor for the rows below it. indexOf gives -1 when it is missing,
    // and the assertion then stops the test before the rows are compared.
    const auto at = lines.indexOf(QStringList{u8("学号"), u8("姓名"), u8("语文"), u8("数学"), u8("英语"),
                                              u8("总分"), u8("平均分"), u8("名次")});
    ASSERT_GE(at, 0);
    // Averages round to one decimal: 230 / 3 = 76.67 gives 76.7 and 179 / 3 = 59.67 gives 59.7.
    // The foot works down the columns: 语文 is 229 / 3 = 76.3 with two of three passing, 66.7%.
    // Taking exactly five rows also fixes the order: students by number, then the two foot rows.
    EXPECT_EQ(lines.mid(at + 1, 5),
              (QList<QStringList>{
                  {u8("07001"), u8("张三"), u8("85"), u8("55"), u8("90"), u8("230"), u8("76.7"), u8("1")},
                  {u8("07002"), u8("李四"), u8("59"), u8("60"), u8("60"), u8("179"), u8("59.7"), u8("3")},
                  {u8("07003"), u8("王五"), u8("85"), u8("55"), u8("90"), u8("230"), u8("76.7"), u8("1")},
                  {u8("平均分"), u8("76.3"), u8("56.7"), u8("80")},
                  {u8("及格率"), u8("66.7%"), u8("33.3%"), u8("100.0%")}}));
    // Failing marks are bold and underlined, passing ones plain.
    const report::PlacedText *failing = placed(sheet.page(0), "59");
    // 60 is the lowest passing mark, so this text shows that the limit itself is not marked as
    // failing.
    const report::PlacedText *passing = placed(sheet.page(0), "60");
    ASSERT_TRUE(failing && passing);
    EXPECT_TRUE(failing->font.bold() && failing->font.underline());
    EXPECT_FALSE(passing->font.bold() || passing->font.underline());
    // The average is marked by the same limit, although this student passed two of the three
    // courses.
    EXPECT_TRUE(placed(sheet.page(0), "59.7")->font.underline());
}

TEST_F(ScoreSheets, NineCoursesTurnTheSheetAcrossAndSixtyStudentsRepeatTheHeadingOnTheSecondPage)
{
    for (int n = 1; n <= 60; ++n) {
        // Pads to three digits, giving 09001 to 09060. The bytes are kept in a named variable
        // because constData() points into them and is used twice below.
        const QByteArray number = QStringLiteral("09%1").arg(n, 3, 10, QLatin1Char('0')).toUtf8();
        insert(QStringLiteral("xj"), {u8(number.constData()),
                                      QStringLiteral("学生%1").arg(n),
                                      u8("男"),
                                      u8("会计1班"),
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}});
        addScores(number.constData(), "期中考试", {{"语文", 70}, {"数学", 80}});
    }
    ASSERT_NE(openScoreBrowser(), nullptr);
    choose(Grade, "2008级");
    op::click(scoreBrowser->Command3);
    ASSERT_EQ(previews.size(), 1);
    ASSERT_EQ(previews[0].pageCount(), 2);
    // Title and column heading must both stand on each page, since the second page would otherwise
    // be columns without names.
    for (int index = 0; index < 2; ++index) {
        const QList<QStringList> lines = linesOf(previews[0].page(index));
        EXPECT_TRUE(lines.contains(QStringList{u8("Quorvane班级成绩单")})) << index;
        EXPECT_TRUE(lines.contains(QStringList{u8("学号"), u8("姓名"), u8("语文"), u8("数学"), u8("总分"),
                                               u8("平均分"), u8("名次")}))
            << index;
    }
    // Each name 学生1 to 学生60 holds the word once and no other text on the sheet may, so a count of
    // 60 shows that the page break neither loses nor repeats a student.
    EXPECT_EQ(previews[0].plainText().count(u8("学生")), 60);

    // Nine equal marks keep the sums plain: 9 × 75 = 675, average 75. With number, name, total,
    // average and place the row has fourteen cells, which is what needs the wide page.
    const char *const nine[] = {"语文", "数学", "英语", "政治", "体育", "物理", "化学", "会计", "统计"};
    for (const char *course : nine)
        addScores("07004", "期中考试", {{course, 75}});
    choose(Grade, "2007级");
    choose(ClassName, "计算机2班");
    op::click(scoreBrowser->Command3);
    // previews gathers over the whole test, so the second sheet is at index 1.
    ASSERT_EQ(previews.size(), 2);
    EXPECT_GT(previews[1].paperSize().width(), previews[1].paperSize().height());
    EXPECT_TRUE(linesOf(previews[1])
                    .contains(QStringList{u8("07004"), u8("赵六")} + QStringList(9, u8("75")) +
                              QStringList{u8("675"), u8("75"), u8("1")}));
}

TEST_F(ScoreSheets, NothingToPrintIsSaidOnceAndNoPageIsMade)
{
    ASSERT_NE(openScoreBrowser(), nullptr);
    // SetUp gives scores to students of 计算机1班 only, so this class has nothing to print.
    choose(ClassName, "计算机2班");
    {
        // Each click gets its own script in its own block, so the warning expected for one button
        // cannot stand in for the other's.
        ScriptedMessages messages;
        messages.expectWarning(u8("所选的班级、学期和类型没有成绩！"));
        op::click(scoreBrowser->Command3);
    }
    {
        // The grid's current row is below the students: no one is chosen.
        ScriptedMessages messages;
        messages.expectWarning(u8("你还没有选择学生！"));
        op::click(scoreBrowser->Command4);
    }
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(ScoreSheets, TheTranscriptHoldsEverySemesterAndTypeOfTheStudentOnTheBrowsersRow)
{
    // Entered after the scores of the second semester, yet expected first on the transcript, so
    // the order must come from the semester and not from the order of entry.
    addScores("07001", "期中考试", {{"语文", 91}}, "2007---2008年级第一学期");
    ASSERT_NE(openScoreBrowser(), nullptr);
    choose(ClassName, "计算机1班");
    // Row 0 holds the headings, so row 1 is the first student, 07001. The click makes it the
    // current row, which Command4 takes its student from.
    op::clickCell(scoreBrowser->MSF1, 1);
    op::click(scoreBrowser->Command4);
    ASSERT_EQ(previews.size(), 1);
    const QList<QStringList> lines = linesOf(previews[0]);
    EXPECT_TRUE(lines.contains(QStringList{u8("Quorvane学生成绩单")}));
    EXPECT_TRUE(lines.contains((QStringList{u8("学号：07001"), u8("姓名：张三")})));
    EXPECT_TRUE(lines.contains((QStringList{u8("班级：计算机1班"), u8("专业：计算机")})));
    EXPECT_TRUE(lines.contains((QStringList{u8("出生年月：1990/1/1"), u8("入学时间：2007/9/1")})));
    // Semesters in order; in the second, the exam types as they were entered.
    const QStringList blocks{u8("2007---2008年级第一学期    期中考试"),
                             u8("2007---2008年级第二学期    期中考试"),
                             u8("2007---2008年级第二学期    月考")};
    // A missing block gives -1. A first position of at least 0 and strictly rising ones after it
    // therefore prove both that all three blocks are there and that they are in order.
    QList<qsizetype> where;
    for (const QString &block : blocks)
        where << lines.indexOf(QStringList{block});
    EXPECT_TRUE(where[0] >= 0 && where[0] < where[1] && where[1] < where[2])
        << where[0] << where[1] << where[2];
    // Courses are set two to a line, so three courses take two lines and the total follows on the
    // third. The inner parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(lines.value(where[1] + 1), (QStringList{u8("语文"), u8("85"), u8("数学"), u8("55")}));
    EXPECT_EQ(lines.value(where[1] + 2), (QStringList{u8("英语"), u8("90")}));
    EXPECT_EQ(lines.value(where[1] + 3), QStringList{u8("总分：230    平均分：76.7")});
    // 月考 has two courses on one line, so its total comes one line sooner than in the block before.
    EXPECT_EQ(lines.value(where[2] + 2), QStringList{u8("总分：120    平均分：60")});
    EXPECT_TRUE(previews[0].plainText().contains(u8("学校（盖章）")));
}

TEST_F(ScoreSheets, TheStudentBrowserPrintsTheTranscriptOfItsSelectedStudent)
{
    // The commands are defined before the menu is asked for one of them.
    students::defineCommands();
    main->choose(QStringLiteral("liulan"));
    auto *browser = ui::ScreenRegistry::find<Form3>();
    ASSERT_NE(browser, nullptr);
    // The query finds a single student, so row 1 can only be 07003. The transcript must follow
    // this browser's row, as no score browser is opened in the test.
    browser->showQuery(db::Query(QStringLiteral("select * from xj where 学号 = ?"), {u8("07003")}),
                       u8("档案浏览"));
    op::clickCell(browser->MSF1, 1);
    browser->Toolbar1->menuEntry(QStringLiteral("transcript"))->trigger();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(linesOf(previews[0]).contains((QStringList{u8("学号：07003"), u8("姓名：王五")})));
}

// Fixture for the statistics window. A fourth student from a second class makes the figures of the
// grade differ from those of one class.
class ScoreStatistics : public ScoreSheets
{
protected:
    void SetUp() override
    {
        ScoreSheets::SetUp();
        // 语文 now has 85, 59, 85, 95 and 数学 has 55, 60, 55, 100, while 英语 stays at three scores
        // because this student has none.
        addScores("07004", "期中考试", {{"语文", 95}, {"数学", 100}});
        main->choose(QStringLiteral("cjtongji"));
        window = ui::ScreenRegistry::find<Frmcjtongji>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use window
        // without checking it again.
        ASSERT_NE(window, nullptr);
    }

    // Chooses an entry with the keyboard, so the window reacts as it would to an operator. A text
    // that is not in the list ends only this helper; the calling test goes on.
    void pick(int box, const char *text)
    {
        ui::ChoiceBox *combo = window->Combo1[size_t(box)];
        const int index = combo->findText(u8(text));
        ASSERT_GE(index, 0) << text;
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        // Starting from the first entry makes the number of Down presses equal to the index,
        // whatever was chosen before.
        list->setCurrentIndex(list->model()->index(0, 0));
        for (int i = 0; i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }

    // Reads the table without its heading row 0; a table with headings alone gives an empty list.
    QList<QStringList> shownRows() const
    {
        QList<QStringList> rows;
        for (int row = 1; row < window->MSF1->rows(); ++row) {
            QStringList cells;
            for (int col = 0; col < window->MSF1->cols(); ++col)
                cells << window->MSF1->text(row, col);
            rows << cells;
        }
        return rows;
    }

    Frmcjtongji *window = nullptr;
};

TEST_F(ScoreStatistics, AGradeShowsEachCourseAcrossTheGradeAndClassByClass)
{
    // 语文 over the grade is 324 / 4 = 81. The squared distances 16, 484, 16 and 196 add up to 712,
    // and the root of 712 / 4 = 178 is 13.34, so the deviation divides by the count and not by one
    // less. 英语 has no line for 计算机2班, since nobody there has a score in it.
    pick(Grade, "2007级");
    EXPECT_EQ(window->Combo1[ClassName]->currentText(), Frmcjtongji::everyClass());
    EXPECT_EQ(shownRows(), (QList<QStringList>{{u8("语文"), u8("全年级"), u8("4"), u8("81"), u8("95"),
                                                u8("59"), u8("75.0%"), u8("25.0%"), u8("13.34")},
                                               {u8("语文"), u8("计算机1班"), u8("3"), u8("76.3"), u8("85"),
                                                u8("59"), u8("66.7%"), u8("0.0%"), u8("12.26")},
                                               {u8("语文"), u8("计算机2班"), u8("1"), u8("95"), u8("95"),
                                                u8("95"), u8("100.0%"), u8("100.0%"), u8("0")},
                                               {u8("数学"), u8("全年级"), u8("4"), u8("67.5"), u8("100"),
                                                u8("55"), u8("50.0%"), u8("25.0%"), u8("18.87")},
                                               {u8("数学"), u8("计算机1班"), u8("3"), u8("56.7"), u8("60"),
                                                u8("55"), u8("33.3%"), u8("0.0%"), u8("2.36")},
                                               {u8("数学"), u8("计算机2班"), u8("1"), u8("100"), u8("100"),
                                                u8("100"), u8("100.0%"), u8("100.0%"), u8("0")},
                                               {u8("英语"), u8("全年级"), u8("3"), u8("80"), u8("90"),
                                                u8("60"), u8("100.0%"), u8("66.7%"), u8("14.14")},
                                               {u8("英语"), u8("计算机1班"), u8("3"), u8("80"), u8("90"),
                                                u8("60"), u8("100.0%"), u8("66.7%"), u8("14.14")}}));
    // The chart draws the first course across the grade: 59 fails, 85 twice, 95 excellent.
    EXPECT_EQ(window->Combo1[Course]->currentText(), u8("语文"));
    EXPECT_EQ(window->Chart1->drawnBands(), (std::array<int, 5>{1, 0, 0, 2, 1}));
    pick(Course, "数学");
    // 55 twice falls below 60, 60 opens the second band and 100 belongs to the last.
    EXPECT_EQ(window->Chart1->drawnBands(), (std::array<int, 5>{2, 1, 0, 0, 1}));

    // With one class chosen the 全年级 lines go and only that class's line is left for each course.
    pick(ClassName, "计算机2班");
    EXPECT_EQ(shownRows(), (QList<QStringList>{{u8("语文"), u8("计算机2班"), u8("1"), u8("95"), u8("95"),
                                                u8("95"), u8("100.0%"), u8("100.0%"), u8("0")},
                                               {u8("数学"), u8("计算机2班"), u8("1"), u8("100"), u8("100"),
                                                u8("100"), u8("100.0%"), u8("100.0%"), u8("0")}}));
    // The course drawn stays while the class changes.
    EXPECT_EQ(window->Combo1[Course]->currentText(), u8("数学"));
    EXPECT_EQ(window->Chart1->drawnBands(), (std::array<int, 5>{0, 0, 0, 0, 1}));
}

TEST_F(ScoreStatistics, TheChartIsSavedAsAPictureAndPrintedUnderTheTable)
{
    pick(Grade, "2007级");
    QTemporaryDir folder;
    const QString path = folder.filePath(u8("chart.png"));
    {
        // Answers in place of the file dialog: it checks the suggested name, which is built from
        // the course drawn, and hands back a path in the temporary folder.
        savefile::ChooserScope chooser([&](const QString &suggested) {
            EXPECT_EQ(suggested, u8("语文成绩分布.png"));
            return path;
        });
        op::click(window->Command1);
    }
    // An image that cannot be read has size 0 × 0, so the size check also shows that the file was
    // written.
    const QImage saved(path);
    EXPECT_EQ(saved.size(), QSize(960, 540));

    op::click(window->Command2);
    ASSERT_EQ(previews.size(), 1);
    const report::Document &printed = previews[0];
    const report::Page &last = printed.page(printed.pageCount() - 1);
    ASSERT_EQ(last.images.size(), 1);
    // The printed chart has twice the saved picture's pixels each way, in the same 16:9 shape.
    EXPECT_EQ(last.images[0].image.size(), QSize(1920, 1080));
    const QList<QStringList> lines = linesOf(printed);
    EXPECT_TRUE(lines.contains(QStringList{u8("Quorvane成绩统计")}));
    EXPECT_TRUE(lines.contains((QStringList{u8("语文"), u8("计算机1班"), u8("3"), u8("76.3"), u8("85"),
                                            u8("59"), u8("66.7%"), u8("0.0%"), u8("12.26")})));
}

TEST_F(ScoreStatistics, AnExamWithoutScoresIsSaidSoInsteadOfPrintingAnEmptyPage)
{
    pick(Grade, "2008级");
    EXPECT_TRUE(shownRows().isEmpty());
    // The empty braces fill the array with zeros, so a chart without any student is expected.
    EXPECT_EQ(window->Chart1->drawnBands(), (std::array<int, 5>{}));
    ScriptedMessages messages;
    messages.expect(u8("所选的班级、学期和类型没有成绩！"), msg::Icon::Warning, msg::Buttons::Ok,
                    u8("成绩统计"));
    op::click(window->Command2);
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(ScoreStatistics, TheMenusSheetCommandPrintsWhatTheScoreBrowserHasChosen)
{
    // No class is chosen in this test, so the sheet shows what the score browser stands on by
    // itself. The browser is looked up afterwards because the fixture opened only the statistics
    // window.
    main->choose(QStringLiteral("cjdan"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].plainText().contains(u8("班级：计算机1班")));
    EXPECT_NE(ui::ScreenRegistry::find<Frmcj1>(), nullptr);
}

} // namespace
