/*
 * Checks exports with a reader that shares no code with the exporter: a Python script prints the
 * workbook as one JSON object, and readWorkbook() unpacks that into a Workbook.
 * exportFromContextMenu() drives the export itself, through the grid's own menu action, with the
 * file name and the closing message supplied by the test.
 */
#include "tests/support/workbook.h"

#include "platform/ui/grid.h"
#include "shell/gridexport.h"
#include "shell/savefile.h"
#include "tests/support/messages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// A cell that is not a JSON string becomes "" and a value that is not an array gives no rows, so a
// missing key leaves its field empty.
Rows textRows(const QJsonValue &value)
{
    Rows rows;
    for (const QJsonValue &row : value.toArray()) {
        QStringList texts;
        for (const QJsonValue &cell : row.toArray())
            texts << cell.toString();
        rows << texts;
    }
    return rows;
}

} // namespace

Workbook readWorkbook(const QString &path)
{
    QProcess python;
    // Debian's interpreter, the one python3-openpyxl is installed for, before any other on the path.
    const QString debianPython = QStringLiteral("/usr/bin/python3");
    python.start(QFile::exists(debianPython) ? debianPython : QStringLiteral("python3"),
                 {QStringLiteral(QUORVANE_READXLSX), path});
    const bool finished = python.waitForFinished(60000);
    const QByteArray out = python.readAllStandardOutput();
    // EXPECT, because ASSERT cannot be used in a function that returns a value. The code goes on:
    // output that is no JSON object parses to an empty one, and the lookups below find nothing.
    EXPECT_TRUE(finished && python.exitCode() == 0) << python.readAllStandardError().toStdString();
    const QJsonObject book = QJsonDocument::fromJson(out).object();
    Workbook read;
    for (const QJsonValue &name : book.value(QStringLiteral("sheets")).toArray())
        read.sheets << name.toString();
    read.freeze = book.value(QStringLiteral("freeze")).toString();
    read.values = textRows(book.value(QStringLiteral("values")));
    read.colors = textRows(book.value(QStringLiteral("colors")));
    read.formats = textRows(book.value(QStringLiteral("formats")));
    for (const QJsonValue &row : book.value(QStringLiteral("bold")).toArray()) {
        QList<bool> flags;
        for (const QJsonValue &flag : row.toArray())
            flags << flag.toBool();
        read.bold << flags;
    }
    for (const QJsonValue &width : book.value(QStringLiteral("widths")).toArray())
        read.widths << width.toDouble();
    return read;
}

void exportFromContextMenu(ui::Grid *grid, const QString &path, int rowCount)
{
    QAction *entry = nullptr;
    for (QAction *action : grid->actions())
        if (action->text() == QStringLiteral("导出到 Excel…"))
            entry = action;
    ASSERT_NE(entry, nullptr) << "the grid has no export entry";
    // trigger() would work under another policy too, but only this one makes Qt show the grid's
    // actions as its context menu.
    ASSERT_EQ(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    // The chooser and the expected message must stand before trigger(), as the export asks for
    // both while it runs.
    savefile::ChooserScope chooser([path](const QString &) { return path; });
    ScriptedMessages messages;
    messages.expect(QStringLiteral("已导出 %1 行到 %2。").arg(rowCount).arg(QDir::toNativeSeparators(path)),
                    msg::Icon::Information, msg::Buttons::Ok, QStringLiteral("导出到 Excel"));
    entry->trigger();
    EXPECT_TRUE(messages.allShown());
}
