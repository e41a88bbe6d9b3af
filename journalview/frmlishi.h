#pragma once

#include "journal/journalstore.h"
#include "journalview/historysheet.h"

#include <QDialog>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class Grid;
}

// 学生历史: every journal line that touched one student, oldest first — the registration, the
// changes, number changes followed back, the payments and their corrections, the scores — with the
// current line's old and new values under the grid, and "打印" for the history on paper. Opened over
// the student browser and the payment detail for their student, as a window of its own.
class Frmlishi : public QDialog
{
    Q_OBJECT
public:
    Frmlishi(const journalview::Student &student, QWidget *owner);

    // Number, name, class.
    std::array<QLineEdit *, 3> Text1{};
    ui::Grid *MSF1;
    QPlainTextEdit *Text2; // the current line's details
    QLabel *Label1;        // how many lines
    QPushButton *Command1; // 打印
    QPushButton *Command2; // 关闭

private:
    void load();
    void showDetails(int row);
    void Command1_Click();

    journalview::Student student_;
    std::vector<journal::store::HistoryLine> history_;
};

namespace journalview {
// Opens the history of the student over the owner's window; "你还没有选择学生！" without a number.
void showHistory(const Student &student, QWidget *owner);
} // namespace journalview
