/*
 * Turns an exception thrown by a callback into a log line and an error dialog with the same text,
 * and a false result.
 */
#include "platform/runtime/guarded_call.h"

#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"

namespace Vm_guard {

void ReportException(const char* where, const std::exception* e) {
    const std::string text =
        std::string(where) + ": " + (e ? e->what() : "an unknown fault stopped the command");
    // The log line goes first, so it is already handed over if the dialog fails.
    Vm_log::AddToLog(text);
    TDialogRequest r;
    r.text = Utf8ToU16(text);
    r.caption = Utf8ToU16(Vm_texts::_VMError);
    r.icon = TMsgIcon::Error;
    Vm_dialogs::Dialogs().Show(r);
}

bool Guarded(const char* where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportException(where, &e);
    } catch (...) {
        // The caught object has no known type here, so null selects the fixed text.
        ReportException(where, nullptr);
    }
    return false;
}

}  // namespace Vm_guard
