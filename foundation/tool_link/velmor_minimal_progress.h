// TProgressClass: the single progress reporter. Updates go to the controller's
// progress window (the record stored in the settings library, then a posted
// code) or, when the tool shows its own progress, to the main window's status
// bar through IProgressStatusBar.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

// The progress record the settings library keeps for the controller.
struct tProgressParams {
    int32_t reserved0 = 0;
    int32_t job_percent = 0;
    int32_t overall_percent = 0;
    int32_t centre_x = 0;
    int32_t centre_y = 0;
    int32_t reserved20 = 0;
    int32_t running_words = 0;
    char16_t short_message[201] = {};
    char16_t long_message[201] = {};
};
static_assert(sizeof(tProgressParams) == 832);
static_assert(offsetof(tProgressParams, short_message) == 28);
static_assert(offsetof(tProgressParams, long_message) == 430);

// The status bar as the reporter uses it; the main window implements it.
class IProgressStatusBar {
public:
    virtual ~IProgressStatusBar() = default;
    virtual int PanelCount() const = 0;
    virtual void SetPanelProgress(int panel, int percent) = 0;
    virtual void ClearPanelProgress(int panel) = 0;
    virtual void SetPanelText(int panel, const std::u16string& text) = 0;
    // Style 8 draws a progress bar; 12 is plain text.
    virtual void SetPanelStyle(int panel, int style) = 0;
};

enum TShellOrTool : uint8_t { AtShell = 0, AtTool = 1 };

struct TPoint32 {
    int32_t x = 0;
    int32_t y = 0;
};

class TProgressClass {
public:
    TProgressClass() = default;

    void SetProgressStatusBar(IProgressStatusBar* bar) { ProgressStatusBar = bar; }

    void ShowWhere(TShellOrTool where);
    void Memory();
    void ShowTimeToGo();
    bool ThisPercent(int32_t value);
    bool OverallPercent(int32_t value);
    void ProgressLongMessage(const std::u16string& text);
    void ProgressShortMessage(const std::u16string& text);
    void ProgressShortMessageOutOf(const std::u16string& text, int64_t position, int64_t outOf);
    void RunningWords(int32_t value);
    void ShowError(const std::u16string& text);
    void FatalError(const std::u16string& text);
    void ClearAllAndShow(TPoint32 centreOfAppWindow, TShellOrTool where);
    void ClearBarsOnly();
    void Hide();
    bool HideProgressForDialog();
    bool RestoreProgressAfterDialog();

    bool Using_statusbar_progress_THIS() const { return fuse_statusbar_progress_THIS; }
    bool Using_statusbar_progress_OVERALL() const { return fuse_statusbar_progress_OVERALL; }
    void SetUsing_statusbar_progress_THIS(bool on);
    void SetUsing_statusbar_progress_OVERALL(bool on);

    const tProgressParams& Params() const { return fparams; }
    bool IsHidden() const { return Hidden; }
    TShellOrTool Where() const { return AtShellOrTool; }

    // What a fatal error does after its message (the program halts by default).
    std::function<void()> OnHalt;

private:
    enum class Kind {
        Show,
        Memory,
        TimeToGo,
        Job,
        Overall,
        Long,
        Running,
        Clear,
        Short,
        Error,
        Fatal
    };
    void send(Kind kind);
    void route(Kind kind);
    void showInStatusBar(Kind kind);
    void showJob();
    void showOverall();
    static void setMessage(char16_t (&field)[201], const std::u16string& text);

    bool fuse_statusbar_progress_THIS = false;
    bool fuse_statusbar_progress_OVERALL = false;
    tProgressParams fparams;
    IProgressStatusBar* ProgressStatusBar = nullptr;
    bool Hidden = false;
    TShellOrTool AtShellOrTool = AtShell;
    TShellOrTool rememberedPlace = AtShell;
};

namespace Velmor_minimal_progress {
// The program-wide reporter; null before start-up and after shut-down.
TProgressClass* Progress();
void CreateGlobalProgress();
void FreeGlobalProgress();
// Bracket a question asked during a run; false when no reporter exists.
bool HideProgressForDialog();
bool RestoreProgressAfterDialog();
}  // namespace Velmor_minimal_progress
