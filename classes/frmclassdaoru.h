#pragma once

#include "shell/intakescreen.h"

// 导入班级: the classes of a sheet shown row by row with what is wrong with each, then every correct
// row stored in one step, all of them or none.
class Frmclassdaoru : public IntakeScreen
{
    Q_OBJECT
public:
    explicit Frmclassdaoru(QWidget *parent = nullptr);
};
