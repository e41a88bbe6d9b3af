#pragma once

#include "platform/ui/screen.h"
#include "scores/scorestatistics.h"

#include <array>
#include <vector>

class QPushButton;

namespace ui {
class ChoiceBox;
class Grid;
} // namespace ui

class ScoreDistribution;

// The statistics of one exam: for a grade or one of its classes, a semester and an exam type, each
// course's count, average, highest and lowest score, pass and excellence rates and spread, class by
// class; and the distribution of one course drawn as bars.
class Frmcjtongji : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmcjtongji(QWidget *parent = nullptr);

    // Grade, class of the grade (or every class), semester, exam type, the course drawn.
    std::array<ui::ChoiceBox *, 5> Combo1{};
    ui::Grid *MSF1;
    ScoreDistribution *Chart1;
    QPushButton *Command1; // the chart as a picture
    QPushButton *Command2; // the table and the chart on paper

    // The entry of the class box that stands for every class of the grade.
    static QString everyClass();

private:
    void load();
    void Combo1_Click(int index);
    void loadClasses();
    bool oneClassChosen() const;
    // What the lines across the chosen classes are called: the class, or the whole grade.
    QString acrossCaption() const;
    void recount();
    void fillGrid();
    void drawCourse();
    void exportChart();
    void printAll();

    std::vector<scores::CourseFigures> lines_;
};
