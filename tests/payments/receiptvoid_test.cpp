#include "classes/classstore.h"
#include "core/schema.h"
#include "payments/paymentstore.h"
#include "platform/clock.h"
#include "platform/db/database.h"
#include "students/studentstore.h"
#include "tests/support/cohortschool.h"
#include "tuition/tuitionstore.h"

#include <QDate>

#include <functional>
#include <ostream>
#include <tuple>

namespace {

using payments::store::receiptFor;

const QString first = QStringLiteral("2007---2008年度第一学期");
const QString second = QStringLiteral("2007---2008年度第二学期");
const QDate printedOn(2007, 9, 10);
const QDate removedOn(2007, 10, 8);
const QDate paidAgainOn(2007, 10, 9);

// A way a payment goes, and the receipts that go void with it (by number, of those printed below).
struct Removal
{
    const char *name;
    std::function<bool()> remove;
    QList<int> voided;

    friend void PrintTo(const Removal &removal, std::ostream *os) { *os << removal.name; }
};

const Removal removals[] = {
    {"StudentDeleted", [] { return students::store::deleteStudent(QStringLiteral("07001")); }, {1, 2}},
    {"ClassDeleted", [] { return classes::store::deleteClass(QStringLiteral("计算机1班")); }, {1, 2}},
    {"TuitionReplaced",
     [] {
         return tuition::replaceSetting({cohort("2007---2008年度第一学期"), 3000},
                                        tuition::Payments::Delete) == Saved::Written;
     },
     {1, 3}},
};

// The cohort school with four payments, each printed on 2007-09-10: 1 and 2 are 07001's of both
// semesters, 3 is 07002's, 4 is 07003's (a class of another length), all of the first semester but 2.
class RemovedPayments : public CohortSchool
{
protected:
    void SetUp() override
    {
        CohortSchool::SetUp();
        insert(QStringLiteral("xuefei"),
               valuesOf(textsOf({"2007", "计算机", "3年"}) << first << QStringLiteral("2500")));
        for (const auto &[number, semester] :
             {std::pair{"07001", first}, {"07001", second}, {"07002", first}, {"07003", first}}) {
            pay(QString::fromUtf8(number), semester, printedOn);
            ASSERT_TRUE(receiptFor(QString::fromUtf8(number), semester, printedOn));
        }
        Clock::setFixed(QDateTime(removedOn, QTime(11, 0)));
    }
    void TearDown() override
    {
        Clock::reset();
        CohortSchool::TearDown();
    }

    void pay(const QString &number, const QString &semester, const QDate &date)
    {
        ASSERT_TRUE(payments::store::appendPayment({.number = number,
                                                    .semester = semester,
                                                    .paid = 2000,
                                                    .debt = 500,
                                                    .date = date,
                                                    .operatorName = QStringLiteral("admin")}));
    }
    Rows receipts()
    {
        return rows(db::Query("select 收据号, 学号, 学期, 日期, 作废 from shouju order by 收据号"));
    }
    // The four receipts as printed, those given marked void on the day of the removal.
    Rows printedWithVoid(const QList<int> &voided)
    {
        const Rows printed = rowsOf({{"1", "07001", "2007---2008年度第一学期", "2007-09-10"},
                                     {"2", "07001", "2007---2008年度第二学期", "2007-09-10"},
                                     {"3", "07002", "2007---2008年度第一学期", "2007-09-10"},
                                     {"4", "07003", "2007---2008年度第一学期", "2007-09-10"}});
        Rows marked;
        for (const QStringList &receipt : printed)
            marked << (receipt + QStringList{voided.contains(receipt[0].toInt())
                                                 ? QStringLiteral("2007-10-08")
                                                 : QString()});
        return marked;
    }
    // Every table a removal can touch.
    Rows everything()
    {
        return rows(db::Query("select * from jf order by rowid")) + receipts() +
               rows(db::Query("select 学号, 班级 from xj order by rowid")) +
               rows(db::Query("select 班级 from class order by rowid")) +
               rows(db::Query("select * from xuefei order by rowid"));
    }
};

class EachRemoval : public RemovedPayments, public ::testing::WithParamInterface<Removal>
{
};

// The receipt stays in the book, void, so its number is never given again; the same student paying
// the same semester again gets the next number as a first print, and a reprint of that one after.
TEST_P(EachRemoval, VoidsTheReceiptsAndAPaymentEnteredAgainGetsANewNumber)
{
    ASSERT_TRUE(GetParam().remove());
    EXPECT_EQ(receipts(), printedWithVoid(GetParam().voided));
    // 07001 registered again in its class where the removal took it, and paying the first semester.
    if (!classes::store::classExists(QStringLiteral("计算机1班")))
        insert(QStringLiteral("class"),
               valuesOf(textsOf({"2007", "计算机1班", "301", "3年", "计算机", "王老师", "无"})));
    if (!students::store::studentExists(QStringLiteral("07001")))
        insert(QStringLiteral("xj"), valuesOf(textsOf({"07001", "张三", "男", "计算机1班", "1990-01-01", "",
                                                       "", "", "2007-09-01", ""})));
    pay(QStringLiteral("07001"), first, paidAgainOn);
    const auto receipt = receiptFor(QStringLiteral("07001"), first, paidAgainOn);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->number, 5);
    EXPECT_FALSE(receipt->reprint);
    const auto again = receiptFor(QStringLiteral("07001"), first, paidAgainOn.addDays(1));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->number, 5);
    EXPECT_TRUE(again->reprint);
    EXPECT_EQ(receipts(), printedWithVoid(GetParam().voided) +
                              rowsOf({{"5", "07001", "2007---2008年度第一学期", "2007-10-09", ""}}));
}

