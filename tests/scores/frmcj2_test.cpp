#include "platform/ui/choice.h"
#include "platform/ui/twips.h"
#include "scores/frmcj2.h"
#include "shell/mdiform1.h"
#include "tests/scores/scorescreens.h"
#include "tests/support/operator.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <ostream>
#include <string>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Each case is named in ctest by its own name.
template <typename Case> std::string caseName(const testing::TestParamInfo<Case> &named)
{
    return named.param.name;
}

// Not among the six the window offers in March 2008, so only typed.
const char *const earlierTerm = "2006---2007年级第二学期";

// Score entry over the score fixture's school. The first class of the list, 会计1班 (2008级 会计),
// has a plan of three courses in the preselected semester; 计算机 has none until a test gives it one.
class ScoreEntry : public ScoreScreens
{
protected:
    void SetUp() override
    {
        ScoreScreens::SetUp();
        plan("2008级", "会计", term, {"语文", "数学", "英语"});
    }

    void plan(const char *grade, const char *major, const char *semester, const QStringList &courses)
    {
        for (const QString &course : courses)
            insert(QStringLiteral("classkecheng"),
                   {u8(grade), u8(major), QStringLiteral("3年"), u8(semester), course});
    }
    void plan(const char *grade, const char *major, const char *semester,
              std::initializer_list<const char *> courses)
    {
        plan(grade, major, semester, textsOf(courses));
    }
    static QStringList numberedCourses(int count)
    {
        QStringList courses;
        for (int i = 1; i <= count; ++i)
            courses << QStringLiteral("课程%1").arg(i);
        return courses;
    }

    frmcj2 *open()
    {
        main->choose(QStringLiteral("cjadd"));
        form = ui::ScreenRegistry::find<frmcj2>();
        return form;
    }
    // Opens the window on the first class and then picks this one from the class list.
    void openOn(const char *className)
    {
        ASSERT_NE(open(), nullptr);
        ASSERT_TRUE(form->Combo2->chooseText(u8(className)));
    }

    QStringList shownCourses() const
    {
        QStringList shown;
        for (size_t k = 0; k < form->Text1.size(); ++k)
            if (!form->Text1[k]->isHidden()) {
                EXPECT_FALSE(form->Label1[k]->isHidden()) << k;
                shown << form->Label1[k]->text();
            }
        return shown;
    }
    void typeScore(int k, const char *score)
    {
        QLineEdit *box = form->Text1[size_t(k)];
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(score));
    }
    // Keys go to the number box, which hands them to its line.
    void typeNumber(const char *number)
    {
        form->Combo4->setFocus();
        form->Combo4->lineEdit()->clear();
        QTest::keyClicks(form->Combo4, QString::fromLatin1(number));
    }
    void chooseNumber(const char *number) { ASSERT_TRUE(form->Combo4->chooseText(u8(number))); }
    Rows scoreRows()
    {
        return rows(
            db::Query(QStringLiteral("select 学号, 学期, 类型, 课程名称, 分数 from cj order by rowid")));
    }
    // A height in twips as the window's pixels give it.
    int pixels(int twips) const { return ui::twipsToPixels(twips, form, Qt::Vertical); }

    frmcj2 *form = nullptr;
};

// An exam type added last is offered where the name puts it, as in every list of names.
TEST_F(ScoreEntry, ExamTypesAreOfferedInPinyinOrder)
{
    insert(QStringLiteral("kaoshileixing"), {QStringLiteral("补考")});
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(op::entries(form->Combo3), textsOf({"补考", "期中考试", "月考"}));
    EXPECT_EQ(form->Combo3->currentText(), u8("补考"));
}

TEST_F(ScoreEntry, OpensOnTheFirstClassWithABoxPerPlannedCourse)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(form->windowTitle(), u8("成绩添加"));
    EXPECT_EQ(form->Combo2->currentText(), u8("会计1班"));
    EXPECT_EQ(form->Combo1->count(), 6);
    EXPECT_EQ(form->Combo1->currentText(), u8(term));
    EXPECT_EQ(form->Combo3->currentText(), u8("期中考试"));
    EXPECT_EQ(form->Combo4->currentText(), u8("08001"));
    EXPECT_EQ(form->Text2->text(), u8("钱七"));
    EXPECT_TRUE(form->List1->isHidden());
    EXPECT_EQ(shownCourses(), textsOf({"语文", "数学", "英语"}));
    EXPECT_EQ(form->kechengnum, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(form->Text1[size_t(k)]->text(), u8("0"));
    EXPECT_EQ(form->Text1[1]->accessibleName(), u8("数学"));
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[0]);
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_TRUE(form->Command2->isEnabled());
}

