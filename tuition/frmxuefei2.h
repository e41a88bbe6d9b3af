#pragma once

#include "core/cohortsemester.h"
#include "shell/browserscreen.h"

#include <array>

class QRadioButton;

namespace ui {
class ChoiceBox;
}

// The tuition browser: every setting, or those of one grade, major, length of schooling and
// semester chosen from what is stored. From here a setting is opened for change, deleted, looked up
// or printed.
class Frmxuefei2 : public BrowserScreen
{
    Q_OBJECT
public:
    explicit Frmxuefei2(QWidget *parent = nullptr);

    QRadioButton *Option1;
    QRadioButton *Option2;
    // Grade, major, length of schooling, semester.
    std::array<ui::ChoiceBox *, 4> Combo1{};

    void xuefeishowtitle() { showTitle(); }
    // Fills the grid from the current query.
    void xuefeishowdata() { showData(); }

protected:
    void showData() override;
    // Only the return from the setting window: the tuition query does not stand in front of the
    // browser, it closes as soon as the browser is active.
    void activated() override;

private:
    QWidget *filterPanel();
    void Option1_Click();
    void Option2_Click();
    void Combo1_Click();
    void enableFilters(bool enabled);
    // The settings of the four chosen entries; sorted as the operator first sees them, unsorted as
    // each later choice lists them.
    db::Query filterQuery(bool ordered) const;
    void showFiltered(bool ordered);
    // The grade, major, length and semester of the grid's current row.
    CohortSemester selectedSetting() const;
    void deleteSetting();
};
