#pragma once

#include "journal/journalstore.h"
#include "platform/ui/screen.h"

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class ChoiceBox;
class Grid;
} // namespace ui

// 系统管理 → "操作记录…": the journal, newest line first, narrowed by days, operator, action and
// student number. The grid fetches the next lines as the operator scrolls to its end, so a school's
// ten years open as fast as a day's; the box under it shows the current line's old and new values
// column by column. "检查完整性" checks the whole chain.
class Frmczjl : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmczjl(QWidget *parent = nullptr);

    // From, to, student number.
    std::array<QLineEdit *, 3> Text1{};
    ui::ChoiceBox *Combo2; // the operator
    ui::ChoiceBox *Combo1; // the action
    QPushButton *Command1; // 查询
    QPushButton *Command2; // 检查完整性
    ui::Grid *MSF1;
    QPlainTextEdit *Text2; // the current line's details
    QLabel *Label1;        // how many lines are shown

    // The entries of the operator and action boxes that stand for every operator, every action.
    static QString everyOperator();
    static QString everyAction();
    // Lines fetched at a time as the operator scrolls, and before an export.
    static constexpr int pageSize = 200;
    static constexpr int exportPageSize = 5000;
    // The most lines an export takes: a workbook of more is no longer read by a person.
    static constexpr int exportLimit = 100000;

protected:
    void activated() override;

private:
    // The conditions of the entries, or none after a message handing back the entry at fault.
    std::optional<journal::store::LineFilter> filter();
    void Command1_Click();
    // The lines of the entries' conditions from the newest on.
    enum class Shown { Refused, None, Lines };
    Shown showLines();
    void Command2_Click();
    // The next page below the last line shown, when the operator has reached the grid's end.
    void fetchMoreAtEnd();
    void fetchPage(int count = pageSize);
    // Every line of the filter before an export; false after a message when they are too many.
    bool fetchAll();
    void showDetails(int row);
    void showCount();
    // The journal's operators in their box, the one chosen kept.
    void fillOperators();

    journal::store::LineFilter shownFilter_;
    std::vector<journal::Line> lines_;
    bool moreToFetch_ = false;
    bool loaded_ = false;
};
