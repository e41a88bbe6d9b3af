/*
 * Turns the stored flags of the operator in Module1::curuser into one answer, and words the
 * refusals. Both change checks go through ask, which gets the answer from answerFor and leaves its
 * text in Module1::curright, so each check overwrites what the previous one left there. The flags
 * are asked for again at every question, since nothing here keeps a copy.
 */
#include "core/rights.h"

#include "core/module1.h"
#include "core/userstore.h"
#include "platform/msgbox.h"

namespace rights {

namespace {

void tellReadonly(Change change)
{
    // Whatever is neither Add nor Modify reads as a deletion, so a new kind of change needs a
    // branch of its own here.
    const QString verb = change == Change::Add      ? QStringLiteral("添加")
                         : change == Change::Modify ? QStringLiteral("修改")
                                                    : QStringLiteral("删除");
    msg::msgbox(QStringLiteral("对不起，你是只读用户不能%1记录，请与管理员联系！").arg(verb),
                msg::Icon::Information, msg::Buttons::Ok, QStringLiteral(" 警告"));
}

} // namespace

Answer answerFor(int right)
{
    const std::optional<users::store::Flags> flags = users::store::flagsOf(Module1::curuser);
    if (!flags) {
        msg::msgbox(QStringLiteral("非法用户！"), msg::Icon::Warning, msg::Buttons::Ok,
                    QStringLiteral("警告"));
        return Answer::UnknownUser;
    }
    if (flags->admin)
        return Answer::Admin;
    if (flags->readonly)
        return Answer::Readonly;
    // Rights count from 1 and the array from 0: right 4 reads rights[3]. The range is checked
    // first because right 0 would become a huge index once cast to size_t.
    if (right < 1 || right > 4)
        return Answer::Refused;
    return flags->rights[size_t(right - 1)] ? Answer::Granted : Answer::Refused;
}

QString textOf(Answer answer)
{
    switch (answer) {
    case Answer::Admin:
        return QStringLiteral("admin");
    case Answer::Readonly:
        return QStringLiteral("readonly");
    case Answer::Granted:
        return QStringLiteral("true");
    case Answer::Refused:
        return QStringLiteral("false");
    // Leaves the switch for the final return, which gives "nothing".
    case Answer::UnknownUser:
        break;
    }
    return QStringLiteral("nothing");
}

Answer ask(int right)
{
    const Answer answer = answerFor(right);
    Module1::curright = textOf(answer);
    return answer;
}

bool grants(Answer answer)
{
    return answer == Answer::Admin || answer == Answer::Granted;
}

void tellNoRight()
{
    msg::msgbox(QStringLiteral("对不起，你没有管理本功能的权限，请与管理员联系！"), msg::Icon::Information,
                msg::Buttons::Ok, QStringLiteral(" 警告"));
}

bool mayChange(int right, Change change)
{
    const Answer answer = ask(right);
    if (grants(answer))
        return true;
    if (answer == Answer::Readonly)
        tellReadonly(change);
    else if (answer == Answer::Refused)
        tellNoRight();
    return false;
}

bool passesReadonlyCheck(int right, Change change)
{
    if (ask(right) != Answer::Readonly)
        return true;
    tellReadonly(change);
    return false;
}

} // namespace rights
