/*
 * Turns a grid or a ready table into an .xlsx or .csv file and tells the operator how it went.
 * attach marks a grid as exportable and gives it context menu actions; the menu command finds the
 * marked grid of the active child window instead, and both meet in exportGrid. That fetches rows
 * still outstanding, builds the table and hands it to exportTable, which asks for a path, writes
 * and reports. The last folder used is shared by all exports until the program ends.
 */
#include "shell/gridexport.h"

#include "platform/clock.h"
#include "platform/msgbox.h"
#include "platform/sheet/sheetfile.h"
#include "platform/ui/grid.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/guarded.h"
#include "platform/ui/screen.h"
#include "shell/menucommands.h"
#include "shell/savefile.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QStandardPaths>

namespace gridexport {

namespace {

// Set by attach and read by activeGrid: a grid without this property is not offered to the menu
// command.
const char rightProperty[] = "quorvaneExportRight";
const QString title = QStringLiteral("导出到 Excel");
const QString xlsxFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
const QString csvFilter = QStringLiteral("CSV 文件，UTF-8 (*.csv)");

QString &lastFolder()
{
    // Empty until the first save dialog fills it with the documents folder; exportTable then
    // replaces it with the folder chosen.
    static QString folder;
    return folder;
}

bool isCsv(const QString &path)
{
    // Only the last suffix counts, in either case: "a.CSV" is CSV, while "a.csv.xlsx" and a bare
    // "a" are written as a workbook.
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

sheet::WriteResult write(QWidget *parent, const sheet::Table &table, const QString &path)
{
    const auto writer = isCsv(path) ? &sheet::writeCsv : &sheet::writeXlsx;
    // 3000 rows are written without a dialog, 3001 with one.
    if (qsizetype(table.rows.size()) <= progressAbove)
        return writer(table, path, {});
    QProgressDialog progress(QStringLiteral("正在导出 %1 行…").arg(table.rows.size()), QStringLiteral("取消"),
                             0, int(table.rows.size()), parent);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    // Without this Qt would hold the dialog back for some seconds, judging by its own estimate.
    progress.setMinimumDuration(0);
    // Called with the number of rows written so far; answering false asks the writer to stop,
    // which exportTable meets as Cancelled.
    return writer(table, path, [&progress](qsizetype written) {
        progress.setValue(int(written));
        return !progress.wasCanceled();
    });
}

// Where the cell stands as the operator finds it in the grid, and what to do instead.
QString misfitText(const sheet::Misfit &misfit)
{
    const QString place = QStringLiteral("第 %1 行“%2”列").arg(misfit.row).arg(misfit.column);
    if (misfit.kind == sheet::Misfit::Nul)
        return place + QStringLiteral("的文字含有空字符（NUL），Excel 的单元格容纳不下，请先改正这条记录");
    // The two arg() calls fill this literal alone and place is joined on afterwards, so a percent
    // sign in a column's name is left as it is.
    return place + QStringLiteral("的文字有 %1 个字符，Excel 的单元格最多容纳 %2 个（可改为导出 CSV 文件）")
                       .arg(misfit.length)
                       .arg(sheet::Misfit::longest);
}

const QString restOfRowsName = QStringLiteral("restOfRows");

// A grid's step that fetches its remaining rows, kept with the grid.
class RestOfRows : public QObject
{
public:
    // The grid is the parent and deletes this object. The class has no Q_OBJECT, so exportGrid
    // finds it by object name and a dynamic_cast, not by type.
    RestOfRows(ui::Grid *grid, std::function<bool()> fetch) : QObject(grid), fetch_(std::move(fetch))
    {
        setObjectName(restOfRowsName);
    }
    bool fetch() const { return fetch_(); }

private:
    std::function<bool()> fetch_;
};

} // namespace

void fetchBeforeExport(ui::Grid *grid, std::function<bool()> fetchRest)
{
    // Not leaked: the grid owns it. Meant to be called once for a grid, since exportGrid looks up
    // a single child of this name.
    new RestOfRows(grid, std::move(fetchRest));
}

void attach(ui::Grid *grid, int right)
{
    grid->setProperty(rightProperty, right);
    auto *copy = new QAction(QStringLiteral("复制"), grid);
    copy->setObjectName(QStringLiteral("copyCells"));
    grid->addAction(copy);
    QObject::connect(copy, &QAction::triggered, grid, [grid] { grid->copySelection(); });
    auto *action = new QAction(QStringLiteral("导出到 Excel…"), grid);
    action->setObjectName(QStringLiteral("exportGrid"));
    grid->addAction(action);
    // With this policy Qt builds the context menu from the grid's own actions in the order added,
    // copy before export.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(action, &QAction::triggered, grid, ui::guarded([grid] { exportGrid(grid); }));
}

QString windowName(const ui::Grid *grid)
{
    // Climbs from the grid to the nearest titled widget and stops at the top-level window; with no
    // title on the way the name is "Sheet1".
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
    // A window titled "学生" on 2008-9-1 at 14:05 gives "学生_20080901_1405.xlsx".
    return windowName(grid) + Clock::now().toString(QStringLiteral("_yyyyMMdd_HHmm")) +
           QStringLiteral(".xlsx");
}

QFileDialog *saveDialog(QWidget *parent, const QString &suggested)
{
    if (lastFolder().isEmpty())
        lastFolder() = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFileDialog *dialog =
        savefile::saveDialog(parent, title, QDir(lastFolder()).filePath(suggested), {xlsxFilter, csvFilter},
                             QStringLiteral("xlsx"), QStringLiteral("导出"));
    dialog->setObjectName(QStringLiteral("exportDialog"));
    // A name typed without its suffix takes the type chosen below it.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString &filter) {
        dialog->setDefaultSuffix(filter == csvFilter ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    return dialog;
}

Written writeGrid(ui::Grid *grid, const QString &path)
{
    // Takes the grid as it stands; fetching the remaining rows is a step of exportGrid. The row
    // count returned is the table's, whatever the write result says.
    const sheet::Table table = ui::gridTable(grid, windowName(grid));
    return {write(grid->window(), table, path), qsizetype(table.rows.size())};
}

void exportGrid(ui::Grid *grid)
{
    // The rows of a paged grid not fetched yet go into the file too.
    if (const auto *rest = dynamic_cast<RestOfRows *>(
            grid->findChild<QObject *>(restOfRowsName, Qt::FindDirectChildrenOnly));
        rest && !rest->fetch())
        return;
    exportTable(grid->window(), ui::gridTable(grid, windowName(grid)), suggestedName(grid));
}

void exportTable(QWidget *parent, const sheet::Table &table, const QString &suggested)
{
    const QString path = savefile::ask([&] { return saveDialog(parent, suggested); }, suggested);
    if (path.isEmpty())
        return;
    // Remembered before the write, so the next dialog opens here even if this file fails or is
    // cancelled.
    lastFolder() = QFileInfo(path).absolutePath();
    const sheet::WriteResult result = write(parent, table, path);
    if (result.status == sheet::WriteResult::Cancelled)
        return;
    if (!result.ok()) {
        // Both texts go in by one arg() call, so a "%2" inside the path is not taken for a
        // placeholder.
        msg::msgbox(QStringLiteral("无法写入文件 %1：%2\n没有导出任何数据。")
                        .arg(QDir::toNativeSeparators(path),
                             result.misfit ? misfitText(*result.misfit) : result.reason),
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
    // The first marked grid wins if a window holds several.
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
    // The grid is looked up when the command runs, as the active window changes; with none,
    // nothing happens.
    menucommands::define(QStringLiteral("daochu"), [] {
        if (const auto active = activeGrid())
            exportGrid(active->grid);
    });
}

} // namespace gridexport
