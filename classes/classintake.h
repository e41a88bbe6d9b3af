#pragma once

#include "shell/intakescreen.h"

// The classes of a new school year read from a sheet: each row checked as class setup checks a class,
// the correct rows stored together as class setup stores them.
namespace classes::intake {

// The columns of class in their order, as the sheet's captions name them.
enum Field { Grade, Name, Room, Length, Major, Teacher, Remark, fieldCount };

class ClassIntake : public IntakeKind
{
public:
    ClassIntake();
    std::vector<::intake::CheckedRow> checkRows(const sheetread::Sheet &sheet,
                                                const ::intake::Header &header) const override;
    Stored store(const std::vector<const ::intake::CheckedRow *> &rows, const QString &file,
                 const batches::Progress &progress) const override;
    QString takenText(const QString &key) const override;
};

} // namespace classes::intake
