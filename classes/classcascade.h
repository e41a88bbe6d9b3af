#pragma once

#include <QObject>
#include <QStringList>

namespace ui {
class ChoiceBox;
}

namespace classes {

// The grade, major and length-of-schooling boxes through which the tuition setting and the class
// course plan name the classes they are for. Each list offers what the classes of the entries before
// it have, so that the three chosen together fit some class: choosing a grade refills the majors,
// choosing a major refills the lengths, and opening the grade list starts again from the first grade.
// The boxes stay the window's; the cascade reacts to their choices and lives as long as they do.
class ClassCascade : public QObject
{
    Q_OBJECT

public:
    ClassCascade(ui::ChoiceBox *grade, ui::ChoiceBox *major, ui::ChoiceBox *length);

    // A window's load: the three lists in turn, each selecting its first entry.
    void load();

private:
    void refillGrades();
    void gradeChosen();
    void majorChosen();
    // False, and the length list as it was, when no class has the grade and major entered.
    bool refillLengths();

    QStringList grades() const;
    QStringList majors() const;
    QStringList lengths() const;

    ui::ChoiceBox *grade_;
    ui::ChoiceBox *major_;
    ui::ChoiceBox *length_;
};

} // namespace classes
