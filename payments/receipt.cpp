#include "payments/receipt.h"

#include "payments/paymentstore.h"
#include "platform/clock.h"
#include "platform/msgbox.h"
#include "reports/printing.h"

namespace payments {

void printReceipt(const QString &number, const QString &semester)
{
    const std::optional<store::Receipt> receipt = store::receiptFor(number, semester, Clock::today());
    if (!receipt) {
        msg::msgbox(QStringLiteral("无法打印收据：没有该学生本学期的交费记录，或收据号无法记下。"),
                    msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
        return;
    }
    reports::printReceipt(number, semester, receipt->reprint);
}

} // namespace payments
