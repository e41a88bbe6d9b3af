/*
 * Builds the entries of a semester box and picks the preselected one from the clock's date.
 */
#include "core/semesters.h"

#include "platform/clock.h"

#include <QDate>

namespace semesters {

namespace {

// The two values below are positions in the list semesterList builds, and must follow any change
// to its first year or order.
constexpr int lastMonthOfSecondTerm = 8;
constexpr int secondTermOfLastYear = 1;
constexpr int firstTermOfThisYear = 2;

QString suffix(Term term, Family family)
{
    const bool fee = family == Family::Fee;
    if (term == Term::First)
        return fee ? QStringLiteral("年度第一学期") : QStringLiteral("年级第一学期");
    return fee ? QStringLiteral("年度第二学期") : QStringLiteral("年级第二学期");
}

int monthRuleEntry(const QDate &today)
{
    return today.month() <= lastMonthOfSecondTerm ? secondTermOfLastYear : firstTermOfThisYear;
}

} // namespace

QString label(int startYear, Term term, Family family)
{
    return QString::number(startYear) + QStringLiteral("---") + QString::number(startYear + 1) +
           suffix(term, family);
}

SemesterList semesterList(Family family, Lead lead)
{
    const QDate today = Clock::today();
    SemesterList list;
    if (lead == Lead::EmptyEntry)
        list.labels << QString();
    // In 2008 entries 0 and 1 are the terms of 2007---2008, 2 and 3 those of 2008---2009; March
    // preselects 1, September 2.
    for (int startYear = today.year() - 1; startYear <= today.year() + 1; ++startYear) {
        for (Term term : {Term::First, Term::Second})
            list.labels << label(startYear, term, family);
    }
    list.preselected = lead == Lead::EmptyEntry ? 0 : monthRuleEntry(today);
    return list;
}

} // namespace semesters
