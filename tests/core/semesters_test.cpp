/*
 * Checks the semester names and the list of semesters offered for a given day. Labels are built
 * from a start year, a term and a family, and the family decides the wording. The list holds six
 * terms of three school years, the first starting in the year before today's, optionally behind an
 * empty entry, together with the index to preselect. The day comes from Clock, which is shared by
 * the whole process: tests set it before asking for a list, and the fixture resets it afterwards.
 */
#include "core/semesters.h"
#include "platform/clock.h"
#include "tests/support/testdatabase.h"

#include <gmock/gmock.h>

#include <ostream>

namespace {

using semesters::Family;
using semesters::Lead;
using semesters::Term;
using testing::ElementsAreArray;

struct LabelCase
{
    // The year the school year begins in; the label also names the next one, so 1999 gives
    // 1999---2000.
    int startYear;
    Term term;
    Family family;
    const char *label;

    friend void PrintTo(const LabelCase &c, std::ostream *os) { *os << '"' << c.label << '"'; }
};

class SemesterLabels : public testing::TestWithParam<LabelCase>
{
};

TEST_P(SemesterLabels, NameTheSchoolYearAndTheTermInTheFamilysWords)
{
    const LabelCase &c = GetParam();
    EXPECT_EQ(semesters::label(c.startYear, c.term, c.family), QString::fromUtf8(c.label));
}

// The families differ in a single word, 年度 for fees and 年级 for courses, and 1999 checks the step
// into a new century.
INSTANTIATE_TEST_SUITE_P(
    Semesters, SemesterLabels,
    testing::Values(LabelCase{2007, Term::First, Family::Fee, "2007---2008年度第一学期"},
                    LabelCase{2007, Term::Second, Family::Fee, "2007---2008年度第二学期"},
                    LabelCase{1999, Term::First, Family::Course, "1999---2000年级第一学期"},
                    LabelCase{1999, Term::Second, Family::Course, "1999---2000年级第二学期"}));

// A payment is never taken for a score's semester, nor the other way round.
TEST(SemesterLabels, AFeeSemesterNeverEqualsACourseSemester)
{
    for (Term term : {Term::First, Term::Second})
        EXPECT_NE(semesters::label(2008, term, Family::Fee), semesters::label(2008, term, Family::Course));
}

class SemesterListTest : public testing::Test
{
protected:
    // A fixed day left behind would reach later tests in the same process.
    void TearDown() override { Clock::reset(); }

    static void setToday(const QDate &date) { Clock::setFixed(QDateTime(date, QTime(10, 0))); }
};

struct ListCase
{
    Family family;
    QStringList labels;

    friend void PrintTo(const ListCase &c, std::ostream *os)
    {
        *os << (c.family == Family::Fee ? "fee terms" : "course terms");
    }
};

class SemesterListFamilies : public SemesterListTest, public testing::WithParamInterface<ListCase>
{
};

TEST_P(SemesterListFamilies, SixTermsFromTheYearBeforeToTheYearAfter)
{
    // For a day in 2008 the list runs from 2007---2008 to 2009---2010. The start follows the
    // calendar year, not the school year in progress.
    setToday(QDate(2008, 3, 15));
    EXPECT_THAT(semesters::semesterList(GetParam().family).labels, ElementsAreArray(GetParam().labels));
}

// The same six terms behind an empty entry, which a query takes as "any semester".
TEST_P(SemesterListFamilies, AnEmptyEntryCanLeadTheSixTerms)
{
    setToday(QDate(2008, 3, 15));
    // QStringList{QString()} is a list with one empty text, not an empty list, so seven entries
    // are expected.
    const QStringList expected = QStringList{QString()} + GetParam().labels;
    EXPECT_THAT(semesters::semesterList(GetParam().family, Lead::EmptyEntry).labels,
                ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Semesters, SemesterListFamilies,
    testing::Values(ListCase{Family::Fee, textsOf({"2007---2008年度第一学期", "2007---2008年度第二学期",
                                                   "2008---2009年度第一学期", "2008---2009年度第二学期",
                                                   "2009---2010年度第一学期", "2009---2010年度第二学期"})},
                    ListCase{Family::Course,
                             textsOf({"2007---2008年级第一学期", "2007---2008年级第二学期",
                                      "2008---2009年级第一学期", "2008---2009年级第二学期",
                                      "2009---2010年级第一学期", "2009---2010年级第二学期"})}));

struct MonthCase
{
    QDate today;
    Family family;
    // Index into the six terms without a leading empty entry: 1 is the second term of the school
    // year begun last year, 2 the first term of the one beginning this year.
    int preselected;
    const char *label;

    friend void PrintTo(const MonthCase &c, std::ostream *os)
    {
        *os << c.today.toString(Qt::ISODate).toStdString()
            << (c.family == Family::Fee ? " fee terms" : " course terms");
    }
};

class SemesterListMonths : public SemesterListTest, public testing::WithParamInterface<MonthCase>
{
};

TEST_P(SemesterListMonths, TheTermInProgressIsPreselected)
{
    const MonthCase &c = GetParam();
    setToday(c.today);
    const semesters::SemesterList list = semesters::semesterList(c.family);
    // Stops the test on a wrong index, so that at() on the next line is not called outside the
    // list.
    ASSERT_EQ(list.preselected, c.preselected);
    EXPECT_EQ(list.labels.at(list.preselected), QString::fromUtf8(c.label));
}

// Whatever the month, a list led by the empty entry starts with nothing chosen.
TEST_P(SemesterListMonths, AListLedByTheEmptyEntryPreselectsIt)
{
    setToday(GetParam().today);
    const semesters::SemesterList list = semesters::semesterList(GetParam().family, Lead::EmptyEntry);
    // The term in progress is not chosen here even though it stands in the list, one place further
    // down than without the empty entry.
    EXPECT_EQ(list.preselected, 0);
    EXPECT_EQ(list.labels.at(list.preselected), QString());
}

// The change falls between 31 August (index 1) and 1 September (index 2), the same for both
// families. On 15 October 2007 the list begins with 2006---2007, so index 2 is the first term of
// 2007---2008; on 1 January the new calendar year has moved the list on and index 1 applies.
INSTANTIATE_TEST_SUITE_P(
    Semesters, SemesterListMonths,
    testing::Values(MonthCase{QDate(2008, 1, 1), Family::Fee, 1, "2007---2008年度第二学期"},
                    MonthCase{QDate(2008, 8, 31), Family::Fee, 1, "2007---2008年度第二学期"},
                    MonthCase{QDate(2008, 9, 1), Family::Fee, 2, "2008---2009年度第一学期"},
                    MonthCase{QDate(2007, 10, 15), Family::Fee, 2, "2007---2008年度第一学期"},
                    MonthCase{QDate(2008, 8, 31), Family::Course, 1, "2007---2008年级第二学期"},
                    MonthCase{QDate(2008, 9, 1), Family::Course, 2, "2008---2009年级第一学期"},
                    MonthCase{QDate(2008, 12, 31), Family::Course, 2, "2008---2009年级第一学期"}));

} // namespace
