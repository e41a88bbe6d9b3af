/*
 * Checks what the students of a term owe, from the store query through the query window to the
 * printed arrears list. The fixture makes different balances: paid in two parts, paid over, almost
 * paid, not paid, and paid before a change of class. FeeConditions carries the filters, feesOf
 * answers with one row per student in fen, and arrearsList lays such rows out by class. In the
 * window the search has to run before printing, because printing works on the result of the last
 * search.
 */
#include "tests/payments/paymentschool.h"

#include "core/module1.h"
#include "core/tablerows.h"
#include "fees/arrearslist.h"
#include "fees/feecommands.h"
#include "fees/frmjf4.h"
#include "payments/paymentstore.h"
#include "platform/ui/choice.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"
#include "reports/printing.h"
#include "shell/mdiform1.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using payments::store::FeeConditions;
using payments::store::StudentFees;

const char *const term = "2007---2008年度第一学期";

// 2006001 paid twice in the term, 2006002 paid over, 2006003 paid nothing, 2006010 owes a fen less
// than a dime, and 2006101 paid in 计算机1班 before moving to 造价1班, which has no tuition set.
class FeeQuery : public PaymentSchool
{
protected:
    // The debt given with each payment is 2500 less that payment alone: 1500 and 1499.90 for the
    // two of 2006001. Adding recorded debts would therefore give 2999.90 where 499.90 is owed.
    void SetUp() override
    {
        PaymentSchool::SetUp();
        fees::defineCommands();
        addPayment("2006001", term, 1000, 1500, "2007-09-03", "Admin");
        addPayment("2006001", term, 1000.10, 1499.90, "2007-09-20", "cashier");
        addPayment("2006002", term, 2600, -100, "2007-09-04", "cashier");
        addPayment("2006010", term, 2499.90, 0.10, "2007-09-05", "cashier");
        addPayment("2006101", term, 2000, 500, "2007-09-06", "Admin");
        addPayment("2006001", "2007---2008年度第二学期", 2400, 0, "2008-03-01", "Admin");
    }

    // Sets the semester and leaves the other conditions at their defaults, which hold no student
    // back. Tests start from it and add the filter they are about.
    static FeeConditions ofTerm()
    {
        FeeConditions conditions;
        conditions.semester = u8(term);
        return conditions;
    }

    // Number, class, owed, paid, debt (in fen), date, operator.
    static QStringList line(const StudentFees &s)
    {
        // A student without a payment has neither date nor operator, which gives two empty texts
        // at the end.
        return {s.number,
                s.className,
                QString::number(s.owed),
                QString::number(s.paid),
                QString::number(s.debt),
                s.date.toString(),
                s.operatorName};
    }
    static QList<QStringList> lines(const std::vector<StudentFees> &students)
    {
        QList<QStringList> all;
        for (const StudentFees &s : students)
            all << line(s);
        return all;
    }

    Frmjf4 *openQuery()
    {
        main->choose(QStringLiteral("jiaofeifind"));
        return ui::ScreenRegistry::find<Frmjf4>();
    }

    static QStringList gridRow(const ui::Grid *grid, int row)
    {
        QStringList texts;
        for (int col = 0; col < grid->cols(); ++col)
            texts << grid->text(row, col);
        return texts;
    }
};

TEST_F(FeeQuery, EveryStudentOfTheTermWithTheArrearsInFen)
{
    // 2006001 owes the 2500 once although there are two payments: 1000 + 1000.10 = 2000.10 leaves
    // 499.90, and date and operator are those of the later one. An overpayment stays negative.
    // 2006101 stands under the present class, 造价1班, yet keeps the 2500 known from the payment.
    EXPECT_EQ(lines(payments::store::feesOf(ofTerm())),
              (QList<QStringList>{
                  textsOf({"2006001", "计算机1班", "250000", "200010", "49990", "2007-09-20", "cashier"}),
                  textsOf({"2006002", "计算机1班", "250000", "260000", "-10000", "2007-09-04", "cashier"}),
                  textsOf({"2006003", "计算机1班", "250000", "0", "250000", "", ""}),
                  textsOf({"2006010", "计算机1班", "250000", "249990", "10", "2007-09-05", "cashier"}),
                  textsOf({"2006101", "造价1班", "250000", "200000", "50000", "2007-09-06", "Admin"})}));
}

