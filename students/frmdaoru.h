#pragma once

#include "shell/intakescreen.h"

// 导入学生: the intake sheet read and shown row by row with what is wrong with each, then every
// correct row stored in one step, all of them or none.
class Frmdaoru : public IntakeScreen
{
    Q_OBJECT
public:
    explicit Frmdaoru(QWidget *parent = nullptr);
};
