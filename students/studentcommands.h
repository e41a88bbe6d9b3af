#pragma once

namespace students {
// The main window's "档案添加", "档案浏览" and "档案查询".
void defineCommands();
} // namespace students
