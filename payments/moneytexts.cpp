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

QString fenYuan(qint64 fen)
{
    return yuan(double(fen) / 100);
}

QString fenDebtYuan(qint64 fen)
{
    return debtYuan(double(fen) / 100);
}

} // namespace payments
