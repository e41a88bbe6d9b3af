#include "classes/classcascade.h"
#include "platform/db/database.h"
#include "platform/ui/choice.h"
#include "tests/support/operator.h"
#include "tests/support/testdatabase.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// What the operator sees of a box: its list and its text.
struct Shown
{
    QStringList entries;
    QString text;

    Shown(const QStringList &list, const char *shownText) : entries(list), text(QString::fromUtf8(shownText))
    {
    }
    explicit Shown(const ui::ChoiceBox *box) : entries(op::entries(box)), text(box->currentText()) {}
    bool operator==(const Shown &) const = default;

    friend void PrintTo(const Shown &shown, std::ostream *os)
    {
        *os << '[' << shown.entries.join(QLatin1Char('|')).toStdString() << "] showing \""
            << shown.text.toStdString() << '"';
    }
};

// The grade stored as "2010 " is offered trimmed.
const QStringList allGrades = textsOf({"2007", "2008", "2009'", "2010"});
const QStringList majorsOf2007 = textsOf({"会计", "计算机"});

class ClassCascadeTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        auto *layout = new QVBoxLayout(window.get());
        for (ui::ChoiceBox *box : {grade, major, length})
            layout->addWidget(box);
        op::showActive(window.get());
    }

    void addClass(const char *gradeText, const char *name, const char *majorText, const char *lengthText)
    {
        insert(QStringLiteral("class"),
               {QString::fromUtf8(gradeText), QString::fromUtf8(name), QStringLiteral("301"),
                QString::fromUtf8(lengthText), QString::fromUtf8(majorText), QStringLiteral("王老师"),
                QStringLiteral("无")});
    }

    // Classes of several majors and lengths; one grade holds a quote, one was stored with a trailing
    // blank, as class setup keeps what was typed.
    void addSchool()
    {
        addClass("2007", "计算机1班", "计算机", "3年");
        addClass("2007", "计算机2班", "计算机", "2年");
        addClass("2007", "会计1班", "会计", "3年");
        addClass("2008", "机电1班", "机电", "3年");
        addClass("2008", "机电2班", "机电", "3年");
        addClass("2009'", "旅游1班", "旅游", "2年");
        addClass("2010 ", "商务1班", "商务", "3年");
    }

    // The operator opens the box's list, moves to the entry with this text and presses Enter.
    static void pick(ui::ChoiceBox *box, const char *text)
    {
        box->showPopup();
        const int row = box->findText(QString::fromUtf8(text), Qt::MatchExactly);
        ASSERT_GE(row, 0) << text;
        box->view()->setCurrentIndex(box->model()->index(row, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
    }

    static void openList(ui::ChoiceBox *box)
    {
        box->showPopup();
        box->hidePopup();
    }

    void expectShown(const Shown &grades, const Shown &majors, const Shown &lengths) const
    {
        EXPECT_EQ(Shown(grade), grades);
        EXPECT_EQ(Shown(major), majors);
        EXPECT_EQ(Shown(length), lengths);
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ui::ChoiceBox *grade = new ui::ChoiceBox(ui::ChoiceBox::Editing::Typed, window.get());
    ui::ChoiceBox *major = new ui::ChoiceBox(ui::ChoiceBox::Editing::Typed, window.get());
    ui::ChoiceBox *length = new ui::ChoiceBox(ui::ChoiceBox::Editing::Typed, window.get());
    classes::ClassCascade *cascade = new classes::ClassCascade(grade, major, length);
};

TEST_F(ClassCascadeTest, LoadFillsEachListForTheEntriesBeforeItAndSelectsTheFirst)
{
    addSchool();
    cascade->load();
    expectShown({allGrades, "2007"}, {majorsOf2007, "会计"}, {textsOf({"3年"}), "3年"});
}

TEST_F(ClassCascadeTest, WithNoClassTheListsStayEmptyAndNothingIsSelected)
{
    cascade->load();
    expectShown({{}, ""}, {{}, ""}, {{}, ""});
    for (const ui::ChoiceBox *box : {grade, major, length})
        EXPECT_EQ(box->currentIndex(), -1);
}

// Class setup keeps blanks as typed; the lists offer each value trimmed, and a value chosen finds the
// classes that have it with or without them.
TEST_F(ClassCascadeTest, ValuesStoredWithBlanksAreOfferedTrimmedAndFindTheirClasses)
{
    addClass(" 2007", "旅游1班", " 旅游", "2年 ");
    addClass("2007", "旅游2班", "旅游 ", "3年");
    cascade->load();
    expectShown({textsOf({"2007"}), "2007"}, {textsOf({"旅游"}), "旅游"}, {textsOf({"2年", "3年"}), "2年"});
}

// The only major of the grade is none (null, as an older file may hold), so no class has it and its
// choice empties the grade; the load then reads the majors and lengths of no grade, and offers nothing
// half chosen.
TEST_F(ClassCascadeTest, ALoadWhoseCascadeEmptiedTheGradeOffersNoMajor)
{
    insert(QStringLiteral("class"),
           {QStringLiteral("2007"), QStringLiteral("旅游1班"), QStringLiteral("301"), QStringLiteral("2年"),
            QVariant(), QStringLiteral("王老师"), QStringLiteral("无")});
    cascade->load();
    expectShown({textsOf({"2007"}), ""}, {{}, ""}, {{}, ""});
}

struct GradeCase
{
    const char *grade;
    Shown majors;
    Shown lengths;

    friend void PrintTo(const GradeCase &c, std::ostream *os) { *os << '"' << c.grade << '"'; }
};

class GradeChoices : public ClassCascadeTest, public testing::WithParamInterface<GradeCase>
{
};

// The grade stays chosen; without a major of its own the other two lists keep what they offered.
TEST_P(GradeChoices, AChosenGradeRefillsTheMajorsAndTheLengths)
{
    addSchool();
    cascade->load();
    pick(grade, GetParam().grade);
    expectShown({allGrades, GetParam().grade}, GetParam().majors, GetParam().lengths);
}

INSTANTIATE_TEST_SUITE_P(
    ClassCascade, GradeChoices,
    testing::Values(GradeCase{"2008", {textsOf({"机电"}), "机电"}, {textsOf({"3年"}), "3年"}},
                    GradeCase{"2007", {majorsOf2007, "会计"}, {textsOf({"3年"}), "3年"}},
                    GradeCase{"2009'", {textsOf({"旅游"}), "旅游"}, {textsOf({"2年"}), "2年"}},
                    // Stored as "2010 ": the grade trimmed finds its class.
                    GradeCase{"2010", {textsOf({"商务"}), "商务"}, {textsOf({"3年"}), "3年"}}));

// Majors by pinyin (dian, qi, shu), as a zh-CN desktop lists them, not by character code.
TEST_F(ClassCascadeTest, MajorsAreOfferedInPinyinOrder)
{
    addClass("2011", "数控1班", "数控", "3年");
    addClass("2011", "汽修1班", "汽修", "3年");
    addClass("2011", "电商1班", "电子商务", "3年");
    cascade->load();
    expectShown({textsOf({"2011"}), "2011"}, {textsOf({"电子商务", "汽修", "数控"}), "电子商务"},
                {textsOf({"3年"}), "3年"});
}

TEST_F(ClassCascadeTest, AChosenMajorRefillsTheLengths)
{
    addSchool();
    cascade->load();
    pick(major, "计算机");
    expectShown({allGrades, "2007"}, {majorsOf2007, "计算机"}, {textsOf({"2年", "3年"}), "2年"});
}

// The operator typed a grade of no class and then picked a major: the grade cannot stand with it, so
// the grade and the length are emptied.
TEST_F(ClassCascadeTest, AMajorNoClassOfTheGradeHasEmptiesTheGradeAndTheLength)
{
    addSchool();
    cascade->load();
    op::retype(grade->lineEdit(), QStringLiteral("2011"));
    pick(major, "计算机");
    expectShown({allGrades, ""}, {majorsOf2007, "计算机"}, {textsOf({"3年"}), ""});
}

// A class set up meanwhile shows as soon as the grade list opens, and the cascade starts over.
TEST_F(ClassCascadeTest, OpeningTheGradeListRefillsItAndStartsFromTheFirstGrade)
{
    addSchool();
    cascade->load();
    pick(grade, "2008");
    addClass("2006", "数控1班", "数控", "4年");
    openList(grade);
    expectShown({QStringList{QStringLiteral("2006")} + allGrades, "2006"}, {textsOf({"数控"}), "数控"},
                {textsOf({"4年"}), "4年"});
}

// Only the grade list is read again when it opens, and choosing a length leads nowhere.
TEST_F(ClassCascadeTest, OpeningTheOtherListsOrChoosingALengthChangesNothing)
{
    addSchool();
    cascade->load();
    addClass("2007", "会计2班", "会计", "5年");
    openList(major);
    openList(length);
    pick(length, "3年");
    expectShown({allGrades, "2007"}, {majorsOf2007, "会计"}, {textsOf({"3年"}), "3年"});
}

} // namespace
