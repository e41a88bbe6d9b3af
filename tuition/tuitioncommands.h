#pragma once

namespace tuition {
// The main window's "学费设置浏览", "学费设置添加" and "学费设置查询 ".
void defineCommands();
} // namespace tuition
