#include "tests/support/maintenancefixture.h"

#include "core/module1.h"

namespace {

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
    if (who == Operator::Readonly)
        messages.expect(
            QStringLiteral("对不起，你是只读用户不能%1记录，请与管理员联系！").arg(QString::fromUtf8(verb)),
            msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
    else if (who == Operator::Unknown)
        messages.expectWarning(QStringLiteral("非法用户！"));
}
