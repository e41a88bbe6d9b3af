/*
 * Lists a class's payments for its latest school year, one payment to a row, beside a tree of
 * classes. Choosing a node stores the class in classtxt and runs xuefeidata(), which gets the
 * year's part of the semester label from getmaxx(), tries the second term and then the first, and
 * fills the grid. A double click on a payment opens the detail window over this one.
 */
#include "payments/frmjf2.h"

#include "core/module1.h"
#include "payments/frmjf3.h"
#include "payments/moneytexts.h"
#include "payments/paymentstore.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"

#include <QHash>

namespace {

// The nine columns stand in the order of the texts xuefeidata() writes; its loop bound of 9 has to
// change along with them.
browser::GridPart paymentGrid()
{
    return {.widthTwips = 11400,
            .heightTwips = 5200,
            .marginTwips = 200,
            .columns = {{"学号", 800},
                        {"姓名", 1000},
                        {"班级", 1000},
                        {"学期", 2300},
                        {"本次交费(元)", 1200, Qt::AlignRight},
                        {"本次欠费(元)", 1200, Qt::AlignRight},
                        {"累计欠费(元)", 1200, Qt::AlignRight},
                        {"日期", 900, Qt::AlignRight},
                        {"操作员", 900, Qt::AlignRight}},
            .frameCaption = QStringLiteral("交费浏览"),
            .hint = QStringLiteral("双击数据即可得到该学生对应的详细交费情况列表"),
            .right = 3};
}

// A grid of 20 rows: the payments above 19 empty ones.
constexpr int rowsWithoutPayments = 20;

const QString secondTerm = QStringLiteral("年度第二学期");
const QString firstTerm = QStringLiteral("年度第一学期");

} // namespace

frmjf2::frmjf2(QWidget *parent) : BrowserScreen(QStringLiteral("交费浏览"), paymentGrid(), parent)
{
    setObjectName(QStringLiteral("frmjf2"));
    addTree({.widthTwips = 2400,
             .nodeQuery = {},
             .frameCaption = QStringLiteral("班级"),
             .nodeChosen = [this](const QString &node) {
                 // Stored first, because getmaxx() and xuefeidata() read the class from this
                 // member rather than from a parameter.
                 classtxt = node;
                 xuefeidata();
             }});
    MSF1->clear();
    jfshowtitle();
    connect(MSF1, &ui::Grid::cellDoubleClicked, this, ui::guarded(this, &frmjf2::MSF1_DblClick));
}

void frmjf2::jfshowtitle()
{
    showTitle();
    MSF1->setCol(0);
}

void frmjf2::getmaxx()
{
    const QString latest = payments::store::latestSemesterOf(classtxt.trimmed());
    if (latest.isEmpty())
        return;
    // Drops the term from the label, so that xuefeidata() can append either term's ending to what
    // is left.
    maxx = latest.left(11);
}

void frmjf2::xuefeidata()
{
    jfshowtitle();
    getmaxx();
    const QString className = classtxt.trimmed();
    QString term = secondTerm;
    // The second term is the later one, so it is tried first; the first term is shown only when
    // the class has no payments in the second.
    auto rows = payments::store::paymentsOfClass(className, maxx + term);
    if (rows.empty()) {
        term = firstTerm;
        rows = payments::store::paymentsOfClass(className, maxx + term);
    }
    if (rows.empty()) {
        MSF1->clear();
        return;
    }
    maxx += term;
    // One lookup serves the whole class. A student missing from the result gets 0 from value()
    // below, so the cumulative debt column is still filled.
    const QHash<QString, double> totals = payments::store::debtsOfClass(className);
    // Sized once: a row added at a time costs a layout of the view each.
    MSF1->setRows(rowsWithoutPayments + int(rows.size()));
    browser::WrittenOnce<double> yuan(payments::yuan);
    browser::WrittenOnce<double> debtYuan(payments::debtYuan);
    browser::WrittenOnce<QString> date(
        [](const QString &stored) { return dates::storedAsShortText(stored); });
    int row = 1;
    for (const payments::store::ShownPayment &payment : rows) {
        const QString texts[] = {payment.number,
                                 payment.name,
                                 payment.className,
                                 payment.semester,
                                 yuan(payment.paid),
                                 debtYuan(payment.debt),
                                 yuan(totals.value(payment.number)),
                                 date(payment.date.toString()),
                                 payment.operatorName};
        for (int col = 1; col <= 9; ++col)
            MSF1->setText(row, col, texts[col - 1]);
        ++row;
    }
    // A long class name or date is not cut off; the given widths are the least a column gets.
    widenToText();
    // row has moved one past the last payment, so the current row is an empty one: with 3 payments
    // the grid has 23 rows, the payments fill 1 to 3, and row 4 is selected.
    MSF1->setRow(row);
}

void frmjf2::MSF1_DblClick()
{
    // Column 1 is the student number. The empty rows under the payments have none, so a double
    // click there ends in the message.
    if (browser::selectedCell(MSF1, 1).isEmpty()) {
        msg::msgbox(QStringLiteral("无当前选择记录！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return;
    }
    Frmjf3 detail(MSF1, this);
    // exec() returns only when the detail is closed, which is why it can live on the stack and
    // work with this screen's grid.
    detail.exec();
}
