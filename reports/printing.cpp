#include "reports/printing.h"

#include "platform/msgbox.h"
#include "reports/dataenv1.h"
#include "reports/datareportclass.h"
#include "reports/datareportclass2.h"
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
    return {caption, QStringLiteral("导出PDF"), QStringLiteral("无法写入文件 %1。"), QStringLiteral("警告")};
}

report::PreviewTexts textsOf(const DataReport &dataReport)
{
    return textsOf(dataReport.caption());
}

} // namespace

void showDocument(const report::Document &document, const QString &caption,
                  const report::BeforeOutput &beforeOutput)
{
    if (previewHandler()) {
        previewHandler()(document);
        return;
    }
    report::preview(document, QApplication::activeWindow(), textsOf(caption), beforeOutput);
}

namespace {

void show(const DataReport &dataReport, db::RecordSet &rows)
{
    showDocument(dataReport.layOut(rows), dataReport.caption());
}

void print(Report report, const db::Query &query)
{
    const Printout printout = printoutOf(report);
    if (printout.command.isOpen())
        printout.command.close();
    printout.command.open(query);
    if (!printout.command.isOpen() || printout.command.rs().isEmpty()) {
        tellNothingToPrint();
        return;
    }
    show(printout.report(), printout.command.rs());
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

PreviewScope::PreviewScope(Handler handler) : previous_(std::move(previewHandler()))
{
    previewHandler() = std::move(handler);
}

PreviewScope::~PreviewScope()
{
    previewHandler() = std::move(previous_);
}

} // namespace reports
