/*
 * Checks that a class whose grade, major and length were typed with blanks around them still
 * counts as part of its cohort. The fixture adds such a class to the cohort school, with a
 * student, a fee setting and payments. The tests then look it up by class name, by cohort and by
 * column value, asking with trimmed texts throughout.
 */
#include "classes/classstore.h"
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
        // The blanks differ in kind: spaces around the grade, a full-width space after the length
        // and a tab before the major. Trimming plain spaces alone would not be enough.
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
        // The setting is stored without blanks, so an exact comparison with the class's columns
        // would miss it.
        insert(QStringLiteral("xuefei"), valuesOf(textsOf({"2007", "计算机", "3年", first})) << 2500);
        // 07001 and 07005 are to go with the cohort when its payments are deleted; the payment of
        // 07003 has to stay.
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
    EXPECT_TRUE(classes::store::cohortHasClass(QStringLiteral("2007"), QStringLiteral("计算机"),
                                               QStringLiteral("3年")));
    // Another grade with the same major and length must still fail to match.
    EXPECT_FALSE(classes::store::cohortHasClass(QStringLiteral("2009"), QStringLiteral("计算机"),
                                                QStringLiteral("3年")));
    // The condition comes as text with its bound values, so both have to be passed on to the
    // delete together.
    const db::Query ofItsStudents = cohort(first).ofItsStudents();
    Module1::runsql(
        db::Query(QStringLiteral("delete from jf where ") + ofItsStudents.text, ofItsStudents.values));
    EXPECT_EQ(rows(db::Query("select 学号 from jf order by 学号")), rowsOf({{"07003"}}));
}

// Listed trimmed, each once, and found by the trimmed value.
TEST_F(BlankTypedClass, ItsValuesAreListedOnceTrimmed)
{
    using classes::store::valuesOfClasses;
    // The stored " 2007 " and "2007" fall together into one entry.
    EXPECT_EQ(classes::store::classValues(KeyColumn::Grade), textsOf({"2007", "2008"}));
    EXPECT_EQ(classes::store::classValues(KeyColumn::Length), textsOf({"2年", "3年"}));
    EXPECT_EQ(valuesOfClasses(KeyColumn::Major, {KeyColumn::Grade}, {QStringLiteral("2007")}),
              textsOf({"会计", "计算机"}));
    // Columns and values pair up by position: grade 2007, then major 计算机.
    EXPECT_EQ(valuesOfClasses(KeyColumn::Length, {KeyColumn::Grade, KeyColumn::Major},
                              {QStringLiteral("2007"), QStringLiteral("计算机")}),
              textsOf({"2年", "3年"}));
    EXPECT_TRUE(classes::store::classesOfGrade(QStringLiteral("2007")).contains(QStringLiteral("计算机5班")));
}

} // namespace
