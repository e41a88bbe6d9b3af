#pragma once

// The rights refusals every screen shows the same way.
namespace rights {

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
