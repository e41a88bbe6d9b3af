#include "scores/form7.h"

#include "scores/frmcj1.h"

Form7::Form7(QWidget *parent)
    : ClassQueryScreen({.heading = QStringLiteral("成绩查询"),
                        .resultCaption = QStringLiteral("成绩查询结果"),
                        .nothingFound = QStringLiteral("对不起，没有此学生的记录！")},
                       parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("成绩查询"));
}

void Form7::handedOver()
{
    // The query does not pick the scores: the operator does that in the score browser.
    ui::ScreenRegistry::open<Frmcj1>()->bringToFront();
}
