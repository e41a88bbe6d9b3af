/*
 * Tests the stores behind importing and undoing, without any window. An import writes its students
 * or classes, a batch record in daoru, one line per row in daoruhang and an entry in the journal;
 * an undo removes the rows and the batch records and writes a journal entry of its own. Both must
 * succeed as a whole or leave the data as it was, so most tests take a snapshot with everything(),
 * make one step fail and compare. An undo needs the batch number, which newestBatch gives right
 * after the import.
 */
#include "classes/classstore.h"
#include "core/module1.h"
#include "payments/paymentstore.h"
#include "scores/scorestore.h"
#include "students/studentstore.h"
#include "tests/support/testdatabase.h"

#include <QDate>

#include <functional>

namespace {

using students::store::StudentRow;

// The fields stand in the column order of xj, because SetUp inserts such a row as it is. The
// address ends in two blanks on purpose: they must be stored, and a later test changes nothing but
// them.
StudentRow student(const char *number, const char *name = "新生")
{
    return {QString::fromUtf8(number), QString::fromUtf8(name),
            QStringLiteral("男"),      QStringLiteral("计算机1班"),
            QDate(2008, 3, 1),         QStringLiteral("幸福路1号  "),
            QStringLiteral("100000"),  QString(),
            QDate(2024, 9, 1),         QString()};
}

classes::store::ClassRow schoolClass(const char *name)
{
    return {QStringLiteral("2024级"), QString::fromUtf8(name),  QStringLiteral("C1"), QStringLiteral("3"),
            QStringLiteral("会计"),   QStringLiteral("赵老师"), QStringLiteral("无")};
}

// A class with one student entered by hand, 23001, who has a payment and a score.
class ImportBatches : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        // The operator is taken from this global, and both the batch and the journal are expected
        // to carry the name.
        Module1::curuser = QStringLiteral("教务处");
        const classes::store::ClassRow first = schoolClass("计算机1班");
        insert(QStringLiteral("class"), QVariantList(first.begin(), first.end()));
        const StudentRow old = student("23001", "老生");
        insert(QStringLiteral("xj"), QVariantList(old.begin(), old.end()));
        insert(QStringLiteral("jf"), {QStringLiteral("23001"), QStringLiteral("2024---2025年度第一学期"),
                                      2000, 0, QDate(2024, 9, 2), QStringLiteral("教务处")});
    }

    // The name of the file is fixed and no progress function is given; a caller that does not care
    // which number was taken may leave the pointer out.
    batches::Outcome importStudents(const std::vector<StudentRow> &rows, QString *taken = nullptr)
    {
        QString ignored;
        return students::store::importStudents(rows, QStringLiteral("新生.xlsx"), {},
                                               taken ? taken : &ignored);
    }

    // The list has the newest batch first. On an empty list at() throws, so call it only after an
    // import has been written.
    qint64 newestBatch() { return batches::listBatches().at(0).number; }

    // Every table an import or its undo touches.
    Rows everything()
    {
        // Rows are read in rowid order, so two snapshots are equal only if the same rows are still
        // there in the same order.
        return rows(db::Query("select * from xj order by rowid")) +
               rows(db::Query("select * from class order by rowid")) +
               rows(db::Query("select * from daoru order by rowid")) +
               rows(db::Query("select * from daoruhang order by rowid"));
    }

    Rows numbers() { return rows(db::Query("select 学号 from xj order by rowid")); }
};

