#pragma once

namespace courses {
// The main window's "基本课程设置" and "班级课程设置".
void defineCommands();
} // namespace courses
