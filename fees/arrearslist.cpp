#include "fees/arrearslist.h"

#include "payments/moneytexts.h"
#include "platform/clock.h"
#include "platform/report/layout.h"
#include "platform/ui/look.h"
#include "reports/datareport.h"

#include <QRectF>

namespace fees {

namespace {

const QString kai = QStringLiteral("楷体_GB2312");
const QString song = QStringLiteral("宋体");

constexpr double margin = 54;
constexpr double titleHeight = 30;
constexpr double infoHeight = 20;
constexpr double lineHeight = 24;

struct Column
{
    const char *caption;
    double width;
    Qt::Alignment alignment;
};
const Column columns[] = {{"学号", 100, Qt::AlignLeft},
                          {"姓名", 100, Qt::AlignLeft},
                          {"欠费(元)", 110, Qt::AlignRight},
                          {"签字", 170, Qt::AlignLeft}};

report::Band line(const QStringList &texts, const QFont &font, double ruleWidth)
{
    report::Band band(lineHeight);
    double x = 0;
    for (int i = 0; i < texts.size(); ++i) {
        band.label(QRectF(x + 4, 0, columns[i].width - 8, lineHeight), texts[i], font,
                   columns[i].alignment | Qt::AlignVCenter);
        x += columns[i].width;
    }
    band.rule(lineHeight, ruleWidth);
    return band;
}

report::Band heading(double width, const QString &className, const QString &semester)
{
    report::Band band(titleHeight + infoHeight + 8);
    band.label(QRectF(0, 0, width, titleHeight), reports::schoolName() + QStringLiteral("欠费名单"),
               ui::font(kai, 18, true), Qt::AlignCenter);
    band.label(QRectF(0, titleHeight, width, infoHeight),
               QStringLiteral("班级：%1    学期：%2    打印日期：%3")
                   .arg(className, semester, Clock::today().toString(QStringLiteral("yyyy年M月d日"))),
               ui::font(song, 10.5));
    return band;
}

report::Document classPages(const QString &className, const QString &semester,
                            const std::vector<payments::store::StudentFees> &owing)
{
    report::Layout layout;
    layout.pageSize = QPageSize(QPageSize::A4);
    layout.margins = QMarginsF(margin, margin, margin, margin);
    layout.pageFooter = reports::pageNumberFooter(layout.printableWidth());
    report::Band header = heading(layout.printableWidth(), className, semester);
    QStringList captions;
    for (const Column &column : columns)
        captions << QString::fromUtf8(column.caption);
    layout.pageHeader = header;
    QList<report::Band> lines{line(captions, ui::font(kai, 12), 1)};
    numbers::Fen sum = 0;
    for (const payments::store::StudentFees &student : owing) {
        lines << line({student.number, student.name, payments::yuan(double(student.debt) / 100), QString()},
                      ui::font(song, 11), 0.25);
        sum += student.debt;
    }
    lines << line({QStringLiteral("合计"), QStringLiteral("%1 人").arg(owing.size()),
                   payments::yuan(double(sum) / 100), QString()},
                  ui::font(kai, 12, true), 1);
    return report::layOut(layout, lines);
}

} // namespace

report::Document arrearsList(const std::vector<payments::store::StudentFees> &students,
                             const QString &semester)
{
    QList<report::Page> pages;
    QSizeF paper;
    for (size_t first = 0; first < students.size();) {
        size_t end = first;
        std::vector<payments::store::StudentFees> owing;
        for (; end < students.size() && students[end].className == students[first].className; ++end)
            if (students[end].debt > 0)
                owing.push_back(students[end]);
        if (!owing.empty()) {
            const report::Document document = classPages(students[first].className, semester, owing);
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
