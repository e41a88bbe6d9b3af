/*
 * Tests the student store directly on a database, without any window. The fixture stores two
 * students with payments and scores, and each test calls one store function, then compares the
 * tables with expected rows or with a snapshot taken before the call. students() and owners() give
 * the rows in a fixed order, so whole lists can be compared at once. The parameterized suites
 * repeat a change or a deletion for several numbers or refused statements, to show that the three
 * tables change together or not at all.
 */
#include "students/studentstore.h"
#include "tests/support/testdatabase.h"

#include <QDate>

#include <ostream>

namespace {

using students::store::StudentRow;

// Only the number and the address vary, so two rows built with the same arguments are equal and a
// changed address shows that the row was rewritten.
StudentRow studentRow(const char *number, const char *address = "幸福路1号")
{
    return {QString::fromUtf8(number), QStringLiteral("李明"),
            QStringLiteral("男"),      QStringLiteral("计算机1班"),
            QDate(2008, 3, 1),         QString::fromUtf8(address),
            QStringLiteral("100000"),  QStringLiteral("13800000000"),
            QDate(2024, 9, 1),         QStringLiteral("无")};
}

// As the table hands the row back: dates in their stored form.
QStringList stored(const StudentRow &row)
{
    QStringList fields;
    // A QDate becomes ISO text, for example 2008-03-01, because the rows read back are compared as
    // strings.
    for (const QVariant &field : row)
        fields << (field.typeId() == QMetaType::QDate ? field.toDate().toString(Qt::ISODate)
                                                      : field.toString());
    return fields;
}

// Two students, 10001 and 10002, each with one payment and two scores.
class StudentStore : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        for (const char *number : {"10001", "10002"}) {
            // The row goes in through stored(), so an untouched student later equals
            // stored(studentRow(number)).
            const QStringList row = stored(studentRow(number));
            insert(QStringLiteral("xj"), QVariantList(row.begin(), row.end()));
            const QString student = QString::fromUtf8(number);
            insert(QStringLiteral("jf"), {student, QStringLiteral("2024---2025年度第一学期"), 2500.0, 500.0,
                                          QStringLiteral("2024-09-03"), QStringLiteral("Admin")});
            for (const char *course : {"语文", "数学"})
                insert(QStringLiteral("cj"), {student, QStringLiteral("2024---2025年级第一学期"),
                                              QStringLiteral("期中"), QString::fromUtf8(course), 80.0});
        }
    }

    // Row order shows how a row was written: an update leaves it in its place, while an added one
    // comes last.
    Rows students() { return rows(db::Query("select * from xj order by rowid")); }
    // Whose payments and scores there are, payments first.
    Rows owners()
    {
        // "jf" sorts after "cj", so descending order on the first column puts payments first;
        // numbers then ascend. "union all" keeps equal rows, so a student's two scores count as
        // two entries.
        return rows(
            db::Query("select 'jf', 学号 from jf union all select 'cj', 学号 from cj order by 1 desc, 2"));
    }
    Rows everything() { return students() + owners(); }
};

TEST_F(StudentStore, AddingAppendsTheRowWithItsDatesStored)
{
    // The two trailing spaces in the address must come back as well: the text is stored untrimmed.
    EXPECT_TRUE(students::store::addStudent(studentRow("10003", "光明路2号  ")));
    EXPECT_EQ(students().last(), stored(studentRow("10003", "光明路2号  ")));
    EXPECT_EQ(students().size(), 3);
}

// The number check the window made is made again with the save: a student of the number that
// another desk registered meanwhile stops it.
TEST_F(StudentStore, NewStudentIsRefusedWhenTheNumberIsTakenByThen)
{
    // The snapshot covers all three tables, so a refused save that left anything behind would
    // show.
    const Rows before = everything();
    EXPECT_EQ(students::store::addNewStudent(studentRow("10002", "光明路2号")), Saved::Taken);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(students::store::addNewStudent(studentRow("10003")), Saved::Written);
    EXPECT_EQ(students().last(), stored(studentRow("10003")));
}

TEST_F(StudentStore, TellsWhetherAStudentIsStored)
{
    EXPECT_TRUE(students::store::studentExists(QStringLiteral("10001")));
    EXPECT_FALSE(students::store::studentExists(QStringLiteral("10003")));
    // The number is matched exactly; a leading space makes it a different one.
    EXPECT_FALSE(students::store::studentExists(QStringLiteral(" 10001")));
}

