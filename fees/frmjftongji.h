#pragma once

#include "fees/classfees.h"
#include "platform/ui/screen.h"

#include <array>
#include <vector>

class FeeChart;
class QLabel;
class QPushButton;

namespace ui {
class ChoiceBox;
} // namespace ui

// 交费统计: for a semester, what each class owes and has paid drawn as bars with the arrears over
// them, grade by grade (every grade or one). A click on a class's bars opens the payment query on
// that class; the chart saves as a picture and prints with the figures under it.
class Frmjftongji : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmjftongji(QWidget *parent = nullptr);

    // Grade (or every grade), semester.
    std::array<ui::ChoiceBox *, 2> Combo1{};
    FeeChart *Chart1;
    QLabel *Label1;        // how to read the chart
    QPushButton *Command1; // the chart as a picture
    QPushButton *Command2; // the chart and its figures on paper

    static QString everyGrade();

private:
    void load();
    void redraw();
    QString semester() const;
    QString gradeCaption() const;
    void Chart1_Click(int index);
    bool tellWhenNothingDrawn();
    void exportChart();
    void printChart();

    std::vector<fees::ClassFees> classes_;
};