INSTANTIATE_TEST_SUITE_P(Paths, EachRemoval, ::testing::ValuesIn(removals),
                         [](const ::testing::TestParamInfo<Removal> &shown) {
                             return std::string(shown.param.name);
                         });

// A statement of a removal that the engine is to refuse.
struct Refused
{
    const char *name;
    const char *event;

    friend void PrintTo(const Refused &refused, std::ostream *os) { *os << refused.name; }
};

class RefusedRemoval : public RemovedPayments,
                       public ::testing::WithParamInterface<std::tuple<Removal, Refused>>
{
};

// The receipts are marked before their payments go: either statement refused undoes the other.
TEST_P(RefusedRemoval, LeavesPaymentsAndReceiptsAsTheyWere)
{
    const Rows before = everything();
    refuseStatements(std::get<1>(GetParam()).event);
    EXPECT_FALSE(std::get<0>(GetParam()).remove());
    EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedRemoval,
    ::testing::Combine(::testing::ValuesIn(removals),
                       ::testing::Values(Refused{"MarkRefused", "before update on shouju"},
                                         Refused{"DeleteRefused", "before delete on jf"})),
    [](const ::testing::TestParamInfo<std::tuple<Removal, Refused>> &shown) {
        return std::string(std::get<0>(shown.param).name) + "_" + std::get<1>(shown.param).name;
    });

// 07001's first-semester payment went with the tuition setting; then 07001 becomes 07009.
class RenumberedStudent : public RemovedPayments
{
protected:
    void SetUp() override
    {
        RemovedPayments::SetUp();
        ASSERT_TRUE(removals[2].remove());
    }
    bool renumber()
    {
        return students::store::changeStudent(QStringLiteral("07001"), {QStringLiteral("07009"),
                                                                        QStringLiteral("张三"),
                                                                        QStringLiteral("男"),
                                                                        QStringLiteral("计算机1班"),
                                                                        QDate(1990, 1, 1),
                                                                        {},
                                                                        {},
                                                                        {},
                                                                        QDate(2007, 9, 1),
                                                                        {}}) == Saved::Written;
    }
};

// The standing receipt goes with its payment, so it is reprinted under its number; the void one stays
// where it was printed, and a new student under the old number gets receipts of its own.
TEST_F(RenumberedStudent, StandingReceiptsFollowTheNumberAndVoidOnesStay)
{
    ASSERT_TRUE(renumber());
    EXPECT_EQ(rows(db::Query("select 收据号, 学号, 作废 from shouju order by 收据号")),
              rowsOf({{"1", "07001", "2007-10-08"},
                      {"2", "07009", ""},
                      {"3", "07002", "2007-10-08"},
                      {"4", "07003", ""}}));
    const auto reprint = receiptFor(QStringLiteral("07009"), second, paidAgainOn);
    ASSERT_TRUE(reprint);
    EXPECT_EQ(reprint->number, 2);
    EXPECT_TRUE(reprint->reprint);
    insert(QStringLiteral("xj"), valuesOf(textsOf({"07001", "李四", "女", "计算机1班", "1991-02-01", "", "",
                                                   "", "2007-09-01", ""})));
    pay(QStringLiteral("07001"), second, paidAgainOn);
    const auto fresh = receiptFor(QStringLiteral("07001"), second, paidAgainOn);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->number, 5);
    EXPECT_FALSE(fresh->reprint);
}

TEST_F(RenumberedStudent, RefusedReceiptMoveLeavesEverythingAsItWas)
{
    const Rows before = everything();
    refuseStatements("before update on shouju");
    EXPECT_FALSE(renumber());
    EXPECT_EQ(everything(), before);
}

