/*
 * Keeps lists of pointers to menu items, finds items in them by tag or caption, and builds the
 * popup menu and the toolbar from such a list. BuildCustomToolbar copies each listed item into the
 * popup, while buttons point at the listed item itself, so the main menu must outlive both list
 * and toolbar. Recent-file items are added to the popup separately, and because a rebuild clears
 * the popup they have to be added after it. The short-cut check only reads the list and rewrites
 * the text it is given.
 */
#include "shell/core/customisable_menus.h"

#include <algorithm>
#include <filesystem>

#include "platform/runtime/globals.h"
#include "shell/core/menu_settings.h"

int TCustomisableMenuItemsList::AddOne(TMenuItem* e) {
    // The lookups and the sort dereference the held pointer without a check, so e must not be null
    // and must live as long as it is listed.
    fItems.push_back(std::make_unique<TMyMenuItemHolder>(e));
    return Count() - 1;
}

void TCustomisableMenuItemsList::AddAString(const std::u16string& s,
                                            const TCustomisableMenuItemsList& customisable) {
    const int i = customisable.CaptionIndexOf(s);
    if (i < 0) return;
    TMenuItem* item = customisable.ItemAt(i);
    item->Tag = customisable.TagAt(i);
    AddOne(item);
}

int TCustomisableMenuItemsList::TagIndexOf(int32_t aTag) const {
    for (int i = 0; i < Count(); ++i) {
        if (fItems[i]->data->Tag == aTag) return i;
    }
    return -1;
}

int TCustomisableMenuItemsList::CaptionIndexOf(const std::u16string& aCaption) const {
    for (int i = 0; i < Count(); ++i) {
        if (fItems[i]->data->Caption == aCaption) return i;
    }
    return -1;
}

int32_t TCustomisableMenuItemsList::TagIndexOfACaption(const std::u16string& aCaption) const {
    const int i = CaptionIndexOf(aCaption);
    return i < 0 ? -1 : fItems[i]->data->Tag;
}

TMenuItem* TCustomisableMenuItemsList::ItemAt(int i) const {
    // An index out of range gives null, so the -1 of a failed lookup may be passed in directly.
    return (i < 0 || i >= Count()) ? nullptr : fItems[i]->data;
}

int32_t TCustomisableMenuItemsList::TagAt(int i) const {
    const TMenuItem* e = ItemAt(i);
    // A missing item gives 0 here, whereas TagIndexOfACaption gives -1.
    return e ? e->Tag : 0;
}

namespace {
std::u16string sortKey(const TMenuItem& e) {
    std::u16string k = e.Caption;
    const TMenuItem* p = e.Parent();
    // Only a real sub-menu adds its caption: the root has no parent, and a top-level menu is known
    // by its tag. "Copy" inside a sub-menu "&Tools" gets the key "toolscopy".
    if (p && p->Parent() && p->Tag != kTopLevelMenuTag) k = StripHotkey(p->Caption) + k;
    for (char16_t& c : k) {
        // Lowers ASCII letters only ('C' 67 becomes 'c' 99); accented capitals keep their own code
        // and sort by it.
        if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
    }
    return k;
}
}  // namespace

void TCustomisableMenuItemsList::SortByCaption() {
    std::stable_sort(fItems.begin(), fItems.end(), [](const auto& a, const auto& b) {
        return sortKey(*a->data) < sortKey(*b->data);
    });
}

void TToolButton::Click() const {
    if (OnClick && Item) OnClick(*Item);
}

void TToolbar::AdjustSizes() {
    ++fLayouts;
    if (OnChanged) OnChanged();
}

