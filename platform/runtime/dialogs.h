// The dialogs port: every question or report to the user goes through it. The
// program shows message boxes; tests use a scripted fake; quiet mode answers
// without asking and keeps the failure message.
#pragma once

#include <string>
#include <vector>

enum class TMsgIcon { None, Information, Warning, Error, Question };
// YesNoToAll: Yes, Yes to all, No, No to all; YesNoToAllCancel adds Cancel.
enum class TMsgButtons { OK, OKCancel, YesNo, YesNoCancel, YesNoToAll, YesNoToAllCancel };
enum class TMsgResult { OK, Cancel, Yes, No, YesToAll, NoToAll };

struct TDialogRequest {
    std::u16string text;
    std::u16string caption;
    TMsgIcon icon = TMsgIcon::None;
    TMsgButtons buttons = TMsgButtons::OK;
    int helpNumber = 0;
};

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual TMsgResult Show(const TDialogRequest& request) = 0;
};

// Answers without asking: OK, or Yes to a question; keeps the last message.
class TQuietDialogs : public IDialogs {
public:
    TMsgResult Show(const TDialogRequest& request) override;
    std::u16string lastMessage;
};

// Records what was asked and answers from a script (then OK/Yes once it runs out).
class TScriptedDialogs : public IDialogs {
public:
    TMsgResult Show(const TDialogRequest& request) override;
    std::vector<TDialogRequest> asked;
    std::vector<TMsgResult> answers;
};

namespace Vm_dialogs {
IDialogs& Dialogs();
// Installs the program's or a test's dialogs (not owned); null restores quiet mode.
void SetDialogs(IDialogs* d);
// Quiet mode: nothing is asked; the failure message is kept for whoever runs the job.
bool QuietMode();
void SetQuietMode(bool on);
const std::u16string& LastQuietMessage();
// Sets (or, with an empty text, clears) the kept failure message, as a job does
// before it starts and wherever it fails without a dialog.
void SetLastQuietMessage(const std::u16string& text);
}  // namespace Vm_dialogs
