/*
 * Lets the operator pick a spreadsheet, see its rows checked, and import the correct ones; what is
 * imported, its fields, checks and storing come from an IntakeKind. preview reads a sheet, matches
 * its header and fills rows_, the one list that the grid, the counts, sorting, the fault export
 * and the import work from. Whatever changes rows_ or its order must call showRows afterwards,
 * which redraws the grid and sets the buttons. The import takes pointers into rows_, so the list
 * has to stay untouched until storing ends.
 */
#include "shell/intakescreen.h"

#include "platform/sheet/sheetfile.h"
#include "platform/ui/choice.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/twips.h"
#include "shell/browser.h"
#include "shell/gridexport.h"
#include "shell/savefile.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCollator>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr int rowColumn = 0;
constexpr int statusColumn = 1;
// Field 0 stands in column 2 and field 3 in column 5; before() subtracts the same offset to get
// back to the field.
constexpr int firstField = 2;
const QColor faultColor(255, 0, 0);

// One folder for both windows: the intake of students and of classes usually come from one place.
QString &lastFolder()
{
    // The documents folder is only the starting value, set on the first call; a later choice in
    // either dialog overwrites it.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QString statusText(const intake::CheckedRow &row)
{
    // The grid shows this text and before() sorts by it, so the order on screen agrees with what
    // is read there.
    return row.correct() ? QStringLiteral("导入") : intake::faultText(row);
}

// Texts in the order of a zh-CN desktop: Chinese by pinyin, the digits in them as numbers (班2 before
// 班10).
const QCollator &textOrder()
{
    // Built on the first comparison and then kept, since a single sort calls it many times.
    static const QCollator order = [] {
        QCollator made(QLocale(QLocale::Chinese, QLocale::China));
        made.setNumericMode(true);
        return made;
    }();
    return order;
}

// What a column of the preview sorts by: the sheet's row numbers as numbers, the rest as text.
bool before(const intake::CheckedRow &a, const intake::CheckedRow &b, int column)
{
    if (column == rowColumn)
        return a.sheetRow < b.sheetRow;
    if (column == statusColumn)
        return textOrder().compare(statusText(a), statusText(b)) < 0;
    // value() gives an empty text for a field the row lacks, so a short row sorts as if that cell
    // were blank.
    return textOrder().compare(a.texts.value(column - firstField), b.texts.value(column - firstField)) < 0;
}

} // namespace

IntakeKind::IntakeKind(Words words, intake::Fields fields, QStringList example)
    : words_(std::move(words)), fields_(fields), example_(std::move(example))
{
}

IntakeScreen::IntakeScreen(const IntakeKind &kind, QWidget *parent)
    : ui::Screen(parent), Command1(ui::namedButton(QStringLiteral("选择文件…"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("导入正确的行"), QStringLiteral("Command2"))),
      Command3(ui::namedButton(QStringLiteral("下载导入模板…"), QStringLiteral("Command3"))),
      Command4(ui::namedButton(QStringLiteral("导出错误行…"), QStringLiteral("Command4"))),
      Combo1(new ui::ChoiceBox), Label2(new QLabel(QStringLiteral("工作表："))),
      Check1(new QCheckBox(QStringLiteral("只看有错误的行"))), Label1(new QLabel), MSF1(new ui::Grid),
      kind_(kind)
{
    setWindowTitle(kind_.words().title);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("工作表"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(Combo1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setAccessibleName(kind_.words().title);
    gridexport::attach(MSF1, 2);
    MSF1->setFixedCols(0);
    // With 8 fields the grid has 10 columns. The single row below is the caption row; data rows
    // begin at 1.
    MSF1->setCols(firstField + int(kind_.fields().size()));
    MSF1->setRows(1);
    MSF1->setText(0, rowColumn, QStringLiteral("行"));
    MSF1->setText(0, statusColumn, QStringLiteral("状态"));
    for (size_t field = 0; field < kind_.fields().size(); ++field)
        MSF1->setText(0, firstField + int(field), intake::caption(kind_.fields()[field]));
    MSF1->setColWidthTwips(rowColumn, 500);
    MSF1->setColWidthTwips(statusColumn, 3600);
    MSF1->setFixedSize(ui::twipsToPixels(14400, this), ui::twipsToPixels(6000, this, Qt::Vertical));
    // A click on a caption sorts the rows by that column, a second one the other way round.
    MSF1->horizontalHeader()->setSectionsClickable(true);
    MSF1->horizontalHeader()->setSortIndicatorShown(true);
    MSF1->horizontalHeader()->setSortIndicator(sortColumn_, sortOrder_);
    // Both stay off until showRows counts a row for them: a correct one to import, a faulty one to
    // export.
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Combo1->setMinimumContentsLength(12);
    // The sheet choice stays hidden until showSheets meets a workbook with more than one sheet.
    Label2->setVisible(false);
    Combo1->setVisible(false);

    auto *top = new QHBoxLayout;
    top->addWidget(Command1);
    top->addWidget(Command3);
    top->addSpacing(12);
    top->addWidget(Label2);
    top->addWidget(Combo1);
    top->addSpacing(12);
    top->addWidget(Label1, 1);
    top->addWidget(Check1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command2);
    bottom->addSpacing(24);
    bottom->addWidget(Command4);
    bottom->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MSF1);
    layout->addLayout(bottom);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &IntakeScreen::chooseFile));
    connect(Command2, &QPushButton::clicked, this, ui::guarded(this, &IntakeScreen::importRows));
    connect(Command3, &QPushButton::clicked, this, ui::guarded(this, &IntakeScreen::saveTemplate));
    connect(Command4, &QPushButton::clicked, this, ui::guarded(this, &IntakeScreen::exportFaults));
    connect(Combo1, &ui::ChoiceBox::chosen, this, ui::guarded(this, &IntakeScreen::chooseSheet));
    connect(Check1, &QCheckBox::toggled, this, [this] { showRows(); });
    connect(MSF1->horizontalHeader(), &QHeaderView::sectionClicked, this, &IntakeScreen::sortBy);
}