TEST_F(ScoreEntry, ThreeCoursesFillTwoRowsAndSizeTheFramesAndWindowByThem)
{
    ASSERT_NE(open(), nullptr);
    // Pairs 0 and 1 side by side, pair 2 under pair 0.
    EXPECT_EQ(form->Text1[0]->y(), form->Text1[1]->y());
    EXPECT_LT(form->Text1[0]->x(), form->Text1[1]->x());
    EXPECT_EQ(form->Text1[2]->x(), form->Text1[0]->x());
    EXPECT_GT(form->Text1[2]->y(), form->Text1[0]->y());
    EXPECT_EQ(form->Frame3->height(), pixels(1130));
    EXPECT_EQ(form->Frame1->height(), pixels(1130 + 2000));
    EXPECT_EQ(form->height(), pixels(1130 + 2000 + 1800));
    // The buttons stand 800 twips above the window's foot.
    EXPECT_EQ(form->Command1->mapTo(form, QPoint()).y(), form->height() - pixels(800));
    // The scores need no scrolling, and the window shows the whole screen.
    const QScrollArea *scroller = form->findChild<QScrollArea *>();
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(form->subWindow()->height(), form->height());
}

TEST_F(ScoreEntry, AClassWithoutPlanIsToldSoAndCannotSave)
{
    execute(db::Query(QStringLiteral("delete from classkecheng")));
    {
        // The plan is looked for once, for what the lists end on: one warning, not one per list.
        ScriptedMessages messages;
        messages.expectWarning(u8("请先设置班级课程！"));
        open();
    }
    EXPECT_EQ(shownCourses(), QStringList());
    EXPECT_EQ(form->kechengnum, 0);
    EXPECT_FALSE(form->Command1->isEnabled());
    EXPECT_FALSE(form->Command2->isEnabled());

    // A class that has a plan makes the window ready again.
    plan("2007级", "计算机", term, {"语文"});
    form->Combo2->chooseText(u8("计算机2班"));
    EXPECT_EQ(shownCourses(), textsOf({"语文"}));
    EXPECT_TRUE(form->Command1->isEnabled());
    EXPECT_TRUE(form->Command2->isEnabled());
}

TEST_F(ScoreEntry, EachActivationResetsTheChoicesAndRefillsSixSemesters)
{
    plan("2007级", "计算机", term, {"体育"});
    openOn("计算机1班");
    form->Combo3->setCurrentIndex(1);
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("请先设置班级课程！"));
        form->Combo1->choose(0);
    }
    bringAnotherChildForward();
    {
        // The semester left has no plan for the first class, the one preselected has: the plan is
        // looked up only for what the lists end on, and nothing is wrong there.
        ScriptedMessages noMessage;
        open();
    }
    EXPECT_EQ(form->Combo1->count(), 6);
    EXPECT_EQ(form->Combo1->currentText(), u8(term));
    EXPECT_EQ(form->Combo2->currentText(), u8("会计1班"));
    EXPECT_EQ(form->Combo3->currentText(), u8("期中考试"));
    EXPECT_EQ(shownCourses(), textsOf({"语文", "数学", "英语"}));
}

struct KeyCase
{
    const char *name;
    const char *before; // the box's text as it stands, wholly selected when `selected`
    bool selected;
    const char *typed;
    const char *kept;

    friend void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }
};

class ScoreKeys : public ScoreEntry, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(ScoreKeys, TwoDecimalsAndNothingAbove100)
{
    const KeyCase &c = GetParam();
    ASSERT_NE(open(), nullptr);
    QLineEdit *box = form->Text1[0];
    box->setText(u8(c.before));
    if (c.selected)
        box->selectAll();
    else
        box->end(false);
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    EXPECT_EQ(box->text(), u8(c.kept));
}

