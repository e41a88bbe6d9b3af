#pragma once

#include "platform/report/document.h"
#include "platform/report/layout.h"

#include <QString>

namespace db {
class RecordSet;
}

namespace reports {

// The receipt of one payment, on a half sheet (A5 across): the school's name, the receipt number
// and date, the student, the semester, the amounts owed and paid, the amount paid in capital
// numerals, the debts left and the operator. A reprint says "补打" beside the number.
class DataReportshouju
{
public:
    DataReportshouju(const QString &school, bool reprint);

    // The receipt of the one row of rows (the fields are named as receiptStatement() names them).
    report::Document layOut(db::RecordSet &rows) const;
    static QString caption() { return QStringLiteral("收据"); }

private:
    report::Layout layout_;
};

// The school's name the receipts carry: [receipt] school= in quorvane.ini (core/folders.h),
// "Quorvane" when it is not set.
QString schoolName();

} // namespace reports
