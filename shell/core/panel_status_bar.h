// TPanelStatusBar: the tool window's status bar (AdvOfficeStatusBar1) as a model of
// indexed panels: text panels, progress panels (style 8 draws a bar, 12 plain text),
// button panels that can be enabled, and the stop panel. The widget
// (shell/qt/panel_status_bar_widget.h) draws the panels and reports clicks by index;
// the progress reporter (foundation/tool_link) writes through IProgressStatusBar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/tool_link/velmor_minimal_progress.h"

// What a panel is for, by its index (Statusbar_panel_handlingu).
enum class TPanelFunction : int {
    Info = 0,          // entry count or information
    RowOrMessage = 1,  // row number or message
    Overall = 2,       // overall progress
    Progress = 3,      // job progress
    TypingMode = 4,
    SetMode = 5,
    Previous = 6,
    Next = 7,
    Stop = 8,
    Help = 9,
    MessageText = 10,
    None = -1,
};

enum class TPanelKind { Text, Progress, Button };

constexpr int kPanelStyleProgress = 8;
constexpr int kPanelStyleText = 12;

struct TStatusPanel {
    TPanelKind kind = TPanelKind::Text;
    int style = kPanelStyleText;
    std::u16string text;
    std::u16string hint;
    int progress = 0;
    bool enabled = true;
    bool visible = true;
};

class TPanelStatusBar : public IProgressStatusBar {
public:
    // IProgressStatusBar; indexes out of range are ignored.
    int PanelCount() const override { return static_cast<int>(fPanels.size()); }
    void SetPanelProgress(int panel, int percent) override;
    void ClearPanelProgress(int panel) override;
    void SetPanelText(int panel, const std::u16string& text) override;
    void SetPanelStyle(int panel, int style) override;

    const TStatusPanel& Panel(int panel) const;
    void SetPanelEnabled(int panel, bool on);
    void SetPanelVisible(int panel, bool on);
    // Replaces every panel (the status-bar package's InitStatusBar does).
    void SetPanels(std::vector<TStatusPanel> panels);

    // Clicks by panel index, from the widget; forwarded to the hooked callbacks.
    void Click(int panel);
    void DblClick(int panel);
    void RightClick(int panel);
    std::function<void(int)> OnPanelClick;
    std::function<void(int)> OnPanelDblClick;
    std::function<void(int)> OnPanelRightClick;
    // Told the panel index after each change (-1: all panels).
    std::function<void(int)> OnChanged;

private:
    TStatusPanel* at(int panel);
    void changed(int panel);
    std::vector<TStatusPanel> fPanels;
};

namespace Statusbar_panel_handlingu {
constexpr int kPanelCount = 11;
TPanelFunction PanelIndexToPanelFunction(int panel);
// Makes the 11 panels: 0, 1 and 10 text, 2 and 3 progress, 4 to 9 buttons; the stop
// button (8) disabled.
void InitStatusBar(TPanelStatusBar& bar);
// Empties the text panels and clears both progress panels.
void ClearTheStatusBar(TPanelStatusBar& bar);
void SetProcessStopButtonEnabled(TPanelStatusBar& bar, bool on);
}  // namespace Statusbar_panel_handlingu
