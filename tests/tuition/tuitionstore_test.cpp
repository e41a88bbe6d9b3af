#include "tests/support/cohortschool.h"
#include "tuition/tuitionstore.h"

namespace {

using tuition::Payments;

const char *const first = "2007---2008年度第一学期";
const char *const second = "2007---2008年度第二学期";

// Settings of the cohort in both semesters and of each neighbouring key; everyone paid in the first
// semester, 07001 and 07003 in the second as well.
const Rows settingsBefore = rowsOf({{"2007", "计算机", "3年", first, "2500"},
                                    {"2007", "计算机", "3年", second, "2600"},
                                    {"2007", "计算机", "2年", first, "2000"},
                                    {"2008", "计算机", "3年", first, "2400"},
                                    {"2007", "会计", "3年", first, "2200"}});
const Rows paymentsBefore = rowsOf({{"07001", first},
                                    {"07002", first},
                                    {"07003", first},
                                    {"08001", first},
                                    {"07004", first},
                                    {"07001", second},
                                    {"07003", second}});

class TuitionStoreTest : public CohortSchool
{
protected:
    void SetUp() override
    {
        CohortSchool::SetUp();
        for (const QStringList &setting : settingsBefore)
            insert(QStringLiteral("xuefei"), valuesOf(setting));
        for (const QStringList &payment : paymentsBefore)
            insert(QStringLiteral("jf"), valuesOf(payment) << 2000 << 500 << QStringLiteral("2007-09-10")
                                                           << QStringLiteral("admin"));
    }

    Rows settings() { return rows(db::Query("select * from xuefei order by rowid")); }
    Rows payments() { return rows(db::Query("select 学号, 学期 from jf order by rowid")); }
};

class TuitionReplacements : public TuitionStoreTest, public testing::WithParamInterface<ReplaceCase<Payments>>
{
};

// One row stays under the key, holding the new amount; the payments go only when asked, and then
// only the semester's payments of the key's students.
TEST_P(TuitionReplacements, LeaveOneSettingAndTheRightPayments)
{
    const ReplaceCase<Payments> &c = GetParam();
    ASSERT_TRUE(tuition::replaceSetting({c.key, 3000}, c.studentRows));
    EXPECT_EQ(settings(), c.keyedAfter);
    EXPECT_EQ(payments(), c.studentRowsAfter);
}

const Rows cohortFirstReplaced = without(settingsBefore, rowsOf({{"2007", "计算机", "3年", first, "2500"}})) +
                                 rowsOf({{"2007", "计算机", "3年", first, "3000"}});

INSTANTIATE_TEST_SUITE_P(
    TuitionStore, TuitionReplacements,
    testing::Values(
        ReplaceCase<Payments>{"confirmed", cohort(first), Payments::Delete, cohortFirstReplaced,
                              without(paymentsBefore, rowsOf({{"07001", first}, {"07002", first}}))},
        ReplaceCase<Payments>{"payments kept", cohort(first), Payments::Keep, cohortFirstReplaced,
                              paymentsBefore},
        ReplaceCase<Payments>{"other length, second semester", otherLength(second), Payments::Delete,
                              settingsBefore + rowsOf({{"2007", "计算机", "2年", second, "3000"}}),
                              without(paymentsBefore, rowsOf({{"07003", second}}))},
        ReplaceCase<Payments>{"a key of no setting yet", otherMajor(second), Payments::Keep,
                              settingsBefore + rowsOf({{"2007", "会计", "3年", second, "3000"}}),
                              paymentsBefore}));

class TuitionRefusals : public TuitionStoreTest, public testing::WithParamInterface<Refusal>
{
};

// Whichever statement the engine refuses, the ones before it are undone.
TEST_P(TuitionRefusals, LeaveEverythingAsItWas)
{
    refuse(GetParam());
    EXPECT_FALSE(tuition::replaceSetting({cohort(first), 3000}, Payments::Delete));
    EXPECT_EQ(settings(), settingsBefore);
    EXPECT_EQ(payments(), paymentsBefore);
}

INSTANTIATE_TEST_SUITE_P(TuitionStore, TuitionRefusals,
                         testing::Values(Refusal{"delete", "xuefei"}, Refusal{"delete", "jf"},
                                         Refusal{"insert", "xuefei"}));

} // namespace
