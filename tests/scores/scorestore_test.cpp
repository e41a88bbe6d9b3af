#include "scores/scorestore.h"
#include "tests/support/testdatabase.h"

#include <algorithm>

namespace {

const char *const term = "2007---2008年级第一学期";

class ScoreStoreTest : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        for (const char *type : {"期中考试", " 期末考试 ", "期末考试"})
            insert(QStringLiteral("kaoshileixing"), {QString::fromUtf8(type)});
        // Scores already stored under each exam type.
        for (const char *type : {"期中考试", " 期末考试 ", "期末考试"})
            insert(QStringLiteral("cj"), {QStringLiteral("07001"), QString::fromUtf8(term),
                                          QString::fromUtf8(type), QStringLiteral("语文"), 80.0});
    }

    Rows examTypes() { return rows(db::Query("select * from kaoshileixing order by rowid")); }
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
    ASSERT_TRUE(scores::saveScores(entryOf07002()));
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
    EXPECT_FALSE(scores::saveScores(entryOf07002()));
    EXPECT_EQ(scores(), before);
}

struct ExamTypeCase
{
    const char *name;
    const char *stored;
    Rows typesAfterRename;
    Rows typesAfterDelete;

    friend void PrintTo(const ExamTypeCase &c, std::ostream *os) { *os << c.name; }
};

class ExamTypeChanges : public ScoreStoreTest, public testing::WithParamInterface<ExamTypeCase>
{
};

// A rename or delete reaches exactly the rows stored with that text, blanks and all, and never the
// scores stored under the type.
TEST_P(ExamTypeChanges, RenameReachesTheStoredTextAndLeavesTheScores)
{
    const ExamTypeCase &c = GetParam();
    const Rows scoresBefore = scores();
    ASSERT_TRUE(scores::renameExamType(QString::fromUtf8(c.stored), QStringLiteral("补考")));
    EXPECT_EQ(examTypes(), c.typesAfterRename);
    EXPECT_EQ(scores(), scoresBefore);
}

TEST_P(ExamTypeChanges, DeleteReachesTheStoredTextAndLeavesTheScores)
{
    const ExamTypeCase &c = GetParam();
    const Rows scoresBefore = scores();
    ASSERT_TRUE(scores::deleteExamType(QString::fromUtf8(c.stored)));
    EXPECT_EQ(examTypes(), c.typesAfterDelete);
    EXPECT_EQ(scores(), scoresBefore);
}

INSTANTIATE_TEST_SUITE_P(
    ScoreStore, ExamTypeChanges,
    testing::Values(ExamTypeCase{"plain", "期中考试", rowsOf({{"补考"}, {" 期末考试 "}, {"期末考试"}}),
                                 rowsOf({{" 期末考试 "}, {"期末考试"}})},
                    ExamTypeCase{"stored with blanks", " 期末考试 ",
                                 rowsOf({{"期中考试"}, {"补考"}, {"期末考试"}}),
                                 rowsOf({{"期中考试"}, {"期末考试"}})},
                    ExamTypeCase{"no such type", "月考", rowsOf({{"期中考试"}, {" 期末考试 "}, {"期末考试"}}),
                                 rowsOf({{"期中考试"}, {" 期末考试 "}, {"期末考试"}})}),
    [](const testing::TestParamInfo<ExamTypeCase> &param) {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ScoreStoreTest, ARefusedRenameOrDeleteIsNoSuccessAndChangesNothing)
{
    const Rows before = examTypes();
    refuseStatements("before update on kaoshileixing");
    refuseStatements("before delete on kaoshileixing");
    EXPECT_FALSE(scores::renameExamType(QStringLiteral("期中考试"), QStringLiteral("补考")));
    EXPECT_FALSE(scores::deleteExamType(QStringLiteral("期中考试")));
    EXPECT_EQ(examTypes(), before);
}

} // namespace
