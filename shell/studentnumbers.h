#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace ui {
class ChoiceBox;
class ChoiceList;
} // namespace ui

// The chain by which an entry screen reaches one student of a class: the class box fills the number
// box with the class's numbers, typing into the number box pops up the class's numbers that begin
// with what was typed, and a number picked or entered shows the student's name. The boxes stay the
// screen's; what the screen does next with a number (look up its debts, move on to the scores) it
// does on the signals.
class StudentNumbers : public QObject
{
    Q_OBJECT

public:
    struct Boxes
    {
        ui::ChoiceBox *classBox;
        ui::ChoiceBox *numberBox;
        // Hidden until something typed matches; placed under the number box when shown.
        ui::ChoiceList *popup;
        QLineEdit *nameBox;
    };

    // What the name box shows while the operator types a number: emptied at the first key, so that a
    // number typed and left never stands beside the previous student's name, or kept until a number
    // is picked or entered.
    enum class NameWhileTyping { Emptied, Kept };

    // `picked` is the screen's flag that the number box's text was just taken from the pop-up; any
    // key but Enter typed into the number box clears it.
    StudentNumbers(const Boxes &boxes, bool &picked, NameWhileTyping name = NameWhileTyping::Emptied);

    // The class's numbers in ascending order become the number box's list and the first is chosen;
    // a class without students empties the list and the name.
    void classChosen();
    // The number box's text set from the screen, with the reaction to a changed text (the pop-up
    // emptied and hidden when the text is).
    void setNumberText(const QString &text);
    // The trimmed number.
    QString number() const;
    // Puts the student's name into the name box. An unknown number empties it, after "没有此学号！"
    // when told to.
    enum class Unknown { Silent, Tell };
    bool showName(Unknown unknown);
    void hidePopup();
    // False when no student of the class in the class box has the number, after
    // "该班级不存在该学生记录！" with the number handed back selected: what is stored under a number
    // must be found again under the student's class.
    bool checkInClass();

signals:
    // The operator chose from the number box's own list (or the class did); the name is shown.
    void chosenFromList();
    // A number was taken from the pop-up and its name looked up.
    void takenFromPopup(bool found);
    // Enter in the number box; the name was looked up among all students.
    void entered(bool found);
    // The operator typed into the number box: the name shown was another number's and is gone.
    void typed();
    // The operator typed a number of the class's list into the number box and left it: the name is
    // shown, as for a pick, but the focus stays where the operator took it.
    void left();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void textChanged();
    void popupChosen(int row);
    void showPopup(const QStringList &numbers);

    Boxes boxes_;
    bool &picked_;
    NameWhileTyping name_;
    // Typed into since the name was last looked up.
    bool typedSinceShown_ = false;
};
