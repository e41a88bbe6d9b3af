#pragma once

#include "shell/maintenancescreen.h"

#include <optional>

class QLineEdit;

namespace ui {
class Grid;
}

// The course catalogue: the school's courses with their textbooks, added, changed and deleted by hand.
class frmjiben : public MaintenanceScreen
{
    Q_OBJECT
public:
    explicit frmjiben(QWidget *parent = nullptr);

    ui::Grid *MSF1;
    // The course name and the textbook.
    QLineEdit *Text1;
    QLineEdit *Text2;

    // The grid refresh is these two, in this order.
    void kechengshowtitle();
    void kechengshowdata();

private:
    void MSF1_Click();
    void Command2_Click() override;
    void Command4_Click() override;
    void Command3_Click() override;

    // The course of the grid's current row, as the catalogue was last read; none on an empty row.
    std::optional<int> selectedCourse() const;
    // Modify and delete: a read-only operator is refused first, then an empty row. None after telling
    // the operator.
    std::optional<int> courseToChange(rights::Change change);
    // The emptiness checks of a typed course; false after telling the operator.
    bool entriesAreFilled();
    void refresh();
    void enableBoxes(bool enabled);
    void emptyBoxes();
};
