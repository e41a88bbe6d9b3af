#include "core/rights.h"

#include "core/module1.h"
#include "platform/msgbox.h"

namespace rights {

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
        msg::msgbox(change == Change::Modify
                        ? QStringLiteral("对不起，你是只读用户不能修改记录，请与管理员联系！")
                        : QStringLiteral("对不起，你是只读用户不能删除记录，请与管理员联系！"),
                    msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
    else if (answer == QLatin1String("false"))
        tellNoRight();
    return false;
}

} // namespace rights
