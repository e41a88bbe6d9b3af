#pragma once

#include <QString>

// "打印收据" of payment entry and of the payment detail.
namespace payments {

// The receipt of the student's payment of the semester in the modal preview. Looking takes no number:
// the receipt is given its number when it is first printed or saved as a PDF, and every later print
// of it is "补打" under that number. A payment that is not stored, or a number that could not be
// written, is told and nothing goes out.
void printReceipt(const QString &number, const QString &semester);

} // namespace payments
