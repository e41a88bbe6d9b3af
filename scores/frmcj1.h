#pragma once

#include "platform/ui/screen.h"

#include <array>

class QPushButton;

namespace ui {
class ChoiceBox;
class Grid;
} // namespace ui

// The score browser: the scores of one class in one semester and exam type, a row per student with
// the total and the average, every score and average below 60 in red.
class Frmcj1 : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmcj1(QWidget *parent = nullptr);

    // Grade, class of the grade, semester, exam type; each only chosen from its list.
    std::array<ui::ChoiceBox *, 4> Combo1{};
    ui::Grid *MSF1;
    // No action is defined for these two yet.
    QPushButton *Command1;
    QPushButton *Command2;
    // The chosen class's score sheet, and the transcript of the student on the grid's current row.
    QPushButton *Command3;
    QPushButton *Command4;

    // Fills the grid with the scores of the chosen class, semester and exam type. Without any, the
    // grid stays as it was.
    void cjfilldata();

protected:
    void activated() override;

private:
    void load();
    void fillGrades();
    // The grade list refilled, its first grade chosen.
    void loadGrades();
    // The classes of the chosen grade, the first one chosen; false when the grade has none.
    bool loadClasses();
    void Combo1_Click(int index);
    void refill();
    void printClassSheet();
    void printTranscript();

    bool filledSinceActivation_ = false;
};
