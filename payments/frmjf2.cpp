#include "payments/frmjf2.h"

#include "core/module1.h"
#include "payments/frmjf3.h"
#include "payments/moneytexts.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"

#include <QHash>

namespace {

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

std::optional<db::RecordSet> paymentsOf(const QString &className, const QString &semester)
{
    return Module1::runsql(db::Query(
        QStringLiteral("select jf.学号, xj.姓名, xj.班级, jf.学期, jf.交费, jf.欠费, jf.日期, jf.操作员 "
                       "from jf inner join xj on jf.学号 = xj.学号 "
                       "where jf.学期 = ? and xj.班级 = ? order by jf.学号, jf.日期"),
        {semester, className}));
}

// Every student of the class who paid anything, with the sum of the student's debts.
QHash<QString, double> totalDebts(const QString &className)
{
    QHash<QString, double> totals;
    auto rows =
        Module1::runsql(db::Query(QStringLiteral("select 学号, sum(欠费) from jf where 学号 in "
                                                 "(select 学号 from xj where 班级 = ?) group by 学号"),
                                  {className}));
    for (; rows && !rows->eof(); rows->moveNext())
        totals.insert(rows->text(0), rows->value(1).toDouble());
    return totals;
}

} // namespace

frmjf2::frmjf2(QWidget *parent) : BrowserScreen(QStringLiteral("交费浏览"), paymentGrid(), parent)
{
    setObjectName(QStringLiteral("frmjf2"));
    addTree({.widthTwips = 2400,
             .nodeQuery = {},
             .frameCaption = QStringLiteral("班级"),
             .nodeChosen = [this](const QString &node) {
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
    auto latest = Module1::runsql(db::Query(
        QStringLiteral("select max(学期) from jf where 学号 in (select 学号 from xj where 班级 = ?)"),
        {classtxt.trimmed()}));
    if (!latest || latest->eof() || latest->text(0).isEmpty())
        return;
    maxx = latest->text(0).left(11);
}

void frmjf2::xuefeidata()
{
    jfshowtitle();
    getmaxx();
    const QString className = classtxt.trimmed();
    QString term = secondTerm;
    auto rows = paymentsOf(className, maxx + term);
    if (!rows || rows->eof()) {
        term = firstTerm;
        rows = paymentsOf(className, maxx + term);
    }
    if (!rows || rows->eof()) {
        MSF1->clear();
        return;
    }
    maxx += term;
    const QHash<QString, double> totals = totalDebts(className);
    MSF1->setRows(rowsWithoutPayments);
    int row = 1;
    for (; !rows->eof(); rows->moveNext(), ++row) {
        MSF1->setRows(MSF1->rows() + 1);
        const QString number = rows->text(0);
        const QString texts[] = {number,
                                 rows->text(1),
                                 rows->text(2),
                                 rows->text(3),
                                 payments::yuan(rows->value(4).toDouble()),
                                 payments::debtYuan(rows->value(5).toDouble()),
                                 payments::yuan(totals.value(number)),
                                 dates::storedAsShortText(rows->value(6)),
                                 rows->text(7)};
        for (int col = 1; col <= 9; ++col)
            MSF1->setText(row, col, texts[col - 1]);
    }
    // A long class name or date is not cut off; the given widths are the least a column gets.
    browser::widenColumnsToText(MSF1);
    MSF1->setRow(row);
}

void frmjf2::MSF1_DblClick()
{
    if (browser::selectedCell(MSF1, 1).isEmpty()) {
        msg::msgbox(QStringLiteral("无当前选择记录！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return;
    }
    Frmjf3 detail(MSF1, this);
    detail.exec();
}
