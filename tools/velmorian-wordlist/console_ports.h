// The ports of the word-list tool on a terminal: TConsoleStatusBar shows the progress
// reporter's panels as one line on stderr (only when stderr is a terminal), and
// TConsoleDialogs writes every message to stderr and answers without asking (OK to a
// report, No to a question), keeping the last text so a failure can be explained.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/dialogs.h"

class TConsoleStatusBar : public IProgressStatusBar {
public:
    // Writes to out (not owned), or nowhere when out is null.
    explicit TConsoleStatusBar(std::FILE* out) : fOut(out) {}
    ~TConsoleStatusBar() override { EndLine(); }

    int PanelCount() const override { return kPanels; }
    void SetPanelProgress(int panel, int percent) override;
    void ClearPanelProgress(int panel) override;
    void SetPanelText(int panel, const std::u16string& text) override;
    void SetPanelStyle(int, int) override {}

    // What the line shows before the reporter's texts ("text 3 of 7: emma.txt").
    void SetLabel(const std::string& label);
    // Ends the progress line so that other output starts on a fresh line.
    void EndLine();

private:
    static constexpr int kPanels = 11;
    void redraw(bool force);

    std::FILE* fOut;
    std::string fLabel;
    std::string fShort;
    int fOverall = -1;
    int fJob = -1;
    std::string fShown;
    bool fLineOpen = false;
    std::chrono::steady_clock::time_point fLastDraw{};
};

class TConsoleDialogs : public IDialogs {
public:
    explicit TConsoleDialogs(TConsoleStatusBar* bar) : fBar(bar) {}
    TMsgResult Show(const TDialogRequest& request) override;
    const std::u16string& LastText() const { return fLast; }

private:
    TConsoleStatusBar* fBar;  // not owned; may be null
    std::u16string fLast;
};
