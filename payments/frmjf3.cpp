/*
 * Shows one student's payments in a modal dialog and corrects them in place. The first show lays
 * out the grid and loads the student named by the browser's current row. A double-click passes the
 * edit check and lays an editor over the cell; Enter sends its text to the payment store, and an
 * accepted write hides the editor and reloads the grid. The student number in the first box and
 * the semester text of a grid row form the key for corrections and receipts, so the shown texts
 * also serve as data.
 */
#include "payments/frmjf3.h"

#include "core/module1.h"
#include "core/rights.h"
#include "journalview/frmlishi.h"
#include "payments/moneytexts.h"
#include "payments/paymentstore.h"
#include "payments/receipt.h"
#include "platform/dates.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/keys.h"
#include "platform/ui/look.h"
#include "platform/ui/twips.h"
#include "shell/browser.h"
#include "shell/gridexport.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

enum Box { Number, Name, ClassName };
// Grid columns, in the same order as the headings in detailColumns; a column moved in one must
// move in the other.
enum Col { Semester = 1, Paid, Debt, Date, Operator };

const browser::GridColumn detailColumns[] = {{"学期", 2200, Qt::AlignRight},
                                             {"本次交费(元)", 1500, Qt::AlignRight},
                                             {"本次欠费(元)", 1500, Qt::AlignRight},
                                             {"日期", 1500, Qt::AlignRight},
                                             {"操作员", 1200, Qt::AlignRight}};

// Shared by the key check and the input-method check, so both ways of typing a date accept the
// same characters.
const QString dateCharacters = QStringLiteral("0123456789-/");

QLineEdit *shownBox(const QString &name)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    ui::styleEntry(box);
    return box;
}

} // namespace

Frmjf3::Frmjf3(const ui::Grid *browserGrid, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      MSF1(new ui::Grid), Text2(new QLineEdit),
      Command1(ui::namedButton(QStringLiteral("打印收据"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("学生历史"), QStringLiteral("Command2"))),
      browserGrid_(browserGrid), frame_(new QGroupBox(QStringLiteral("详细交费情况")))
{
    setObjectName(QStringLiteral("Frmjf3"));
    setWindowTitle(QStringLiteral("学生详细交费情况"));
    setModal(true);

    auto *boxes = new QGridLayout;
    const char *const captions[] = {"学号：", "姓名：", "班级："};
    for (int i = 0; i < int(Text1.size()); ++i) {
        Text1[size_t(i)] = shownBox(QStringLiteral("Text1(%1)").arg(i));
        QLabel *caption = ui::fieldCaption(QString::fromUtf8(captions[i]), Text1[size_t(i)]);
        // The number has the first row to itself. Name and class share the second: for the class,
        // i = 2, the caption goes to column 2 and the box to column 3.
        const int row = i == Number ? 0 : 1;
        const int col = i == ClassName ? 2 : 0;
        boxes->addWidget(caption, row, col);
        boxes->addWidget(Text1[size_t(i)], row, col + 1);
    }

    MSF1->setObjectName(QStringLiteral("MSF1"));
    gridexport::attach(MSF1, 3);
    MSF1->setFixedSize(ui::twipsToPixels(9600, this), ui::twipsToPixels(3200, this, Qt::Vertical));
    auto *inFrame = new QVBoxLayout(frame_);
    inFrame->addWidget(MSF1);
    // The editor floats over the grid's cells, outside the frame's layout.
    Text2->setParent(frame_);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text2->setFrame(false);
    Text2->hide();
    // The filter sees the editor's events before the editor does, which lets it drop refused
    // characters and take Enter for itself.
    Text2->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(frame_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(MSF1, &ui::Grid::cellClicked, this, ui::guarded(this, &Frmjf3::MSF1_Click));
    connect(MSF1, &ui::Grid::cellDoubleClicked, this, ui::guarded(this, &Frmjf3::MSF1_DblClick));
    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmjf3::Command1_Click));
    connect(Command2, &QPushButton::clicked, this, ui::guarded(this, &Frmjf3::Command2_Click));
}

void Frmjf3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once when it is shown: its own message boxes closing must not reload it under the editor.
    if (loaded_)
        return;
    // Set before the load, so a show event that arrives while it runs returns above.
    loaded_ = true;
    xxjfshowtitle();
    xxxuefeidata();
}

