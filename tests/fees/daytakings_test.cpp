/*
 * Checks how the payments taken on chosen days are listed, summed, shown and printed. The fixture
 * stores payments of two operators, and the tests follow them outward: through the store query
 * that picks them by days and operator, then the sums in fen, then the report window and the pages
 * it hands to the preview. Message boxes and previews are caught by scope objects, so these have
 * to exist before the button is clicked. Two parameterized fixtures run tables of accepted and of
 * refused days over the same payments.
 */
#include "tests/payments/paymentschool.h"

#include "core/school.h"
#include "fees/daytakings.h"
#include "fees/feecommands.h"
#include "fees/frmjfribao.h"
#include "payments/paymentstore.h"
#include "platform/ui/grid.h"
#include "platform/ui/screen.h"
#include "reports/printing.h"
#include "shell/mdiform1.h"
#include "tests/support/messages.h"
#include "tests/support/operator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using payments::store::PaymentDays;
using payments::store::TakenPayment;

const char *const term = "2007---2008年度第一学期";

// Two operators over four days, 5 September without a payment. Admin took 1000.10 on the 3rd and
// 2000 on the 6th; cashier 2600 on the 3rd, then 0.20 and 0.10 on the 4th (0.1 + 0.2 is no tenth of
// three in binary). Receipts 1 to 3 went out in the order paid; 2006101's first payment had receipt
// 4, was deleted and entered again, so the new one has none printed yet. A payment in March is
// outside every range asked.
class DayTakings : public PaymentSchool
{
protected:
    // The order of the steps makes the receipt numbers. The loop gives out 1 to 4 and leaves
    // 2006003 out, and 2006101 is deleted only after receipt 4 has gone out. Another receipt in
    // between, or the numbers in another order, shifts what the tests below expect.
    void SetUp() override
    {
        PaymentSchool::SetUp();
        fees::defineCommands();
        paid("2006001", 1000.10, "2007-09-03", "Admin");
        paid("2006002", 2600, "2007-09-03", "cashier");
        paid("2006010", 0.20, "2007-09-04", "cashier");
        paid("2006003", 0.10, "2007-09-04", "cashier");
        paid("2006101", 2000, "2007-09-06", "Admin");
        // A failed ASSERT leaves SetUp at once, and GoogleTest then skips the test body, so no
        // test runs on half of the payments.
        for (const char *number : {"2006001", "2006002", "2006010", "2006101"})
            ASSERT_TRUE(payments::store::receiptFor(u8(number), u8(term), QDate(2007, 9, 6)));
        // A step of a removal, whose journal line is not this test's.
        journal::Changes removed;
        // 2006101 has a single payment at this point, so picking by student number removes just
        // that one.
        ASSERT_TRUE(
            payments::store::deletePayments(db::Query(QStringLiteral("学号 = ?"), {u8("2006101")}), removed));
        paid("2006101", 2000, "2007-09-06", "Admin");
        addPayment("2006001", "2007---2008年度第二学期", 2400, 0, "2008-03-01", "Admin");
    }

    // The debt recorded is what is left of 2500: 1000.10 leaves 1499.90, and 2600 leaves -100, an
    // overpayment. The term is fixed to the first one, which is why the March payment calls
    // addPayment itself.
    void paid(const char *number, double amount, const char *date, const char *operatorName)
    {
        addPayment(number, term, amount, 2500 - amount, date, operatorName);
    }

    // Both days belong to the range, so 5 to 6 September finds the payment of the 6th. An empty
    // operator name takes the payments of every operator.
    static PaymentDays between(QDate from, QDate to, const char *operatorName = "")
    {
        return {from, to, u8(operatorName)};
    }

    // Receipt, number, name, paid in fen, date, operator.
    static QList<QStringList> lines(const std::vector<TakenPayment> &taken)
    {
        // Everything becomes text, so that a failed comparison prints whole rows that can be read.
        QList<QStringList> all;
        for (const TakenPayment &p : taken)
            all << QStringList{QString::number(p.receipt), p.number,          p.name,
                               QString::number(p.paid),    p.date.toString(), p.operatorName};
        return all;
    }

    // The window is opened through its command name, for which SetUp has defined the commands. The
    // pointer comes from the screen registry; the tests never delete it.
    Frmjfribao *openReport()
    {
        main->choose(QStringLiteral("jiaofeiribao"));
        return ui::ScreenRegistry::find<Frmjfribao>();
    }

