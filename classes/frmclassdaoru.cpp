/*
 * Runs the shared intake screen on one constant ClassIntake that its windows share.
 */
#include "classes/frmclassdaoru.h"

#include "classes/classintake.h"

namespace {

const classes::intake::ClassIntake classIntake;

} // namespace

Frmclassdaoru::Frmclassdaoru(QWidget *parent) : IntakeScreen(classIntake, parent)
{
    setObjectName(QStringLiteral("Frmclassdaoru"));
}
