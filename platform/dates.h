#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace dates {

// The short date form of the default locale; empty for an invalid date.
QString shortText(const QDate &date);

// The one text-to-date conversion behind every check and every stored value. Surrounding blanks are
// ignored. Accepts m-d-yy, m/d/yy, m-d-yyyy, m/d/yyyy, yyyy-m-d, yyyy/m/d (one or two digits for m and
// d) and the default locale's short form. Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999.
// A day the calendar does not have is no date, nor is a year before 1900 or after 2099.
std::optional<QDate> fromText(const QString &text);

// A stored date (ISO yyyy-MM-dd, which is what a bound QDate becomes, or anything fromText reads);
// an invalid QDate for null or unreadable values.
QDate fromStored(const QVariant &stored);

// A stored date in the short form; empty for null or unreadable values.
QString storedAsShortText(const QVariant &stored);

} // namespace dates
