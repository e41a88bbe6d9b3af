/*
 * Turns a list of students into one printable document with a separate run of pages per class.
 * arrearsList cuts the list where the class name changes, keeps the students with a debt above
 * zero, and has classPages lay out each group that is left. The pages of these small documents are
 * then joined into one, in the order of the list.
 */
#include "fees/arrearslist.h"

#include "payments/moneytexts.h"
#include "platform/clock.h"
#include "platform/report/layout.h"
#include "reports/datareport.h"
#include "reports/listreport.h"

namespace fees {

namespace {

const reports::ListColumn columns[] = {
    {"学号", 100}, {"姓名", 100}, {"欠费(元)", 110, Qt::AlignRight}, {"签字", 170}};

// Laid out per class because the heading names the class and the closing row counts and sums only
// its students. The debts are added in fen and turned into text last.
report::Document classPages(const QString &className, const QString &semester,
                            const std::vector<payments::store::StudentFees> &owing)
{
    report::Layout layout = reports::listLayout();
    layout.pageHeader =
        reports::listHeading(layout.printableWidth(), reports::schoolName() + QStringLiteral("欠费名单"),
                             QStringLiteral("班级：%1    学期：%2    打印日期：%3")
                                 .arg(className, semester, reports::printedOn(Clock::today())),
                             columns);
    QList<report::Band> lines;
    numbers::Fen sum = 0;
    for (const payments::store::StudentFees &student : owing) {
        lines << reports::listLine(columns, {student.number, student.name, payments::fenYuan(student.debt)},
                                   reports::listFont(), 0.25);
        sum += student.debt;
    }
    lines << reports::listLine(
        columns, {QStringLiteral("合计"), QStringLiteral("%1 人").arg(owing.size()), payments::fenYuan(sum)},
        reports::totalsFont(), 1);
    return report::layOut(layout, lines);
}

} // namespace

report::Document arrearsList(const std::vector<payments::store::StudentFees> &students,
                             const QString &semester)
{
    QList<report::Page> pages;
    QSizeF paper;
    // Each round takes one run of equal class names. For classes A, A, B the first round has first
    // = 0 and end = 2, the second first = 2 and end = 3. The students must come grouped: a class
    // met again later would start a second set of pages.
    for (size_t first = 0; first < students.size();) {
        size_t end = first;
        std::vector<payments::store::StudentFees> owing;
        for (; end < students.size() && students[end].className == students[first].className; ++end)
            if (students[end].debt > 0)
                owing.push_back(students[end]);
        if (!owing.empty()) {
            const report::Document document = classPages(students[first].className, semester, owing);
            // Every class uses the same list layout, so whichever class set the paper last speaks
            // for all pages.
            paper = document.paperSize();
            for (int i = 0; i < document.pageCount(); ++i)
                pages << document.page(i);
        }
        first = end;
    }
    if (pages.isEmpty())
        return {};
    return report::Document(paper, pages);
}

} // namespace fees