void IntakeScreen::tell(const QString &text, msg::Icon icon) const
{
    msg::msgbox(text, icon, msg::Buttons::Ok, kind_.words().title);
}

void IntakeScreen::chooseFile()
{
    const QString path = savefile::ask(
        [this] {
            return savefile::openDialog(
                this, kind_.words().title, lastFolder(),
                {QStringLiteral("电子表格 (*.xlsx *.xls *.csv *.txt)"), QStringLiteral("所有文件 (*)")},
                QStringLiteral("打开"));
        },
        QString());
    // Cancelling leaves the current preview as it was.
    if (path.isEmpty())
        return;
    // Set before the file is read, so the folder is remembered even when the file is refused.
    lastFolder() = QFileInfo(path).absolutePath();
    preview(path);
}

// Reads the same file again for the chosen sheet; rows of the sheet shown before are dropped by
// preview.
void IntakeScreen::chooseSheet(int index)
{
    if (!path_.isEmpty())
        preview(path_, Combo1->itemText(index));
}

void IntakeScreen::saveTemplate()
{
    const QString suggested = kind_.words().noun + QStringLiteral("导入模板.xlsx");
    const QString path = savefile::ask(
        [&] {
            return savefile::saveDialog(
                this, QStringLiteral("下载导入模板"), QDir(lastFolder()).filePath(suggested),
                {QStringLiteral("Excel 工作簿 (*.xlsx)")}, QStringLiteral("xlsx"), QStringLiteral("保存"));
        },
        suggested);
    if (path.isEmpty())
        return;
    lastFolder() = QFileInfo(path).absolutePath();
    // The template is made from kind_.fields(), the same list preview hands to readHeader, so the
    // two change together when a field is added.
    const sheet::WriteResult written =
        sheet::writeXlsx(intake::templateTable(kind_.words().noun, kind_.fields(), kind_.example()), path);
    if (!written.ok())
        tell(QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), written.reason));
}

void IntakeScreen::exportFaults()
{
    // completeBaseName drops only the last suffix: "2008.秋.xlsx" suggests "2008.秋_错误行.xlsx".
    const QString suggested = QFileInfo(path_).completeBaseName() + QStringLiteral("_错误行.xlsx");
    gridexport::exportTable(window(), intake::faultTable(kind_.words().noun, kind_.fields(), rows_),
                            suggested);
}

