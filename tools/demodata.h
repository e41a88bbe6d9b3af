#pragma once

#include <QString>
#include <QVariantList>

// A believable small vocational school to try the program with, and a large one for benchmarks.
namespace demo {

inline constexpr int defaultStudents = 400;
// Ten years of a large school, or a district's server.
inline constexpr int maxStudents = 200000;

// Receives the rows of the demo school.
class RowSink
{
public:
    virtual ~RowSink() = default;
    // One row of the table, its values in the table's column order.
    virtual void add(const QString &table, const QVariantList &row) = 0;
};

// The school as it stands in the autumn term of 2026---2027: grades 2024级 to 2026级 (older ones too
// when many students are asked for: ten years of grades from about 10,000 students on, never more), at
// least eight classes of 30 to 45 students, their tuition, payments, course plans and scores, all
// consistent with one another. Student numbers are the last digit of the grade's year and four digits
// (five where a grade can hold more than 9,999 students). operatorName records the payments. The same
// student count always gives the same rows.
void generateSchool(int students, const QString &operatorName, RowSink &sink);

} // namespace demo
