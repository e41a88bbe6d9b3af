#pragma once

#include "shell/intakescreen.h"

// A new intake of students read from a sheet: each row checked as registration checks a student, the
// correct rows stored together as registration stores them.
namespace students::intake {

// The columns of xj in their order, as the sheet's captions name them.
enum Field { Number, Name, Sex, ClassName, Born, Address, Postcode, Phone, Enrolled, Remark, fieldCount };

class StudentIntake : public IntakeKind
{
public:
    StudentIntake();
    std::vector<::intake::CheckedRow> checkRows(const sheetread::Sheet &sheet,
                                                const ::intake::Header &header) const override;
    Stored store(const std::vector<const ::intake::CheckedRow *> &rows, const QString &file,
                 const batches::Progress &progress) const override;
    QString takenText(const QString &key) const override;
};

} // namespace students::intake
