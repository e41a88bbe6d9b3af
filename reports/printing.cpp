/*
 * Takes a print request from query to preview. A Report value selects a command of the shared
 * DataEnv1 and a report object; print() reopens the command, lays its rows out and passes the
 * document to showDocument(). That opens the modal preview, unless a PreviewScope has put a
 * handler in its place. Requests without rows end in a warning instead.
 */
#include "reports/printing.h"

#include "platform/msgbox.h"
#include "reports/dataenv1.h"
#include "reports/datareportclass.h"
#include "reports/datareportclass2.h"
#include "reports/datareportxuefei.h"

#include <QApplication>

namespace reports {

namespace {

// The one slot that PreviewScope writes and showDocument() reads; empty means the modal preview.
PreviewScope::Handler &previewHandler()
{
    static PreviewScope::Handler current;
    return current;
}

// A report object is made the first time it is shown and kept for the later showings.
template <class ReportClass> const DataReport &reportObject()
{
    // One object per report class. What its constructor reads, such as the school's name in the
    // tuition title, stays as it was at the first showing.
    static const ReportClass kept;
    return kept;
}

// What one kind of print works with: its command's result set and its report.
struct Printout
{
    Command &command;
    // A function rather than the object, so that a print which finds no rows does not build the
    // report.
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
    // Tuition leaves the switch and ends here, which gives the function a return value on every
    // path.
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

void showDocument(const report::Document &document, const QString &caption,
                  const report::BeforeOutput &beforeOutput)
{
    // The handler gets the document alone: neither the caption nor beforeOutput is used on this
    // path.
    if (previewHandler()) {
        previewHandler()(document);
        return;
    }
    report::preview(document, QApplication::activeWindow(), textsOf(caption), beforeOutput);
}

namespace {

void print(Report report, const db::Query &query)
{
    const Printout printout = printoutOf(report);
    if (printout.command.isOpen())
        printout.command.close();
    printout.command.open(query);
    // The open check must come first, since rs() is null after a refused statement and could not
    // be asked whether it is empty.
    if (!printout.command.isOpen() || printout.command.rs()->isEmpty()) {
        tellNothingToPrint();
        return;
    }
    const DataReport &dataReport = printout.report();
    // The rows are passed as a shared pointer, so layout works on the command's own set without
    // copying the rows.
    showDocument(dataReport.layOut(printout.command.rs()), dataReport.caption());
}

} // namespace

report::PreviewTexts previewTexts(Report report)
{
    return textsOf(printoutOf(report).report());
}

void printCurrent(Report report, const db::Query &printstr)
{
    // Text of blanks alone counts as empty too. Returning here leaves the command's earlier result
    // set untouched.
    if (printstr.text.trimmed().isEmpty()) {
        tellNothingToPrint();
        return;
    }
    print(report, printstr);
}

void printAll(Report report)
{
    // The statement is a reference into the command itself; it stays valid while print() closes
    // and reopens the set, because only the rows are replaced.
    print(report, printoutOf(report).command.designStatement());
}

// Keeps the handler it displaces, so scopes can nest, provided they end in the reverse order of
// their making. An empty handler brings the modal preview back for the scope's lifetime.
PreviewScope::PreviewScope(Handler handler) : previous_(std::move(previewHandler()))
{
    previewHandler() = std::move(handler);
}

PreviewScope::~PreviewScope()
{
    previewHandler() = std::move(previous_);
}

} // namespace reports