// True means the operator has been told and preview must stop. A failed read is tested first,
// because its sheet would otherwise be reported as merely empty.
bool IntakeScreen::refusesSheet(const sheetread::Read &read)
{
    if (!read.ok()) {
        tell(read.refusal);
        return true;
    }
    // The first row is the header: 0 rows is an empty sheet, 1 a header alone, and 2 the least
    // that holds something to import.
    if (read.sheet.rows.size() < 2) {
        tell((read.sheet.rows.isEmpty() ? QStringLiteral("工作表是空的，没有可导入的%1。")
                                        : QStringLiteral("工作表只有标题行，没有可导入的%1。"))
                 .arg(kind_.words().noun));
        return true;
    }
    return false;
}

void IntakeScreen::preview(const QString &path, const QString &sheetName)
{
    // Emptied and redrawn before reading, so that a refusal further down leaves an empty preview
    // with its buttons off, not the previous file's rows under the new file's name.
    rows_.clear();
    showRows();
    // Kept even if this sheet is then refused, so that chooseSheet can try another one.
    // chooseSheet passes path_ itself as path, so path_ must not be cleared ahead of this line.
    path_ = path;
    const sheetread::Read read = sheetread::readFile(path, sheetName);
    // Filled before the refusal check: when the first sheet is empty the operator can still choose
    // the next.
    showSheets(read.sheet.sheetNames, sheetName);
    if (refusesSheet(read))
        return;
    // Row 0 is matched against the kind's fields. A missing column stops the preview; an unknown
    // one is merely reported at the end, after the rows are shown.
    const intake::Header header = intake::readHeader(read.sheet.rows.first(), kind_.fields());
    if (!header.missing.isEmpty()) {
        tell(QStringLiteral("第一行缺少这些列：%1。请在第一行写上各列的名称（可先下载导入模板）。")
                 .arg(header.missing.join(QStringLiteral("、"))));
        return;
    }
    rows_ = kind_.checkRows(read.sheet, header);
    // A new file starts from the sheet's row order; the header arrow is moved too, so it does not
    // go on showing the last file's sorting.
    sortColumn_ = rowColumn;
    sortOrder_ = Qt::AscendingOrder;
    MSF1->horizontalHeader()->setSortIndicator(sortColumn_, sortOrder_);
    showRows();
    if (!header.unknown.isEmpty())
        tell(QStringLiteral("这些列不认识，没有读取：%1。").arg(header.unknown.join(QStringLiteral("、"))),
             msg::Icon::Information);
}

void IntakeScreen::showSheets(const QStringList &names, const QString &shown)
{
    // A workbook of one sheet, and a CSV file, need no choice.
    const bool several = names.size() > 1;
    Label2->setVisible(several);
    Combo1->setVisible(several);
    // Holds back the box's signals while its list is rebuilt, so that no chooseSheet starts a
    // second preview from inside this one.
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    if (!several)
        return;
    Combo1->addItems(names);
    // No name means the first sheet was read. A name not in the list gives -1, which max() turns
    // into 0: of A, B, C, "C" selects 2 and "X" selects 0.
    Combo1->setCurrentIndex(shown.isEmpty() ? 0 : std::max(0, int(names.indexOf(shown))));
}

void IntakeScreen::sortBy(int column)
{
    // Compares with the old sortColumn_, so it must come before the assignment below. From row
    // order, a click on the status caption sorts ascending, a second descending, a third ascending
    // again; the first click on the row caption already gives descending.
    sortOrder_ =
        column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = column;
    // Stable, so rows equal in this column keep the order of the sort before. Descending swaps the
    // arguments instead of negating the result, since a negated comparison would call equal rows
    // less than each other, which std::stable_sort does not allow.
    std::stable_sort(rows_.begin(), rows_.end(), [this](const auto &a, const auto &b) {
        return sortOrder_ == Qt::AscendingOrder ? before(a, b, sortColumn_) : before(b, a, sortColumn_);
    });
    MSF1->horizontalHeader()->setSortIndicator(sortColumn_, sortOrder_);
    showRows();
}

int IntakeScreen::correctRows() const
{
    return int(std::count_if(rows_.begin(), rows_.end(), [](const auto &row) { return row.correct(); }));
}

