#pragma once

#include <QString>

// "打印收据" of payment entry and of the payment detail.
namespace payments {

// The receipt of the student's payment of the semester: the number it had, with "补打", or the next
// number; then the preview. A payment that is not stored, or a number that could not be written, is
// told and nothing is printed.
void printReceipt(const QString &number, const QString &semester);

} // namespace payments
