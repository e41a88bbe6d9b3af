#pragma once

#include "core/importbatches.h"
#include "platform/msgbox.h"
#include "platform/ui/screen.h"
#include "shell/intakesheet.h"

#include <QString>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class ChoiceBox;
class Grid;
} // namespace ui

// What one import window imports: the words it uses, its fields, how a row is checked against the
// stored ones, and how the correct rows are stored.
class IntakeKind
{
public:
    struct Words
    {
        QString title;   // the window's, "导入学生"
        QString counted; // the rows as counted, "名学生" ("已导入 3 名学生。")
        QString noun;    // and as named, "学生" ("没有导入任何学生")
    };
    // `example` is the template's example row, by field.
    IntakeKind(Words words, intake::Fields fields, QStringList example);
    virtual ~IntakeKind() = default;

    const Words &words() const { return words_; }
    intake::Fields fields() const { return fields_; }
    const QStringList &example() const { return example_; }

    // Every row below the header, its faults found as the entry window would find them, against the
    // stored rows and against the other rows of the sheet.
    virtual std::vector<intake::CheckedRow> checkRows(const sheetread::Sheet &sheet,
                                                      const intake::Header &header) const = 0;

    struct Stored
    {
        batches::Outcome outcome = batches::Outcome::Refused;
        QString taken; // the key another desk took meanwhile, for Outcome::Taken
    };
    // Stores every row, as one import of the file, or none.
    virtual Stored store(const std::vector<const intake::CheckedRow *> &rows, const QString &file,
                         const batches::Progress &progress) const = 0;
    // The message for a key another desk stored since the preview.
    virtual QString takenText(const QString &key) const = 0;

private:
    Words words_;
    intake::Fields fields_;
    QStringList example_;
};

// An import window: the sheet chosen and read, every row shown with what is wrong with it, the
// correct rows stored in one step, all of them or none. The faulty rows can be written out with their
// reasons, corrected by the office and imported again.
class IntakeScreen : public ui::Screen
{
    Q_OBJECT
public:
    IntakeScreen(const IntakeKind &kind, QWidget *parent);

    QPushButton *Command1; // 选择文件…
    QPushButton *Command2; // 导入正确的行
    QPushButton *Command3; // 下载导入模板…
    QPushButton *Command4; // 导出错误行…
    ui::ChoiceBox *Combo1; // the sheet, when the workbook has several
    QLabel *Label2;        // 工作表：
    QCheckBox *Check1;     // 只看有错误的行
    QLabel *Label1;        // the counts
    ui::Grid *MSF1;

    // Reads the file's sheet (the first visible one unless named) and shows its rows; a file that
    // cannot be read is refused with its reason.
    void preview(const QString &path, const QString &sheetName = {});

    // Above this many rows the import shows its progress, with a way to cancel.
    static constexpr int progressAbove = 1000;

private:
    void chooseFile();
    void chooseSheet(int index);
    void saveTemplate();
    void exportFaults();
    void importRows();
    void sortBy(int column);
    void showRows();
    void showSheets(const QStringList &names, const QString &shown);
    bool refusesSheet(const sheetread::Read &read);
    int correctRows() const;
    std::vector<const intake::CheckedRow *> rowsToImport() const;
    void tell(const QString &text, msg::Icon icon = msg::Icon::Warning) const;

    const IntakeKind &kind_;
    QString path_;
    std::vector<intake::CheckedRow> rows_;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