    // The start is retyped and not just typed, because its box opens with a day already in it. The
    // text goes in unchanged, so a test can try unusual or wrong forms.
    static void typeDays(Frmjfribao *report, const char *from, const char *to)
    {
        op::retype(report->Text1[fees::From], u8(from));
        op::retype(report->Text1[fees::To], u8(to));
    }

    static QStringList gridRow(const ui::Grid *grid, int row)
    {
        QStringList texts;
        for (int col = 0; col < grid->cols(); ++col)
            texts << grid->text(row, col);
        return texts;
    }

    // The texts of all pages go into one list, page by page. Callers look for whole entries, so a
    // text that the layout splits in two would no longer be found.
    static QStringList pageTexts(const report::Document &document)
    {
        QStringList texts;
        for (int page = 0; page < document.pageCount(); ++page)
            for (const report::PlacedText &text : document.page(page).texts)
                texts << text.text;
        return texts;
    }

    const QDate third{2007, 9, 3};
    const QDate sixth{2007, 9, 6};
};

TEST_F(DayTakings, ListsEachOperatorsPaymentsWithTheirStandingReceipts)
{
    // Admin's payments come before cashier's, and each operator's run by date. On the 4th 2006010
    // stands before 2006003, as they were entered and not by student number. Receipt 0 means that
    // none stands: 2006003 never got one, and the one of 2006101 belonged to the deleted payment.
    EXPECT_EQ(lines(payments::store::paymentsTaken(between(third, sixth))),
              (QList<QStringList>{textsOf({"1", "2006001", "张伟", "100010", "2007-09-03", "Admin"}),
                                  textsOf({"0", "2006101", "刘洋", "200000", "2007-09-06", "Admin"}),
                                  textsOf({"2", "2006002", "王芳", "260000", "2007-09-03", "cashier"}),
                                  textsOf({"3", "2006010", "赵磊", "20", "2007-09-04", "cashier"}),
                                  textsOf({"0", "2006003", "李娜", "10", "2007-09-04", "cashier"})}));
}

TEST_F(DayTakings, SumsEachOperatorAndTheDaysInFen)
{
    // The qualifier fees:: is needed, since the plain name inside a test means the fixture.
    const fees::DayTakings takings = fees::takingsOf(payments::store::paymentsTaken(between(third, sixth)));
    ASSERT_EQ(takings.operators.size(), 2u);
    EXPECT_EQ(takings.operators[0].operatorName, u8("Admin"));
    EXPECT_EQ(takings.operators[0].count, 2);
    EXPECT_EQ(takings.operators[0].sum, 300010);
    EXPECT_EQ(takings.operators[1].operatorName, u8("cashier"));
    EXPECT_EQ(takings.operators[1].count, 3);
    EXPECT_EQ(takings.operators[1].sum, 260030);
    EXPECT_EQ(takings.total, 560040);
    // 560040 fen are 5600 yuan and 4 jiao, hence 伍仟陆佰圆 and 肆角, with nothing written for the
    // missing fen.
    EXPECT_EQ(fees::capitalsLine(takings.total), u8("人民币（大写）：伍仟陆佰圆肆角"));
}

// A range, an operator and the student numbers expected, in the order listed. GoogleTest finds
// PrintTo through the type of its argument and prints the label instead of the bytes of the case.
struct DaysCase
{
    const char *label;
    QDate from;
    QDate to;
    const char *operatorName;
    QStringList numbers;

