/*
 * Translates the menu settings into keys of the program-wide settings library. Short-cuts, the
 * altered flag and the popup's tags are kept per tool through the current tool number in the key,
 * while check states and last used files have keys without it. Values never stored are told apart
 * from stored zeros, so that defaults apply only where nothing was chosen.
 */
#include "shell/core/menu_settings.h"

#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "shell/core/menu_tag_sets.h"

namespace {
// With tool 5 and tag 46, "Shortcut" gives "Menu.Shortcut.5.46". The tool is read at each call, so
// the same tag leads to another value after a change of tool.
std::string key(const char* what, int32_t n) {
    return std::string("Menu.") + what + "." + std::to_string(My_types_mini::current_tool_var) +
           "." + std::to_string(n);
}
constexpr int64_t kNotStored = -1;
}  // namespace

TShortCut TVelbufMenuSettings::GetMenuShortcut(int32_t tag, TShortCut fallback) const {
    const int64_t v = Velbuf::Library().GetInt(key("Shortcut", tag), kNotStored);
    // A stored 0 is returned as it is and means the short-cut was taken away; only a missing or
    // out-of-range value gives the fallback.
    return (v < 0 || v > 0xFFFF) ? fallback : static_cast<TShortCut>(v);
}

void TVelbufMenuSettings::SetMenuShortcut(int32_t tag, TShortCut s) {
    Velbuf::Library().SetInt(key("Shortcut", tag), s);
}

bool TVelbufMenuSettings::GetMenuItemChecked(int32_t tag) const {
    // The library's own key for the state (Velbuf::GetMenuItemChecked), read with the
    // start state of the items that begin checked.
    return Velbuf::Library().GetInt("MenuChecked." + std::to_string(tag),
                                    Menu_settings::IsCheckedAtStart(tag)) != 0;
}

void TVelbufMenuSettings::SetMenuItemChecked(int32_t tag, bool checked) {
    Velbuf::SetMenuItemChecked(tag, checked);
}

bool TVelbufMenuSettings::GetMenuAltered() const {
    return Velbuf::Library().GetInt(key("Altered", 0)) != 0;
}

void TVelbufMenuSettings::SetMenuAltered(bool altered) {
    Velbuf::Library().SetInt(key("Altered", 0), altered);
}

bool TVelbufMenuSettings::GetPopupMenuTagInUse(int32_t tag) const {
    const int64_t v = Velbuf::Library().GetInt(key("PopupTag", tag), kNotStored);
    // The defaults count only while no choice has been made. After that a tag without a value
    // still reads -1 and so is not in use.
    if (v == kNotStored && Velbuf::Library().GetInt(key("PopupChosen", 0)) == 0)
        return Menu_settings::IsDefaultPopupTag(tag);
    return v > 0;
}

void TVelbufMenuSettings::SetPopupMenuTagInUse(int32_t tag, bool inUse) {
    // The first choice ends the defaults as a whole, so default tags that should stay need to be
    // stored as well.
    Velbuf::Library().SetInt(key("PopupChosen", 0), 1);
    Velbuf::Library().SetInt(key("PopupTag", tag), inUse);
}

void TVelbufMenuSettings::ClearPopupMenuTagsInUse() {
    TSettingsLibrary& lib = Velbuf::Library();
    // Automatic saving is off during the 226 writes, and the one Save at the end takes them
    // together.
    lib.SetAutoSave(false);
    for (int32_t t = 0; t <= 224; ++t) lib.SetInt(key("PopupTag", t), 0);
    lib.SetInt(key("PopupChosen", 0), 1);
    lib.SetAutoSave(true);
    lib.Save();
}

std::u16string TVelbufMenuSettings::GetLastMainToolFileName() const {
    return Velbuf::GetLastMainToolFileName();
}

std::u16string TVelbufMenuSettings::GetLastUsedFile(int32_t kind) const {
    // The key has no tool number, so all tools share the last file of a kind.
    return Velbuf::Library().GetText("LastUsedFile." + std::to_string(kind));
}

namespace Menu_settings {
bool IsCheckedAtStart(int32_t tag) { return tag == 80 || tag == 81 || tag == 108 || tag == 185; }

bool IsDefaultPopupTag(int32_t tag) {
    static const TMenuTagSet kTags =
        TMenuTagSet::Tags({1, 3, 4, 10, 12, 14, 19, 20, 22, 33, 103, 144, 170});
    return kTags.Contains(tag);
}
}  // namespace Menu_settings
