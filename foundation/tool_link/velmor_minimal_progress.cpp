/*
 * Shows progress either in the tool's status bar or by a numbered command to the controller. The
 * reporting methods store the new value in fparams and call send, which deals with hiding, errors
 * and halting, and then route chooses the destination. For the controller the whole record is put
 * into Velbuf, since the posted message carries only the code. AtShellOrTool, Hidden and
 * ProgressStatusBar decide where anything appears, or whether it does.
 */
#include "foundation/tool_link/velmor_minimal_progress.h"

#include <cstdlib>

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/messages.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"

namespace {
constexpr int kPanelText0 = 0;
constexpr int kPanelShort = 1;
constexpr int kPanelOverall = 2;
constexpr int kPanelJob = 3;
constexpr int kPanelLong = 10;
constexpr int kStyleProgress = 8;
constexpr int kStyleText = 12;

void bringApplicationToFront() { Vm_messages::Port().BringToFront(Wdef_mini::global_own_HWnd); }
}  // namespace

// Clearing all 201 units removes the previous message and leaves a terminating zero after at most
// 200 units of text. A 250-unit text with a high surrogate at index 199 is cut to 199 units.
void TProgressClass::setMessage(char16_t (&field)[201], const std::u16string& text) {
    std::memset(field, 0, sizeof(field));
    size_t n = text.size() < 200 ? text.size() : 200;
    // Never half a surrogate pair at the cut.
    if (n == 200 && text.size() > 200 && text[199] >= 0xD800 && text[199] <= 0xDBFF) --n;
    for (size_t i = 0; i < n; ++i) field[i] = text[i];
}

void TProgressClass::showJob() {
    const int32_t p = fparams.job_percent;
    if (fuse_statusbar_progress_THIS) {
        ProgressStatusBar->SetPanelProgress(kPanelJob, p);
    } else if (p < 1) {
        ProgressStatusBar->ClearPanelProgress(kPanelJob);
    } else {
        ProgressStatusBar->SetPanelText(kPanelText0, U16(std::to_string(p) + "%"));
    }
}

void TProgressClass::showOverall() {
    const int32_t p = fparams.overall_percent;
    // In bar mode a zero is drawn as an empty bar; otherwise zero clears the panel.
    if (fuse_statusbar_progress_OVERALL || p > 0) {
        ProgressStatusBar->SetPanelProgress(kPanelOverall, p);
    } else {
        ProgressStatusBar->ClearPanelProgress(kPanelOverall);
    }
}

void TProgressClass::showInStatusBar(Kind kind) {
    switch (kind) {
        case Kind::Job:
            showJob();
            break;
        case Kind::Overall:
            showOverall();
            break;
        case Kind::Short:
            ProgressStatusBar->SetPanelText(kPanelShort, fparams.short_message);
            break;
        case Kind::Long:
            ProgressStatusBar->SetPanelText(kPanelLong, fparams.long_message);
            break;
        case Kind::Clear:
            // ClearAllAndShow resets fparams before sending Clear, so these two calls draw the
            // reset values.
            showJob();
            showOverall();
            ProgressStatusBar->SetPanelText(kPanelLong, u"");
            ProgressStatusBar->SetPanelText(kPanelShort, u"");
            break;
        default:
            break;
    }
}

// The status bar at the tool, else the record and a code to the controller.
void TProgressClass::route(Kind kind) {
    // A status bar without panels is treated like none at all, and the report goes to the
    // controller.
    if (AtShellOrTool == AtTool && ProgressStatusBar && ProgressStatusBar->PanelCount() > 0) {
        showInStatusBar(kind);
    } else {
        int code = 0;
        switch (kind) {
            case Kind::Show:
                code = 6100;
                break;
            case Kind::Memory:
                code = 6101;
                break;
            case Kind::TimeToGo:
                code = 6102;
                break;
            case Kind::Job:
                code = 6104;
                break;
            case Kind::Overall:
                code = 6105;
                break;
            case Kind::Long:
                code = 6106;
                break;
            case Kind::Running:
                code = 6108;
                break;
            case Kind::Clear:
                code = 6112;
                break;
            case Kind::Short:
                code = 6113;
                break;
            // Error and Fatal have no code, so nothing is posted for them; send shows their dialog
            // instead.
            default:
                break;
        }
        if (code != 0) {
            // The record must be stored before the post, or the controller could act on the code
            // and read the previous values.
            Velbuf::SetProgressParams(&fparams);
            Velmor_minimal::PostCommandToController(static_cast<uint32_t>(code));
        }
    }
}

void TProgressClass::send(Kind kind) {
    My_kpsmall::MyYieldProcess();
    const bool error = kind == Kind::Error || kind == Kind::Fatal;
    // An error is always shown (and a fatal one always halts), hidden or not.
    if (Hidden && !error) return;
    if (!Hidden) route(kind);
    if (error) {
        Vm_dialogs::Dialogs().Show(
            {std::u16string(fparams.long_message),
             U16(kind == Kind::Error ? Vm_texts::_VMError : Vm_texts::_VMHalting),
             TMsgIcon::Warning, TMsgButtons::OK, 0});
        if (kind == Kind::Fatal) {
            // OnHalt takes the place of ending the process; if it returns, FatalError returns to
            // its caller too. _Exit runs no destructors and no atexit handlers.
            if (OnHalt) {
                OnHalt();
            } else {
                std::_Exit(1);
            }
        }
    }
    My_kpsmall::MyYieldProcess();
}

void TProgressClass::ShowWhere(TShellOrTool where) {
    AtShellOrTool = where;
    // Must come before send, which would otherwise drop the Show request.
    Hidden = false;
    send(Kind::Show);
}