// One run of the change test: the number to change 10001 to, and the owners() rows expected
// afterwards.
struct ChangeCase
{
    const char *newNumber;
    Rows owners;

    // GoogleTest finds this overload by the argument's type and uses it to describe the parameter
    // in its output.
    friend void PrintTo(const ChangeCase &c, std::ostream *os) { *os << "new number " << c.newNumber; }
};

class StudentChange : public StudentStore, public ::testing::WithParamInterface<ChangeCase>
{
};

// The payments and scores of the changed student, and only those, go with its number.
TEST_P(StudentChange, ChangesTheRowAndTheNumberOfItsPaymentsAndScores)
{
    // The address changes in both cases, so the case that keeps number 10001 still has a visible
    // change to write.
    const StudentRow changed = studentRow(GetParam().newNumber, "光明路2号");
    EXPECT_EQ(students::store::changeStudent(QStringLiteral("10001"), changed), Saved::Written);
    EXPECT_EQ(students(), (Rows{stored(changed), stored(studentRow("10002"))}));
    EXPECT_EQ(owners(), GetParam().owners);
}

// Keeping 10001 leaves the owners as they were. With 10009 the moved rows sort behind those of
// 10002, so the expected lists differ in order as well as in number.
INSTANTIATE_TEST_SUITE_P(Numbers, StudentChange,
                         ::testing::Values(ChangeCase{"10001", rowsOf({{"jf", "10001"},
                                                                       {"jf", "10002"},
                                                                       {"cj", "10001"},
                                                                       {"cj", "10001"},
                                                                       {"cj", "10002"},
                                                                       {"cj", "10002"}})},
                                           ChangeCase{"10009", rowsOf({{"jf", "10002"},
                                                                       {"jf", "10009"},
                                                                       {"cj", "10002"},
                                                                       {"cj", "10002"},
                                                                       {"cj", "10009"},
                                                                       {"cj", "10009"}})}));

TEST_F(StudentStore, AStudentGoneMeanwhileIsAddedAgainFromTheRow)
{
    // With its row gone there is nothing to update, so the student is added under the new number
    // and comes after 10002, not in its old first place.
    execute("delete from xj where 学号 = '10001'");
    EXPECT_EQ(students::store::changeStudent(QStringLiteral("10001"), studentRow("10009")), Saved::Written);
    EXPECT_EQ(students(), (Rows{stored(studentRow("10002")), stored(studentRow("10009"))}));
}

// Another desk gave the new number to a student of its own after this window checked it: two
// students under one number would merge their payments and scores, so nothing changes.
TEST_F(StudentStore, ANewNumberTakenMeanwhileIsTakenAndChangesNothing)
{
    const Rows before = everything();
    EXPECT_EQ(students::store::changeStudent(QStringLiteral("10001"), studentRow("10002")), Saved::Taken);
    EXPECT_EQ(everything(), before);
}

// The parameter names the statement the database is made to refuse, one table per run.
class RefusedChange : public StudentStore, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RefusedChange, ChangesNothing)
{
    refuseStatements(GetParam());
    const Rows before = everything();
    // The new number differs from the old, so the payments and scores have to be updated too and
    // each refusal is met. Whichever table refuses, changes already made to the others must be
    // undone.
    EXPECT_EQ(students::store::changeStudent(QStringLiteral("10001"), studentRow("10009")), Saved::Refused);
    EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(Statements, RefusedChange,
                         ::testing::Values("before update on xj", "before update on cj",
                                           "before update on jf"));

TEST_F(StudentStore, DeletingAStudentTakesItsPaymentsAndScoresOnly)
{
    EXPECT_TRUE(students::store::deleteStudent(QStringLiteral("10001")));
    EXPECT_EQ(students(), (Rows{stored(studentRow("10002"))}));
    // What remains is the one payment and two scores of 10002.
    EXPECT_EQ(owners(), rowsOf({{"jf", "10002"}, {"cj", "10002"}, {"cj", "10002"}}));
}

// The same scheme as RefusedChange, with deletions refused.
class RefusedDelete : public StudentStore, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RefusedDelete, ChangesNothing)
{
    refuseStatements(GetParam());
    const Rows before = everything();
    // deleteStudent reports only success or failure, so a refusal shows as false, and the snapshot
    // proves that no table lost rows.
    EXPECT_FALSE(students::store::deleteStudent(QStringLiteral("10001")));
    EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(StudentStatements, RefusedDelete,
                         ::testing::Values("before delete on xj", "before delete on jf",
                                           "before delete on cj"));

} // namespace