INSTANTIATE_TEST_SUITE_P(ScoreEntry, ScoreKeys,
                         testing::Values(KeyCase{"HundredAccepted", "0", true, "100", "100"},
                                         KeyCase{"FurtherDigitAfterHundredRefused", "0", true, "1000", "100"},
                                         KeyCase{"FiveAfterHundredAndPointRefused", "0", true, "100.5",
                                                 "100."},
                                         KeyCase{"TwoDecimalsAccepted", "0", true, "85.25", "85.25"},
                                         KeyCase{"ThirdDecimalRefused", "0", true, "85.257", "85.25"},
                                         KeyCase{"SelectedEightyFiveRefusesSeven", "85", true, "7", "85"},
                                         KeyCase{"SelectedEightyFiveTakesAPoint", "85", true, ".", "."},
                                         KeyCase{"LettersAndSignsRefused", "", false, "-8a5+", "85"}),
                         caseName<KeyCase>);

TEST_F(ScoreEntry, APastedScoreAbove100RefusesEveryKeyBackspaceAndEnterToo)
{
    ASSERT_NE(open(), nullptr);
    QLineEdit *box = form->Text1[0];
    box->setFocus();
    box->setText(QStringLiteral("150"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("0."));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("150"));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(ScoreEntry, EnterInAScoreBoxMovesOnToTheNextCourseAndThenToConfirm)
{
    ASSERT_NE(open(), nullptr);
    typeScore(0, "85");
    QTest::keyClick(form->Text1[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[1]);
    // The box taken over shows its whole text, ready to be typed over.
    EXPECT_EQ(form->Text1[1]->selectedText(), u8("0"));
    QTest::keyClick(form->Text1[1], Qt::Key_Return);
    QTest::keyClick(form->Text1[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Command1);
}

TEST_F(ScoreEntry, SavesARowPerPlannedCourseAndClearsForTheNextStudent)
{
    plan("2007级", "计算机", term, {"语文", "数学", "英语"});
    openOn("计算机1班");
    chooseNumber("07002");
    typeScore(0, "85");
    typeScore(1, "92.5");
    form->Text1[2]->setText(QStringLiteral("  "));
    op::click(form->Command1);
    EXPECT_EQ(scoreRows(), rowsOf({{"07002", term, "期中考试", "语文", "85"},
                                   {"07002", term, "期中考试", "数学", "92.5"},
                                   {"07002", term, "期中考试", "英语", "0"}}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(form->Text1[size_t(k)]->text(), u8("0"));
    EXPECT_EQ(form->Combo4->currentText(), QString());
    EXPECT_EQ(form->Text2->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), form->Combo4);
    // The class, semester and exam type stay for the next student.
    EXPECT_EQ(form->Combo2->currentText(), u8("计算机1班"));
    EXPECT_EQ(form->Combo1->currentText(), u8(term));
    EXPECT_EQ(form->Combo3->currentText(), u8("期中考试"));
}

TEST_F(ScoreEntry, AllZerosAreSavedAsZeroScores)
{
    ASSERT_NE(open(), nullptr);
    op::click(form->Command1);
    EXPECT_EQ(scoreRows(), rowsOf({{"08001", term, "期中考试", "语文", "0"},
                                   {"08001", term, "期中考试", "数学", "0"},
                                   {"08001", term, "期中考试", "英语", "0"}}));
}

TEST_F(ScoreEntry, ASecondSaveOfTheStudentSemesterAndTypeIsRefused)
{
    ASSERT_NE(open(), nullptr);
    op::click(form->Command1);
    // Stored by another way, under other courses: the entry is there all the same.
    addScores("08001", "月考", {{"体育", 70}});
    chooseNumber("08001");
    form->Combo3->setCurrentIndex(1);
    typeScore(0, "90");
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("已存在该学号本学期的成绩记录！"));
        op::click(form->Command1);
    }
    EXPECT_EQ(count(QStringLiteral("cj")), 4);
    EXPECT_EQ(QApplication::focusWidget(), form->Combo4);
    EXPECT_EQ(form->Combo4->lineEdit()->selectedText(), u8("08001"));
    EXPECT_EQ(form->Text1[0]->text(), u8("90"));
}

struct NumberCase
{
    const char *name;
    const char *number;
    const char *message;

    friend void PrintTo(const NumberCase &c, std::ostream *os) { *os << c.name; }
};

class NumberChecks : public ScoreEntry, public testing::WithParamInterface<NumberCase>
{
};

TEST_P(NumberChecks, RefusedBeforeAnythingIsWritten)
{
    ASSERT_NE(open(), nullptr);
    form->Combo4->setEditText(u8(GetParam().number));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8(GetParam().message));
        op::click(form->Command1);
    }
    EXPECT_EQ(count(QStringLiteral("cj")), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->Combo4);
}

