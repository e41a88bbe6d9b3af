#pragma once

#include "platform/ui/screen.h"

#include <QString>
#include <QStringList>

#include <vector>

class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class StudentNumbers;

namespace ui {
class ChoiceBox;
class ChoiceList;
} // namespace ui

// Score entry: one student's scores in one semester and exam type, a box for every course of the
// plan that the class follows in that semester, saved as one cj row per course.
class frmcj2 : public ui::Screen
{
    Q_OBJECT
public:
    explicit frmcj2(QWidget *parent = nullptr);

    ui::ChoiceBox *Combo1; // semester
    ui::ChoiceBox *Combo2; // class
    ui::ChoiceBox *Combo3; // exam type
    ui::ChoiceBox *Combo4; // student number
    ui::ChoiceList *List1; // numbers of the class that begin with what is typed
    QLineEdit *Text2;      // name, shown only
    QGroupBox *Frame1;     // around every entry field and Frame3
    QGroupBox *Frame3;     // "请输入各科成绩": the score boxes
    // A caption and a box per planned course, pair k in row k / 2, left for even k. Fourteen to
    // begin with; a longer plan adds pairs, and the frame scrolls once the rows would pass the room
    // the main window has.
    std::vector<QLabel *> Label1;
    std::vector<QLineEdit *> Text1;
    QPushButton *Command1;
    QPushButton *Command2;

    // True once the number box's text was taken from the pop-up.
    bool aaa = false;
    // The planned courses shown; a save writes this many rows.
    int kechengnum = 0;

    // Shows a box for every course of the plan of the class and semester entered; without a plan,
    // tells the operator and disables both buttons.
    void kechengload();

    QSize sizeHint() const override;

protected:
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addPair();
    void chainTabOrder();
    // Frame and window heights for the rows in use, within the room there is.
    void fitRows(int rows);
    int roomTwips() const;
    void loadWhenBothEntered();
    void classChosen();
    void Command1_Click();
    bool entriesAreValid();
    // The plan for the semester and class as they stand is the one shown; otherwise it is shown
    // instead and false comes back.
    bool planIsCurrent();
    bool scoresAreValid();

    StudentNumbers *numbers_;
    QScrollArea *scroller_;
    QGridLayout *pairs_;
    QFrame *divider_;
    // What the boxes shown were made for.
    QString loadedClass_;
    QString loadedSemester_;
    QStringList loadedCourses_;
    // Activation is refilling the lists: their choices look up no plan.
    bool refillingLists_ = false;
};
