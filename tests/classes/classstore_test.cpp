/*
 * Checks the store functions that add, replace and delete classes directly on a test database,
 * without a window. Each test starts from the fixture's two classes and three students, calls a
 * store function and compares its result and the tables afterwards. Replacing and deleting touch
 * several tables, so they are run again with one of their statements refused at a time;
 * everything() must then read the same before and after, which shows that the write is undone as a
 * whole.
 */
#include "classes/classstore.h"
#include "tests/support/testdatabase.h"

namespace {

using classes::store::ClassRow;

// Gives the seven texts in the column order of the class table. Name and room vary and the rest is
// fixed, so the same call builds both the row to store and the row to expect.
ClassRow classRow(const char *name, const char *room = "301")
{
    return {QStringLiteral("2023级"), QString::fromUtf8(name),  QString::fromUtf8(room), QStringLiteral("3"),
            QStringLiteral("计算机"), QStringLiteral("王老师"), QStringLiteral("无")};
}

// Two classes; 计算机1班 has the students 00001 and 00002, 计算机2班 has 00003; each student has a
// payment and a score.
class ClassStore : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        for (const char *name : {"计算机1班", "计算机2班"}) {
            const ClassRow row = classRow(name);
            insert(QStringLiteral("class"), QVariantList(row.begin(), row.end()));
        }
        for (auto [number, className] :
             {std::pair{"00001", "计算机1班"}, {"00002", "计算机1班"}, {"00003", "计算机2班"}}) {
            const QString student = QString::fromUtf8(number);
            insert(QStringLiteral("xj"), {student,
                                          QStringLiteral("学生"),
                                          QStringLiteral("男"),
                                          QString::fromUtf8(className),
                                          {},
                                          {},
                                          {},
                                          {},
                                          {},
                                          {}});
            // Payments and scores refer to the student by number and not by class name, which is
            // why a rename can leave them alone while a deletion has to find them through the
            // students.
            insert(QStringLiteral("jf"),
                   {student, QStringLiteral("2023---2024年度第一学期"), 2000, 500, {}, {}});
            insert(QStringLiteral("cj"), {student, QStringLiteral("2023---2024年级第一学期"),
                                          QStringLiteral("期中"), QStringLiteral("语文"), 80});
        }
    }

    Rows classes() { return rows(db::Query("select * from class order by rowid")); }
    Rows students() { return rows(db::Query("select 学号, 班级 from xj order by 学号")); }
    Rows paymentsAndScores()
    {
        // With union all a student who has a payment and a score is listed twice; a plain union
        // would hide the loss of one of the two.
        return rows(db::Query("select 学号 from jf union all select 学号 from cj order by 学号"));
    }
    // Every table the class writes can touch, to show that a refused write left all of them alone.
    Rows everything() { return classes() + students() + paymentsAndScores(); }
};

Rows asRows(const std::initializer_list<ClassRow> &list)
{
    Rows result;
    for (const ClassRow &row : list)
        result << QStringList(row.begin(), row.end());
    return result;
}

TEST_F(ClassStore, AddingAppendsTheRowAsGiven)
{
    ClassRow spaced = classRow(" 网络1班 ", "401 ");
    // Index 6 is the remark. Its line break has to reach the table unchanged, like the outer
    // blanks of the name and the room.
    spaced[6] = QStringLiteral("第一行\n第二行");
    EXPECT_TRUE(classes::store::addClass(spaced));
    EXPECT_EQ(classes(), asRows({classRow("计算机1班"), classRow("计算机2班"), spaced}));
}

// The name check the window made is made again with the save: a class of the name (blanks aside)
// that another desk added meanwhile stops it.
TEST_F(ClassStore, NewClassIsRefusedWhenItsNameIsTakenByThen)
{
    const Rows before = everything();
    EXPECT_EQ(classes::store::addNewClass(classRow(" 计算机2班 ")), Saved::Taken);
    EXPECT_EQ(everything(), before);
    // The same call with a free name goes through, so the refusal above was due to the name.
    EXPECT_EQ(classes::store::addNewClass(classRow("网络1班")), Saved::Written);
    EXPECT_EQ(classes(), asRows({classRow("计算机1班"), classRow("计算机2班"), classRow("网络1班")}));
}

