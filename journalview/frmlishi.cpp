/*
 * Shows one student's journal history in a window of its own and hands the same lines on for
 * printing. showHistory() opens the window for a student with a number; the constructor builds the
 * controls and ends with load(), which reads the history once into history_. The grid, the details
 * box and the printed sheet all draw on that one vector, so they agree until the window closes.
 * Grid row 0 holds no entry: row r shows history_[r - 1].
 */
#include "journalview/frmlishi.h"

#include "journalview/changetext.h"
#include "journalview/detailsbox.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"
#include "reports/datareport.h"
#include "reports/printing.h"
#include "shell/browser.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString title = QStringLiteral("学生历史");
// The captions run in the same order as the texts load() writes, so a column added or moved here
// needs the same change there.
const browser::GridColumn columns[] = {{"时间", 2200}, {"动作", 1300}, {"操作员", 1000}, {"内容", 8000}};

QLineEdit *shownBox(const QString &name, const QString &text)
{
    auto *box = new QLineEdit(text);
    box->setObjectName(name);
    box->setReadOnly(true);
    ui::styleEntry(box);
    return box;
}

} // namespace

Frmlishi::Frmlishi(const journalview::Student &student, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), MSF1(new ui::Grid),
      Text2(journalview::detailsBox(this)), Label1(new QLabel),
      Command1(ui::namedButton(QStringLiteral("打印"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("关闭"), QStringLiteral("Command2"))), student_(student)
{
    setObjectName(QStringLiteral("Frmlishi"));
    setWindowTitle(title + QStringLiteral(" - ") + student.number);

    auto *boxes = new QHBoxLayout;
    const char *const captions[] = {"学号：", "姓名：", "班级："};
    const QString texts[] = {student.number, student.name, student.className};
    // captions, texts and Text1 are read by the same index, so all three must keep the order
    // number, name, class and the same length.
    for (int i = 0; i < int(Text1.size()); ++i) {
        Text1[size_t(i)] = shownBox(QStringLiteral("Text1(%1)").arg(i), texts[i]);
        ui::placeField(boxes, QString::fromUtf8(captions[i]), Text1[size_t(i)]);
    }
    boxes->addStretch();

    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setAccessibleName(title);
    MSF1->setMinimumSize(ui::twipsToPixels(12600, this), ui::twipsToPixels(4200, this, Qt::Vertical));
    Label1->setObjectName(QStringLiteral("Label1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Label1);
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(MSF1);
    layout->addWidget(journalview::detailsCaption(Text2));
    layout->addWidget(Text2);
    layout->addLayout(buttons);

    // Connected before load() runs, so row changes made while the grid is being filled already
    // reach showDetails(); that works because load() assigns history_ before it touches the grid.
    connect(MSF1, &ui::Grid::currentCellChanged, this, [this](int row, int) { showDetails(row); });
    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmlishi::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
    load();
}

void Frmlishi::load()
{
    history_ = journal::store::studentHistory(db::Database::shared(), student_.number);
    browser::layoutGrid(MSF1, 200, {std::begin(columns), std::end(columns)});
    MSF1->setRows(1 + int(history_.size()));
    int row = 1;
    for (const journal::store::HistoryLine &entry : history_) {
        const journal::Line &line = entry.line;
        const QString texts[] = {line.time, line.action, line.operatorName, journalview::summary(line)};
        // Grid columns count from 1 here and texts from 0, hence the col - 1; column 0 gets no
        // text.
        for (int col = 1; col <= int(std::size(texts)); ++col)
            MSF1->setText(row, col, texts[col - 1]);
        ++row;
    }
    browser::widenColumnsToText(MSF1);
    Label1->setText(history_.empty() ? QStringLiteral("操作记录中没有这个学生。")
                                     : QStringLiteral("共 %1 条，按时间先后排列。").arg(history_.size()));
    // An empty history selects row 0, which showDetails() turns into no line. The direct call
    // after it fills the box even when setting the row changes nothing and so signals nothing.
    MSF1->setRow(history_.empty() ? 0 : 1);
    showDetails(MSF1->row());
}

void Frmlishi::showDetails(int row)
{
    // Row 3 gives index 2. Row 0 wraps round to a huge unsigned index, which the row >= 1 test and
    // the size check both keep from being used.
    const size_t index = size_t(row - 1);
    journalview::showLine(Text2, row >= 1 && index < history_.size() ? &history_[index].line : nullptr);
}

void Frmlishi::Command1_Click()
{
    if (history_.empty()) {
        msg::msgbox(QStringLiteral("学生 %1 没有可打印的操作记录！").arg(student_.number), msg::Icon::Warning,
                    msg::Buttons::Ok, QStringLiteral("警告"));
        return;
    }
    reports::showDocument(journalview::historySheet(student_, history_, reports::schoolName()), title);
}

namespace journalview {

void showHistory(const Student &student, QWidget *owner)
{
    if (student.number.isEmpty()) {
        msg::msgbox(QStringLiteral("你还没有选择学生！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return;
    }
    auto *window = new Frmlishi(student, owner);
    // open() returns at once while the window stays up, so the window lives on the heap and
    // deletes itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Over the window that opened it, which waits meanwhile, as the payment detail does.
    window->open();
}

} // namespace journalview
