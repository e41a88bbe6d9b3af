/*
 * Prepares three users and the main window, and scripts the messages expected around a change of
 * data. The helpers queue the expected messages before they click, since a box is answered while
 * the click is still running.
 */
#include "tests/support/maintenancefixture.h"

#include "core/module1.h"
#include "tests/support/operator.h"

namespace {

// Indexed by Operator, so both must keep the same order. SetUp inserts the first three; the last
// has no row.
const char *const userNames[] = {"Admin", "只读员", "普通员", "无此人"};

} // namespace

void MaintenanceFixture::SetUp()
{
    MainWindowFixture::SetUp();
    const QString set = QStringLiteral("y");
    insert(QStringLiteral("use"),
           {QString::fromUtf8(userNames[0]), QStringLiteral("x"), set, {}, {}, {}, {}, {}});
    insert(QStringLiteral("use"),
           {QString::fromUtf8(userNames[1]), QStringLiteral("x"), {}, set, {}, {}, {}, {}});
    insert(QStringLiteral("use"),
           {QString::fromUtf8(userNames[2]), QStringLiteral("x"), {}, {}, set, set, set, {}});
    logInAs(Operator::Admin);
    openMainWindow();
}

void MaintenanceFixture::logInAs(Operator who)
{
    Module1::curuser = QString::fromUtf8(userNames[int(who)]);
}

void MaintenanceFixture::expectRightsMessage(ScriptedMessages &messages, Operator who, const char *verb)
{
    // Admin and WithoutRight4 queue nothing, so for them a message fails the test. The title's
    // leading blank counts, as titles are compared exactly.
    if (who == Operator::Readonly)
        messages.expect(
            QStringLiteral("对不起，你是只读用户不能%1记录，请与管理员联系！").arg(QString::fromUtf8(verb)),
            msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
    else if (who == Operator::Unknown)
        messages.expectWarning(QStringLiteral("非法用户！"));
}

void MaintenanceFixture::clickRefusedWith(QAbstractButton *button, const std::optional<QString> &warning)
{
    // Without a warning the script stays empty and any message is a failure; with one, leaving the
    // function unshown is.
    ScriptedMessages messages;
    if (warning)
        messages.expectWarning(*warning);
    op::click(button);
}

void MaintenanceFixture::deleteConfirming(QAbstractButton *button, const char *what, const QString &name)
{
    ScriptedMessages messages;
    messages.expect(QStringLiteral("确定要删除 %1 为 %2 的记录吗？").arg(QString::fromUtf8(what), name),
                    msg::Icon::Warning, msg::Buttons::OkCancel, QStringLiteral("警告"));
    op::click(button);
}