TEST_F(ImportBatches, AnImportStoresItsRowsAndRecordsThemAsOneBatch)
{
    ASSERT_EQ(importStudents({student("24001"), student("24002")}), batches::Outcome::Written);
    EXPECT_EQ(numbers(), rowsOf({{"23001"}, {"24001"}, {"24002"}}));
    const std::vector<batches::Batch> listed = batches::listBatches();
    // Fatal on purpose: the lines below index the list and must not run on an empty one.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].operatorName, QStringLiteral("教务处"));
    EXPECT_EQ(listed[0].file, QStringLiteral("新生.xlsx"));
    EXPECT_EQ(listed[0].kind, batches::Kind::Students);
    EXPECT_EQ(listed[0].rows, 2);
    // Each imported row is remembered by its key, which is how an undo can tell its rows from all
    // others.
    EXPECT_EQ(rows(db::Query("select 键 from daoruhang order by rowid")), rowsOf({{"24001"}, {"24002"}}));
    // One line of the journal for the import, naming each student it added.
    EXPECT_EQ(rows(db::Query("select 操作员, 动作, 表名, 主键, 学号 from caozuojilu")),
              rowsOf({{"教务处", "导入", "xj", "24001", ""}}));
    EXPECT_EQ(rows(db::Query("select 学号 from caozuojilu_xuesheng order by 学号")),
              rowsOf({{"24001"}, {"24002"}}));
}

TEST_F(ImportBatches, ANumberTakenByThenStoresNothing)
{
    const Rows before = everything();
    QString taken;
    // The clash is with a stored student and comes second, so 24001 ahead of it must not be kept
    // either.
    EXPECT_EQ(importStudents({student("24001"), student("23001")}, &taken), batches::Outcome::Taken);
    EXPECT_EQ(taken, QStringLiteral("23001"));
    // Here the clash is inside the import itself: 24001 is free in the database but occurs twice
    // in the rows.
    EXPECT_EQ(importStudents({student("24001"), student("24001")}, &taken), batches::Outcome::Taken);
    EXPECT_EQ(taken, QStringLiteral("24001"));
    EXPECT_EQ(everything(), before);
}

TEST_F(ImportBatches, ACancelAtTheLastBlockStoresNothing)
{
    const Rows before = everything();
    std::vector<StudentRow> many;
    // One row more than a block, numbered from 30000, so the numbers are distinct and clear of
    // 23001.
    for (int i = 0; i < batches::progressStep + 1; ++i)
        many.push_back(student(QByteArray::number(30000 + i).constData()));
    QList<int> told;
    QString taken;
    EXPECT_EQ(students::store::importStudents(
                  many, QStringLiteral("多.csv"),
                  [&](int stored) {
                      told << stored;
                      // Agrees to go on after the first block and says no once the count reaches
                      // the total, the last moment a cancel is possible.
                      return stored < int(many.size());
                  },
                  &taken),
              batches::Outcome::Cancelled);
    // Progress is told after the full block and again at the end for the single row left over.
    EXPECT_EQ(told, (QList<int>{batches::progressStep, batches::progressStep + 1}));
    EXPECT_EQ(everything(), before);
}

// One case of the refused imports: the database event that is made to fail, and which kind of
// import is run against it.
struct Refusal
{
    const char *event;
    batches::Kind kind;

    // GoogleTest finds this by its name and prints the case in words instead of as raw bytes.
    friend void PrintTo(const Refusal &refusal, std::ostream *os)
    {
        *os << (refusal.kind == batches::Kind::Students ? "students, " : "classes, ") << refusal.event;
    }
};

class RefusedImport : public ImportBatches, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(RefusedImport, StoresNothing)
{
    // Set only now, after SetUp has inserted its own rows, so that only the import meets the
    // refusal.
    refuseStatements(GetParam().event);
    const Rows before = everything();
    QString taken;
    // Either way the import has two rows, so a refusal at the second finds the first already
    // written.
    EXPECT_EQ(GetParam().kind == batches::Kind::Students
                  ? importStudents({student("24001"), student("24002")})
                  : classes::store::importClasses({schoolClass("会计1班"), schoolClass("会计2班")},
                                                  QStringLiteral("班级.csv"), {}, &taken),
              batches::Outcome::Refused);
    EXPECT_EQ(everything(), before);
}

// The two conditions with "when" let the first row pass and refuse the second, which shows that
// the first is taken back. The others refuse the batch record, its lines or the journal entry, and
// each of those must undo the whole import too.
INSTANTIATE_TEST_SUITE_P(
    Statements, RefusedImport,
    ::testing::Values(Refusal{"before insert on xj when new.学号 = '24002'", batches::Kind::Students},
                      Refusal{"before insert on daoru", batches::Kind::Students},
                      Refusal{"before insert on daoruhang", batches::Kind::Students},
                      Refusal{"before insert on caozuojilu", batches::Kind::Students},
                      Refusal{"before insert on class when new.班级 = '会计2班'", batches::Kind::Classes},
                      Refusal{"before insert on daoruhang", batches::Kind::Classes}));

