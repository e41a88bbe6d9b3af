#pragma once

#include <QString>

// The score reports as the screens print them: worked out, then shown in the print preview; one
// message instead of an empty page when there is nothing to print.
namespace scores {

// The score sheet of the class's students with scores of the semester and exam type.
void printClassSheet(const QString &className, const QString &semester, const QString &type);
// Every score of the student, semester by semester.
void printTranscript(const QString &number);

} // namespace scores
