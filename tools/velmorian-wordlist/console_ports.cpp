/*
 * Draws progress as one terminal line that is rewritten in place, and prints dialog messages
 * beneath the same rules. The bar's setters store what they are given and ask redraw() to rebuild
 * the line, which drops repeats and draws that come too soon. A dialog closes the open line before
 * it writes, so the two never share a row.
 */
#include "console_ports.h"

#include "platform/text/utf.h"

namespace {
constexpr int kPanelShort = 1;
constexpr int kPanelOverall = 2;
constexpr int kPanelJob = 3;
constexpr int kLineWidth = 78;
// Redraws closer together than this are skipped.
constexpr auto kMinRedraw = std::chrono::milliseconds(100);

// A line break inside the text would leave a row behind that the carriage return and erase
// sequence cannot reach.
std::string oneLine(const std::u16string& text) {
    std::string s = U16ToUtf8(text);
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return s;
}
}  // namespace

void TConsoleStatusBar::SetPanelProgress(int panel, int percent) {
    if (panel == kPanelOverall)
        fOverall = percent;
    else if (panel == kPanelJob)
        fJob = percent;
    else
        return;
    redraw(false);
}

// -1 hides the figure. Nothing is drawn here, so the old figure stays visible until the next
// redraw.
void TConsoleStatusBar::ClearPanelProgress(int panel) {
    if (panel == kPanelOverall)
        fOverall = -1;
    else if (panel == kPanelJob)
        fJob = -1;
}

void TConsoleStatusBar::SetPanelText(int panel, const std::u16string& text) {
    if (panel != kPanelShort) return;
    fShort = oneLine(text);
    redraw(false);
}

void TConsoleStatusBar::SetLabel(const std::string& label) {
    fLabel = label;
    fOverall = -1;
    fJob = -1;
    fShort.clear();
    redraw(true);
}

void TConsoleStatusBar::EndLine() {
    if (fOut && fLineOpen) {
        std::fputs("\r\x1b[K", fOut);
        std::fflush(fOut);
    }
    fLineOpen = false;
    // Forgetting the shown text lets an identical line be drawn again after a message.
    fShown.clear();
}

void TConsoleStatusBar::redraw(bool force) {
    // Nothing shows before a run names what it does: a bare "  0%" would stand in front
    // of the first message.
    if (!fOut || fLabel.empty()) return;
    // With label "1 text", short text "Reading", job 40 and overall 10 the line is "1 text
    // Reading  40%  (all 10%)".
    std::string line = fLabel;
    if (!fShort.empty()) line += (line.empty() ? "" : "  ") + fShort;
    if (fJob >= 0) line += "  " + std::to_string(fJob) + "%";
    if (fOverall >= 0) line += "  (all " + std::to_string(fOverall) + "%)";
    if (line.size() > kLineWidth) line.resize(kLineWidth);
    if (line == fShown) return;
    const auto now = std::chrono::steady_clock::now();
    // A skipped line is not recorded in fShown, so a later call with the same content still draws
    // it.
    if (!force && fLineOpen && now - fLastDraw < kMinRedraw) return;
    fLastDraw = now;
    fShown = line;
    std::fprintf(fOut, "\r\x1b[K%s", line.c_str());
    std::fflush(fOut);
    fLineOpen = true;
}

TMsgResult TConsoleDialogs::Show(const TDialogRequest& request) {
    fLast = request.text;
    if (fBar) fBar->EndLine();
    const std::string caption = oneLine(request.caption);
    std::fprintf(stderr, "velmorian-wordlist: %s%s%s\n", caption.c_str(),
                 caption.empty() ? "" : ": ", U16ToUtf8(request.text).c_str());
    switch (request.buttons) {
        case TMsgButtons::OK:
        case TMsgButtons::OKCancel:
            return TMsgResult::OK;
        case TMsgButtons::YesNoToAll:
        case TMsgButtons::YesNoToAllCancel:
            return TMsgResult::NoToAll;
        default:
            return TMsgResult::No;
    }
}
