#pragma once

// The journal's menu command: 系统管理 → "操作记录…".
namespace journalview {

void defineCommands();

} // namespace journalview
