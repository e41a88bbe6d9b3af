#pragma once

#include "classes/classqueryscreen.h"

// The score query: finds classes by grade, class name and major, lists them in the class browser and
// then brings the score browser in front, where the operator picks the class, semester and exam type.
// While it is open and its result stands in the class browser, classquery is set.
class Form7 : public ClassQueryScreen
{
    Q_OBJECT
public:
    explicit Form7(QWidget *parent = nullptr);

protected:
    void handedOver() override;
};