// A number of blanks holds characters: it passes the emptiness test and no student of the class has it.
INSTANTIATE_TEST_SUITE_P(ScoreEntry, NumberChecks,
                         testing::Values(NumberCase{"Empty", "", "学号不能为空！"},
                                         NumberCase{"BlanksOnly", "   ", "该班级不存在该学生记录！"},
                                         NumberCase{"OfAnotherClass", "07001", "该班级不存在该学生记录！"},
                                         NumberCase{"OfNoStudent", "99999", "该班级不存在该学生记录！"}),
                         caseName<NumberCase>);

struct PastedCase
{
    const char *name;
    const char *pasted;

    friend void PrintTo(const PastedCase &c, std::ostream *os) { *os << c.name; }
};

class PastedScores : public ScoreEntry, public testing::WithParamInterface<PastedCase>
{
};

TEST_P(PastedScores, RefusedAtSaveWithTheBoxHandedBack)
{
    ASSERT_NE(open(), nullptr);
    typeScore(0, "80");
    form->Text1[1]->setText(QString::fromLatin1(GetParam().pasted));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("成绩必须是0到100之间的数字！"));
        op::click(form->Command1);
    }
    EXPECT_EQ(count(QStringLiteral("cj")), 0);
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[1]);
    EXPECT_EQ(form->Text1[1]->selectedText(), QString::fromLatin1(GetParam().pasted));
    EXPECT_EQ(form->Text1[0]->text(), u8("80"));
}

INSTANTIATE_TEST_SUITE_P(ScoreEntry, PastedScores,
                         testing::Values(PastedCase{"Letters", "abc"}, PastedCase{"Above100", "150"},
                                         PastedCase{"ThreeDecimals", "85.255"},
                                         PastedCase{"TwoPoints", "8.5.5"}, PastedCase{"Negative", "-5"}),
                         caseName<PastedCase>);

