#pragma once

#include "shell/maintenancescreen.h"

#include <optional>

class QLineEdit;

namespace ui {
class ChoiceList;
}

// The exam types that scores are entered and shown under, added, renamed and deleted by hand.
class Frmleixing : public MaintenanceScreen
{
    Q_OBJECT
public:
    explicit Frmleixing(QWidget *parent = nullptr);

    ui::ChoiceList *List1;
    QLineEdit *Text1;

    // The list refresh: every stored type, none selected.
    void leixingshowdata();

private:
    void List1_Click();
    void Command2_Click() override;
    void Command4_Click() override;
    void Command3_Click() override;

    // The type of the list's selected entry, as the table was last read.
    std::optional<int> selectedType() const;
    void leaveMode();
};
