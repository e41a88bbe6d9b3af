#pragma once

#include <QString>

// The school the benchmarks read: made once per run with the demo generator, 10,000 students, in a
// temporary program directory that the program's data layer then uses.
namespace bench {

QString bigSchoolFile();
// The grade with the most students, and how many it has.
QString largestGrade();
int studentsOfLargestGrade();

} // namespace bench
