#pragma once

#include "platform/report/document.h"
#include "platform/report/layout.h"

#include <QString>

#include <memory>

namespace db {
class RecordSet;
}

namespace reports {

// The school's name every report and receipt carries, as the office set it in "学校信息…" (read once
// at the start of the session); "Quorvane" while none is set.
QString schoolName();

// The page number at the right end of the page footer, "第 ." N ". 页" in 宋体 9 point, as every
// printed report of the program carries it.
report::Band pageNumberFooter(double printableWidth);

// What every printed report of the program shares: one-inch margins, the page number at the right
// end of the page footer ("第 ." N ". 页" in the default 宋体 9 point) and an empty report footer.
// A report is its detail band around this frame.
class DataReport
{
public:
    // Every row of rows from the first, as the preview and the printer show them.
    report::Document layOut(db::RecordSet &rows) const;
    report::Document layOut(std::shared_ptr<const report::Rows> rows) const;
    const QString &caption() const { return caption_; }

protected:
    DataReport(QString caption, report::Band reportHeader, report::Band pageHeader, report::Band detail);

private:
    QString caption_;
    report::Layout layout_;
};

} // namespace reports
