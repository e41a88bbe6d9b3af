#pragma once

// The fee office's queries and reports: the main window's "学生交费查询".
namespace fees {
void defineCommands();
} // namespace fees
