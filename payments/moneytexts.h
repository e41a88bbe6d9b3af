#pragma once

#include <QString>

// How the payment grids write amounts of yuan: "￥" before the amount in the format "0.00".
namespace payments {

// An amount paid, or a sum that keeps its minus sign after "￥" ("￥-100.00").
QString yuan(double amount);
// One payment's debt: a negative one, money paid over, is "-￥" before its absolute value.
QString debtYuan(double debt);
// The same of a sum reckoned in fen (hundredths of a yuan), as the fee office's totals are.
QString fenYuan(qint64 fen);
QString fenDebtYuan(qint64 fen);

} // namespace payments
