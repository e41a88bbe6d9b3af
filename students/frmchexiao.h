#pragma once

#include "core/importbatches.h"
#include "platform/msgbox.h"
#include "platform/ui/screen.h"

#include <vector>

class QPushButton;

namespace ui {
class Grid;
}

// 撤销上次导入: the imports of students and classes, the newest first; the one the operator picks is
// undone as a whole, after a question naming how many rows go, unless its rows changed since.
class Frmchexiao : public ui::Screen
{
    Q_OBJECT
public:
    explicit Frmchexiao(QWidget *parent = nullptr);

    QPushButton *Command1; // 撤销所选的导入
    QPushButton *Command2; // 关闭
    ui::Grid *MSF1;

    // The batches as they stand now.
    void showBatches();

protected:
    void activated() override;

private:
    void Command1_Click();
    void tell(const QString &text, msg::Icon icon = msg::Icon::Warning) const;
    const batches::Batch *chosenBatch() const;

    std::vector<batches::Batch> batches_;
};