TEST_F(ClassStore, ReplacingUnderTheSameNameChangesTheRowAndKeepsItsStudents)
{
    // The old and the new name are equal here, so the class's own row must not count as a class
    // that has taken the name.
    EXPECT_EQ(classes::store::replaceClass(QStringLiteral("计算机1班"), classRow("计算机1班", "405")),
              Saved::Written);
    // The row is deleted and inserted again rather than updated in place, so the class moves from
    // first to last in rowid order.
    EXPECT_EQ(classes(), asRows({classRow("计算机2班"), classRow("计算机1班", "405")}));
    EXPECT_EQ(students(), rowsOf({{"00001", "计算机1班"}, {"00002", "计算机1班"}, {"00003", "计算机2班"}}));
}

TEST_F(ClassStore, ARenamedClassTakesItsStudentsAndOnlyThemWhosePaymentsAndScoresStay)
{
    const Rows paymentsAndScoresBefore = paymentsAndScores();
    EXPECT_EQ(classes::store::replaceClass(QStringLiteral("计算机1班"), classRow("网络1班")), Saved::Written);
    EXPECT_EQ(classes(), asRows({classRow("计算机2班"), classRow("网络1班")}));
    EXPECT_EQ(students(), rowsOf({{"00001", "网络1班"}, {"00002", "网络1班"}, {"00003", "计算机2班"}}));
    EXPECT_EQ(paymentsAndScores(), paymentsAndScoresBefore);
}

// The new name is stored as typed, so the students name their class exactly as its row does.
TEST_F(ClassStore, ARenamedClassesStudentsTakeTheNameAsStored)
{
    EXPECT_EQ(classes::store::replaceClass(QStringLiteral("计算机2班"), classRow(" 网络2班")),
              Saved::Written);
    // The join compares the names exactly, so 00003 is found only if its row took over the leading
    // blank as well.
    EXPECT_EQ(rows(db::Query("select 学号 from xj inner join class on xj.班级 = class.班级 "
                             "where class.班级 = ' 网络2班'")),
              rowsOf({{"00003"}}));
}

// The window's check of a new name is made again with the save: a class that another desk gave the
// name (blanks aside) meanwhile stops the rename.
TEST_F(ClassStore, ARenameIsRefusedWhenTheNewNameIsTakenByThen)
{
    const Rows before = everything();
    // Without its blank the new name equals that of the other class, so the result is Taken
    // although the two texts differ.
    EXPECT_EQ(classes::store::replaceClass(QStringLiteral("计算机1班"), classRow(" 计算机2班")),
              Saved::Taken);
    EXPECT_EQ(everything(), before);
}

// Runs once for each kind of statement a rename needs: the delete and the insert on class and the
// update of the students.
class RefusedRename : public ClassStore, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RefusedRename, ChangesNothing)
{
    refuseStatements(GetParam());
    const Rows before = everything();
    // Refused tells a failed statement from Taken, the answer to a name in use. Whichever
    // statement fails, nothing of the others may remain.
    EXPECT_EQ(classes::store::replaceClass(QStringLiteral("计算机1班"), classRow("网络1班")), Saved::Refused);
    EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(Statements, RefusedRename,
                         ::testing::Values("before delete on class", "before insert on class",
                                           "before update on xj"));

TEST_F(ClassStore, DeletingAClassTakesItsStudentsWithTheirPaymentsAndScoresOnly)
{
    EXPECT_TRUE(classes::store::deleteClass(QStringLiteral("计算机1班")));
    EXPECT_EQ(classes(), asRows({classRow("计算机2班")}));
    EXPECT_EQ(students(), rowsOf({{"00003", "计算机2班"}}));
    // 00003 appears twice, once for its payment and once for its score.
    EXPECT_EQ(paymentsAndScores(), rowsOf({{"00003"}, {"00003"}}));
}

class RefusedDelete : public ClassStore, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RefusedDelete, ChangesNothing)
{
    refuseStatements(GetParam());
    const Rows before = everything();
    EXPECT_FALSE(classes::store::deleteClass(QStringLiteral("计算机1班")));
    EXPECT_EQ(everything(), before);
}

// One case for each table a deletion clears, so a failure at any of the four has to bring back
// what the others removed.
INSTANTIATE_TEST_SUITE_P(ClassStatements, RefusedDelete,
                         ::testing::Values("before delete on jf", "before delete on cj",
                                           "before delete on xj", "before delete on class"));

} // namespace
