// An in-memory menu settings store for tests.
#pragma once

#include <map>
#include <set>

#include "shell/core/menu_settings.h"

// State lives in public containers, so a test can seed it or inspect it without going through the
// interface.
class TMemoryMenuSettings final : public IMenuSettings {
public:
    // Uses find rather than operator[], which would insert an entry and could not compile in a
    // const method. The fallback applies only to a tag with no entry; a stored value wins even
    // when it is zero.
    TShortCut GetMenuShortcut(int32_t tag, TShortCut fallback) const override {
        auto it = shortCuts.find(tag);
        return it == shortCuts.end() ? fallback : it->second;
    }
    void SetMenuShortcut(int32_t tag, TShortCut s) override { shortCuts[tag] = s; }
    bool GetMenuItemChecked(int32_t tag) const override { return checked.count(tag) > 0; }
    // Membership in the set is the checked state, so repeating a call or unchecking an absent tag
    // changes nothing.
    void SetMenuItemChecked(int32_t tag, bool on) override {
        if (on)
            checked.insert(tag);
        else
            checked.erase(tag);
    }
    bool GetMenuAltered() const override { return altered; }
    void SetMenuAltered(bool a) override { altered = a; }
    bool GetPopupMenuTagInUse(int32_t tag) const override { return popup.count(tag) > 0; }
    void SetPopupMenuTagInUse(int32_t tag, bool on) override {
        if (on)
            popup.insert(tag);
        else
            popup.erase(tag);
    }
    void ClearPopupMenuTagsInUse() override { popup.clear(); }
    std::u16string GetLastMainToolFileName() const override { return lastMainToolFile; }
    std::u16string GetLastUsedFile(int32_t kind) const override {
        auto it = lastUsed.find(kind);
        return it == lastUsed.end() ? std::u16string() : it->second;
    }

    std::map<int32_t, TShortCut> shortCuts;
    std::set<int32_t> checked;
    bool altered = false;
    // Three tags start out in use; a test that needs none must clear them first.
    std::set<int32_t> popup{22, 170, 12};
    std::u16string lastMainToolFile;
    std::map<int32_t, std::u16string> lastUsed;
};
