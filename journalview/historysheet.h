#pragma once

#include "journal/journalstore.h"
#include "platform/report/document.h"

#include <QString>

#include <vector>

namespace journalview {

// Whom a history is of, as the window that opens it shows the student.
struct Student
{
    QString number;
    QString name;
    QString className;
};

// The student's history on paper: the school and the student on every page, then each line in time
// order with its time, action, operator and the changes to the student's rows, one per text line.
report::Document historySheet(const Student &student, const std::vector<journal::store::HistoryLine> &history,
                              const QString &school);

} // namespace journalview
