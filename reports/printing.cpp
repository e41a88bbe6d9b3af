#include "reports/printing.h"

#include "core/module1.h"
#include "core/schema.h"
#include "core/school.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "reports/dataenv1.h"
#include "reports/datareportclass.h"
#include "reports/datareportclass2.h"
#include "reports/datareportshouju.h"
#include "reports/datareportxuefei.h"

#include <QApplication>

namespace reports {

namespace {

PreviewScope::Handler &previewHandler()
{
    static PreviewScope::Handler current;
    return current;
}

// A report object is made the first time it is shown and kept for the later showings.
template <class ReportClass> const DataReport &reportObject()
{
    static const ReportClass kept;
    return kept;
}

// What one kind of print works with: its command's result set and its report.
struct Printout
{
    Command &command;
    const DataReport &(*report)();
};

Printout printoutOf(Report report)
{
    DataEnv1 &environment = DataEnv1::shared();
    switch (report) {
    case Report::Students:
        return {environment.Command1, reportObject<DataReportclass>};
    case Report::Classes:
        return {environment.Command2, reportObject<DataReportclass2>};
    case Report::Tuition:
        break;
    }
    return {environment.Command3, reportObject<DataReportxuefei>};
}

void tellNothingToPrint()
{
    msg::msgbox(QStringLiteral("没有当前记录！"), msg::Icon::Warning, msg::Buttons::Ok,
                QStringLiteral("警告"));
}

report::PreviewTexts textsOf(const QString &caption)
{
    report::PreviewTexts texts;
    texts.title = caption;
    texts.exportAction = QStringLiteral("导出PDF");
    texts.exportFailed = QStringLiteral("无法写入文件 %1。");
    texts.messageTitle = QStringLiteral("警告");
    texts.printAction = QStringLiteral("打印");
    texts.printFailed = QStringLiteral("打印机无法打印。");
    texts.firstPage = QStringLiteral("首页");
    texts.previousPage = QStringLiteral("上一页");
    texts.nextPage = QStringLiteral("下一页");
    texts.lastPage = QStringLiteral("末页");
    texts.zoomIn = QStringLiteral("放大");
    texts.zoomOut = QStringLiteral("缩小");
    texts.pageNumber = QStringLiteral("页码");
    texts.pageCount = QStringLiteral("共 %1 页");
    texts.writing = QStringLiteral("正在输出第 %1 页，共 %2 页……");
    texts.stop = QStringLiteral("停止");
    texts.exportStopped = QStringLiteral("已停止导出，没有写入文件。");
    texts.printStopped = QStringLiteral("已停止打印，只有前 %1 页送往了打印机。");
    return texts;
}

report::PreviewTexts textsOf(const DataReport &dataReport)
{
    return textsOf(dataReport.caption());
}

} // namespace

void showDocument(const report::Document &document, const QString &caption)
{
    if (previewHandler()) {
        previewHandler()(document);
        return;
    }
    report::preview(document, QApplication::activeWindow(), textsOf(caption));
}

namespace {

void print(Report report, const db::Query &query)
{
    const Printout printout = printoutOf(report);
    if (printout.command.isOpen())
        printout.command.close();
    printout.command.open(query);
    if (!printout.command.isOpen() || printout.command.rs()->isEmpty()) {
        tellNothingToPrint();
        return;
    }
    const DataReport &dataReport = printout.report();
    showDocument(dataReport.layOut(printout.command.rs()), dataReport.caption());
}

} // namespace

report::PreviewTexts previewTexts(Report report)
{
    return textsOf(printoutOf(report).report());
}

void printCurrent(Report report, const db::Query &printstr)
{
    if (printstr.text.trimmed().isEmpty()) {
        tellNothingToPrint();
        return;
    }
    print(report, printstr);
}

void printAll(Report report)
{
    print(report, printoutOf(report).command.designStatement());
}

void printReceipt(const QString &number, const QString &semester, bool reprint)
{
    // What was owed is what the row was paid and left owing; the cumulative debt is the student's
    // over every semester as it stands now. The receipt is the payment's own, never a void one of a
    // payment that went before it.
    auto rows = Module1::runsql(db::Query(
        QStringLiteral("select shouju.收据号, jf.日期, jf.学号, (select 姓名 from xj where xj.学号 = jf.学号 "
                       "limit 1) as 姓名, "
                       "(select 班级 from xj where xj.学号 = jf.学号 limit 1) as 班级, jf.学期, "
                       "jf.交费 + jf.欠费 as 应交费, "
                       "jf.交费, jf.交费 as 大写, jf.欠费, "
                       "(select sum(欠费) from jf as 全部 where 全部.学号 = jf.学号) as 累计欠费, jf.操作员 "
                       "from jf inner join shouju on shouju.学号 = jf.学号 and shouju.学期 = jf.学期") +
            schema::standingReceipt(schema::receiptsKept(db::Database::shared())) +
            QStringLiteral(" where jf.学号 = ? and jf.学期 = ? limit 1"),
        {number, semester}));
    if (!rows || rows->isEmpty()) {
        tellNothingToPrint();
        return;
    }
    const DataReportshouju receipt(school::receiptTitle(), reprint);
    showDocument(receipt.layOut(*rows), DataReportshouju::caption());
}

PreviewScope::PreviewScope(Handler handler) : previous_(std::move(previewHandler()))
{
    previewHandler() = std::move(handler);
}

PreviewScope::~PreviewScope()
{
    previewHandler() = std::move(previous_);
}

} // namespace reports
