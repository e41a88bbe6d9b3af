#pragma once

#include "platform/report/document.h"
#include "platform/report/layout.h"

#include <QString>

namespace db {
class RecordSet;
}

namespace reports {

// The receipt of one payment, on a half sheet (A5 across): its title line, the receipt number
// and date, the student, the semester, the amounts owed and paid, the amount paid in capital
// numerals, the debts left and the operator. A reprint says "补打" beside the number.
class DataReportshouju
{
public:
    // title: the receipt's title line, "<学校名称>收费收据" unless the office set another.
    DataReportshouju(const QString &title, bool reprint);

    // The receipt of the one row of rows (the fields are named as receiptStatement() names them).
    report::Document layOut(db::RecordSet &rows) const;
    static QString caption() { return QStringLiteral("收据"); }

private:
    report::Layout layout_;
};

// A receipt's number as it is printed on it, eight digits: "00000012".
QString receiptNumberText(qint64 number);

// The school's name every report and receipt carries, as the office set it in "学校信息…" (read once
// at the start of the session); "Quorvane" while none is set.
QString schoolName();

} // namespace reports
