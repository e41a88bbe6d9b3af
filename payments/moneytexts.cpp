/*
 * Puts "￥" before formatted amounts, with a debt's minus sign ahead of it.
 */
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
    return QStringLiteral("￥") + numbers::moneyOfFen(fen);
}

// For -10050 the figures are "-100.50"; slicing off their minus gives "-￥100.50".
QString fenDebtYuan(qint64 fen)
{
    // The figures' own minus sign goes before "￥".
    return fen < 0 ? QStringLiteral("-￥") + numbers::moneyOfFen(fen).sliced(1) : fenYuan(fen);
}

} // namespace payments
