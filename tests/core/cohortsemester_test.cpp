/*
 * Checks that a class typed with stray blanks still counts as part of its cohort when its fee is
 * looked up, when the cohort's student rows are deleted and when grades are listed. The fixture
 * adds such a class with one student, a fee setting and three payments in one semester, and each
 * test starts from these rows.
 */
#include "core/cohortsemester.h"
#include "core/module1.h"
#include "core/tablerows.h"
#include "tests/support/cohortschool.h"

namespace {

const char *const first = "2007---2008年度第一学期";

// The cohort school with one more class of the cohort, typed with blanks around its grade, major and
// length (student 07005), as class setup keeps them.
class BlankTypedClass : public CohortSchool
{
protected:
    void SetUp() override
    {
        CohortSchool::SetUp();
        // The blanks differ in kind: plain spaces around the grade, a full-width space after the
        // length and a tab before the major. Trimming plain spaces alone would miss the last two.
        insert(QStringLiteral("class"),
               valuesOf(textsOf({" 2007 ", "计算机5班", "301", "3年　", "\t计算机", "王老师", "无"})));
        insert(QStringLiteral("xj"), {QStringLiteral("07005"),
                                      QStringLiteral("张三"),
                                      QStringLiteral("男"),
                                      QStringLiteral("计算机5班"),
                                      QStringLiteral("1990-01-01"),
                                      {},
                                      {},
                                      {},
                                      QStringLiteral("2007-09-01"),
                                      {}});
        // The setting is typed without blanks, so it matches the new class only when the class's
        // own values are trimmed.
        insert(QStringLiteral("xuefei"), valuesOf(textsOf({"2007", "计算机", "3年", first})) << 2500);
        for (const char *student : {"07001", "07005", "07003"})
            insert(QStringLiteral("jf"), valuesOf(textsOf({student, first}))
                                             << 2500 << 0 << QStringLiteral("2007-09-10")
                                             << QStringLiteral("admin"));
    }
};

TEST_F(BlankTypedClass, FindsTheSettingOfItsCohort)
{
    EXPECT_EQ(columnTexts(keyedRowsOfClass(QStringLiteral("xuefei"), QStringLiteral("学费"),
                                           QStringLiteral("计算机5班"), QString::fromUtf8(first))),
              textsOf({"2500"}));
}

TEST_F(BlankTypedClass, BelongsToItsCohort)
{
    EXPECT_TRUE(cohort(first).hasClasses());
    // A grade without classes must answer false, or the check above would prove nothing.
    EXPECT_FALSE(CohortSemester({QStringLiteral("2009"), QStringLiteral("计算机"), QStringLiteral("3年"),
                                 QString::fromUtf8(first)})
                     .hasClasses());
    Module1::runsql(cohort(first).deleteStudentRows(QStringLiteral("jf")));
    // 07001 and 07005 lose their payments with the cohort; 07003 is outside it and keeps its row.
    EXPECT_EQ(rows(db::Query("select 学号 from jf order by 学号")), rowsOf({{"07003"}}));
}

TEST_F(BlankTypedClass, ItsGradeIsListedOnceTrimmed)
{
    EXPECT_EQ(columnTexts(classGrades()), textsOf({"2007", "2008"}));
}

} // namespace