void Frmjf3::xxjfshowtitle()
{
    browser::layoutGrid(MSF1, 200, {std::begin(detailColumns), std::end(detailColumns)}, Qt::AlignRight);
}

void Frmjf3::xxxuefeidata()
{
    // The number comes from the browser's grid on each load, also after a correction, so that grid
    // must outlive the dialog and keep its current row.
    const QString number = browser::selectedCell(browserGrid_, 1);
    const auto detail = payments::store::paymentsOfStudent(number);
    const payments::store::Totals totals =
        payments::store::totalsOf(number).value_or(payments::store::Totals{});
    // Without payments the grid is cleared and no totals are written; the three boxes keep what
    // they held.
    if (detail.empty()) {
        MSF1->clear();
        return;
    }
    // Nothing of an earlier load stays in the rows below the header, colours included.
    MSF1->setRows(MSF1->fixedRows());
    // Header, payments, an empty row and the totals. Two payments make 5 rows: payments in 1 and
    // 2, row 3 empty, totals in row 4.
    MSF1->setRows(3 + int(detail.size()));
    int row = 1;
    for (const payments::store::ShownPayment &payment : detail) {
        Text1[Number]->setText(payment.number);
        Text1[Name]->setText(payment.name);
        Text1[ClassName]->setText(payment.className);
        MSF1->setText(row, Semester, payment.semester);
        MSF1->setText(row, Paid, payments::yuan(payment.paid));
        MSF1->setText(row, Debt, payments::debtYuan(payment.debt));
        MSF1->setText(row, Date, dates::storedAsShortText(payment.date));
        MSF1->setText(row, Operator, payment.operatorName);
        ++row;
    }
    const int summary = row + 1;
    // Captions and sums alternate across the columns in cols, so the debt total stands under the
    // operator heading. It is written by yuan, not debtYuan: 100 overpaid reads "￥-100.00" here
    // but "-￥100.00" in a payment's row.
    const QString texts[] = {
        QStringLiteral("累计交费："), payments::yuan(totals.paid) + QStringLiteral(" 元"),
        QStringLiteral("累计欠费："), payments::yuan(totals.debt) + QStringLiteral(" 元")};
    const int cols[] = {Semester, Paid, Date, Operator};
    for (int i = 0; i < 4; ++i) {
        MSF1->setCellForeground(summary, cols[i], Qt::red);
        MSF1->setText(summary, cols[i], texts[i]);
    }
    browser::widenColumnsToText(MSF1);
    // The current row ends on the totals, so printing a receipt asks for a payment to be selected
    // first, again after each correction.
    MSF1->setRow(summary);
}

// A click on a cell drops an open correction unwritten; only Enter saves it.
void Frmjf3::MSF1_Click()
{
    Text2->hide();
    MSF1->setFocus();
}

void Frmjf3::MSF1_DblClick()
{
    const int row = MSF1->row();
    const int col = MSF1->col();
    if (mayEdit(row, col))
        openEditor(row, col);
}

