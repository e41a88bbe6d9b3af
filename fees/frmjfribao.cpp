/*
 * Lists the payments taken over a span of days, with a subtotal under each operator's payments and
 * a grand total, on screen and on paper. Both buttons go through query(), which reads the entries
 * with days(), keeps the accepted days and their takings in days_ and takings_, and has fillGrid()
 * draw the grid and the total line from those two. Printing hands the same two to the report, so
 * screen and paper agree.
 */
#include "fees/frmjfribao.h"

#include "payments/moneytexts.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"
#include "reports/printing.h"
#include "shell/browser.h"
#include "shell/gridexport.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString title = QStringLiteral("收费日报");
// Position ties the columns together: fillGrid() writes a payment's texts in this order,
// paidColumn counts from zero to 实交(元), and sumTexts() puts the operator in the last column. A new
// column has to be added to widths and to those places too.
const char *const headers[] = {"收据号", "学号", "姓名", "班级", "学期", "实交(元)", "日期", "操作员"};
constexpr int columnCount = int(std::size(headers));
constexpr int paidColumn = 5;
// The sums stand out from the payments above them, as the payment detail's do.
const QColor sumColour(Qt::red);

// A line of sums: its caption, the count of payments, the sum under the amounts, and whose they are.
QStringList sumTexts(const QString &caption, int count, numbers::Fen sum, const QString &operatorName = {})
{
    // Starts as eight empty texts, so the columns a sum line doesn't use stay blank.
    QStringList texts(columnCount);
    texts[0] = caption;
    texts[1] = fees::countText(count);
    texts[paidColumn] = payments::fenYuan(sum);
    texts[columnCount - 1] = operatorName;
    return texts;
}
const int widths[] = {1000, 900, 900, 1300, 2300, 1100, 1100, 900};

} // namespace

Frmjfribao::Frmjfribao(QWidget *parent)
    : ui::Screen(parent), Command1(ui::namedButton(QStringLiteral("查询"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("打印日报"), QStringLiteral("Command2"))), MSF1(new ui::Grid),
      Label1(new QLabel)
{
    setObjectName(QStringLiteral("Frmjfribao"));
    setWindowTitle(title);

    auto *entries = new QHBoxLayout;
    Text1 = fees::addPaymentDayBoxes(entries);
    entries->addWidget(Command1);
    entries->addWidget(Command2);
    entries->addStretch();
    // With the end box left empty, days() turns this into a query on today alone.
    Text1[fees::From]->setText(Clock::today().toString(QStringLiteral("yyyy-M-d")));

    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setAccessibleName(title);
    gridexport::attach(MSF1, 3);
    browser::layoutCaptions(MSF1, headers, widths);
    MSF1->setColAlignment(paidColumn, Qt::AlignRight | Qt::AlignVCenter);
    MSF1->setMinimumSize(ui::twipsToPixels(10500, this), ui::twipsToPixels(5400, this, Qt::Vertical));

    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("合计"));
    Label1->setFont(ui::font(QStringLiteral("宋体"), 11, true));
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmjfribao::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, ui::guarded(this, &Frmjfribao::Command2_Click));
    fees::askOnEnter(Text1, Command1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entries);
    layout->addWidget(MSF1);
    layout->addWidget(Label1);
}

std::optional<payments::store::PaymentDays> Frmjfribao::days()
{
    // Checked here first because typedPaymentDays() takes an empty start as no limit, while a
    // daily report needs a first day.
    if (Text1[fees::From]->text().trimmed().isEmpty()) {
        ui::refuse(QStringLiteral("请输入交费日期！"), msg::Icon::Warning, QStringLiteral("警告"),
                   Text1[fees::From]);
        return std::nullopt;
    }
    std::optional<payments::store::PaymentDays> typed = fees::typedPaymentDays(Text1);
    // An empty end arrives as an invalid date, which would leave the span open; 2024-3-5 with no
    // end becomes 2024-3-5 to 2024-3-5.
    if (typed && !typed->to.isValid())
        typed->to = typed->from;
    return typed;
}

bool Frmjfribao::query()
{
    const std::optional<payments::store::PaymentDays> picked = days();
    if (!picked)
        return false;
    // Replaced only once the entries are accepted, so after a refusal the grid, days_ and takings_
    // still belong together.
    days_ = *picked;
    takings_ = fees::takingsOf(payments::store::paymentsTaken(days_));
    fillGrid();
    return true;
}

void Frmjfribao::setRow(int row, const QStringList &texts, const QColor &color)
{
    for (int col = 0; col < columnCount; ++col) {
        MSF1->setText(row, col, texts.value(col));
        MSF1->setCellForeground(row, col, color);
    }
}

void Frmjfribao::fillGrid()
{
    // One heading row, a row per payment, a subtotal per operator and the total: three payments by
    // two operators need 1 + 3 + 2 + 1 = 7 rows.
    MSF1->setRows(1 + int(takings_.payments.size() + takings_.operators.size()) + 1);
    int row = 1;
    auto payment = takings_.payments.begin();
    // One iterator runs through all the payments while each operator takes the next count of them.
    // This needs the payments grouped in the order of operators, with the counts adding up to
    // their number. With counts 2 and 1, the payments fill rows 1, 2 and 4, the subtotals rows 3
    // and 5, and the total row 6.
    for (const fees::OperatorTakings &taker : takings_.operators) {
        for (int i = 0; i < taker.count; ++i, ++payment)
            setRow(row++, {fees::receiptText(*payment), payment->number, payment->name, payment->className,
                           payment->semester, payments::fenYuan(payment->paid),
                           dates::storedAsShortText(payment->date), payment->operatorName});
        setRow(row++, sumTexts(QStringLiteral("小计"), taker.count, taker.sum, taker.operatorName),
               sumColour);
    }
    setRow(row, sumTexts(QStringLiteral("合计"), int(takings_.payments.size()), takings_.total), sumColour);
    browser::widenColumnsToText(MSF1);
    Label1->setText(QStringLiteral("%1    合计：%2    %3")
                        .arg(fees::daysText(days_), payments::fenYuan(takings_.total),
                             fees::capitalsLine(takings_.total)));
}

void Frmjfribao::Command1_Click()
{
    // A refused entry has already had its message, so the notice about no payments follows only an
    // accepted query.
    if (query() && takings_.payments.empty())
        msg::msgbox(QStringLiteral("所选日期没有交费记录！"), msg::Icon::Information, msg::Buttons::Ok,
                    title);
}

// What is printed is what the entries ask for now, so the paper never shows an older query.
void Frmjfribao::Command2_Click()
{
    if (query())
        reports::showDocument(fees::dayReport(takings_, days_), title);
}
