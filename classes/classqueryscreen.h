#pragma once

#include "classes/classstore.h"
#include "shell/queryscreen.h"

#include <array>

class QLineEdit;
class QPushButton;

// A query window that finds classes by grade, class name and major and lists them in the class
// browser under its own caption: the class query and the score query ask the same question and
// differ in their texts and in what follows the hand-over.
class ClassQueryScreen : public QueryScreen
{
    Q_OBJECT
public:
    std::array<QLineEdit *, 3> Text1{};
    QPushButton *Command1;

protected:
    struct Texts
    {
        QString heading;
        // The class browser's caption while it lists what was found.
        QString resultCaption;
        QString nothingFound;
    };
    ClassQueryScreen(const Texts &texts, QWidget *parent);

    QWidget *firstEntry() const override;
    // The class browser lists what was found and stands in front; a screen may add a step.
    virtual void handedOver() {}

private:
    classes::store::ClassFilter filter() const;
    void Command1_Click();
};
