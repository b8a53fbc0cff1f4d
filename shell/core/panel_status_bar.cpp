/*
 * Holds the panels of a status bar as plain data and reports each change by index through
 * OnChanged, so a listener can redraw a single panel. Setters and clicks look their panel up
 * through at() and do nothing when the index is out of range. Setting text, enabled or visible to
 * its present value is silent, while progress and style report every time. A new bar has no panels
 * and ignores such calls until InitStatusBar or SetPanels fills it.
 */
#include "shell/core/panel_status_bar.h"

// The pointer leads into fPanels, so it must not be kept across SetPanels, which replaces the
// vector.
TStatusPanel* TPanelStatusBar::at(int panel) {
    return panel >= 0 && panel < PanelCount() ? &fPanels[panel] : nullptr;
}

// A bad index yields one shared default panel, a text panel with empty text, so the reference
// always refers to an object.
const TStatusPanel& TPanelStatusBar::Panel(int panel) const {
    static const TStatusPanel none;
    return panel >= 0 && panel < PanelCount() ? fPanels[panel] : none;
}

void TPanelStatusBar::changed(int panel) {
    if (OnChanged) OnChanged(panel);
}

void TPanelStatusBar::SetPanelProgress(int panel, int percent) {
    TStatusPanel* p = at(panel);
    if (!p) return;
    // Clamped to 0 to 100: -5 becomes 0 and 130 becomes 100.
    p->progress = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    changed(panel);
}

void TPanelStatusBar::ClearPanelProgress(int panel) { SetPanelProgress(panel, 0); }

void TPanelStatusBar::SetPanelText(int panel, const std::u16string& text) {
    TStatusPanel* p = at(panel);
    if (!p || p->text == text) return;
    p->text = text;
    changed(panel);
}

void TPanelStatusBar::SetPanelStyle(int panel, int style) {
    TStatusPanel* p = at(panel);
    if (!p) return;
    p->style = style;
    changed(panel);
}

void TPanelStatusBar::SetPanelEnabled(int panel, bool on) {
    TStatusPanel* p = at(panel);
    if (!p || p->enabled == on) return;
    p->enabled = on;
    changed(panel);
}

void TPanelStatusBar::SetPanelVisible(int panel, bool on) {
    TStatusPanel* p = at(panel);
    if (!p || p->visible == on) return;
    p->visible = on;
    changed(panel);
}

// Listeners get -1 here because the number and kinds of panels may have changed, so redrawing one
// index would not do.
void TPanelStatusBar::SetPanels(std::vector<TStatusPanel> panels) {
    fPanels = std::move(panels);
    changed(-1);
}

void TPanelStatusBar::Click(int panel) {
    if (at(panel) && OnPanelClick) OnPanelClick(panel);
}
void TPanelStatusBar::DblClick(int panel) {
    if (at(panel) && OnPanelDblClick) OnPanelDblClick(panel);
}
void TPanelStatusBar::RightClick(int panel) {
    if (at(panel) && OnPanelRightClick) OnPanelRightClick(panel);
}

namespace Statusbar_panel_handlingu {

// The cast works because the values of TPanelFunction are the panel positions: 8 gives Stop, 11
// gives None. A new panel needs its enum value and kPanelCount changed together.
TPanelFunction PanelIndexToPanelFunction(int panel) {
    return panel >= 0 && panel < kPanelCount ? static_cast<TPanelFunction>(panel)
                                             : TPanelFunction::None;
}

void InitStatusBar(TPanelStatusBar& bar) {
    auto text = [] { return TStatusPanel{}; };
    auto progress = [] {
        TStatusPanel p;
        p.kind = TPanelKind::Progress;
        p.style = kPanelStyleProgress;
        return p;
    };
    auto button = [](std::u16string caption, std::u16string hint) {
        TStatusPanel p;
        p.kind = TPanelKind::Button;
        p.text = std::move(caption);
        p.hint = std::move(hint);
        return p;
    };
    // The position in this list is the panel's index, so the order must follow TPanelFunction: the
    // ninth entry, with the hint "stop", is index 8.
    bar.SetPanels({text(), text(), progress(), progress(), button(u"typing", u"typing mode"),
                   button(u"set", u"set mode"), button(u"<", u"previous"), button(u">", u"next"),
                   button(u"", u"stop"), button(u"?", u"help"), text()});
    // Has to follow SetPanels, since a bar without panel 8 would ignore it.
    SetProcessStopButtonEnabled(bar, false);
}

// Goes by the kind of each panel, not by fixed indexes. Buttons are passed over because their text
// is their caption.
void ClearTheStatusBar(TPanelStatusBar& bar) {
    for (int i = 0; i < bar.PanelCount(); ++i) {
        if (bar.Panel(i).kind == TPanelKind::Text) bar.SetPanelText(i, u"");
        if (bar.Panel(i).kind == TPanelKind::Progress) {
            bar.ClearPanelProgress(i);
            bar.SetPanelText(i, u"");
        }
    }
}

void SetProcessStopButtonEnabled(TPanelStatusBar& bar, bool on) {
    bar.SetPanelEnabled(static_cast<int>(TPanelFunction::Stop), on);
}

}  // namespace Statusbar_panel_handlingu