void BuildCustomToolbar(TMenu& menu, TToolbar& toolbar, int pixelsPerInch,
                        const TMenuCommandHandler& handler,
                        const TCustomisableMenuItemsList& customisable,
                        std::vector<TIntegerAndPointerRec>& pairs) {
    pairs.clear();
    menu.BeginUpdate();
    menu.Items().Clear();
    toolbar.AdjustSizes();
    for (int i = 0; i < customisable.Count(); ++i) {
        TMenuItem& src = *customisable.ItemAt(i);
        auto copy = std::make_unique<TMenuItem>(src.Tag, src.Caption, src.ShortCut);
        copy->ShortCutLive = false;
        copy->ImageIndex = src.ImageIndex;
        copy->OnClick = handler;
        menu.Items().Add(std::move(copy));
        // The popup entry is already added here; an item without an image just gets no button and
        // no pair.
        if (src.ImageIndex < 0) continue;
        TToolButton* button = nullptr;
        // A button from an earlier build is reused by tag, so pointers to it stay valid and only
        // its Item is renewed below.
        for (auto& b : toolbar.Buttons()) {
            if (b->Tag == src.Tag) button = b.get();
        }
        if (!button) {
            auto b = std::make_unique<TToolButton>();
            b->Tag = src.Tag;
            b->Width = pixelsPerInch;
            b->ShowHint = true;
            if (src.Tag == 103) b->HelpContext = -1;
            b->OnClick = handler;
            b->ImageIndex = src.ImageIndex;
            b->Text = src.Caption;
            // The raw pointer is taken before the move. It survives growth of the vector, which
            // moves the owning pointers and not the buttons.
            button = b.get();
            toolbar.Buttons().push_back(std::move(b));
        }
        // Points at the listed item, not at the popup's copy, which the next rebuild destroys.
        button->Item = &src;
        pairs.push_back({src.Tag, button});
    }
    menu.EndUpdate();
    toolbar.AdjustSizes();
}

namespace {
bool fileExists(const std::u16string& name) {
    if (name.empty()) return false;
    std::error_code ec;
    // The overload with an error code answers false when the file cannot be examined, instead of
    // throwing.
    return std::filesystem::is_regular_file(std::filesystem::path(name), ec);
}
}  // namespace

TMenuItem& AddLastFileMenuItem(TMenu& popup, const std::u16string& fileName, int number,
                               const TMenuCommandHandler& handler) {
    // The caption shows the name as it is; the handler opens Data, never the caption.
    std::u16string caption;
    for (char16_t c : fileName) {
        // A single ampersand would be read as a hot-key mark, so "R&D.txt" becomes "R&&D.txt".
        if (c == u'&') caption += u'&';
        caption += c;
    }
    auto item = std::make_unique<TMenuItem>(kLastFileMenuTag, caption);
    item->Data = fileName;
    item->OnClick = handler;
    const std::string n = std::to_string(number);
    item->Name = u"LastFileMenuItem" + std::u16string(n.begin(), n.end());
    popup.BeginUpdate();
    TMenuItem& added = popup.Items().Add(std::move(item));
    popup.EndUpdate();
    return added;
}

void AddLastFileMenuItems(TMenu& popup, const TMenuCommandHandler& handler, IMenuSettings& settings,
                          uint8_t tool) {
    const std::u16string first = settings.GetLastMainToolFileName();
    if (tool != kToolWordlist && tool != kToolProminor) {
        if (fileExists(first)) AddLastFileMenuItem(popup, first, 1, handler);
        return;
    }
    const std::u16string second = settings.GetLastUsedFile(tool == kToolProminor ? 2 : 23);
    // The numbers belong to the slots: when the first file is gone, the second is still added as
    // LastFileMenuItem2.
    if (fileExists(first)) AddLastFileMenuItem(popup, first, 1, handler);
    if (fileExists(second)) AddLastFileMenuItem(popup, second, 2, handler);
}

void CheckPopupTextShortCut(char16_t separator, std::u16string& text,
                            const TCustomisableMenuItemsList& customisable) {
    const size_t at = text.find(separator);
    // Text without a separator, or with nothing after it, is left unchanged.
    if (at == std::u16string::npos || at + 1 == text.size()) return;
    const TShortCut shortCut = TextToShortCut(text.substr(at + 1));
    const std::u16string caption = text.substr(0, at);
    for (int i = 0; i < customisable.Count(); ++i) {
        const TMenuItem& e = *customisable.ItemAt(i);
        if (shortCut != 0 && e.ShortCut == shortCut && e.Caption != caption) {
            text = caption;
            break;
        }
    }
    // Works from the caption and short-cut saved above, so it also applies after a clash. If
    // "Paste" holds Ctrl+C and "Copy" holds F5, "Copy:Ctrl+C" is first cut to "Copy" and then
    // becomes "Copy:F5".
    for (int i = 0; i < customisable.Count(); ++i) {
        const TMenuItem& e = *customisable.ItemAt(i);
        if (e.Caption == caption && e.ShortCut != shortCut) {
            text = caption + separator + ShortCutToText(e.ShortCut);
            break;
        }
    }
}
