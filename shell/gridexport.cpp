#include "shell/gridexport.h"

#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/sheet/sheetfile.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/guarded.h"
#include "platform/ui/screen.h"
#include "shell/menucommands.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QStandardPaths>

namespace gridexport {

namespace {

const char rightProperty[] = "quorvaneExportRight";
const QString title = QStringLiteral("导出到 Excel");
const QString xlsxFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
const QString csvFilter = QStringLiteral("CSV 文件，UTF-8 (*.csv)");

FileChooser &chooser()
{
    static FileChooser theChooser;
    return theChooser;
}

QString &lastFolder()
{
    static QString folder;
    return folder;
}

QString askForFile(QWidget *parent, const QString &suggested)
{
    if (chooser())
        return chooser()(suggested);
    QFileDialog *dialog = saveDialog(parent, suggested);
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        chosen = dialog->selectedFiles().constFirst();
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen +=
                dialog->selectedNameFilter() == csvFilter ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    }
    delete dialog;
    return chosen;
}

bool isCsv(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

sheet::WriteResult write(QWidget *parent, const sheet::Table &table, const QString &path)
{
    const auto writer = isCsv(path) ? &sheet::writeCsv : &sheet::writeXlsx;
    if (qsizetype(table.rows.size()) <= progressAbove)
        return writer(table, path, {});
    QProgressDialog progress(QStringLiteral("正在导出 %1 行…").arg(table.rows.size()), QStringLiteral("取消"),
                             0, int(table.rows.size()), parent);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    return writer(table, path, [&progress](qsizetype written) {
        progress.setValue(int(written));
        return !progress.wasCanceled();
    });
}

} // namespace

void attach(ui::Grid *grid, int right)
{
    grid->setProperty(rightProperty, right);
    auto *action = new QAction(QStringLiteral("导出到 Excel…"), grid);
    action->setObjectName(QStringLiteral("exportGrid"));
    grid->addAction(action);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(action, &QAction::triggered, grid, ui::guarded([grid] { exportGrid(grid); }));
}

QString windowName(const ui::Grid *grid)
{
    for (const QWidget *widget = grid; widget; widget = widget->parentWidget()) {
        if (!widget->windowTitle().isEmpty())
            return widget->windowTitle();
        if (widget->isWindow())
            break;
    }
    return QStringLiteral("Sheet1");
}

QString suggestedName(const ui::Grid *grid)
{
    return windowName(grid) + Clock::now().toString(QStringLiteral("_yyyyMMdd_HHmm")) +
           QStringLiteral(".xlsx");
}

QFileDialog *saveDialog(QWidget *parent, const QString &suggested)
{
    if (lastFolder().isEmpty())
        lastFolder() = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto *dialog = new QFileDialog(parent, title, QDir(lastFolder()).filePath(suggested));
    dialog->setObjectName(QStringLiteral("exportDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog: the same on every desktop, and in the screenshots.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilters({xlsxFilter, csvFilter});
    dialog->setDefaultSuffix(QStringLiteral("xlsx"));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("导出"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("保存类型："));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("保存在："));
    return dialog;
}

void exportGrid(ui::Grid *grid)
{
    const QString path = askForFile(grid->window(), suggestedName(grid));
    if (path.isEmpty())
        return;
    lastFolder() = QFileInfo(path).absolutePath();
    const sheet::Table table = ui::gridTable(grid, windowName(grid));
    const sheet::WriteResult result = write(grid->window(), table, path);
    if (result.status == sheet::WriteResult::Cancelled)
        return;
    if (!result.ok()) {
        msg::msgbox(QStringLiteral("无法写入文件 %1：%2\n没有导出任何数据。")
                        .arg(QDir::toNativeSeparators(path), result.reason),
                    msg::Icon::Warning, msg::Buttons::Ok, title);
        return;
    }
    msg::msgbox(
        QStringLiteral("已导出 %1 行到 %2。").arg(table.rows.size()).arg(QDir::toNativeSeparators(path)),
        msg::Icon::Information, msg::Buttons::Ok, title);
}

std::optional<ActiveGrid> activeGrid()
{
    QMdiArea *area = ui::ScreenRegistry::area();
    QMdiSubWindow *window = area ? area->activeSubWindow() : nullptr;
    if (!window || !window->widget())
        return std::nullopt;
    for (ui::Grid *grid : window->widget()->findChildren<ui::Grid *>()) {
        const QVariant right = grid->property(rightProperty);
        if (right.isValid())
            return ActiveGrid{grid, right.toInt()};
    }
    return std::nullopt;
}

void tellNothingToExport()
{
    msg::msgbox(QStringLiteral("当前窗口没有可导出的表格。"), msg::Icon::Information, msg::Buttons::Ok,
                title);
}

void defineCommands()
{
    menucommands::define(QStringLiteral("daochu"), [] {
        if (const auto active = activeGrid())
            exportGrid(active->grid);
    });
}

ChooserScope::ChooserScope(FileChooser chooserNow) : previous_(std::move(chooser()))
{
    chooser() = std::move(chooserNow);
}

ChooserScope::~ChooserScope()
{
    chooser() = std::move(previous_);
}

} // namespace gridexport
