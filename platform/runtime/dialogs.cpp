/*
 * Routes each dialog request to one IDialogs held in shared state. Quiet mode takes precedence
 * over installed dialogs, and the quiet object also answers when none is installed. Its last
 * message stays until another quiet request or SetLastQuietMessage replaces it.
 */
#include "platform/runtime/dialogs.h"

namespace {
TMsgResult defaultAnswer(TMsgButtons b) {
    return (b == TMsgButtons::OK || b == TMsgButtons::OKCancel) ? TMsgResult::OK : TMsgResult::Yes;
}
struct TState {
    IDialogs* installed = nullptr;
    bool quiet = false;
    TQuietDialogs quietDialogs;
};
TState& state() {
    static TState s;
    return s;
}
}  // namespace

TMsgResult TQuietDialogs::Show(const TDialogRequest& r) {
    lastMessage = r.text;
    return defaultAnswer(r.buttons);
}

TMsgResult TScriptedDialogs::Show(const TDialogRequest& r) {
    asked.push_back(r);
    // The request was recorded first, so its index picks its answer: the third request takes
    // answers[2].
    const size_t i = asked.size() - 1;
    return i < answers.size() ? answers[i] : defaultAnswer(r.buttons);
}

namespace Vm_dialogs {
IDialogs& Dialogs() {
    TState& s = state();
    if (s.quiet || !s.installed) return s.quietDialogs;
    return *s.installed;
}
void SetDialogs(IDialogs* d) { state().installed = d; }
bool QuietMode() { return state().quiet; }
void SetQuietMode(bool on) { state().quiet = on; }
const std::u16string& LastQuietMessage() { return state().quietDialogs.lastMessage; }
void SetLastQuietMessage(const std::u16string& text) { state().quietDialogs.lastMessage = text; }
}  // namespace Vm_dialogs
