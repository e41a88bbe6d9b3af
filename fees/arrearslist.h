#pragma once

#include "payments/paymentstore.h"
#include "platform/report/document.h"

#include <QString>

#include <vector>

// "欠费名单" for the head teachers: one class to a page, each student who still owes with the number,
// the name, the amount and a column for the signature.
namespace fees {

// The students as the query listed them (class by class); those who owe nothing are left out. An
// empty document when nobody owes.
report::Document arrearsList(const std::vector<payments::store::StudentFees> &students,
                             const QString &semester);

} // namespace fees
