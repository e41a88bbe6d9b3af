#pragma once

#include <QString>

#include <optional>

namespace numbers {

// The decimal number (sign, digits, one point) at the start of text after leading blanks; 0 when
// there is none: "12.5abc" is 12.5, "  -3" is -3, ".5" is 0.5, "abc" and "" are 0.
double val(const QString &text);

// The strict reading of an amount or a score the operator typed, for the moment it is stored: digits
// with at most one point and at least one digit ("2000", "12.5", ".5", "3."), blanks around it
// ignored. Anything else, two points, a sign, letters or an empty text among them, is no number:
// val() would quietly read "12.5.3" as 12.5 and "abc" as 0.
std::optional<double> parseMoney(const QString &text);

// Two decimals, rounded half away from zero on the amount as the operator would write it (its text of
// 15 significant digits), so 2.005 is "2.01" and -2.005 is "-2.01".
QString money(double amount);

// Up to 15 significant digits without trailing zeros: 2500 is "2500", 0.1 + 0.2 is "0.3".
QString text(double number);

// The shortest text that reads back as the same single: 76.7f is "76.7".
QString singleText(float number);

} // namespace numbers
