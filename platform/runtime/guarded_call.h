// Entry points from the window system into the engine (event handlers, posted
// messages, idle steps) run through Guarded: an exception does not unwind into the
// event loop but is reported through the dialogs port and the log.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace Vm_guard {
// Runs fn; on an exception reports "<where>: <what>" and returns false.
bool Guarded(const char* where, const std::function<void()>& fn);
// The report Guarded shows; tests check its text.
void ReportException(const char* where, const std::exception* e);
}  // namespace Vm_guard
