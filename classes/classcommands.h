#pragma once

namespace classes {
// The main window's "班级浏览", "添加班级" and "班级查询".
void defineCommands();
} // namespace classes
