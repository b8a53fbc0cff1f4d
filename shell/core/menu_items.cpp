/*
 * Holds the behaviour of the menu tree: short-cut text in both directions, clicks, grouped
 * updates, searches and walks. Searches go through AllItems, which lists the tree with each parent
 * before its sub-items, so "first" means first in that order. ClaimShortCuts uses the same order
 * to choose one live owner for each key combination and has to run again after a change of Visible
 * or ShortCut. The visiting functions walk the tree by themselves, because a repeated tag must cut
 * off its whole branch.
 */
#include "shell/core/menu_items.h"

#include <map>
#include <set>

namespace {
// Gives F1 to F12, letters, digits and Del a name; any other code gives an empty text, which
// callers take as no key. For example 0x77 - 0x70 + 1 = 8, so 0x77 is "F8".
std::u16string keyName(uint8_t key) {
    if (key >= kKeyF1 && key <= kKeyF1 + 11) {
        std::string s = "F" + std::to_string(key - kKeyF1 + 1);
        return std::u16string(s.begin(), s.end());
    }
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::u16string(1, key);
    if (key == kKeyDelete) return u"Del";
    return {};
}

char16_t lower(char16_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c + 32) : c; }

bool sameNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Searches through keyName instead of a second table, so the two directions always agree. Code 0
// is left out of the search because 0 is the answer for an unknown name.
uint8_t keyOfName(std::u16string_view name) {
    for (int k = 1; k < 256; ++k) {
        const std::u16string n = keyName(static_cast<uint8_t>(k));
        if (!n.empty() && sameNoCase(n, name)) return static_cast<uint8_t>(k);
    }
    return 0;
}
}  // namespace

// Modifiers come out in a fixed order whatever way they were typed: 0x6077 gives "Ctrl+Shift+F8".
// A key without a name gives an empty text even when modifiers are set.
std::u16string ShortCutToText(TShortCut s) {
    const std::u16string key = keyName(static_cast<uint8_t>(s & 0xFF));
    if (key.empty()) return {};
    std::u16string t;
    if (s & scCtrl) t += u"Ctrl+";
    if (s & scShift) t += u"Shift+";
    if (s & scAlt) t += u"Alt+";
    return t + key;
}

TShortCut TextToShortCut(const std::u16string& text) {
    std::u16string_view rest(text);
    TShortCut mods = 0;
    for (;;) {
        const size_t plus = rest.find(u'+');
        // A plus at the very end is left in the key part, so "Ctrl+" reaches keyOfName whole,
        // matches no key and gives 0.
        if (plus == std::u16string_view::npos || plus + 1 == rest.size()) break;
        const std::u16string_view m = rest.substr(0, plus);
        if (sameNoCase(m, u"Ctrl"))
            mods |= scCtrl;
        else if (sameNoCase(m, u"Shift"))
            mods |= scShift;
        else if (sameNoCase(m, u"Alt"))
            mods |= scAlt;
        else
            return 0;
        rest.remove_prefix(plus + 1);
    }
    // For "ctrl+f8" the loop leaves 0x4000 in mods and "f8" in rest, which gives 0x4077.
    const uint8_t key = keyOfName(rest);
    return key == 0 ? 0 : static_cast<TShortCut>(mods | key);
}

std::u16string StripHotkey(const std::u16string& caption) {
    std::u16string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            // The second mark of a pair is stepped over, or it would be read as the start of
            // another mark. A single mark is dropped, also at the end of the caption.
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

TMenuItem::TMenuItem(int32_t tag, std::u16string caption, TShortCut shortCut)
    : Tag(tag), Caption(std::move(caption)), ShortCut(shortCut) {}

// The item must not be null. It lives on the heap, so the returned reference stays good while the
// list grows, until Clear or the end of the parent.
TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
    item->fParent = this;
    fItems.push_back(std::move(item));
    return *fItems.back();
}

TMenuItem& TMenuItem::AddSeparator() {
    auto s = std::make_unique<TMenuItem>(0, u"-");
    s->IsSeparator = true;
    return Add(std::move(s));
}

