#include "core/rights.h"

#include "core/module1.h"
#include "platform/msgbox.h"

namespace rights {

namespace {

void tellReadonly(Change change)
{
    const QString verb = change == Change::Add      ? QStringLiteral("添加")
                         : change == Change::Modify ? QStringLiteral("修改")
                                                    : QStringLiteral("删除");
    msg::msgbox(QStringLiteral("对不起，你是只读用户不能%1记录，请与管理员联系！").arg(verb),
                msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
}

} // namespace

void tellNoRight()
{
    msg::msgbox(QStringLiteral("对不起，你没有管理本功能的权限，请与管理员联系！"), msg::Icon::Information,
                msg::Buttons::Ok, QStringLiteral(" 警告"));
}

bool mayChange(int right, Change change)
{
    Module1::curright = Module1::getright(right);
    const QString &answer = Module1::curright;
    if (answer == QLatin1String("admin") || answer == QLatin1String("true"))
        return true;
    if (answer == QLatin1String("readonly"))
        tellReadonly(change);
    else if (answer == QLatin1String("false"))
        tellNoRight();
    return false;
}

bool passesReadonlyCheck(int right, Change change)
{
    Module1::curright = Module1::getright(right);
    if (Module1::curright != QLatin1String("readonly"))
        return true;
    tellReadonly(change);
    return false;
}

} // namespace rights