// The undo takes exactly the batch's rows: not a student entered by hand meanwhile, not another
// import's.
TEST_F(ImportBatches, AnUndoRemovesExactlyTheRowsOfTheBatch)
{
    ASSERT_EQ(importStudents({student("24001"), student("24002")}), batches::Outcome::Written);
    // Has to be read before the second import, which then becomes the newest.
    const qint64 first = newestBatch();
    ASSERT_EQ(importStudents({student("24003")}), batches::Outcome::Written);
    // Entered by hand between the import and its undo, so no batch holds it and it must remain.
    ASSERT_TRUE(students::store::addStudent(student("24009", "手工")));
    QStringList blockers;
    EXPECT_EQ(students::store::undoImport(first, &blockers), batches::Undo::Undone);
    EXPECT_EQ(blockers, QStringList{});
    EXPECT_EQ(numbers(), rowsOf({{"23001"}, {"24003"}, {"24009"}}));
    ASSERT_EQ(batches::listBatches().size(), 1u);
    EXPECT_EQ(rows(db::Query("select 键 from daoruhang")), rowsOf({{"24003"}}));
    // The pattern matches both 导入 and 撤销导入 and leaves out other actions, such as the entry by
    // hand. The undo is recorded under the first key of its batch, as the import was.
    EXPECT_EQ(rows(db::Query("select 动作, 主键 from caozuojilu where 动作 like '%导入' order by 序号")),
              rowsOf({{"导入", "24001"}, {"导入", "24003"}, {"撤销导入", "24001"}}));
    // Undone already (by another desk): nothing more goes.
    EXPECT_EQ(students::store::undoImport(first, &blockers), batches::Undo::Gone);
    EXPECT_EQ(numbers(), rowsOf({{"23001"}, {"24003"}, {"24009"}}));
}

TEST_F(ImportBatches, AClassImportIsUndoneUnlessItsClassesHaveStudents)
{
    QString taken;
    ASSERT_EQ(classes::store::importClasses({schoolClass("会计1班"), schoolClass("会计2班")},
                                            QStringLiteral("班级.csv"), {}, &taken),
              batches::Outcome::Written);
    const qint64 batch = newestBatch();
    StudentRow inClass = student("24001", "会计生");
    // Field 3 is the class, as in student() above.
    inClass[3] = QStringLiteral("会计2班");
    ASSERT_TRUE(students::store::addStudent(inClass));
    QStringList blockers;
    const Rows before = everything();
    // Only 会计2班 has a student, yet 会计1班 stays as well: one blocked class holds back the whole
    // batch.
    EXPECT_EQ(classes::store::undoImport(batch, &blockers), batches::Undo::Blocked);
    EXPECT_EQ(blockers, QStringList{QStringLiteral("会计2班（已有学生）")});
    EXPECT_EQ(everything(), before);
    // A class batch is no student batch.
    EXPECT_EQ(students::store::undoImport(batch, &blockers), batches::Undo::Gone);

    // With its only student gone the class no longer blocks, and the same batch can be undone.
    ASSERT_TRUE(students::store::deleteStudent(QStringLiteral("24001")));
    EXPECT_EQ(classes::store::undoImport(batch, &blockers), batches::Undo::Undone);
    EXPECT_EQ(rows(db::Query("select 班级 from class")), rowsOf({{"计算机1班"}}));
    EXPECT_TRUE(batches::listBatches().empty());
}

// One thing that can happen to an imported student: the name of the case, the change to make, and
// the exact line the undo must give as its reason.
struct Since
{
    const char *name;
    std::function<void()> change;
    const char *blocker;

    friend void PrintTo(const Since &since, std::ostream *os) { *os << since.name; }
};

