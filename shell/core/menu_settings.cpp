#include "shell/core/menu_settings.h"

#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"

namespace {
std::string key(const char* what, int32_t n) {
    return std::string("Menu.") + what + "." + std::to_string(My_types_mini::current_tool_var) +
           "." + std::to_string(n);
}
constexpr int64_t kNotStored = -1;
}  // namespace

TShortCut TVelbufMenuSettings::GetMenuShortcut(int32_t tag, TShortCut fallback) const {
    const int64_t v = Velbuf::Library().GetInt(key("Shortcut", tag), kNotStored);
    return (v < 0 || v > 0xFFFF) ? fallback : static_cast<TShortCut>(v);
}

void TVelbufMenuSettings::SetMenuShortcut(int32_t tag, TShortCut s) {
    Velbuf::Library().SetInt(key("Shortcut", tag), s);
}

bool TVelbufMenuSettings::GetMenuItemChecked(int32_t tag) const {
    return Velbuf::GetMenuItemChecked(tag);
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
    if (v == kNotStored && Velbuf::Library().GetInt(key("PopupChosen", 0)) == 0)
        return Menu_settings::IsDefaultPopupTag(tag);
    return v > 0;
}

void TVelbufMenuSettings::SetPopupMenuTagInUse(int32_t tag, bool inUse) {
    Velbuf::Library().SetInt(key("PopupChosen", 0), 1);
    Velbuf::Library().SetInt(key("PopupTag", tag), inUse);
}

void TVelbufMenuSettings::ClearPopupMenuTagsInUse() {
    TSettingsLibrary& lib = Velbuf::Library();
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
    return Velbuf::Library().GetText("LastUsedFile." + std::to_string(kind));
}

namespace Menu_settings {
bool IsDefaultPopupTag(int32_t tag) {
    switch (tag) {
        case 22:
        case 170:
        case 12:
        case 14:
        case 10:
        case 19:
        case 20:
        case 33:
        case 103:
            return true;
        default:
            return false;
    }
}
}  // namespace Menu_settings
