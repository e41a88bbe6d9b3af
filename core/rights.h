#pragma once

#include <QString>

// The operator's rights, and the refusals every screen shows the same way.
namespace rights {

// What the rights question answers. The shared state keeps it as text (curright, getright):
// "admin", "readonly", "true", "false", "nothing"; inside the program it is this.
enum class Answer { Admin, Readonly, Granted, Refused, UnknownUser };

// The answer for right n (1 to 4) of curuser, from the stored flags: a super user before a
// read-only one, the right's own flag after both. An operator whom no row of use names is told so
// ("非法用户！") each time and answers UnknownUser.
Answer answerFor(int right);
// The text the shared state keeps for the answer.
QString textOf(Answer answer);
// Asks right n afresh: curright takes the answer's text, and the answer comes back.
Answer ask(int right);
// An answer that lets any change go on: a super user, or one with the right.
bool grants(Answer answer);

// "对不起，你没有管理本功能的权限，请与管理员联系！"
void tellNoRight();

enum class Change { Add, Modify, Delete };

// Asks right n afresh (the answer goes to curright) before a change of data. A read-only operator
// or one without the right is told so; false then, and also when the rights check has already
// told the operator that the user is unknown.
bool mayChange(int right, Change change);

// Asks right n afresh (the answer goes to curright) before a change of data, for a screen whose menu
// command has already required that right: only a read-only operator is refused, and told so. Any
// other answer lets the change go on.
bool passesReadonlyCheck(int right, Change change);

} // namespace rights
