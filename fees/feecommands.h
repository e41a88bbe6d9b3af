#pragma once

// The fee office's queries and reports: the main window's "学生交费查询", "收费日报" and "交费统计".
namespace fees {
void defineCommands();
} // namespace fees
