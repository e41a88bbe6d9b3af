#pragma once

// The fee office's queries and reports: the main window's "学生交费查询" and "收费日报".
namespace fees {
void defineCommands();
} // namespace fees