// The classes stand in the order the engine sorts them in pinyin, their numbers read as numbers,
// whatever their code points: 数控 (shu) after 计算机 (ji) though 数 comes before 计, 计算机2班 before
// 计算机10班; a class without a class row and a student without a class where the engine puts them.
TEST_F(FeeQuery, ListsTheClassesInTheEnginesPinyinOrder)
{
    addClass("2006级", "数控1班", "数控");
    addClass("2006级", "计算机10班", "计算机");
    addClass("2006级", "计算机2班", "计算机");
    addStudent("2006201", "赵强", "数控1班");
    addStudent("2006301", "钱明", "计算机10班");
    addStudent("2006302", "孙丽", "计算机2班");
    addStudent("2006401", "周杰", "旅游1班");
    // Written as SQL because addStudent takes a class, and this student's has to stay unset.
    Module1::runsql(db::Query(QStringLiteral("insert into xj (学号, 姓名) values ('2006501', '吴刚')")));
    QStringList listed;
    for (const StudentFees &s : payments::store::feesOf(ofTerm()))
        listed << s.number;
    // The expected order is asked from the database itself instead of being written out, so it
    // also settles where the rows without a class belong.
    EXPECT_EQ(listed, columnTexts(db::Query(
                          QStringLiteral("select 学号 from xj order by 班级 collate pinyin, 学号"))));
    // These two pairs are fixed by hand, so the test does not rest on the collation alone: 2班
    // before 10班, and 计算机 before 数控.
    EXPECT_LT(listed.indexOf(u8("2006302")), listed.indexOf(u8("2006301")));
    EXPECT_LT(listed.indexOf(u8("2006001")), listed.indexOf(u8("2006201")));
    EXPECT_TRUE(listed.contains(u8("2006501")));
}

// `set` changes the conditions of ofTerm in place, so a case states just its own filter.
struct ConditionCase
{
    const char *label;
    std::function<void(FeeConditions &)> set;
    QStringList numbers;

    friend void PrintTo(const ConditionCase &c, std::ostream *os) { *os << c.label; }
};

class FeeQueryConditions : public FeeQuery, public ::testing::WithParamInterface<ConditionCase>
{
};

TEST_P(FeeQueryConditions, PickTheirStudents)
{
    FeeConditions conditions = ofTerm();
    GetParam().set(conditions);
    QStringList numbers;
    for (const StudentFees &s : payments::store::feesOf(conditions))
        numbers << s.number;
    EXPECT_EQ(numbers, GetParam().numbers);
}

// With the term alone, students who paid nothing are listed too: second_term finds all five,
// though only 2006001 paid. An operator or a day asks for a matching payment, so from_a_day_on
// keeps 2006001 for the payment of the 20th, not that of the 3rd. owing_only drops 2006002, who
// paid over, and keeps 2006010 for 0.10. The class is the present one, not the one paid in.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeeQueryConditions,
    ::testing::Values(
        ConditionCase{"owing_only", [](FeeConditions &c) { c.owingOnly = true; },
                      textsOf({"2006001", "2006003", "2006010", "2006101"})},
        ConditionCase{"operator_lists_only_their_payments",
                      [](FeeConditions &c) { c.operatorName = QStringLiteral("cashier"); },
                      textsOf({"2006001", "2006002", "2006010"})},
        ConditionCase{"one_day", [](FeeConditions &c) { c.from = c.to = QDate(2007, 9, 4); },
                      textsOf({"2006002"})},
        ConditionCase{"from_a_day_on", [](FeeConditions &c) { c.from = QDate(2007, 9, 5); },
                      textsOf({"2006001", "2006010", "2006101"})},
        ConditionCase{"class", [](FeeConditions &c) { c.className = u8("造价1班"); }, textsOf({"2006101"})},
        ConditionCase{"grade_without_students", [](FeeConditions &c) { c.grade = u8("2007级"); }, {}},
        ConditionCase{"second_term", [](FeeConditions &c) { c.semester = u8("2007---2008年度第二学期"); },
                      textsOf({"2006001", "2006002", "2006003", "2006010", "2006101"})}),
    [](const auto &param) { return std::string(param.param.label); });

