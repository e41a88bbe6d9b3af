/*
 * Shows the journal newest first in a grid, narrowed by days, operator, action and student number,
 * and lets the operator export it or check its integrity. A query takes its conditions from the
 * entry boxes, keeps them in shownFilter_ and loads a first page; scrolling to the end or
 * exporting appends further pages under the same conditions. The loaded lines stay in lines_,
 * where grid row r shows lines_[r - 1], and moreToFetch_ tells whether another page exists.
 * Whatever changes the grid's rows must keep lines_ in step, since the details box reads from it.
 */
#include "journalview/frmczjl.h"

#include "journalview/changetext.h"
#include "journalview/detailsbox.h"
#include "platform/db/database.h"
#include "platform/msgbox.h"
#include "platform/ui/choice.h"
#include "platform/ui/entries.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"
#include "shell/browser.h"
#include "shell/dayrange.h"
#include "shell/gridexport.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <tuple>

namespace {

// Indexes into Text1, in the same order as the captions in the constructor; Number also marks
// where the two choice boxes go in.
enum Text { From, To, Number };
const QString title = QStringLiteral("操作记录");
// fetchPage fills the cells by position, so the order here must match its list of texts.
const browser::GridColumn columns[] = {{"序号", 900, Qt::AlignRight},
                                       {"时间", 2200},
                                       {"操作员", 1000},
                                       {"动作", 1300},
                                       {"学号", 900},
                                       {"内容", 7000}};

// The wait cursor while a long step runs, back to the arrow however the step ends.
class BusyCursor
{
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; a copy of
    // this object would restore twice.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

// Stands first in its box, and filter() knows it by index 0, not by its text.
QString Frmczjl::everyOperator()
{
    return QStringLiteral("（全部操作员）");
}

QString Frmczjl::everyAction()
{
    return QStringLiteral("（全部动作）");
}

Frmczjl::Frmczjl(QWidget *parent)
    : ui::Screen(parent), Combo2(new ui::ChoiceBox), Combo1(new ui::ChoiceBox),
      Command1(ui::namedButton(QStringLiteral("查询"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("检查完整性"), QStringLiteral("Command2"))), MSF1(new ui::Grid),
      Text2(journalview::detailsBox(this)), Label1(new QLabel)
{
    setObjectName(QStringLiteral("Frmczjl"));
    setWindowTitle(title);

    auto *conditions = new QHBoxLayout;
    const ui::EntryArray entries{
        .name = QStringLiteral("Text1"), .fixedWidth = 100, .text = ui::EntryText::Plain};
    const char *const captions[] = {"日期从：", "到：", "学号："};
    // The choice boxes are laid out when the loop reaches Number, before that entry itself, so the
    // row reads: from, to, operator, action, student number.
    for (int i = 0; i < int(Text1.size()); ++i) {
        const auto [caption, field] = ui::lineEntry(entries, i, {QString::fromUtf8(captions[i])});
        Text1[size_t(i)] = field;
        if (i == Number)
            for (const auto &[box, name, label, twips] : {std::tuple{Combo2, "Combo2", "操作员：", 2000},
                                                          std::tuple{Combo1, "Combo1", "动作：", 1500}}) {
                box->setObjectName(QString::fromUtf8(name));
                ui::styleEntry(box, ui::EntryText::Plain);
                // Wide enough for every entry; an operator's longer name widens it.
                box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                box->setMinimumWidth(ui::twipsToPixels(twips, this));
                conditions->addWidget(ui::fieldCaption(QString::fromUtf8(label), box));
                conditions->addWidget(box);
            }
        conditions->addWidget(caption);
        conditions->addWidget(field);
    }
    Combo2->addItem(everyOperator());
    Combo1->addItems(QStringList{everyAction()} + journal::store::actionNames());
    conditions->addWidget(Command1);
    conditions->addWidget(Command2);
    conditions->addStretch();

    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setAccessibleName(title);
    gridexport::attach(MSF1, 1);
    // An export first loads the pages not yet scrolled to; fetchAll answers false when the lines
    // are too many to load.
    gridexport::fetchBeforeExport(MSF1, [this] { return fetchAll(); });
    browser::layoutGrid(MSF1, 200, {std::begin(columns), std::end(columns)});
    MSF1->setMinimumSize(ui::twipsToPixels(13000, this), ui::twipsToPixels(5000, this, Qt::Vertical));

    Label1->setObjectName(QStringLiteral("Label1"));

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmczjl::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, ui::guarded(this, &Frmczjl::Command2_Click));
    // An operator who wrote a first line since the window opened is in the list the next time it opens.
    connect(Combo2, &ui::ChoiceBox::droppingDown, this, ui::guarded(this, &Frmczjl::fillOperators));
    for (QLineEdit *box : Text1)
        connect(box, &QLineEdit::returnPressed, this, ui::guarded(this, &Frmczjl::Command1_Click));
    connect(MSF1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            ui::guarded(this, &Frmczjl::fetchMoreAtEnd));
    connect(MSF1, &ui::Grid::currentCellChanged, this, [this](int row, int) { showDetails(row); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(conditions);
    layout->addWidget(MSF1);
    layout->addWidget(journalview::detailsCaption(Text2));
    layout->addWidget(Text2);
    layout->addWidget(Label1);
}

void Frmczjl::activated()
{
    // The newest lines at once; later activations keep what the operator was reading.
    if (loaded_)
        return;
    // Set before the queries, so an activation arriving while they run does not start a second
    // load.
    loaded_ = true;
    fillOperators();
    // A journal without lines yet says so under the grid, without a message.
    showLines();
}

void Frmczjl::fillOperators()
{
    // Replacing the entries would drop the operator's choice, so its text is remembered and chosen
    // again afterwards. The text is used, not the index, because new names can shift the
    // positions.
    const QString chosen = Combo2->currentText();
    Combo2->replaceEntries(QStringList{everyOperator()} +
                           journal::store::operatorNames(db::Database::shared()));
    Combo2->chooseText(chosen);
}

// None when typedDays yields no days, and then showLines leaves the grid as it was. Entry 0 of
// either choice box leaves its field empty, which narrows nothing.
std::optional<journal::store::LineFilter> Frmczjl::filter()
{
    const std::optional<dayrange::Days> days = dayrange::typedDays(Text1[From], Text1[To]);
    if (!days)
        return std::nullopt;
    journal::store::LineFilter picked;
    picked.from = days->from;
    picked.to = days->to;
    if (Combo2->currentIndex() > 0)
        picked.operatorName = Combo2->currentText();
    picked.student = Text1[Number]->text().trimmed();
    if (Combo1->currentIndex() > 0)
        picked.action = Combo1->currentText();
    return picked;
}

void Frmczjl::Command1_Click()
{
    // Only an empty result is reported here; Refused passes without this message, as no query ran.
    if (showLines() == Shown::None)
        msg::msgbox(QStringLiteral("没有符合条件的操作记录！"), msg::Icon::Information, msg::Buttons::Ok,
                    title);
}

Frmczjl::Shown Frmczjl::showLines()
{
    const std::optional<journal::store::LineFilter> picked = filter();
    if (!picked)
        return Shown::Refused;
    // Later pages use this copy, so conditions edited after the query but not yet submitted cannot
    // mix two selections in one grid.
    shownFilter_ = *picked;
    // Back to the top first: a scroll bar left at the end would take the new first page for the end
    // of the grid and fetch a second one at once.
    MSF1->verticalScrollBar()->setValue(0);
    lines_.clear();
    MSF1->setRows(1);
    moreToFetch_ = true;
    fetchPage();
    // The first page sets the widths; the pages after it are of the same kind of texts.
    browser::widenColumnsToText(MSF1);
    // With no lines only the heading row 0 is left to select. The details are then shown by a
    // direct call, so the box follows the new lines even if the row number is the same as before.
    MSF1->setRow(lines_.empty() ? 0 : 1);
    showDetails(MSF1->row());
    return lines_.empty() ? Shown::None : Shown::Lines;
}

void Frmczjl::fetchMoreAtEnd()
{
    // Appending a page moves the bar's maximum further down, so the next fetch waits until the
    // operator scrolls to the new end.
    const QScrollBar *bar = MSF1->verticalScrollBar();
    if (moreToFetch_ && bar->value() == bar->maximum())
        fetchPage();
}

// Asks for one line more than it shows, to learn without a counting query whether more follow. For
// a count of 100, 101 lines mean there is another page and the extra one is dropped; 100 or fewer
// mean this is the last.
void Frmczjl::fetchPage(int count)
{
    // Paging goes on from the last shown line's time and sequence, not from a row offset, so newer
    // lines written meanwhile neither repeat nor skip rows. Without loaded lines it stays empty
    // and the newest come first.
    std::optional<journal::store::Place> after;
    if (!lines_.empty())
        after = journal::store::Place{lines_.back().time, lines_.back().sequence};
    std::vector<journal::Line> page =
        journal::store::newestLines(db::Database::shared(), shownFilter_, after, count + 1);
    moreToFetch_ = int(page.size()) > count;
    if (moreToFetch_)
        page.pop_back();
    // The row count includes the heading, so it is also the index of the first new row: with the
    // heading alone it is 1.
    int row = MSF1->rows();
    MSF1->setRows(row + int(page.size()));
    for (journal::Line &line : page) {
        const QString texts[] = {
            QString::number(line.sequence), line.time, line.operatorName, line.action, line.student,
            journalview::summary(line)};
        for (int col = 1; col <= int(std::size(texts)); ++col)
            MSF1->setText(row, col, texts[col - 1]);
        ++row;
        // The line is moved away only after its texts have been taken; appending in page order
        // keeps row r at lines_[r - 1].
        lines_.push_back(std::move(line));
    }
    showCount();
}

// Loads what remains up to exportLimit and returns whether the grid now holds the whole selection.
// Exactly exportLimit lines still pass, because the extra line fetchPage asks for shows that none
// follow.
bool Frmczjl::fetchAll()
{
    {
        // The inner block ends the wait cursor before the message box can open.
        const BusyCursor busy;
        // The last page is cut to the room left: with a limit of 1000, pages of 300 and 900 lines
        // loaded, it asks for 100. Lines already scrolled in count towards the limit.
        while (moreToFetch_ && int(lines_.size()) < exportLimit)
            fetchPage(std::min(exportPageSize, exportLimit - int(lines_.size())));
    }
    if (!moreToFetch_)
        return true;
    msg::msgbox(
        QStringLiteral("符合条件的操作记录超过 %1 条，一次导出不了。请缩小日期范围或加上其他条件后再导出。")
            .arg(exportLimit),
        msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
    return false;
}

void Frmczjl::showDetails(int row)
{
    // Row 0 wraps round to a huge index, but the row >= 1 test comes first, so the heading and
    // rows past the loaded lines give null and an empty box.
    const size_t index = size_t(row - 1);
    journalview::showLine(Text2, row >= 1 && index < lines_.size() ? &lines_[index] : nullptr);
}

void Frmczjl::showCount()
{
    // While more lines remain the number is only of those loaded so far; it becomes the total once
    // the last page is in.
    Label1->setText(moreToFetch_ ? QStringLiteral("已显示 %1 条，向下滚动显示更多。").arg(lines_.size())
                                 : QStringLiteral("共 %1 条。").arg(lines_.size()));
}

void Frmczjl::Command2_Click()
{
    // Running the check inside a lambda limits the wait cursor to it, so the arrow is back before
    // the verdict is shown.
    const journal::Verdict verdict = [] {
        // A school's ten years take some seconds: the operator sees that the program works.
        const BusyCursor busy;
        return journal::verify(db::Database::shared());
    }();
    if (verdict.sound())
        msg::msgbox(journal::describe(verdict), msg::Icon::Information, msg::Buttons::Ok, title);
    else
        msg::msgbox(journal::describe(verdict), msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告"));
}
