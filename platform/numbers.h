#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace numbers {

// The decimal number (sign, digits, one point) at the start of text after leading blanks; 0 when
// there is none: "12.5abc" is 12.5, "  -3" is -3, ".5" is 0.5, "abc" and "" are 0.
double val(const QString &text);

// The largest amount of money the program takes (fees, payments, corrections): eight digits of yuan
// and two of fen. Every amount up to it, and the difference of any two, is exact to the fen as a
// double and in text(), and its capitals are those of a receipt.
inline constexpr double largestAmount = 99999999.99;
inline constexpr int largestAmountYuanDigits = 8;

// An amount of money as an operator types it: digits with at most one point and at most two decimals
// after it ("2500", "12.5", "0.05", ".5", "7."), blanks around it allowed, no more than largestAmount.
// Anything else is no amount: signs, exponents ("1e3"), "inf", blanks or separators inside, a second
// point, a third decimal, nine digits of yuan.
std::optional<double> parseAmount(const QString &text);

// `amount` less `less`, reckoned in whole fen, so that the debt of amounts exact to the fen is the
// amount nearest to its decimal value (2500.1 less 0.2 is 2499.9, not 2499.9000000000001).
double fenDifference(double amount, double less);

// Two decimals, rounded half away from zero on the amount as the operator would write it (its text of
// 15 significant digits), so 2.005 is "2.01" and -2.005 is "-2.01".
QString money(double amount);

// Up to 15 significant digits without trailing zeros: 2500 is "2500", 0.1 + 0.2 is "0.3".
QString text(double number);

// A stored field as the screens and reports show it: a number as text() writes it, anything else
// (texts, null) as it stands.
QString fieldText(const QVariant &value);

// An amount of money in fen (hundredths of a yuan). Sums of money are added in fen, so that no total
// drifts the way a sum of binary fractions does.
using Fen = qint64;

// The amount rounded to the fen as money() rounds it: 2500.1 is 250010, 2.005 is 201. For finite
// amounts under ten thousand 万亿 yuan either way (the range chineseCapital() names).
Fen fenOf(double yuan);

// Two decimals, as money() writes them: 123456 fen is "1234.56", -5 "-0.05", 0 "0.00".
QString moneyOfFen(Fen amount);
// The same with a comma between the groups of three digits of yuan, as a receipt writes its
// figures: 123456 fen is "1,234.56", -100000 "-1,000.00", 5 "0.05".
QString groupedMoney(Fen amount);

// An amount in fen in the capital numerals of Chinese receipts, exact to the fen: 250000 is
// "贰仟伍佰圆整", 123456 "壹仟贰佰叁拾肆圆伍角陆分", 100500 "壹仟零伍圆整", 50 "伍角", 0 "零圆整"; "整" only
// when there are neither 角 nor 分; a negative amount begins with "负". Empty from ten thousand 万亿
// yuan on either way, where the groups of four digits run out of names.
QString chineseCapitalOfFen(Fen amount);

// The same for an amount of yuan, rounded to the fen as money() rounds; empty for no finite number.
QString chineseCapital(double amount);

// The shortest text that reads back as the same single: 76.7f is "76.7".
QString singleText(float number);

} // namespace numbers
