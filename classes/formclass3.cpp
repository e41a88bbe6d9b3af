/*
 * Supplies the class query's wording, from heading to nothing-found message, and leaves the rest
 * to the shared query screen.
 */
#include "classes/formclass3.h"

Formclass3::Formclass3(QWidget *parent)
    : ClassQueryScreen({.heading = QStringLiteral("班级设置查询"),
                        .resultCaption = QStringLiteral("班级设置查询结果"),
                        .nothingFound = QStringLiteral("对不起，没有此班级的档案记录！")},
                       parent)
{
    setObjectName(QStringLiteral("Formclass3"));
    setWindowTitle(QStringLiteral("班级查询"));
}
