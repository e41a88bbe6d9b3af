#include "courses/planstore.h"
#include "tests/support/cohortschool.h"

namespace {

using courses::Scores;

const char *const first = "2007---2008年级第一学期";
const char *const second = "2007---2008年级第二学期";

// Plans of the cohort in both semesters and of each neighbouring key. Everyone has scores of the first
// semester, 07001 of two exam types; 07001 and 07003 of the second as well.
const Rows plansBefore = rowsOf({{"2007", "计算机", "3年", first, "语文"},
                                 {"2007", "计算机", "3年", first, "数学"},
                                 {"2007", "计算机", "3年", second, "英语"},
                                 {"2007", "计算机", "2年", first, "语文"},
                                 {"2008", "计算机", "3年", first, "语文"},
                                 {"2007", "会计", "3年", first, "会计学"}});
const Rows scoresBefore = rowsOf({{"07001", first, "期中考试"},
                                  {"07001", first, "期末考试"},
                                  {"07002", first, "期末考试"},
                                  {"07003", first, "期末考试"},
                                  {"08001", first, "期末考试"},
                                  {"07004", first, "期末考试"},
                                  {"07001", second, "期中考试"},
                                  {"07003", second, "期中考试"}});

class PlanStoreTest : public CohortSchool
{
protected:
    void SetUp() override
    {
        CohortSchool::SetUp();
        for (const QStringList &plan : plansBefore)
            insert(QStringLiteral("classkecheng"), valuesOf(plan));
        for (const QStringList &score : scoresBefore)
            insert(QStringLiteral("cj"), valuesOf(score) << QStringLiteral("语文") << 76.5);
    }

    Rows plans() { return rows(db::Query("select * from classkecheng order by rowid")); }
    Rows scores() { return rows(db::Query("select 学号, 学期, 类型 from cj order by rowid")); }
};

const QStringList newCourses = textsOf({"计算机基础", "数学"});

class PlanReplacements : public PlanStoreTest, public testing::WithParamInterface<ReplaceCase<Scores>>
{
};

// The new courses are the whole plan, in their order; the scores go only when asked, and then only
// the semester's scores of the key's students, whatever the exam type.
TEST_P(PlanReplacements, LeaveTheNewPlanAndTheRightScores)
{
    const ReplaceCase<Scores> &c = GetParam();
    ASSERT_EQ(courses::replacePlan({c.key, newCourses}, c.studentRows), Saved::Written);
    EXPECT_EQ(plans(), c.keyedAfter);
    EXPECT_EQ(scores(), c.studentRowsAfter);
}

Rows planOf(const char *grade, const char *length, const char *semester)
{
    return rowsOf(
        {{grade, "计算机", length, semester, "计算机基础"}, {grade, "计算机", length, semester, "数学"}});
}

INSTANTIATE_TEST_SUITE_P(
    PlanStore, PlanReplacements,
    testing::Values(ReplaceCase<Scores>{"confirmed", cohort(first), Scores::Delete,
                                        without(plansBefore,
                                                rowsOf({{"2007", "计算机", "3年", first, "语文"},
                                                        {"2007", "计算机", "3年", first, "数学"}})) +
                                            planOf("2007", "3年", first),
                                        without(scoresBefore, rowsOf({{"07001", first, "期中考试"},
                                                                      {"07001", first, "期末考试"},
                                                                      {"07002", first, "期末考试"}}))},
                    ReplaceCase<Scores>{"other length, second semester", otherLength(second), Scores::Delete,
                                        plansBefore + planOf("2007", "2年", second),
                                        without(scoresBefore, rowsOf({{"07003", second, "期中考试"}}))},
                    ReplaceCase<Scores>{"a key of no plan yet", otherGrade(second), Scores::Keep,
                                        plansBefore + planOf("2008", "3年", second), scoresBefore}));

class PlanRefusals : public PlanStoreTest, public testing::WithParamInterface<Refusal>
{
};

// Whichever statement the engine refuses, the ones before it are undone: also when the plan's
// second course is refused after its first was added.
TEST_P(PlanRefusals, LeaveEverythingAsItWas)
{
    refuse(GetParam());
    EXPECT_EQ(courses::replacePlan({cohort(first), newCourses}, Scores::Delete), Saved::Refused);
    EXPECT_EQ(plans(), plansBefore);
    EXPECT_EQ(scores(), scoresBefore);
}

INSTANTIATE_TEST_SUITE_P(PlanStore, PlanRefusals,
                         testing::Values(Refusal{"delete", "classkecheng"}, Refusal{"delete", "cj"},
                                         Refusal{"insert", "classkecheng"},
                                         Refusal{"insert", "classkecheng", "new.课程名称 = '数学'"}));

// Without the operator's agreement a plan that another desk stored under the key meanwhile stays,
// and so do its scores: nothing is written, for the operator to be asked.
TEST_F(PlanStoreTest, APlanStoredMeanwhileIsNotReplacedUnasked)
{
    EXPECT_TRUE(courses::isPlanned(cohort(first)));
    EXPECT_EQ(courses::replacePlan({cohort(first), newCourses}, Scores::Keep), Saved::Taken);
    EXPECT_EQ(plans(), plansBefore);
    EXPECT_EQ(scores(), scoresBefore);
}

} // namespace
