#include "students/frmdaoru.h"

#include "platform/msgbox.h"
#include "platform/sheet/sheetfile.h"
#include "platform/ui/entryform.h"
#include "platform/ui/grid.h"
#include "platform/ui/guarded.h"
#include "platform/ui/twips.h"
#include "shell/browser.h"
#include "shell/gridexport.h"
#include "shell/savefile.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

namespace {

const QString title = QStringLiteral("导入学生");
constexpr int statusColumn = 1;
constexpr int firstField = 2;
const QColor faultColor(255, 0, 0);

QString &lastFolder()
{
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

void tell(const QString &text, msg::Icon icon = msg::Icon::Warning)
{
    msg::msgbox(text, icon, msg::Buttons::Ok, title);
}

} // namespace

Frmdaoru::Frmdaoru(QWidget *parent)
    : ui::Screen(parent), Command1(ui::namedButton(QStringLiteral("选择文件…"), QStringLiteral("Command1"))),
      Command2(ui::namedButton(QStringLiteral("导入正确的行"), QStringLiteral("Command2"))),
      Command3(ui::namedButton(QStringLiteral("下载导入模板…"), QStringLiteral("Command3"))),
      Check1(new QCheckBox(QStringLiteral("只看有错误的行"))), Label1(new QLabel), MSF1(new ui::Grid)
{
    setObjectName(QStringLiteral("Frmdaoru"));
    setWindowTitle(title);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    MSF1->setObjectName(QStringLiteral("MSF1"));
    MSF1->setAccessibleName(title);
    gridexport::attach(MSF1, 2);
    MSF1->setFixedCols(0);
    MSF1->setCols(firstField + students::intake::fieldCount);
    MSF1->setRows(1);
    MSF1->setText(0, 0, QStringLiteral("行"));
    MSF1->setText(0, statusColumn, QStringLiteral("状态"));
    for (int field = 0; field < students::intake::fieldCount; ++field)
        MSF1->setText(0, firstField + field, students::intake::caption(field));
    MSF1->setColWidthTwips(0, 500);
    MSF1->setColWidthTwips(statusColumn, 3600);
    MSF1->setFixedSize(ui::twipsToPixels(14400, this), ui::twipsToPixels(6000, this, Qt::Vertical));
    Command2->setEnabled(false);

    auto *top = new QHBoxLayout;
    top->addWidget(Command1);
    top->addWidget(Command3);
    top->addSpacing(12);
    top->addWidget(Label1, 1);
    top->addWidget(Check1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command2);
    bottom->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MSF1);
    layout->addLayout(bottom);

    connect(Command1, &QPushButton::clicked, this, ui::guarded(this, &Frmdaoru::chooseFile));
    connect(Command2, &QPushButton::clicked, this, ui::guarded(this, &Frmdaoru::importRows));
    connect(Command3, &QPushButton::clicked, this, ui::guarded(this, &Frmdaoru::saveTemplate));
    connect(Check1, &QCheckBox::toggled, this, [this] { showRows(); });
}

void Frmdaoru::chooseFile()
{
    const QString path = savefile::ask(
        [this] {
            return savefile::openDialog(
                this, title, lastFolder(),
                {QStringLiteral("电子表格 (*.xlsx *.csv *.txt)"), QStringLiteral("所有文件 (*)")},
                QStringLiteral("打开"));
        },
        QString());
    if (path.isEmpty())
        return;
    lastFolder() = QFileInfo(path).absolutePath();
    preview(path);
}

void Frmdaoru::saveTemplate()
{
    const QString suggested = QStringLiteral("学生导入模板.xlsx");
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
    const sheet::WriteResult written = sheet::writeXlsx(students::intake::templateTable(), path);
    if (!written.ok())
        tell(QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), written.reason));
}

void Frmdaoru::preview(const QString &path)
{
    rows_.clear();
    showRows();
    const sheetread::Read read = sheetread::readFile(path);
    if (!read.ok()) {
        tell(read.refusal);
        return;
    }
    if (read.sheet.rows.size() < 2) {
        tell(read.sheet.rows.isEmpty() ? QStringLiteral("工作表是空的，没有可导入的学生。")
                                       : QStringLiteral("工作表只有标题行，没有可导入的学生。"));
        return;
    }
    const students::intake::Header header = students::intake::readHeader(read.sheet.rows.first());
    if (!header.missing.isEmpty()) {
        tell(QStringLiteral("第一行缺少这些列：%1。请在第一行写上各列的名称（可先下载导入模板）。")
                 .arg(header.missing.join(QStringLiteral("、"))));
        return;
    }
    rows_ = students::intake::checkRows(read.sheet, header);
    showRows();
    if (!header.unknown.isEmpty())
        tell(QStringLiteral("这些列不认识，没有读取：%1。").arg(header.unknown.join(QStringLiteral("、"))),
             msg::Icon::Information);
}

int Frmdaoru::correctRows() const
{
    return int(
        std::count_if(rows_.begin(), rows_.end(), [](const auto &row) { return row.faults.isEmpty(); }));
}

void Frmdaoru::showRows()
{
    const bool faultyOnly = Check1->isChecked();
    MSF1->setRows(1);
    int line = 1;
    for (const students::intake::CheckedRow &row : rows_) {
        if (faultyOnly && row.faults.isEmpty())
            continue;
        MSF1->setRows(line + 1);
        MSF1->setText(line, 0, QString::number(row.sheetRow));
        MSF1->setText(line, statusColumn,
                      row.faults.isEmpty() ? QStringLiteral("导入") : row.faults.join(QStringLiteral("；")));
        for (int field = 0; field < students::intake::fieldCount; ++field)
            MSF1->setText(line, firstField + field, row.texts.value(field));
        if (!row.faults.isEmpty())
            for (int col = 0; col < MSF1->cols(); ++col)
                MSF1->setCellForeground(line, col, faultColor);
        ++line;
    }
    // A column is as wide as its longest text, so that no fault or address is cut off.
    browser::widenColumnsToText(MSF1);
    const int correct = correctRows();
    Label1->setText(rows_.empty() ? QString()
                                  : QStringLiteral("共 %1 行：可导入 %2 行，有错误 %3 行")
                                        .arg(rows_.size())
                                        .arg(correct)
                                        .arg(int(rows_.size()) - correct));
    Command2->setEnabled(correct > 0);
}

void Frmdaoru::importRows()
{
    std::vector<students::store::StudentRow> records;
    for (const students::intake::CheckedRow &row : rows_)
        if (row.faults.isEmpty())
            records.push_back(row.record);
    if (records.empty())
        return;
    QString taken;
    switch (students::store::addNewStudents(records, &taken)) {
    case Saved::Written:
        tell(QStringLiteral("已导入 %1 名学生。").arg(records.size()), msg::Icon::Information);
        rows_.clear();
        showRows();
        return;
    case Saved::Taken:
        tell(QStringLiteral(
                 "学号 %1 刚刚已被登记（可能是另一个工作台），没有导入任何学生。请重新选择文件检查。")
                 .arg(taken));
        return;
    case Saved::Refused:
        tell(QStringLiteral("数据库拒绝了写入，没有导入任何学生。"));
        return;
    }
}