class UndoRefused : public ImportBatches, public ::testing::WithParamInterface<Since>
{
};

// What happened to a student since the import stops the undo, names the student, and removes nothing.
TEST_P(UndoRefused, NamesTheStudentAndRemovesNothing)
{
    ASSERT_EQ(importStudents({student("24001", "张三"), student("24002", "李四")}),
              batches::Outcome::Written);
    // Read before the change, because the case that imports again adds a newer batch.
    const qint64 batch = newestBatch();
    GetParam().change();
    // Taken after the change, since it is the changed state that the refused undo must leave as it
    // is.
    const Rows before = everything();
    QStringList blockers;
    EXPECT_EQ(students::store::undoImport(batch, &blockers), batches::Undo::Blocked);
    // Exactly one entry: the other student of the batch is untouched and must not be named.
    EXPECT_EQ(blockers, QStringList{QString::fromUtf8(GetParam().blocker)});
    EXPECT_EQ(everything(), before);
}

// The reasons follow a pattern. While the number still exists, the line gives number and name;
// once the number has been deleted, changed or imported again, only the number is given. The
// function at the end turns each case's name into part of the test name, so these names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Changes, UndoRefused,
    ::testing::Values(
        Since{"Payment",
              [] {
                  payments::store::appendPayment({QStringLiteral("24002"),
                                                  QStringLiteral("2024---2025年度第一学期"), 1000, 0,
                                                  QDate(2024, 9, 3), QStringLiteral("教务处")});
              },
              "24002 李四（导入后已有交费或成绩）"},
        Since{"Score",
              [] {
                  scores::saveScores({QStringLiteral("24001"),
                                      QStringLiteral("2024---2025年级第一学期"),
                                      QStringLiteral("期中"),
                                      {{QStringLiteral("语文"), 80}}});
              },
              "24001 张三（导入后已有交费或成绩）"},
        Since{"ChangedAddress",
              [] {
                  StudentRow changed = student("24002", "李四");
                  // Only the two blanks at the end are dropped: a difference that small already
                  // counts as a change.
                  changed[5] = QStringLiteral("幸福路1号");
                  students::store::changeStudent(QStringLiteral("24002"), changed);
              },
              "24002 李四（导入后改过）"},
        Since{"NewNumber",
              [] { students::store::changeStudent(QStringLiteral("24001"), student("24007", "张三")); },
              "24001（导入后已删除、改了编号或再次导入）"},
        Since{"Deleted", [] { students::store::deleteStudent(QStringLiteral("24002")); },
              "24002（导入后已删除、改了编号或再次导入）"},
        Since{"ImportedAgain",
              [] {
                  // The new row has the same number and the same content as the old one, but it
                  // now belongs to the second import, so undoing the first must not remove it.
                  students::store::deleteStudent(QStringLiteral("24002"));
                  QString taken;
                  students::store::importStudents({student("24002", "李四")}, QStringLiteral("再.csv"), {},
                                                  &taken);
              },
              "24002（导入后已删除、改了编号或再次导入）"}),
    [](const ::testing::TestParamInfo<Since> &named) { return std::string(named.param.name); });

class RefusedUndo : public ImportBatches, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(RefusedUndo, RemovesNothing)
{
    ASSERT_EQ(importStudents({student("24001"), student("24002")}), batches::Outcome::Written);
    const qint64 batch = newestBatch();
    // Set after the import, which writes to the journal itself and would otherwise be refused too.
    refuseStatements(GetParam());
    const Rows before = everything();
    QStringList blockers;
    // Refused differs from Blocked: no student stands in the way, a statement failed, and the data
    // must be as before.
    EXPECT_EQ(students::store::undoImport(batch, &blockers), batches::Undo::Refused);
    EXPECT_EQ(everything(), before);
}

// Covers the student rows, the batch lines, the batch record and the journal entry, so a failure
// at any of these four has to restore the rest.
INSTANTIATE_TEST_SUITE_P(Statements, RefusedUndo,
                         ::testing::Values("before delete on xj", "before delete on daoruhang",
                                           "before delete on daoru", "before insert on caozuojilu"));

} // namespace
