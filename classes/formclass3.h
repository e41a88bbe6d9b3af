#pragma once

#include "classes/classqueryscreen.h"

// The class query: finds classes by grade, class name and major and shows them in the class
// browser. While it is open and its result stands there, classquery is set.
class Formclass3 : public ClassQueryScreen
{
    Q_OBJECT
public:
    explicit Formclass3(QWidget *parent = nullptr);
};