void TMenuItem::Click() {
    if (!Enabled) return;
    if (AutoCheck) {
        // Only siblings under the same parent form a group. The clicked item is unchecked along
        // with them and then checked again, so a second click leaves it on.
        if (RadioGroup != 0 && fParent) {
            for (int i = 0; i < fParent->Count(); ++i) {
                TMenuItem& other = fParent->Item(i);
                if (other.RadioGroup == RadioGroup) other.Checked = false;
            }
            Checked = true;
        } else {
            Checked = !Checked;
        }
    }
    // Runs last, so the handler sees the new check state.
    if (OnClick) OnClick(*this);
}

// Nested updates count as one: the number rises and OnChanged runs only when the outermost update
// ends.
void TMenu::EndUpdate() {
    if (fDepth > 0) --fDepth;
    if (fDepth == 0) {
        ++fUpdates;
        if (OnChanged) OnChanged();
    }
}

namespace Menu_items {
namespace {
void collect(const TMenuItem& parent, std::vector<TMenuItem*>& out) {
    for (int i = 0; i < parent.Count(); ++i) {
        out.push_back(&parent.Item(i));
        collect(parent.Item(i), out);
    }
}
}  // namespace

std::vector<TMenuItem*> AllItems(const TMenuItem& root) {
    std::vector<TMenuItem*> out;
    collect(root, out);
    return out;
}

TMenuItem* FindByTag(const TMenuItem& root, int32_t tag) {
    for (TMenuItem* it : AllItems(root)) {
        // Separators carry tag 0 and would otherwise answer a search for command 0.
        if (!it->IsSeparator && it->Tag == tag) return it;
    }
    return nullptr;
}

TMenuItem* FindByName(const TMenuItem& root, const std::u16string& name) {
    for (TMenuItem* it : AllItems(root)) {
        if (it->Name == name) return it;
    }
    return nullptr;
}

void ClaimShortCuts(const TMenuItem& root) {
    // An item counts as on show only if its parents up to the root are visible too; the root's own
    // flag is not asked.
    const auto shown = [&root](const TMenuItem* e) {
        for (; e && e != &root; e = e->Parent()) {
            if (!e->Visible) return false;
        }
        return true;
    };
    // The first item on show takes the keys; with none on show, the first item.
    std::map<TShortCut, TMenuItem*> owner;
    for (TMenuItem* it : AllItems(root)) {
        if (it->ShortCut == 0) continue;
        auto [at, added] = owner.emplace(it->ShortCut, it);
        // The owner changes only from a hidden item to a shown one. With A hidden and B and C
        // shown on the same keys, B takes over from A and C gets nothing.
        if (!added && !shown(at->second) && shown(it)) at->second = it;
    }
    for (TMenuItem* it : AllItems(root)) {
        // Rewrites the flag on every item; one without a short-cut becomes false. The first loop
        // entered each non-zero short-cut, so at() finds it.
        it->ShortCutLive = it->ShortCut != 0 && owner.at(it->ShortCut) == it;
    }
}
}  // namespace Menu_items

namespace {
void walkOnce(const TMenuItem& parent, std::set<int32_t>& seen,
              const std::function<void(TMenuItem&)>& callback) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& it = parent.Item(i);
        if (it.IsSeparator) continue;
        // A repeated tag drops the item and its whole branch. Separators are skipped earlier, so
        // their tag 0 does not use up the first visit of command 0.
        if (it.Tag >= 0 && it.Tag <= 224 && !seen.insert(it.Tag).second) continue;
        // The callback must not remove the item, since its sub-items are walked straight
        // afterwards.
        callback(it);
        walkOnce(it, seen, callback);
    }
}
}  // namespace

void ForEachMenuItemOnce(const TMenu& menu, const std::function<void(TMenuItem&)>& callback) {
    std::set<int32_t> seen;
    walkOnce(menu.Items(), seen, callback);
}

void ForEachMenuItemOnceWithMode(const TMenu& menu, int mode,
                                 const std::function<void(TMenuItem&, int)>& callback) {
    ForEachMenuItemOnce(menu, [&](TMenuItem& it) { callback(it, mode); });
}
