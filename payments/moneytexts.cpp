#include "payments/moneytexts.h"

#include "platform/numbers.h"

#include <cmath>

namespace payments {

QString yuan(double amount)
{
    return QStringLiteral("￥") + numbers::money(amount);
}

QString debtYuan(double debt)
{
    return debt < 0 ? QStringLiteral("-￥") + numbers::money(std::fabs(debt)) : yuan(debt);
}

} // namespace payments