TEST_F(ScoreEntry, TwentyPlannedCoursesAreAllShownAndSaved)
{
    main->resize(1200, 1000);
    const QStringList courses = numberedCourses(20);
    plan("2007级", "计算机", term, courses);
    openOn("计算机1班");
    EXPECT_EQ(shownCourses(), courses);
    EXPECT_EQ(form->kechengnum, 20);
    // Ten rows, pair 19 on the right of the last.
    EXPECT_EQ(form->Frame3->height(), pixels(410 + 360 * 10));
    EXPECT_EQ(form->Text1[19]->y(), form->Text1[18]->y());
    EXPECT_GT(form->Text1[19]->x(), form->Text1[18]->x());
    chooseNumber("07003");
    typeScore(19, "99");
    op::click(form->Command1);
    const Rows stored = scoreRows();
    ASSERT_EQ(stored.size(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(stored[i][3], courses[i]) << i;
    EXPECT_EQ(stored[19][4], u8("99"));
}

TEST_F(ScoreEntry, APlanTallerThanTheMainWindowScrollsInItsFrame)
{
    main->resize(900, 600);
    const QStringList courses = numberedCourses(40);
    plan("2007级", "计算机", term, courses);
    openOn("计算机1班");
    EXPECT_EQ(shownCourses(), courses);
    // The window stays within the main window; its frame of scores scrolls instead.
    const QMdiArea *area = form->subWindow()->mdiArea();
    EXPECT_LE(form->subWindow()->height(), area->viewport()->height());
    EXPECT_LT(form->Frame3->height(), pixels(410 + 360 * 20));
    QScrollBar *scroll = form->findChild<QScrollArea *>()->verticalScrollBar();
    EXPECT_GT(scroll->maximum(), 0);
    // Moving on through the courses brings the last one into view.
    form->Text1[38]->setFocus();
    QTest::keyClick(form->Text1[38], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Text1[39]);
    EXPECT_GT(scroll->value(), 0);
    chooseNumber("07001");
    op::click(form->Command1);
    EXPECT_EQ(count(QStringLiteral("cj")), 40);
}

TEST_F(ScoreEntry, ATypedSemesterLoadsItsPlanAtSaveAndWritesNothingYet)
{
    plan("2008级", "会计", earlierTerm, {"体育", "语文"});
    ASSERT_NE(open(), nullptr);
    typeScore(0, "80"); // 语文
    typeScore(1, "70"); // 数学
    op::retype(form->Combo1->lineEdit(), u8(earlierTerm));
    // Typing raised no choice: the boxes are still those of the preselected semester.
    EXPECT_EQ(shownCourses(), textsOf({"语文", "数学", "英语"}));
    op::click(form->Command1);
    EXPECT_EQ(count(QStringLiteral("cj")), 0);
    EXPECT_EQ(shownCourses(), textsOf({"体育", "语文"}));
    // The score typed for a course that the plan has too stays with it.
    EXPECT_EQ(form->Text1[0]->text(), u8("0"));
    EXPECT_EQ(form->Text1[1]->text(), u8("80"));
    op::click(form->Command1);
    EXPECT_EQ(scoreRows(), rowsOf({{"08001", earlierTerm, "期中考试", "体育", "0"},
                                   {"08001", earlierTerm, "期中考试", "语文", "80"}}));
}

TEST_F(ScoreEntry, ATypedClassWithoutPlanIsToldAtSave)
{
    ASSERT_NE(open(), nullptr);
    // With a blank after it the text matches no entry of the list, so leaving the box chooses none.
    op::retype(form->Combo2->lineEdit(), u8("计算机1班 "));
    form->Combo4->setEditText(QStringLiteral("07001"));
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("请先设置班级课程！"));
        op::click(form->Command1);
    }
    EXPECT_EQ(count(QStringLiteral("cj")), 0);
    EXPECT_FALSE(form->Command1->isEnabled());
}

TEST_F(ScoreEntry, ARefusedWriteKeepsTheScores)
{
    ASSERT_NE(open(), nullptr);
    typeScore(2, "66");
    refuseStatements("before insert on cj");
    op::click(form->Command1);
    EXPECT_EQ(count(QStringLiteral("cj")), 0);
    EXPECT_EQ(form->Text1[2]->text(), u8("66"));
    EXPECT_EQ(form->Combo4->currentText(), u8("08001"));
}

TEST_F(ScoreEntry, ThePopupListsTheClassNumbersAndEnterLooksAmongAllStudents)
{
    plan("2007级", "计算机", term, {"体育"});
    openOn("计算机1班");
    EXPECT_EQ(form->Text2->text(), u8("张三"));
    typeNumber("07");
    QStringList popup;
    for (int i = 0; i < form->List1->count(); ++i)
        popup << form->List1->item(i)->text();
    EXPECT_EQ(popup, textsOf({"07001", "07002", "07003"}));
    EXPECT_FALSE(form->List1->isHidden());
    // What is typed leaves the name shown until a number is taken.
    EXPECT_EQ(form->Text2->text(), u8("张三"));

    form->List1->choose(1);
    EXPECT_TRUE(form->aaa);
    EXPECT_EQ(form->Combo4->currentText(), u8("07002"));
    EXPECT_EQ(form->Text2->text(), u8("李四"));
    EXPECT_TRUE(form->List1->isHidden());

    typeNumber("08001");
    EXPECT_FALSE(form->aaa);
    QTest::keyClick(form->Combo4, Qt::Key_Return);
    EXPECT_EQ(form->Text2->text(), u8("钱七"));
    typeNumber("99999");
    {
        ScriptedMessages messages;
        messages.expectWarning(u8("没有此学号！"));
        QTest::keyClick(form->Combo4, Qt::Key_Return);
    }
    EXPECT_EQ(form->Text2->text(), QString());
}

TEST_F(ScoreEntry, FocusInAScoreBoxHidesThePopup)
{
    plan("2007级", "计算机", term, {"语文"});
    openOn("计算机1班");
    typeNumber("0700");
    ASSERT_FALSE(form->List1->isHidden());
    form->Text1[0]->setFocus();
    EXPECT_TRUE(form->List1->isHidden());
}

} // namespace
