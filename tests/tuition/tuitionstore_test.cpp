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
    // Payments kept stand on the fee the cohort's first semester holds, as with a setting changed
    // and its fee left as loaded; a key of no setting yet holds nothing they could stand on.
    ASSERT_EQ(tuition::replaceSetting({c.key, 3000}, c.studentRows, 2500), Saved::Written);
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
    EXPECT_EQ(tuition::replaceSetting({cohort(first), 3000}, Payments::Delete), Saved::Refused);
    EXPECT_EQ(settings(), settingsBefore);
    EXPECT_EQ(payments(), paymentsBefore);
}

INSTANTIATE_TEST_SUITE_P(TuitionStore, TuitionRefusals,
                         testing::Values(Refusal{"delete", "xuefei"}, Refusal{"delete", "jf"},
                                         Refusal{"insert", "xuefei"}));

// Without the operator's agreement nothing stands over a setting that another desk stored under the
// key meanwhile (the window saw none), or whose fee is no longer the one the window loaded: nothing is
// written, for the operator to be asked.
struct UnaskedCase
{
    const char *name;
    CohortSemester key;
    std::optional<double> standing;

    friend void PrintTo(const UnaskedCase &c, std::ostream *os) { *os << c.name; }
};

class UnaskedReplacements : public TuitionStoreTest, public testing::WithParamInterface<UnaskedCase>
{
};

TEST_P(UnaskedReplacements, AreTakenAndWriteNothing)
{
    const UnaskedCase &c = GetParam();
    EXPECT_TRUE(tuition::replacesPayments(c.key, c.standing));
    EXPECT_EQ(tuition::replaceSetting({c.key, 2500}, Payments::Keep, c.standing), Saved::Taken);
    EXPECT_EQ(settings(), settingsBefore);
    EXPECT_EQ(payments(), paymentsBefore);
}

INSTANTIATE_TEST_SUITE_P(TuitionStore, UnaskedReplacements,
                         testing::Values(UnaskedCase{"stored meanwhile", cohort(first), std::nullopt},
                                         UnaskedCase{"fee changed since loading", cohort(second), 2500}));

} // namespace
