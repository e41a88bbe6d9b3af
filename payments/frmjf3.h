#pragma once

#include <QDialog>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

// One student's payments, oldest first, with the totals paid and owed; an operator who may change
// data corrects an amount, a date or the operator of a row in place, cell by cell. Modal over the
// payment browser, whose current row names the student.
class Frmjf3 : public QDialog
{
    Q_OBJECT
public:
    Frmjf3(const ui::Grid *browserGrid, QWidget *owner);

    // Number, name, class.
    std::array<QLineEdit *, 3> Text1{};
    ui::Grid *MSF1;
    // The editor over the cell being corrected.
    QLineEdit *Text2;
    // "打印收据": the receipt of the payment of the current row.
    QPushButton *Command1;
    // "学生历史": every journal line of the student.
    QPushButton *Command2;

    void xxjfshowtitle();
    void xxxuefeidata();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void MSF1_Click();
    void MSF1_DblClick();
    bool mayEdit(int row, int col);
    // A row with a semester above the totals: one payment.
    bool isPaymentRow(int row) const;
    void Command1_Click();
    void Command2_Click();
    void openEditor(int row, int col);
    // False when the key is refused in the column being edited.
    bool acceptsTyping(const QKeyEvent &key) const;
    void writeCorrection();

    const ui::Grid *browserGrid_;
    QGroupBox *frame_;
    // The cell the editor was opened on; the grid's current cell may move while it is open.
    int editRow_ = 0;
    int editCol_ = 0;
    bool loaded_ = false;
};