// A student who paid once: what the payment recorded, as the payment browser shows it.
TEST_F(FeeQuery, OnePaymentKeepsItsRecordedDebt)
{
    FeeConditions conditions = ofTerm();
    conditions.semester = u8("2007---2008年度第二学期");
    const std::vector<StudentFees> students = payments::store::feesOf(conditions);
    // Calling front() on an empty vector is undefined, so the test stops here if nothing is found.
    ASSERT_FALSE(students.empty());
    EXPECT_EQ(line(students.front()),
              textsOf({"2006001", "计算机1班", "240000", "240000", "0", "2008-03-01", "Admin"}));
    // Who paid nothing owes the setting of their class; a class without one, nothing known.
    EXPECT_EQ(students[1].debt, 240000);
    // The last student is 2006101, with no payment in this term and a class without tuition. In
    // the first term the payment supplied the 2500; here nothing does, so owed is 0.
    EXPECT_EQ(students.back().owed, 0);
}

TEST_F(FeeQuery, WindowListsTheTermWithItsTotals)
{
    Frmjf4 *query = openQuery();
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->Combo1[2]->currentText(), u8(term));
    ScriptedMessages none;
    op::click(query->Command1);
    // The header, five students and the totals make seven rows.
    ASSERT_EQ(query->MSF1->rows(), 7);
    EXPECT_EQ(gridRow(query->MSF1, 0), textsOf({"学号", "姓名", "班级", "学期", "应交(元)", "实交(元)",
                                                "欠费(元)", "日期", "操作员"}));
    // An overpayment shows as a negative debt, with the minus sign before the ￥.
    EXPECT_EQ(gridRow(query->MSF1, 2), textsOf({"2006002", "王芳", "计算机1班", term, "￥2500.00",
                                                "￥2600.00", "-￥100.00", "2007/9/4", "cashier"}));
    EXPECT_EQ(gridRow(query->MSF1, 3),
              textsOf({"2006003", "李娜", "计算机1班", term, "￥2500.00", "￥0.00", "￥2500.00", "", ""}));
    // Owed is 5 × 2500 = 12500, paid 2000.10 + 2600 + 2499.90 + 2000 = 9100. The debt of 3400 is
    // the difference, so the 100 paid over by 2006002 is taken off what the others owe.
    EXPECT_EQ(gridRow(query->MSF1, 6),
              textsOf({"合计", "5 人", "", "", "￥12500.00", "￥9100.00", "￥3400.00", "", ""}));
}

TEST_F(FeeQuery, OwingOnlyOfAClassFromTheBoxes)
{
    Frmjf4 *query = openQuery();
    query->Combo1[0]->chooseText(u8("2006级"));
    query->Combo1[1]->chooseText(u8("计算机1班"));
    op::click(query->Check1);
    ScriptedMessages none;
    // Enter in the operator box, left empty here, starts the search as Command1 does.
    op::pressEnter(query->Text1[2]);
    ASSERT_EQ(query->MSF1->rows(), 5);
    // 2006001, 2006003 and 2006010 remain: 3 × 2500 = 7500 owed, 2000.10 + 2499.90 = 4500 paid,
    // and 499.90 + 2500 + 0.10 = 3000 still due.
    EXPECT_EQ(gridRow(query->MSF1, 4),
              textsOf({"合计", "3 人", "", "", "￥7500.00", "￥4500.00", "￥3000.00", "", ""}));
}

// `refused` is the index into Text1 of the box that must have the focus afterwards, 0 for the
// start and 1 for the end.
struct DateCase
{
    const char *label;
    const char *from;
    const char *to;
    int refused; // the entry handed back
    const char *message;

