/*
 * Lists the stored import batches in a grid and undoes the one in the current row. Each activation
 * reads the batches anew into batches_, and grid row r shows batches_[r - 1], which is how a click
 * finds its batch. The click asks for confirmation, calls the undo of the student or class store
 * by the batch's kind, reports the outcome and lists the batches again.
 */
#include "students/frmchexiao.h"

#include "classes/classstore.h"
#include "platform/msgbox.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/twips.h"
#include "shell/browser.h"
#include "students/studentstore.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString title = QStringLiteral("撤销导入");
// The order must match that of the texts showBatches writes into each row.
const QStringList captions = {QStringLiteral("时间"), QStringLiteral("操作员"), QStringLiteral("种类"),
                              QStringLiteral("行数"), QStringLiteral("文件")};
// A list of blockers longer than this is cut, so that the message fits the screen.
constexpr int namesShown = 15;

// Used by both the question and the success message, so the two name the same amount: a student
// batch of 30 rows reads "30 名学生".
QString counted(const batches::Batch &batch)
{
    return batch.kind == batches::Kind::Students ? QStringLiteral("%1 名学生").arg(batch.rows)
                                                 : QStringLiteral("%1 个班级").arg(batch.rows);
}

// The closing line gives the full count, not the remainder: of 20 names, 15 are shown, followed by
// "……（共 20 个）".
QString listed(const QStringList &names)
{
    QStringList shown = names.mid(0, namesShown);
    if (names.size() > namesShown)
        shown << QStringLiteral("……（共 %1 个）").arg(names.size());
    return shown.join(QLatin1Char('\n'));
}

} // namespace

Frmchexiao::Frmchexiao(QWidget *parent)
    : ui::Screen(parent),
      Command1(ui::namedButton(QStringLiteral("撤销所选的导入"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("关闭"), QStringLiteral("Command2"))), MSF1(new ui::Grid)
{
    setObjectName(QStringLiteral("Frmchexiao"));
    setWindowTitle(title);
    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setAccessibleName(QStringLiteral("导入记录"));
    // Column 0 is a narrow margin without a caption, so captions and texts start at column 1.
    MSF1->setCols(1 + int(captions.size()));
    MSF1->setRows(1);
    for (int col = 0; col < captions.size(); ++col)
        MSF1->setText(0, 1 + col, captions[col]);
    MSF1->setColWidthTwips(0, 200);
    MSF1->setFixedSize(ui::twipsToPixels(9600, this), ui::twipsToPixels(4200, this, Qt::Vertical));

    auto *hint =
        new QLabel(QStringLiteral("选中一次导入，撤销后这次导入的全部行都被删除。导入后有过交费、成绩、"
                                  "学生或改动的不能撤销。"));
    hint->setObjectName(QStringLiteral("Label1"));
    hint->setWordWrap(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    // The label and the grid were created without a parent; adding them to the layout installed on
    // this window makes the window own them.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(MSF1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmchexiao::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &ui::Screen::closeWindow);
}

void Frmchexiao::activated()
{
    // Another desk may have imported or undone meanwhile.
    showBatches();
}

void Frmchexiao::tell(const QString &text, msg::Icon icon) const
{
    msg::msgbox(text, icon, msg::Buttons::Ok, title);
}

void Frmchexiao::showBatches()
{
    // Replaces the whole list, so a pointer got from chosenBatch before this call must not be used
    // after it.
    batches_ = batches::listBatches();
    MSF1->setRows(1 + int(batches_.size()));
    for (size_t i = 0; i < batches_.size(); ++i) {
        const batches::Batch &batch = batches_[i];
        const int row = 1 + int(i);
        const QStringList texts = {batch.when, batch.operatorName, batches::kindName(batch.kind),
                                   QString::number(batch.rows), batch.file};
        for (int col = 0; col < texts.size(); ++col)
            MSF1->setText(row, 1 + col, texts[col]);
    }
    browser::widenColumnsToText(MSF1);
    // The newest import is the one usually undone.
    if (!batches_.empty())
        MSF1->setRow(1);
    // With no batch listed there is nothing to undo, and the button stays disabled until a later
    // refresh finds one.
    Command1->setEnabled(!batches_.empty());
}

// The batch of the grid's current row, or null when that row is the header or lies past the list.
// With three batches, row 3 gives index 2 and row 0 gives null.
const batches::Batch *Frmchexiao::chosenBatch() const
{
    const int row = MSF1->row();
    if (row < 1 || row > int(batches_.size()))
        return nullptr;
    return &batches_[size_t(row - 1)];
}

void Frmchexiao::Command1_Click()
{
    const batches::Batch *chosen = chosenBatch();
    if (!chosen)
        return;
    // A copy, because a refresh while the question is open would replace batches_; the batch
    // undone stays the one the question named.
    const batches::Batch batch = *chosen;
    // Cancel is the default button, so a hasty Enter deletes nothing. All four texts go in through
    // one arg() call, so a file name that contains "%4" is shown as it is.
    if (msg::msgbox(QStringLiteral("撤销 %1 由 %2 导入的文件“%3”，将删除这次导入的 %4。确定要撤销吗？")
                        .arg(batch.when, batch.operatorName, batch.file, counted(batch)),
                    msg::Icon::Warning, msg::Buttons::OkCancelDefaultCancel, title) != msg::Answer::Ok)
        return;
    // Read only for the Blocked outcome, where the names explain what stands in the way.
    QStringList blockers;
    const batches::Undo undone = batch.kind == batches::Kind::Students
                                     ? students::store::undoImport(batch.number, &blockers)
                                     : classes::store::undoImport(batch.number, &blockers);
    switch (undone) {
    case batches::Undo::Undone:
        tell(QStringLiteral("已撤销这次导入，删除了 %1。").arg(counted(batch)), msg::Icon::Information);
        break;
    case batches::Undo::Blocked:
        tell(QStringLiteral("这次导入的%1导入后有了变化，不能撤销，没有删除任何%1：\n%2")
                 .arg(batches::kindName(batch.kind), listed(blockers)));
        break;
    case batches::Undo::Gone:
        tell(QStringLiteral("这次导入已经撤销了（可能是另一个工作台）。"), msg::Icon::Information);
        break;
    case batches::Undo::Refused:
        tell(QStringLiteral("数据库拒绝了写入，没有撤销。"));
        break;
    }
    // Follows every outcome, so a batch already undone at another desk also leaves the list.
    showBatches();
}