    friend void PrintTo(const DaysCase &c, std::ostream *os) { *os << c.label; }
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second testing::Test
// beside the one the fixture already has.
class DayTakingsDays : public DayTakings, public ::testing::WithParamInterface<DaysCase>
{
};

TEST_P(DayTakingsDays, PickTheirPayments)
{
    QStringList numbers;
    for (const TakenPayment &p :
         payments::store::paymentsTaken(between(GetParam().from, GetParam().to, GetParam().operatorName)))
        numbers << p.number;
    EXPECT_EQ(numbers, GetParam().numbers);
}

// The last argument makes the label part of the test name, so labels must be unique and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayTakingsDays,
    ::testing::Values(
        DaysCase{"one_day", QDate(2007, 9, 4), QDate(2007, 9, 4), "", textsOf({"2006010", "2006003"})},
        DaysCase{"a_day_without_payments", QDate(2007, 9, 5), QDate(2007, 9, 5), "", {}},
        DaysCase{"range_of_one_operator", QDate(2007, 9, 3), QDate(2007, 9, 6), "Admin",
                 textsOf({"2006001", "2006101"})},
        DaysCase{"range_ends_on_its_last_day", QDate(2007, 9, 5), QDate(2007, 9, 6), "",
                 textsOf({"2006101"})},
        DaysCase{"operator_without_payments", QDate(2007, 9, 3), QDate(2007, 9, 6), "viewer", {}}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(DayTakings, WindowShowsThePaymentsTheSubtotalsAndTheTotalInCapitals)
{
    Frmjfribao *report = openReport();
    ASSERT_NE(report, nullptr);
    // The start opens on 2007-10-15, the day the printed report also gives as its print date.
    EXPECT_EQ(report->Text1[fees::From]->text(), u8("2007-10-15"));
    typeDays(report, "2007-9-3", "2007-9-6");
    ScriptedMessages none;
    op::click(report->Command1);
    // Nine rows: the header, Admin's two payments with the subtotal in row 3, cashier's three with
    // the subtotal in row 7, and the total in row 8. The ASSERT stops the test before a missing
    // row is read.
    ASSERT_EQ(report->MSF1->rows(), 9);
    EXPECT_EQ(gridRow(report->MSF1, 0),
              textsOf({"收据号", "学号", "姓名", "班级", "学期", "实交(元)", "日期", "操作员"}));
    // Receipt 1 is padded to eight digits, while the receipt 0 of the next row reads 未打印.
    EXPECT_EQ(gridRow(report->MSF1, 1),
              textsOf({"00000001", "2006001", "张伟", "计算机1班", term, "￥1000.10", "2007/9/3", "Admin"}));
    EXPECT_EQ(gridRow(report->MSF1, 2),
              textsOf({"未打印", "2006101", "刘洋", "造价1班", term, "￥2000.00", "2007/9/6", "Admin"}));
    EXPECT_EQ(gridRow(report->MSF1, 3), textsOf({"小计", "2 笔", "", "", "", "￥3000.10", "", "Admin"}));
    EXPECT_EQ(gridRow(report->MSF1, 7), textsOf({"小计", "3 笔", "", "", "", "￥2600.30", "", "cashier"}));
    EXPECT_EQ(gridRow(report->MSF1, 8), textsOf({"合计", "5 笔", "", "", "", "￥5600.40", "", ""}));
    EXPECT_EQ(report->Label1->text(),
              u8("2007年9月3日至2007年9月6日    合计：￥5600.40    人民币（大写）：伍仟陆佰圆肆角"));
}

TEST_F(DayTakings, AnEmptyEndIsTheDayItself)
{
    Frmjfribao *report = openReport();
    // 9/3/07 is read month first, as 3 September 2007. With no end the range is that one day:
    // 1000.10 + 2600 = 3600.10 in two payments.
    typeDays(report, "9/3/07", "");
    ScriptedMessages none;
    // Enter in the operator box lists the payments just as Command1 does.
    op::pressEnter(report->Text1[fees::Operator]);
    EXPECT_EQ(gridRow(report->MSF1, report->MSF1->rows() - 1),
              textsOf({"合计", "2 笔", "", "", "", "￥3600.10", "", ""}));
    // Spaces follow the first date directly, so no 至 with a second date is shown for a single day.
    EXPECT_TRUE(report->Label1->text().startsWith(u8("2007年9月3日    ")));
}

TEST_F(DayTakings, ADayWithoutPaymentsIsToldAndTotalsNothing)
{
    Frmjfribao *report = openReport();
    typeDays(report, "2007-9-5", "");
    ScriptedMessages messages;
    messages.expect(u8("所选日期没有交费记录！"), msg::Icon::Information, msg::Buttons::Ok, u8("收费日报"));
    op::click(report->Command1);
    EXPECT_TRUE(messages.allShown());
    // Without payments no operator has a subtotal, which leaves the header and the total. Zero is
    // still written out, as 零圆整.
    ASSERT_EQ(report->MSF1->rows(), 2);
    EXPECT_EQ(gridRow(report->MSF1, 1), textsOf({"合计", "0 笔", "", "", "", "￥0.00", "", ""}));
    EXPECT_TRUE(report->Label1->text().endsWith(u8("人民币（大写）：零圆整")));
}

// `refused` is fees::From or fees::To and serves as the index into Text1 of the box that must have
// the focus after the message.
struct BadDaysCase
{
    const char *label;
    const char *from;
    const char *to;
    int refused; // the box handed back
    const char *message;

    friend void PrintTo(const BadDaysCase &c, std::ostream *os) { *os << c.label; }
};

class DayTakingsBadDays : public DayTakings, public ::testing::WithParamInterface<BadDaysCase>
{
};

// Nothing is listed, and nothing printed, for days the office did not mean.
TEST_P(DayTakingsBadDays, AreRefusedWithTheBoxHandedBack)
{
    // The list is declared before the scope because the callback writes to it by reference; it has
    // to outlive the callback.
    QList<report::Document> printed;
    reports::PreviewScope scope([&](const report::Document &document) { printed << document; });
    Frmjfribao *report = openReport();
    typeDays(report, GetParam().from, GetParam().to);
    // Listing and printing must each refuse the days, so every click gets its own script of
    // messages. The single row left is the header: not even a total is written.
    for (QPushButton *button : {report->Command1, report->Command2}) {
        ScriptedMessages messages;
        messages.expectWarning(u8(GetParam().message));
        op::click(button);
        EXPECT_TRUE(messages.allShown());
        EXPECT_TRUE(report->Text1[size_t(GetParam().refused)]->hasFocus());
        EXPECT_EQ(report->MSF1->rows(), 1);
    }
    EXPECT_TRUE(printed.isEmpty());
}

// 2007-9-31 is well formed, but September has 30 days. An empty start is refused with a message of
// its own, whereas an empty end is allowed and means the start day.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayTakingsBadDays,
    ::testing::Values(
        BadDaysCase{"end_before_start", "2007-9-6", "2007-9-3", fees::To, "截止日期不能早于起始日期！"},
        BadDaysCase{"no_date", "2007-9-31", "", fees::From, "请输入正确的日期，例如 2008-9-1！"},
        BadDaysCase{"bad_end", "2007-9-3", "tomorrow", fees::To, "请输入正确的日期，例如 2008-9-1！"},
        BadDaysCase{"no_start", "", "2007-9-6", fees::From, "请输入交费日期！"}),
    [](const auto &param) { return std::string(param.param.label); });

TEST_F(DayTakings, PrintedReportCarriesTheSchoolTheOperatorsAndTheCapitals)
{
    // The title on the page is the school's name followed by 收费日报, so the name is set before the
    // report is printed.
    ASSERT_TRUE(school::change({u8("某某职业技术学校"), {}}));
    QList<report::Document> printed;
    reports::PreviewScope scope([&](const report::Document &document) { printed << document; });
    Frmjfribao *report = openReport();
    typeDays(report, "2007-9-3", "2007-9-6");
    ScriptedMessages none;
    op::click(report->Command2);
    ASSERT_EQ(printed.size(), 1);
    ASSERT_EQ(printed.first().pageCount(), 1);
    const QStringList texts = pageTexts(printed.first());
    for (const char *expected :
         {"某某职业技术学校收费日报",
          "收费日期：2007年9月3日至2007年9月6日    操作员：全部    打印日期：2007年10月15日", "Admin",
          "cashier", "00000003", "未打印", "￥3000.10", "￥2600.30", "5 笔", "￥5600.40",
          "人民币（大写）：伍仟陆佰圆肆角", "第 ."})
        EXPECT_TRUE(texts.contains(u8(expected))) << expected << "\n"
                                                  << texts.join(QLatin1Char(' ')).toStdString();
    // The grid shows what was printed, even when the operator had not asked before printing.
    EXPECT_EQ(gridRow(report->MSF1, 8), textsOf({"合计", "5 笔", "", "", "", "￥5600.40", "", ""}));
}

TEST_F(DayTakings, PrintedReportOfOneOperatorNamesThem)
{
    QList<report::Document> printed;
    reports::PreviewScope scope([&](const report::Document &document) { printed << document; });
    Frmjfribao *report = openReport();
    typeDays(report, "2007-9-3", "2007-9-6");
    op::type(report->Text1[fees::Operator], QStringLiteral("cashier"));
    ScriptedMessages none;
    op::click(report->Command2);
    ASSERT_EQ(printed.size(), 1);
    const QStringList texts = pageTexts(printed.first());
    EXPECT_TRUE(texts.contains(
        u8("收费日期：2007年9月3日至2007年9月6日    操作员：cashier    打印日期：2007年10月15日")));
    // Admin's group is gone, and the total is cashier's alone: 2600.30, written 贰仟陆佰圆叁角.
    EXPECT_FALSE(texts.contains(u8("Admin")));
    EXPECT_TRUE(texts.contains(u8("人民币（大写）：贰仟陆佰圆叁角")));
}

} // namespace
