#pragma once

#include "core/rights.h"
#include "core/saved.h"
#include "core/storedrows.h"
#include "platform/ui/screen.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace maintenance {

// What the add and modify buttons' captions say the window is doing.
enum class Mode { Idle, Adding, Modifying };

} // namespace maintenance

// A window that keeps one small table by hand: the stored rows in a list or grid, the entry boxes,
// and the buttons "修改", "增加", "删除" and "退出" with a hint frame under them. The add and modify
// buttons carry the mode in their captions: the one whose entry is being typed reads "确定", and the
// buttons of the other changes wait disabled until it is done. Each window runs its own checks, in its
// own order, with the steps given here.
class MaintenanceScreen : public ui::Screen
{
    Q_OBJECT
public:
    QPushButton *Command4;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command1;
    QLabel *Label1;
    QLabel *Label2;

    maintenance::Mode mode() const;

protected:
    struct Texts
    {
        // The window's caption and the frame's around everything.
        QString caption;
        // The table's rows, from the table's store.
        maintenance::StoredRows rows;
        // What the delete question calls the key: "确定要删除 <keyName> 为 … 的记录吗？".
        QString keyName;
        // The first line of the hint frame.
        QString hint;
    };
    MaintenanceScreen(const Texts &texts, QWidget *parent);

    // What "增加", "修改" and "删除" do, each window in its own order.
    virtual void Command2_Click() = 0;
    virtual void Command4_Click() = 0;
    virtual void Command3_Click() = 0;

    // The stored rows on the left; the entries, the buttons and the hint frame on the right.
    void arrange(QWidget *rowsView, QLayout *entries);

    // Idle gives both buttons their own captions back and enables every button.
    void enterMode(maintenance::Mode mode);

    // Right 4 asked again, refusing a read-only operator only: the menu has required the right.
    bool mayChange(rights::Change change) const;
    // "你还没有选择记录！"
    void tellNoRecord() const;
    // The delete question about the selected name; true when the operator answered OK.
    bool confirmDelete(const QString &name) const;
    // Adds the typed row, the key in keyBox first. A key stored already (trimmed) is refused with
    // `taken`, the box handed back selected. True once the row is written; a row the engine did not
    // take keeps the entries and the mode.
    bool addTyped(const QStringList &values, const QString &taken, QLineEdit *keyBox);

    // The data source the window reads and writes its table through.
    maintenance::StoredRows Adodc1;

private:
    const QString caption_;
    const QString keyName_;
};
