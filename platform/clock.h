#pragma once

#include <QDate>
#include <QDateTime>

// The one clock of the program. Semester lists, the month rule and payment dates all ask it, so a
// test can fix "now" and get the same answers on any day it runs.
class Clock
{
public:
    // The fixed moment if one is set, otherwise the system time.
    static QDateTime now();
    static QDate today();
    // An invalid moment has the same effect as reset().
    static void setFixed(const QDateTime &moment);
    static void reset();
};
