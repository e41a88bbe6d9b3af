#pragma once

#include "journal/journal.h"
#include "tests/payments/paymentschool.h"

#include <QString>

#include <initializer_list>

// The actions of the office as the stores hand them to the journal.
namespace actions {

journal::Action registration(const char *number, const char *name, const char *className);
journal::Action payment(const char *number, const char *semester, const char *paid, const char *debt);
journal::Action correction(const char *number, const char *semester, const char *column, const char *before,
                           const char *after);
// The student's number changed, with the student's payment of 2007---2008年度第一学期.
journal::Action renumbering(const char *before, const char *after);
journal::Action scores(const char *number, const char *course, const char *score);
journal::Action studentDeleted(const char *number, const char *name);
// A class deleted with its students and one payment of each.
journal::Action classDeleted(const char *className, std::initializer_list<const char *> numbers);

} // namespace actions

// The payment school of tests/payments with journal lines written as the stores write them, each at
// the moment given, so that a test knows every line the journal's windows should show.
class JournalSchool : public PaymentSchool
{
protected:
    // Writes the action's line at that moment ("2007-09-03 10:15:00") as that operator.
    void write(const char *moment, const char *operatorName, const journal::Action &action);
};
