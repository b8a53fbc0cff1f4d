// T_WholeQuindleHolder: the menu commands that switch how the concordance is shown.
// Each switch is one byte of the holder's settings copy (Conc_display_settings); a
// command flips it, ticks its menu item and stores its group of switches in the shared
// concordance settings, so that the next concordance starts with them and a saved
// ".cnc" keeps them.
#include <algorithm>
#include <iterator>

#include "concordance/quindle_holder.h"
#include "platform/settings/velbuf.h"

namespace {
namespace D = Conc_display_settings;

template <size_t N>
int32_t indexOfTag(const int32_t (&tags)[N], int32_t tag) {
    if (tag < 0) return -1;
    const auto* at = std::find(std::begin(tags), std::end(tags), tag);
    return at == std::end(tags) ? -1 : static_cast<int32_t>(at - std::begin(tags));
}

// The shared record takes count switch bytes from at of mine; its other bytes stay.
void storeSwitches(const TConcSettingsBytes& mine, size_t at, size_t count) {
    TConcSettingsBytes shared;
    Velbuf::GetConcSaveRec(shared);
    std::copy_n(mine.bytes.begin() + static_cast<std::ptrdiff_t>(at), count,
                shared.bytes.begin() + static_cast<std::ptrdiff_t>(at));
    Velbuf::SetConcSaveRec(shared);
}

bool flip(TConcSettingsBytes& s, size_t at) {
    s.bytes[at] = s.bytes[at] != 0 ? 0 : 1;
    return s.bytes[at] != 0;
}

// Item 138 is ticked while the tags keep their colours (its byte 0).
bool colouringTicked(const TConcSettingsBytes& s, size_t i) {
    const bool on = s.bytes[D::kColouring + i] != 0;
    return i == 2 ? !on : on;
}
}  // namespace

bool T_WholeQuindleHolder::ToggleConcColouringSetting(int32_t Atag) {
    const int32_t i = indexOfTag(kColouringTags, Atag);
    if (i < 0) return false;
    flip(fSettings, D::kColouring + static_cast<size_t>(i));
    TryToSetAMenuItemChecked(Atag, colouringTicked(fSettings, static_cast<size_t>(i)));
    storeSwitches(fSettings, D::kColouring, D::kColouringCount);
    return true;
}

bool T_WholeQuindleHolder::ToggleHidetags(int32_t Atag) {
    if (Atag == kDisplayTags[D::kDisplayTagFileTagsHidden]) {
        ToggleConcDisplay(Atag);
    } else {
        const int32_t i = indexOfTag(kHideTags, Atag);
        if (i < 0) return false;
        TryToSetAMenuItemChecked(Atag, flip(fSettings, D::kHide + static_cast<size_t>(i)));
        storeSwitches(fSettings, D::kHide, D::kHideCount);
    }
    UpdateVMShell(Atag);
    return true;
}

bool T_WholeQuindleHolder::ToggleConcDisplay(int32_t Atag) {
    const int32_t i = indexOfTag(kDisplayTags, Atag);
    if (i < 0) return false;
    TryToSetAMenuItemChecked(Atag, flip(fSettings, D::kDisplay + static_cast<size_t>(i)));
    storeSwitches(fSettings, D::kDisplay, D::kDisplayCount);
    return true;
}

bool T_WholeQuindleHolder::ToggleSearchWordDisplay(int32_t Atag) {
    size_t at = 0;
    if (Atag == kPaddingTag) {
        at = D::kSearchWordPadding;
    } else if (Atag == kSearchWordHiddenTag) {
        at = D::kSearchWordHidden;
    } else {
        return false;
    }
    TryToSetAMenuItemChecked(Atag, flip(fSettings, at));
    storeSwitches(fSettings, at, 1);
    return true;
}

bool T_WholeQuindleHolder::HandleDisplayCommand(int32_t Atag) {
    if (indexOfTag(kColouringTags, Atag) >= 0) return ToggleConcColouringSetting(Atag);
    if (Atag == kDisplayTags[D::kDisplayTagFileTagsHidden] || indexOfTag(kHideTags, Atag) >= 0)
        return ToggleHidetags(Atag);
    if (indexOfTag(kDisplayTags, Atag) >= 0) return ToggleConcDisplay(Atag);
    return ToggleSearchWordDisplay(Atag);
}

void T_WholeQuindleHolder::CheckMenuItemsAfterLoadFromFile() {
    for (size_t i = 0; i < D::kColouringCount; ++i)
        TryToSetAMenuItemChecked(kColouringTags[i], colouringTicked(fSettings, i));
    for (size_t i = 0; i < D::kDisplayCount; ++i)
        if (kDisplayTags[i] >= 0)
            TryToSetAMenuItemChecked(kDisplayTags[i], fSettings.bytes[D::kDisplay + i] != 0);
    for (size_t i = 0; i < D::kHideCount; ++i)
        TryToSetAMenuItemChecked(kHideTags[i], fSettings.bytes[D::kHide + i] != 0);
    TryToSetAMenuItemChecked(kPaddingTag, fSettings.bytes[D::kSearchWordPadding] != 0);
    TryToSetAMenuItemChecked(kSearchWordHiddenTag, fSettings.bytes[D::kSearchWordHidden] != 0);
    TVelmorianholder::CheckMenuItemsAfterLoadFromFile();
}
