#include "scores/scorestore.h"
#include "tests/support/testdatabase.h"

namespace {

const char *const term = "2007---2008年级第一学期";

class ScoreStoreTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        // Scores already stored under each exam type.
        for (const char *type : {"期中考试", " 期末考试 ", "期末考试"})
            insert(QStringLiteral("cj"), {QStringLiteral("07001"), QString::fromUtf8(term),
                                          QString::fromUtf8(type), QStringLiteral("语文"), 80.0});
    }

    Rows scores() { return rows(db::Query("select * from cj order by rowid")); }

    static scores::StudentScores entryOf07002()
    {
        return {.number = QStringLiteral("07002"),
                .semester = QString::fromUtf8(term),
                .type = QStringLiteral("期中考试"),
                .courses = {{QStringLiteral("语文"), 85.25},
                            {QStringLiteral("数学"), 0},
                            {QStringLiteral("英语"), 100}}};
    }
};

TEST_F(ScoreStoreTest, SavesARowPerCourseInTheOrderGiven)
{
    const Rows before = scores();
    ASSERT_EQ(scores::saveScores(entryOf07002()), Saved::Written);
    EXPECT_EQ(scores(), before + rowsOf({{"07002", term, "期中考试", "语文", "85.25"},
                                         {"07002", term, "期中考试", "数学", "0"},
                                         {"07002", term, "期中考试", "英语", "100"}}));
    // Scores are numbers, not texts: the browser adds them up.
    EXPECT_EQ(rows(db::Query("select typeof(分数) from cj where 学号 = '07002' group by 1")),
              rowsOf({{"real"}}));
}

// The engine refusing the second course's row undoes the first: no half entry is left to block the
// operator's next try with "already entered".
TEST_F(ScoreStoreTest, ARefusedRowLeavesNoneOfTheEntry)
{
    const Rows before = scores();
    refuseStatements("before insert on cj when new.课程名称 = '数学'");
    EXPECT_EQ(scores::saveScores(entryOf07002()), Saved::Refused);
    EXPECT_EQ(scores(), before);
}

// Stored meanwhile by another desk, under whatever courses: the save adds none of its rows.
TEST_F(ScoreStoreTest, AStudentWithScoresOfTheSemesterAndTypeTakesNoSecondSet)
{
    scores::StudentScores entry = entryOf07002();
    entry.number = QStringLiteral("07001");
    const Rows before = scores();
    EXPECT_EQ(scores::saveScores(entry), Saved::Taken);
    EXPECT_EQ(scores(), before);
}

} // namespace
