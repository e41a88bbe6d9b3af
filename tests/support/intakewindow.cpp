/*
 * Drives an import window as an operator would and reads its grid back as text for tests to
 * compare. Row 0 of the grid is left out of what is read.
 */
#include "tests/support/intakewindow.h"

#include "platform/ui/grid.h"
#include "shell/intakescreen.h"
#include "shell/savefile.h"
#include "tests/support/operator.h"

#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace intakewindow {

QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // A failed open marks the test as failed but does not stop it; the path is returned all the
    // same.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

void chooseFile(IntakeScreen *window, const QString &path)
{
    // Must be alive during the click: it answers the open dialog with path and ends with this
    // function.
    savefile::ChooserScope chooser([path](const QString &) { return path; });
    op::click(window->Command1);
}

QStringList statuses(const IntakeScreen *window)
{
    QStringList shown;
    for (int row = 1; row < window->MSF1->rows(); ++row)
        shown << window->MSF1->text(row, 0) + QLatin1Char(' ') + window->MSF1->text(row, 1);
    return shown;
}

QStringList shownColumn(const IntakeScreen *window, int col)
{
    QStringList shown;
    for (int row = 1; row < window->MSF1->rows(); ++row)
        shown << window->MSF1->text(row, col);
    return shown;
}

void clickCaption(IntakeScreen *window, int col)
{
    QHeaderView *header = window->MSF1->horizontalHeader();
    // A column at 100 that is 60 wide is clicked at x = 130. These are viewport coordinates, hence
    // the click on the viewport.
    const QPoint middle(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

} // namespace intakewindow
