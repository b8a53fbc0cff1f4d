/*
 * Appends text to a log file, opening and closing it on each call so that nothing stays open
 * between writes.
 */
#include "platform/runtime/vm_log.h"

#include <cstdio>

namespace Vm_log {
bool global_keeping_log = false;

namespace {
// Built on first use, so static initialisers in other units can already set the name.
std::string& logName() {
    static std::string n;
    return n;
}
}  // namespace

void SetLogFilename(const std::string& path) { logName() = path; }
const std::string& GetLogFilename() { return logName(); }

void AddToLog(const std::string& text, bool lineBreak) {
    if (!global_keeping_log || logName().empty()) return;
    // Binary mode keeps \r\n as written; text mode on Windows would turn it into \r\r\n.
    std::FILE* f = std::fopen(logName().c_str(), "ab");
    if (!f) return;
    std::fputs(text.c_str(), f);
    if (lineBreak) std::fputs("\r\n", f);
    std::fclose(f);
}
}  // namespace Vm_log
