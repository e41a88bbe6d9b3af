#include "platform/msgbox.h"
#include "platform/ui/messagebox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString prose =
    QStringLiteral("请在终端中运行下面这一行，创建数据库和第一位操作员，然后再启动本程序，这一行足够长：");

int shownWidth(const QString &text)
{
    const std::unique_ptr<QMessageBox> box(
        ui::messageBox({text, msg::Icon::Warning, msg::Buttons::Ok, QStringLiteral("警告")}, nullptr));
    box->show();
    QApplication::processEvents();
    return box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->contentsRect().width();
}

// Qt breaks every line once a message is wider than about half the screen; a command that fits the
// screen is kept on its line, so that it can be copied whole.
TEST(MessageBox, KeepsALineThatFitsTheScreenWhole)
{
    const QString command = QStringLiteral("/usr/bin/quorvane-init --dir ~/.local/share/quorvane/办公室");
    const QLabel label;
    ASSERT_GT(label.fontMetrics().horizontalAdvance(prose), 400) << "the text must be one Qt breaks";
    EXPECT_GE(shownWidth(prose + QLatin1Char('\n') + command),
              label.fontMetrics().horizontalAdvance(command));
}

// A line wider than the screen can give is still broken: the box never outgrows the screen.
TEST(MessageBox, BreaksALineWiderThanTheScreen)
{
    const QString line = QStringLiteral("/srv/").repeated(60);
    const QLabel label;
    const int width = shownWidth(prose + QLatin1Char('\n') + line);
    EXPECT_LT(width, label.fontMetrics().horizontalAdvance(line));
    EXPECT_LE(width, QApplication::primaryScreen()->availableGeometry().width());
}

} // namespace
