#pragma once

namespace payments {
// The main window's "学生交费浏览" and "学生交费添加". "学生交费查询" has no window of its own and
// stays a command that passes the rights gate and opens nothing.
void defineCommands();
} // namespace payments
