// A form view that records what the form asks of its widget.
#pragma once

#include <vector>

#include "shell/core/styled_form.h"

class TFakeFormView : public IFormView {
public:
    explicit TFakeFormView(TWindowId id = 77) : id(id) {}
    TWindowId Handle() const override { return id; }
    void ApplyPalette(const TStylePalette& p) override { palettes.push_back(p.window); }
    void ShowForm() override { ++shown; }
    std::optional<int> HelpContextUnderMouse() const override { return helpUnderMouse; }
    void UseContextHelpPopup() override { contextHelpPopup = true; }

    TWindowId id;
    std::vector<uint32_t> palettes;  // the window colour of each palette applied
    int shown = 0;
    std::optional<int> helpUnderMouse;
    bool contextHelpPopup = false;
};