// A database as the version that brought the receipts left it (version 2: four columns, no void
// mark), holding a receipt of a payment that stands (1) and one of a payment deleted since (2).
class VersionTwoReceipts : public TestDatabase
{
protected:
    void SetUp() override
    {
        TestDatabase::SetUp();
        for (const schema::Table &table : schema::everyTable())
            execute(db::Query(QStringLiteral("drop table \"%1\"").arg(table.name)));
        db::Database &database = db::Database::shared();
        ASSERT_TRUE(database.setSchemaVersion(0));
        ASSERT_TRUE(schema::upgradeTo(database, 2));
        ASSERT_EQ(database.columnNames(schema::table::shouju).size(), 4);
        insert(QStringLiteral("jf"),
               {QStringLiteral("07001"), first, 2000, 500, printedOn, QStringLiteral("admin")});
        insert(QStringLiteral("shouju"), {1, QStringLiteral("07001"), first, printedOn});
        insert(QStringLiteral("shouju"), {2, QStringLiteral("07002"), first, printedOn});
        Clock::setFixed(QDateTime(removedOn, QTime(8, 0)));
    }
    void TearDown() override
    {
        Clock::reset();
        TestDatabase::TearDown();
    }
};

TEST_F(VersionTwoReceipts, UpgradeKeepsAStandingReceiptAndVoidsOneWhosePaymentWent)
{
    db::Database &database = db::Database::shared();
    ASSERT_TRUE(schema::upgrade(database));
    EXPECT_EQ(database.schemaVersion(), schema::currentVersion());
    EXPECT_EQ(database.columnNames(schema::table::shouju), schema::receipts().columnNames());
    EXPECT_EQ(rows(db::Query("select 收据号, 学号, 作废 from shouju order by 收据号")),
              rowsOf({{"1", "07001", ""}, {"2", "07002", "2007-10-08"}}));
    const auto reprint = receiptFor(QStringLiteral("07001"), first, paidAgainOn);
    ASSERT_TRUE(reprint);
    EXPECT_EQ(reprint->number, 1);
    EXPECT_TRUE(reprint->reprint);
    insert(QStringLiteral("jf"),
           {QStringLiteral("07002"), first, 2500, 0, paidAgainOn, QStringLiteral("admin")});
    const auto fresh = receiptFor(QStringLiteral("07002"), first, paidAgainOn);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->number, 3);
    EXPECT_FALSE(fresh->reprint);
    // Rows appended by position fill the program's columns, the mark included, on either engine.
    insert(QStringLiteral("shouju"), {9, QStringLiteral("07009"), first, paidAgainOn, removedOn});
    EXPECT_EQ(rows(db::Query("select 收据号, 作废 from shouju where 学号 = '07009'")),
              rowsOf({{"9", "2007-10-08"}}));
}

// A database the program could not upgrade when it started (another program held the file's lock):
// a student's removal and change go as they went before the void mark, and the upgrade, once it runs,
// marks void the receipt whose payment went meanwhile.
TEST_F(VersionTwoReceipts, StudentsAreDeletedAndChangedBeforeTheUpgrade)
{
    for (const char *number : {"07001", "07003"})
        insert(QStringLiteral("xj"), valuesOf(textsOf({number, "张三", "男", "计算机1班", "1990-01-01", "",
                                                       "", "", "2007-09-01", ""})));
    insert(QStringLiteral("jf"),
           {QStringLiteral("07003"), first, 2000, 500, printedOn, QStringLiteral("admin")});
    insert(QStringLiteral("shouju"), {3, QStringLiteral("07003"), first, printedOn});
    EXPECT_TRUE(students::store::deleteStudent(QStringLiteral("07003")));
    EXPECT_EQ(students::store::changeStudent(QStringLiteral("07001"), {QStringLiteral("07009"),
                                                                       QStringLiteral("张三"),
                                                                       QStringLiteral("男"),
                                                                       QStringLiteral("计算机1班"),
                                                                       QDate(1990, 1, 1),
                                                                       {},
                                                                       {},
                                                                       {},
                                                                       QDate(2007, 9, 1),
                                                                       {}}),
              Saved::Written);
    EXPECT_EQ(rows(db::Query("select 学号 from jf")), rowsOf({{"07009"}}));
    EXPECT_EQ(rows(db::Query("select 收据号, 学号 from shouju order by 收据号")),
              rowsOf({{"1", "07009"}, {"2", "07002"}, {"3", "07003"}}));
    const auto reprint = receiptFor(QStringLiteral("07009"), first, paidAgainOn);
    ASSERT_TRUE(reprint);
    EXPECT_EQ(reprint->number, 1);
    EXPECT_TRUE(reprint->reprint);
    ASSERT_TRUE(schema::upgrade(db::Database::shared()));
    EXPECT_EQ(rows(db::Query("select 收据号, 学号, 作废 from shouju order by 收据号")),
              rowsOf({{"1", "07009", ""}, {"2", "07002", "2007-10-08"}, {"3", "07003", "2007-10-08"}}));
}

} // namespace
