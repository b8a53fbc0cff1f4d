// The log: lines appended to a file while logging is kept.
#pragma once

#include <string>

namespace Vm_log {
// On only with a file name set and the switch on (global_keeping_log).
extern bool global_keeping_log;
void SetLogFilename(const std::string& path);
const std::string& GetLogFilename();
// Appends text; with lineBreak a line break follows it. Does nothing while not kept.
void AddToLog(const std::string& text, bool lineBreak = true);
}  // namespace Vm_log
