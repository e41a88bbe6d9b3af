#pragma once

#include "payments/paymentstore.h"

#include <QString>

#include <vector>

// What each class owes and has paid in a semester, summed from the payment query's own rows, so that
// the chart and the query never disagree.
namespace fees {

struct ClassFees
{
    QString grade;
    QString className;
    int students = 0;
    numbers::Fen owed = 0;
    numbers::Fen paid = 0;
    numbers::Fen debt = 0;
};

// The classes of the grade (every grade when empty) that have students, grade by grade in their
// order and in the pinyin order of the classes within each, summed in fen.
std::vector<ClassFees> classFeesOf(const QString &semester, const QString &grade);

} // namespace fees
