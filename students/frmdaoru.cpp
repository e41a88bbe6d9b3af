/*
 * Runs the common intake screen with the checks and storing that belong to students.
 */
#include "students/frmdaoru.h"

#include "students/studentintake.h"

namespace {

const students::intake::StudentIntake studentIntake;

} // namespace

Frmdaoru::Frmdaoru(QWidget *parent) : IntakeScreen(studentIntake, parent)
{
    setObjectName(QStringLiteral("Frmdaoru"));
}