// Rebuilds the grid from rows_, then the summary and the buttons. The check box only filters what
// is drawn; rows_ is not changed by it.
void IntakeScreen::showRows()
{
    const bool faultyOnly = Check1->isChecked();
    // The old data rows are dropped first: faulty lines are coloured below, but no line is ever
    // set back to the normal colour.
    MSF1->setRows(1);
    int shown = 0;
    // Counted ahead so that the grid gets its size in one step: of 10 rows with 3 faulty, the
    // filter leaves 3, and with the captions the grid has 4.
    for (const intake::CheckedRow &row : rows_)
        shown += faultyOnly && row.correct() ? 0 : 1;
    MSF1->setRows(1 + shown);
    int line = 1;
    for (const intake::CheckedRow &row : rows_) {
        if (faultyOnly && row.correct())
            continue;
        MSF1->setText(line, rowColumn, QString::number(row.sheetRow));
        MSF1->setText(line, statusColumn, statusText(row));
        for (int field = 0; field < row.texts.size(); ++field)
            MSF1->setText(line, firstField + field, row.texts[field]);
        if (!row.correct())
            for (int col = 0; col < MSF1->cols(); ++col)
                MSF1->setCellForeground(line, col, faultColor);
        // Advances only for a row that was drawn, so filtered rows leave no gaps.
        ++line;
    }
    // A column is as wide as its longest text, so that no fault or address is cut off, and the window
    // shows every column as far as the work area has room.
    browser::widenGridToText(this, MSF1);
    // Counted over rows_, not over the lines drawn: 10 rows with 3 faulty read 7 and 3 whether or
    // not the filter is on, and the import stays available while correct rows are hidden.
    const int correct = correctRows();
    const int faulty = int(rows_.size()) - correct;
    Label1->setText(rows_.empty() ? QString()
                                  : QStringLiteral("共 %1 行：可导入 %2 行，有错误 %3 行")
                                        .arg(rows_.size())
                                        .arg(correct)
                                        .arg(faulty));
    Command2->setEnabled(correct > 0);
    Command4->setEnabled(faulty > 0);
}

// The pointers refer to elements of rows_ and hold only until it is sorted, cleared or refilled.
std::vector<const intake::CheckedRow *> IntakeScreen::rowsToImport() const
{
    // In the sheet's order whatever the preview is sorted by: the rows are stored as the office wrote them.
    std::vector<const intake::CheckedRow *> correct;
    for (const intake::CheckedRow &row : rows_)
        if (row.correct())
            correct.push_back(&row);
    std::sort(correct.begin(), correct.end(), [](auto *a, auto *b) { return a->sheetRow < b->sheetRow; });
    return correct;
}

void IntakeScreen::importRows()
{
    const std::vector<const intake::CheckedRow *> rows = rowsToImport();
    if (rows.empty())
        return;
    // Stays null for a small import; the callback below tests for that and then just lets the
    // storing go on.
    std::unique_ptr<QProgressDialog> progress;
    if (int(rows.size()) > progressAbove) {
        progress = std::make_unique<QProgressDialog>(QStringLiteral("正在导入 %1 行…").arg(rows.size()),
                                                     QStringLiteral("取消"), 0, int(rows.size()), window());
        progress->setObjectName(QStringLiteral("importProgress"));
        progress->setWindowTitle(kind_.words().title);
        // Blocks this window while the dialog is up, so no click can sort or replace rows_ while
        // store() still works with pointers into it.
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    // store gets the file's name without its folder. Its callback takes the number of rows done
    // and answers false once the operator has pressed cancel.
    const IntakeKind::Stored stored = kind_.store(rows, QFileInfo(path_).fileName(), [&](int done) {
        if (!progress)
            return true;
        progress->setValue(done);
        return !progress->wasCanceled();
    });
    // The progress dialog is removed before the result is announced, so it does not stand beside
    // the message.
    progress.reset();
    const QString noneStored = QStringLiteral("没有导入任何%1").arg(kind_.words().noun);
    // Only Written empties the preview; the other outcomes keep the rows, so the operator can try
    // again without choosing the file anew.
    switch (stored.outcome) {
    case batches::Outcome::Written:
        tell(QStringLiteral("已导入 %1 %2。").arg(rows.size()).arg(kind_.words().counted),
             msg::Icon::Information);
        // The faulty rows go as well, and showRows turns both buttons off, so a second click
        // cannot import the same rows again.
        rows_.clear();
        showRows();
        return;
    case batches::Outcome::Taken:
        tell(kind_.takenText(stored.taken));
        return;
    case batches::Outcome::Cancelled:
        tell(QStringLiteral("已取消，%1。").arg(noneStored), msg::Icon::Information);
        return;
    case batches::Outcome::Refused:
        tell(QStringLiteral("数据库拒绝了写入，%1。").arg(noneStored));
        return;
    }
}