void TProgressClass::Memory() { send(Kind::Memory); }

void TProgressClass::ShowTimeToGo() {
    Hidden = false;
    send(Kind::TimeToGo);
}

bool TProgressClass::ThisPercent(int32_t value) {
    // An unchanged value sends nothing, which keeps tight loops from flooding the display. True
    // means that the value changed, even if it was not shown because progress is hidden.
    if (value == fparams.job_percent) return false;
    fparams.job_percent = value;
    send(Kind::Job);
    return true;
}

bool TProgressClass::OverallPercent(int32_t value) {
    if (value == fparams.overall_percent) return false;
    fparams.overall_percent = value;
    send(Kind::Overall);
    return true;
}

void TProgressClass::ProgressLongMessage(const std::u16string& text) {
    setMessage(fparams.long_message, text);
    send(Kind::Long);
}

void TProgressClass::ProgressShortMessage(const std::u16string& text) {
    setMessage(fparams.short_message, text);
    send(Kind::Short);
}

void TProgressClass::ProgressShortMessageOutOf(const std::u16string& text, int64_t position,
                                               int64_t outOf) {
    ProgressShortMessage(text);
    // Multiplies before dividing, in 64 bits: 3 out of 8 gives 300 / 8 = 37. With a total of zero
    // or less the percentage stays as it was.
    if (outOf > 0) ThisPercent(static_cast<int32_t>(position * 100 / outOf));
}

void TProgressClass::RunningWords(int32_t value) {
    fparams.running_words = value;
    send(Kind::Running);
}

void TProgressClass::ShowError(const std::u16string& text) {
    // Shares the long message field, so an error text replaces the last long message.
    setMessage(fparams.long_message, text);
    send(Kind::Error);
}

void TProgressClass::FatalError(const std::u16string& text) {
    setMessage(fparams.long_message, text);
    send(Kind::Fatal);
}

void TProgressClass::ClearAllAndShow(TPoint32 centre, TShellOrTool where) {
    AtShellOrTool = where;
    if (where == AtShell) Vm_messages::Port().BringToFront(Velbuf::GetProgressWnd());
    ShowWhere(where);
    // Set before Clear is sent, because showJob and showOverall choose between bar and text by
    // these flags.
    fuse_statusbar_progress_THIS = where == AtTool;
    fuse_statusbar_progress_OVERALL = where == AtTool;
    // Wipes the percentages, both messages and the word count, so the centre has to be filled in
    // afterwards. Clear is sent directly, since ThisPercent and OverallPercent would skip values
    // that are already 0.
    fparams = tProgressParams{};
    fparams.centre_x = centre.x;
    fparams.centre_y = centre.y;
    send(Kind::Clear);
}

void TProgressClass::ClearBarsOnly() {
    ThisPercent(0);
    OverallPercent(0);
}

void TProgressClass::Hide() {
    fuse_statusbar_progress_THIS = false;
    fuse_statusbar_progress_OVERALL = false;
    // Has to run while Hidden is still false, or send would drop the updates. The panels are
    // cleared again below because a percentage already at 0 sends nothing.
    ClearBarsOnly();
    Velmor_minimal::PostCommandToController(6107);
    if (ProgressStatusBar) {
        ProgressStatusBar->ClearPanelProgress(kPanelJob);
        ProgressStatusBar->ClearPanelProgress(kPanelOverall);
        ProgressStatusBar->SetPanelText(kPanelLong, u"");
    }
    Hidden = true;
    bringApplicationToFront();
}

// Unlike Hide, this keeps the percentages and display flags and remembers the place, so that
// RestoreProgressAfterDialog can carry on from there. A second call before restoring overwrites
// the remembered place.
bool TProgressClass::HideProgressForDialog() {
    Velmor_minimal::PostCommandToController(6107);
    rememberedPlace = AtShellOrTool;
    Hidden = true;
    bringApplicationToFront();
    return true;
}

bool TProgressClass::RestoreProgressAfterDialog() {
    ShowWhere(rememberedPlace);
    bringApplicationToFront();
    return true;
}

// Changes the flag together with the panel's style so that showJob's choice fits how the panel is
// drawn. Without a status bar only the flag is kept.
void TProgressClass::SetUsing_statusbar_progress_THIS(bool on) {
    fuse_statusbar_progress_THIS = on;
    if (ProgressStatusBar)
        ProgressStatusBar->SetPanelStyle(kPanelJob, on ? kStyleProgress : kStyleText);
}

void TProgressClass::SetUsing_statusbar_progress_OVERALL(bool on) {
    fuse_statusbar_progress_OVERALL = on;
    if (ProgressStatusBar)
        ProgressStatusBar->SetPanelStyle(kPanelOverall, on ? kStyleProgress : kStyleText);
}

namespace Velmor_minimal_progress {
namespace {
// Owns the one shared object, which is null before CreateGlobalProgress and after
// FreeGlobalProgress. Progress() hands out a plain pointer that must not be kept beyond the
// freeing.
std::unique_ptr<TProgressClass>& global() {
    static std::unique_ptr<TProgressClass> p;
    return p;
}
}  // namespace
TProgressClass* Progress() { return global().get(); }
void CreateGlobalProgress() {
    // A repeated call keeps the existing object and its state.
    if (!global()) global() = std::make_unique<TProgressClass>();
}
void FreeGlobalProgress() { global().reset(); }
// False means that there is no progress object, since the method itself returns true.
bool HideProgressForDialog() { return global() && global()->HideProgressForDialog(); }
bool RestoreProgressAfterDialog() { return global() && global()->RestoreProgressAfterDialog(); }
}  // namespace Velmor_minimal_progress
