/*
 * Tests the functions that write and sum up payments directly on the database, without a window.
 * The fixture starts with two payments of one student in different terms, and the tests append,
 * correct or add up, then compare the whole jf table or its row count. Refused statements are
 * tested as well: the function has to report the failure and the table has to stay as it was.
 */
#include "tests/payments/paymentschool.h"

#include "payments/paymentstore.h"

#include <QDate>

#include <ostream>

namespace {

using payments::store::Column;

class PaymentStore : public TestDatabase
{
protected:
    // The later payment is added first, while all() sorts by date, so the payment of 2007-03-01 is
    // the first row the tests see.
    void SetUp() override
    {
        TestDatabase::SetUp();
        insert(QStringLiteral("jf"), {u8("2006001"), u8("2007---2008年度第一学期"), 2000.0, 500.0,
                                      QStringLiteral("2007-09-03"), u8("Admin")});
        insert(QStringLiteral("jf"), {u8("2006001"), u8("2006---2007年度第二学期"), 2200.0, 300.0,
                                      QStringLiteral("2007-03-01"), u8("Admin")});
    }
    Rows all() { return rows(db::Query("select * from jf order by 日期")); }
};

TEST_F(PaymentStore, AppendsOneRowWithNumbersAndADate)
{
    ASSERT_TRUE(payments::store::appendPayment({.number = u8("2006002"),
                                                .semester = u8("2007---2008年度第一学期"),
                                                .paid = 2600,
                                                .debt = -100,
                                                .date = QDate(2007, 10, 15),
                                                .operatorName = u8("cashier")}));
    // typeof is asked for because 2600 stored as text would read back with the same digits.
    EXPECT_EQ(
        rows(db::Query("select 学号, typeof(交费), 交费, 欠费, 日期, 操作员 from jf where 学号 = '2006002'")),
        rowsOf({{"2006002", "real", "2600", "-100", "2007-10-15", "cashier"}}));
}

// The check a desk made before saving is made again with the save: a payment of the student for the
// semester that arrived meanwhile (from another desk) stops it, and a new one goes in.
TEST_F(PaymentStore, NewPaymentIsRefusedWhenTheSemesterIsPaidByThen)
{
    const Rows before = all();
    // The student already has a payment for this term from SetUp, so the answer is Taken even
    // though amount and date differ.
    EXPECT_EQ(payments::store::appendNewPayment({.number = u8("2006001"),
                                                 .semester = u8("2007---2008年度第一学期"),
                                                 .paid = 100,
                                                 .debt = 0,
                                                 .date = QDate(2007, 10, 15),
                                                 .operatorName = u8("cashier")}),
              Saved::Taken);
    EXPECT_EQ(all(), before);
    // The same student in another term is no duplicate, so the refusal depends on number and term
    // together.
    EXPECT_EQ(payments::store::appendNewPayment({.number = u8("2006001"),
                                                 .semester = u8("2007---2008年度第二学期"),
                                                 .paid = 100,
                                                 .debt = 0,
                                                 .date = QDate(2008, 3, 1),
                                                 .operatorName = u8("cashier")}),
              Saved::Written);
    // Two rows from SetUp and the one that was accepted.
    EXPECT_EQ(count(QStringLiteral("jf")), 3);
}

TEST_F(PaymentStore, ARefusedAppendWritesNothing)
{
    // Makes the database itself turn the insert down, so the false below comes from a failed
    // statement and not from a check of the values.
    refuseStatements("before insert on jf");
    EXPECT_FALSE(payments::store::appendPayment({.number = u8("2006002"),
                                                 .semester = u8("x"),
                                                 .paid = 1,
                                                 .debt = 0,
                                                 .date = QDate(2007, 1, 1),
                                                 .operatorName = {}}));
    EXPECT_EQ(count(QStringLiteral("jf")), 2);
}

// One correction and the complete table expected after it, in date order. The value has the type
// that suits its column: a double, a QDate or a QString. The other payment tests have a struct of
// the same name; the unnamed namespaces keep the two apart.
struct CorrectionCase
{
    const char *name;
    Column column;
    QVariant value;
    Rows after;

    friend void PrintTo(const CorrectionCase &c, std::ostream *os) { *os << c.name; }
};

class Correction : public PaymentStore, public testing::WithParamInterface<CorrectionCase>
{
};

TEST_P(Correction, ChangesOnlyThatColumnOfTheSemestersRow)
{
    // The student has two payments, so the number alone would match both rows; the semester picks
    // the one to change.
    ASSERT_TRUE(payments::store::correct(u8("2006001"), u8("2007---2008年度第一学期"), GetParam().column,
                                         GetParam().value));
    EXPECT_EQ(all(), GetParam().after);
}

// The payment that no correction may touch. It stays first in date order even when the other one
// moves to 2007-11-22.
const char *const earlierRow[] = {"2006001", "2006---2007年度第二学期", "2200", "300", "2007-03-01", "Admin"};

// Amounts read back without needless decimals, 2500.0 as 2500, and dates with the year first. The
// last case shows that an operator may be corrected to nothing, which reads back as an empty text.
INSTANTIATE_TEST_SUITE_P(
    PaymentStore, Correction,
    testing::Values(
        CorrectionCase{
            "Paid", Column::Paid, 2500.0,
            rowsOf({{earlierRow[0], earlierRow[1], earlierRow[2], earlierRow[3], earlierRow[4],
                     earlierRow[5]},
                    {"2006001", "2007---2008年度第一学期", "2500", "500", "2007-09-03", "Admin"}})},
        CorrectionCase{"Debt", Column::Debt, 0.0,
                       rowsOf({{earlierRow[0], earlierRow[1], earlierRow[2], earlierRow[3], earlierRow[4],
                                earlierRow[5]},
                               {"2006001", "2007---2008年度第一学期", "2000", "0", "2007-09-03", "Admin"}})},
        CorrectionCase{
            "Date", Column::Date, QDate(2007, 11, 22),
            rowsOf({{earlierRow[0], earlierRow[1], earlierRow[2], earlierRow[3], earlierRow[4],
                     earlierRow[5]},
                    {"2006001", "2007---2008年度第一学期", "2000", "500", "2007-11-22", "Admin"}})},
        CorrectionCase{"Operator", Column::Operator, QString(),
                       rowsOf({{earlierRow[0], earlierRow[1], earlierRow[2], earlierRow[3], earlierRow[4],
                                earlierRow[5]},
                               {"2006001", "2007---2008年度第一学期", "2000", "500", "2007-09-03", ""}})}),
    [](const testing::TestParamInfo<CorrectionCase> &named) { return std::string(named.param.name); });

TEST_F(PaymentStore, ARefusedCorrectionIsReportedAndChangesNothing)
{
    const Rows before = all();
    // Set after the snapshot and limited to updates, so that the correction fails in the database
    // while reading still works.
    refuseStatements("before update on jf");
    EXPECT_FALSE(payments::store::correct(u8("2006001"), u8("2007---2008年度第一学期"), Column::Paid, 1.0));
    EXPECT_EQ(all(), before);
}

TEST_F(PaymentStore, TheDebtOfAStudentSpansEverySemester)
{
    // 500 from the first term of 2007 and 300 from the second term of 2006 make 800.
    EXPECT_EQ(payments::store::debtOf(u8("2006001")), 800.0);
    // A student without payments gives no value instead of 0, so it can be told from one whose
    // debts add up to nothing.
    EXPECT_EQ(payments::store::debtOf(u8("2006002")), std::nullopt);
}

} // namespace