    friend void PrintTo(const DateCase &c, std::ostream *os) { *os << c.label; }
};

class FeeQueryDates : public FeeQuery, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(FeeQueryDates, AreRefusedWithTheEntryHandedBack)
{
    Frmjf4 *query = openQuery();
    op::type(query->Text1[0], u8(GetParam().from));
    op::type(query->Text1[1], u8(GetParam().to));
    ScriptedMessages messages;
    messages.expectWarning(u8(GetParam().message));
    op::click(query->Command1);
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(query->Text1[size_t(GetParam().refused)]->hasFocus());
    // Only the header is there: a refused date stops the search before the totals row, which even
    // an empty result gets.
    EXPECT_EQ(query->MSF1->rows(), 1);
}

// The first case names a thirteenth month. In the second both dates are good but in the wrong
// order, and it is the end that is handed back.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeeQueryDates,
    ::testing::Values(DateCase{"no_date", "2007-13-01", "", 0, "请输入正确的日期，例如 2008-9-1！"},
                      DateCase{"end_before_start", "2007-9-5", "2007-9-4", 1, "截止日期不能早于起始日期！"}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(FeeQuery, NothingFoundIsTold)
{
    Frmjf4 *query = openQuery();
    // No payment was taken by this operator, and the filter also leaves out students without any
    // payment, so nobody is listed.
    op::type(query->Text1[2], QStringLiteral("nobody"));
    ScriptedMessages messages;
    messages.expect(u8("没有符合条件的学生！"), msg::Icon::Information, msg::Buttons::Ok, u8("学生交费查询"));
    op::click(query->Command1);
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(gridRow(query->MSF1, 1),
              textsOf({"合计", "0 人", "", "", "￥0.00", "￥0.00", "￥0.00", "", ""}));
}

// One class to a page, the students who owe with a line to sign on, the class's sum under them.
TEST_F(FeeQuery, ArrearsListHasAPagePerClass)
{
    const report::Document list = fees::arrearsList(payments::store::feesOf(ofTerm()), u8(term));
    // One page is for 计算机1班 and one for 造价1班, where 2006101 owes 500.
    ASSERT_EQ(list.pageCount(), 2);
    QStringList first;
    for (const report::PlacedText &text : list.page(0).texts)
        first << text.text;
    // The sum under the class is 499.90 + 2500 + 0.10 = 3000 for its three students who owe.
    for (const char *expected : {"Quorvane欠费名单", "签字", "张伟", "￥499.90", "李娜", "￥2500.00", "赵磊",
                                 "￥0.10", "3 人", "￥3000.00"})
        EXPECT_TRUE(first.contains(u8(expected))) << expected << "\n"
                                                  << first.join(QLatin1Char(' ')).toStdString();
    // 王芳 is in this class but paid over, so she has no line; 刘洋 owes, but belongs on the page of
    // 造价1班.
    EXPECT_FALSE(first.contains(u8("王芳")));
    EXPECT_FALSE(first.contains(u8("刘洋")));
}

TEST_F(FeeQuery, PrintWithoutArrearsIsTold)
{
    Frmjf4 *query = openQuery();
    ScriptedMessages messages;
    messages.expectWarning(u8("查询结果中没有欠费的学生！"));
    // Command1 has not been clicked, so there is no result yet. The term does have arrears, but
    // printing does not search for them itself and gives the warning instead.
    op::click(query->Command2);
    EXPECT_TRUE(messages.allShown());
}

TEST_F(FeeQuery, PrintShowsTheListInThePreview)
{
    QList<report::Document> shown;
    // The callback adds to `shown` by reference, so the list is declared first and outlives the
    // scope.
    reports::PreviewScope scope([&](const report::Document &document) { shown << document; });
    Frmjf4 *query = openQuery();
    ScriptedMessages none;
    // The search comes first, since Command2 prints from its result; in the other order the
    // warning of the test above would appear.
    op::click(query->Command1);
    op::click(query->Command2);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().pageCount(), 2);
}

} // namespace