// The row is judged before the rights, so the totals get the message whoever is working. The
// semester is barred because writeCorrection finds the payment by it.
bool Frmjf3::mayEdit(int row, int col)
{
    if (!isPaymentRow(row) || col == Semester) {
        msg::msgbox(QStringLiteral("该项不能修改！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral(" 警告"));
        return false;
    }
    // An operator without the fee right, or one the rights check did not know, changes nothing.
    return rights::mayChange(3, rights::Change::Modify);
}

bool Frmjf3::isPaymentRow(int row) const
{
    // A row without a semester is no payment: the empty row, or a grid emptied by a load.
    return row < MSF1->rows() - 2 && !MSF1->text(row, Semester).trimmed().isEmpty();
}

void Frmjf3::Command2_Click()
{
    journalview::showHistory(
        {Text1[Number]->text().trimmed(), Text1[Name]->text().trimmed(), Text1[ClassName]->text().trimmed()},
        this);
}

void Frmjf3::Command1_Click()
{
    // Closes an open editor without writing it.
    Text2->hide();
    const int row = MSF1->row();
    // The header has text in the semester column and would pass isPaymentRow, so it is ruled out
    // first.
    if (row < MSF1->fixedRows() || !isPaymentRow(row)) {
        msg::msgbox(QStringLiteral("请先选择一条交费记录！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return;
    }
    payments::printReceipt(Text1[Number]->text().trimmed(), MSF1->text(row, Semester).trimmed());
}

void Frmjf3::openEditor(int row, int col)
{
    editRow_ = row;
    editCol_ = col;
    const QRect cell = MSF1->cellRect(row, col);
    // The cell's rectangle is in grid coordinates, while the editor is a child of the frame.
    const QPoint topLeft = MSF1->mapTo(frame_, cell.topLeft());
    const int down = ui::twipsToPixels(15, this, Qt::Vertical);
    const int right = ui::twipsToPixels(25, this);
    Text2->setGeometry(topLeft.x() + right, topLeft.y() + down, cell.width(), cell.height() - down);
    // The text goes in as shown, "￥" included, and fully selected, so the first key typed replaces
    // it.
    Text2->setText(MSF1->text(row, col));
    Text2->selectAll();
    Text2->show();
    Text2->raise();
    Text2->setFocus();
}

bool Frmjf3::eventFilter(QObject *, QEvent *event)
{
    // An input method commits text without key presses, so it is checked here. One refused
    // character drops the whole commit: "12元" in an amount enters nothing. Text still being
    // composed has an empty commit string and passes.
    if (event->type() == QEvent::InputMethod) {
        const QString typed = static_cast<QInputMethodEvent *>(event)->commitString();
        const QString accepted = editCol_ == Date ? dateCharacters : QStringLiteral("0123456789.");
        return editCol_ != Operator &&
               std::any_of(typed.cbegin(), typed.cend(), [&](QChar c) { return !accepted.contains(c); });
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &key = *static_cast<QKeyEvent *>(event);
    if (!acceptsTyping(key))
        return true;
    if (!ui::isEnter(key))
        return false;
    // Enter is consumed here; passed on, it could reach the dialog and press a default button.
    writeCorrection();
    return true;
}

bool Frmjf3::acceptsTyping(const QKeyEvent &key) const
{
    switch (editCol_) {
    case Paid:
    case Debt:
        return !ui::refusesAmountKey(*Text2, key, ui::DecimalsJudged::OnTextAfterKey);
    case Date:
        // Only single characters are judged; whether they make a date is settled in
        // writeCorrection.
        return !ui::typesCharacterOutside(key, dateCharacters);
    default:
        return true;
    }
}

void Frmjf3::writeCorrection()
{
    using payments::store::Column;
    // The store updates whatever rows match this number and semester, so two payments of one
    // semester would both change.
    const QString number = Text1[Number]->text().trimmed();
    const QString semester = MSF1->text(editRow_, Semester).trimmed();
    const QString typed = Text2->text();
    // Starts as true so that an amount that is no number still closes the editor and reloads the
    // stored figure.
    bool written = true;
    if (editCol_ == Paid || editCol_ == Debt) {
        // "￥100.00" becomes "100.00"; the cut expects the sign to be the first character.
        const QString amount = typed.contains(QStringLiteral("￥")) ? typed.trimmed().mid(1) : typed;
        // What is no number (an emptied editor, a negative amount left with its "-￥") writes nothing.
        if (const std::optional<double> value = numbers::parseAmount(amount))
            written = payments::store::correct(number, semester,
                                               editCol_ == Paid ? Column::Paid : Column::Debt, *value);
    } else if (editCol_ == Date) {
        const std::optional<QDate> date = dates::fromText(typed);
        if (!date) {
            msg::msgbox(QStringLiteral("应输入日期 mm-dd-yy"), msg::Icon::Information, msg::Buttons::Ok,
                        QStringLiteral("警告"));
            Text2->setFocus();
            Text2->selectAll();
            return;
        }
        written = payments::store::correct(number, semester, Column::Date, *date);
    } else {
        // There is no check on the operator: an emptied editor passes on an empty text.
        written = payments::store::correct(number, semester, Column::Operator, typed.trimmed());
    }
    // A refused write keeps the editor and what was typed for another try.
    if (!written)
        return;
    Text2->hide();
    // A full reload, since a corrected amount changes the totals and a corrected date can change
    // the order.
    xxxuefeidata();
}
