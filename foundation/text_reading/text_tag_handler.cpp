/*
 * Turns the stored tag lists and text settings into prepared records, in UTF-16 and in the
 * handler's code page, for the passes over the text to compare with. RefreshFromSettings drives
 * this: markers and contexts are read again at every call, a tag list only when the settings
 * report it modified. Keep and exclude lists both go through prepareTags, which rebuilds the
 * records, the sets of first and last characters and the indices of searchable tags together, so
 * these must not be changed singly. Other functions turn tags and raw characters into displayable
 * text, and the derived handler rewrites kept-tag delimiters after each reload.
 */
#include "foundation/text_reading/text_tag_handler.h"

#include "foundation/text_reading/ansi_text.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

using User_input_wildcard_parsing::IsWildcardCode;

namespace {

// Prepares one tag of the keep or exclude list; `numbered` tells whether the
// tag can be searched for.
TextTagRec preparedTag(const TStoredTagRec& stored, bool exclude, int32_t codepage,
                       bool& numbered) {
    TextTagRec r;
    r.FromSwapFile = stored;
    r.copy_of_tag = stored.tag;
    numbered = false;
    // An empty tag still yields a record, but leaves here because back() needs at least one
    // character.
    if (stored.tag.empty()) return r;
    r.switch_off_wchar = stored.tag.back();
    std::u16string opening = stored.tag;
    if (exclude) {
        std::u16string t = stored.tag;
        // Splits an exclude tag into its opening and closing parts. "<a>*</a>" loses its star and
        // becomes "<a></a>", giving the opening "<a>", the rest "</a>" and delete_all_middle;
        // "<a></a>" gives the same. The star must go before the wildcard conversion, or the
        // opening would end in an any-run code.
        const size_t star = t.find(u">*</", 1);
        if (star != std::u16string::npos) {
            r.delete_all_middle = true;
            t.erase(star + 1, 1);
        } else if (t.find(u"></", 1) != std::u16string::npos) {
            r.delete_all_middle = true;
        }
        // Searching from 1 leaves a tag that itself begins with "</", such as "</p>", whole
        // instead of giving it an empty opening.
        const size_t close = t.find(u"</", 1);
        if (close != std::u16string::npos) {
            r.compare_string_restW = t.substr(close);
            r.compare_string_restA = Ansi_text::FromWide(r.compare_string_restW, codepage);
            opening = t.substr(0, close);
        } else {
            opening = t;
        }
    } else {
        r.is_section_tag = stored.description == u"section";
    }
    const std::u16string conv = User_input_wildcard_parsing::TagWildcardConverted(opening);
    size_t code = 0;
    while (code < conv.size() && !IsWildcardCode(conv[code])) ++code;
    // The literal text before the first wildcard code is what gets searched for. "<pb n=#>" has
    // its code at 6, so compare_stringW is "<pb n=" with length 6, and the digit code plus ">"
    // form the wildcard section.
    if (code + 1 < conv.size()) {
        r.compare_stringW = conv.substr(0, code);
        // An any-run code with one character after it needs no wildcard matching: "<page*>" is
        // reduced to "<page", its final character being kept in switch_off_wchar.
        if (!(conv[code] == User_input_wildcard_parsing::kWildAnyRun && code + 2 == conv.size())) {
            r.has_tag_wildcards = true;
            r.wildcard_widestring_section = conv.substr(code);
        }
    } else {
        r.compare_stringW = conv;
    }
    r.tag_comparison_length = static_cast<int32_t>(r.compare_stringW.size());
    r.compare_stringA = Ansi_text::FromWide(r.compare_stringW, codepage);
    // False for a longer tag that begins with a wildcard, as no literal text is left to search
    // for.
    numbered = !r.compare_stringW.empty();
    return r;
}

void addOnce(std::u16string& set, char16_t c) {
    if (set.find(c) == std::u16string::npos) set.push_back(c);
}

}  // namespace

namespace User_input_wildcard_parsing {
// Replaces characters one for one, so length and positions stay those of the input. There is no
// escape: each of the four characters becomes a code wherever it stands.
std::u16string TagWildcardConverted(const std::u16string& s) {
    std::u16string out = s;
    for (char16_t& c : out) {
        switch (c) {
            case u'#':
                c = kWildDigits;
                break;
            case u'?':
                c = kWildOneChar;
                break;
            case u'*':
                c = kWildAnyRun;
                break;
            case u'^':
                c = kWildLetter;
                break;
            default:
                break;
        }
    }
    return out;
}
}  // namespace User_input_wildcard_parsing

int32_t TIgnore_tag::PairCount() const {
    int32_t n = 0;
    while (n < 6 && switch_on[static_cast<size_t>(n)] != 0) ++n;
    return n;
}

TTextTagHandler::TTextTagHandler(int32_t anLCID, int32_t aCodepage)
    : TTagsToKeepList(anLCID, aCodepage),
      FExcludeTagList(std::make_unique<TTagsToDeleteList>(anLCID, aCodepage)) {
    // Only the ignore-tag pairs are read here; contexts and markers wait for
    // LoadCurrentTextMarkers.
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    for (size_t i = 0; i < TTextSettingsRec::kIgnoreTagPairs; ++i) {
        fUnwantedTags.switch_on[i] = ts.IgnoreTagSwitchOn(i);
        fUnwantedTags.switch_off[i] = ts.IgnoreTagSwitchOff(i);
    }
    // The same sets prepareTags gives an empty exclude list; the keep sets stay empty until tags
    // are prepared.
    ftag_starter_chars[ttho_exclude].assign(1, u'<');
    ftag_ender_chars[ttho_exclude].assign(1, u'>');
}

TTextTagHandler::~TTextTagHandler() = default;

void TTextTagHandler::prepareTags(TTagHandleOperation op) {
    const bool exclude = op == ttho_exclude;
    const TTagStringSwapList& list = exclude
                                         ? static_cast<const TTagStringSwapList&>(*FExcludeTagList)
                                         : static_cast<const TTagStringSwapList&>(*this);
    std::vector<TextTagRec>& prepared = exclude ? ArrayOfTagFileExcludeTags : ArrayOfTagfileTags;
    // Each list entry gets a record, refused and empty ones included, so an index into `prepared`
    // is also the index into the list. FirstArrayOfTags holds just the indices that may be
    // searched for.
    prepared.clear();
    FirstArrayOfTags[op].clear();
    ftag_starter_chars[op].assign(exclude ? 1 : 0, u'<');
    ftag_ender_chars[op].assign(exclude ? 1 : 0, u'>');
    // These two flags describe the keep list, so preparing the exclude list must leave them alone.
    if (!exclude) {
        HasMediaTags = false;
        HasSectionTags = false;
    }
    for (int32_t i = 0; i < list.Count(); ++i) {
        bool numbered = false;
        prepared.push_back(preparedTag(list.Item(i)->data, exclude, Codepage, numbered));
        const TextTagRec& r = prepared.back();
        if (r.copy_of_tag.empty()) continue;
        addOnce(ftag_ender_chars[op], r.copy_of_tag.back());
        addOnce(ftag_starter_chars[op], r.copy_of_tag.front());
        if (!exclude) {
            if (r.FromSwapFile.isMediaTag) HasMediaTags = true;
            if (r.is_section_tag) HasSectionTags = true;
        }
        if (!numbered) {
            Vm_log::AddToLog("tag refused (nothing to search for): " + U16ToUtf8(r.copy_of_tag));
            continue;
        }
        // A kept tag's number is its index plus 1, and the kind is 0x0800 plus that number. Index
        // 2046 gives 2047, the last that fits; index 2047 would give 0x1000. Exclude tags carry no
        // number and have no such limit.
        if (!exclude && i + 1 > kMaxKeptTagNumber) {
            Vm_log::AddToLog(
                Vm_format::Format("tag %d refused: more tags than the kinds can number", i + 1));
            continue;
        }
        FirstArrayOfTags[op].push_back(i);
    }
}

void TTextTagHandler::PrepareKeepTags() { prepareTags(ttho_keep); }
void TTextTagHandler::PrepareExcludeTags() { prepareTags(ttho_exclude); }

// The two vectors run in parallel: entry i of fTranslationLongFormsA is the code-page form of tag
// i, so they are cleared and filled together.
void TTextTagHandler::SetTranslationTags(const TTagsToTranslateList& list) {
    ArrayOfTranslationTagfileTags.clear();
    fTranslationLongFormsA.clear();
    for (int32_t i = 0; i < list.Count(); ++i) {
        ArrayOfTranslationTagfileTags.push_back(list.Item(i)->data);
        fTranslationLongFormsA.push_back(
            Ansi_text::FromWide(list.Item(i)->data.long_form, Codepage));
    }
}

bool TTextTagHandler::LoadFromSwapFile() {
    const bool ok = LoadFromTempFile();
    // Prepared even when loading failed, so that the records match whatever the list now holds.
    // The hook comes after it because preparing rebuilds the records and would undo the hook's
    // changes.
    PrepareKeepTags();
    KeepTagsReloaded();
    return ok;
}

bool TTextTagHandler::LoadExcludeTagListFromSwapFile() {
    const bool ok = FExcludeTagList->LoadFromTempFile();
    PrepareExcludeTags();
    return ok;
}

bool TTextTagHandler::LoadTranslationTagsFromSwapFile(TTagsToTranslateList* list) {
    // Stands in when the caller passes no list. It may go at the end of the call, as
    // SetTranslationTags stores copies of the tags.
    TTagsToTranslateList own(LCID, Codepage);
    TTagsToTranslateList& target = list ? *list : own;
    const bool ok = target.LoadFromTempFile();
    SetTranslationTags(target);
    return ok;
}

void TTextTagHandler::RefreshFromSettings(TTagsToTranslateList* translations) {
    // Logging is set up first, ahead of the preparation below that logs refused tags.
    if (!Velbuf::GetTheLogFilename().empty()) Velmor_minimal::SetUpLoggingFromSettings();
    LoadCurrentTextMarkers();
    if (Tag_settings::GetTagsExcludeModified()) {
        // Clearing the list alone would leave the old prepared tags in use; preparing the empty
        // list removes them too.
        if (Tag_settings::GetTagsExcludeWanted() < 1) {
            FExcludeTagList->Clear();
            PrepareExcludeTags();
        } else {
            LoadExcludeTagListFromSwapFile();
        }
    }
    if (Tag_settings::GetTagModified()) {
        if (Tag_settings::GetTagsWanted() < 1) {
            Clear();
            PrepareKeepTags();
        } else {
            LoadFromSwapFile();
        }
    }
    if (Tag_settings::GetTagTranslateModified()) {
        if (Tag_settings::GetTagsTranslateWanted() < 1) {
            // The caller's list is optional, but the handler's own copies are emptied either way.
            if (translations) translations->Clear();
            ArrayOfTranslationTagfileTags.clear();
            fTranslationLongFormsA.clear();
        } else {
            LoadTranslationTagsFromSwapFile(translations);
        }
    }
}

void TTextTagHandler::ClearTextSelectingWithin() {
    ftext_select_within_contextsW.fill(TContextRecW{});
    ftext_select_within_contextsA.fill(TContextRecA{});
    HandlingOnlyPartsOfText = false;
}

void TTextTagHandler::LoadCurrentTextMarkers() {
    // Without this, contexts from an earlier call would remain when selecting within is now
    // switched off.
    ClearTextSelectingWithin();
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    for (size_t i = 0; i < TTextSettingsRec::kIgnoreTagPairs; ++i) {
        fUnwantedTags.switch_on[i] = ts.IgnoreTagSwitchOn(i);
        fUnwantedTags.switch_off[i] = ts.IgnoreTagSwitchOff(i);
    }
    HandlingOnlyPartsOfText = Tag_settings::GetTextSelectingWithin();
    if (HandlingOnlyPartsOfText) {
        // The settings number the contexts 1 to 28. Here even indices are start contexts and odd
        // ones end contexts, the pairing HandleOnlyPartsOfText expects.
        for (size_t i = 0; i < 28; ++i) {
            Tag_settings::GetTextSelectWithinContext(static_cast<int32_t>(i + 1),
                                                     ftext_select_within_contextsW[i]);
            ftext_select_within_contextsA[i] =
                TContextRecA::FromWide(ftext_select_within_contextsW[i], Codepage);
        }
    }
    fCutStartOfTextLine = Tag_settings::GetCutStartOfTextLine();
    fTagClearingMax = Tag_settings::GetIgnoreTagsSpan();
    for (size_t m = 0; m < 8; ++m) {
        TextMarkerTagrec r;
        const std::u16string text = ts.TextMarkerText(m);
        // "auto" is compared with the text as the user gave it, before wildcard conversion.
        r.auto_process = ts.TextMarkerAuto(m) || text == u"auto";
        r.tag = User_input_wildcard_parsing::TagWildcardConverted(text);
        // Splits a marker at its first and last wildcard codes. "<a#b?>" has codes at 2 and 4: the
        // compared part is "<a" with length 2, tag_wildcard_pos is 3, tag_wildcards covers both
        // codes with the "b" between them, and tag_end is ">". Without a code the whole marker is
        // compared and tag_end stays empty.
        size_t first = 0;
        while (first < r.tag.size() && !IsWildcardCode(r.tag[first])) ++first;
        if (first < r.tag.size()) {
            size_t last = r.tag.size() - 1;
            while (!IsWildcardCode(r.tag[last])) --last;
            r.tag_wildcard_pos = static_cast<int32_t>(first + 1);
            r.tag_comparison_length = static_cast<int32_t>(first);
            r.tag_wildcards = r.tag.substr(first, last - first + 1);
            r.tag_end = r.tag.substr(last + 1);
        } else {
            r.tag_comparison_length = static_cast<int32_t>(r.tag.size());
        }
        // The code-page forms are made from r, so they must come before r is moved into the array.
        fMarkerTagA[m] = Ansi_text::FromWide(
            r.tag.substr(0, static_cast<size_t>(r.tag_comparison_length)), Codepage);
        fMarkerEndA[m] = Ansi_text::FromWide(r.tag_end, Codepage);
        ArrayOfTextMarkers[m] = std::move(r);
    }
}

// A caller's array, when set, replaces the handler's own for clearing and reading alike, and must
// outlive its use here. The own array is mutable so that this const method can hand out a writable
// pointer.
std::array<int32_t, 8>* TTextTagHandler::markerCounts() const {
    return ArrayOfTextMarkersFoundPtr ? ArrayOfTextMarkersFoundPtr : &fOwnMarkerCounts;
}

void TTextTagHandler::ClearArrayOfTagsPresent() { markerCounts()->fill(0); }

std::vector<TStoredTagRec> TTextTagHandler::TagfileTagsAsStoredArray() const {
    std::vector<TStoredTagRec> out;
    for (int32_t i = 0; i < Count(); ++i) out.push_back(Item(i)->data);
    return out;
}

TPointerAnd3Integersrec TTextTagHandler::TagToDisplay(int32_t array_number_0Based,
                                                      bool replace_tag_with_Description) {
    // A number outside the prepared tags gives length 0 and a null pointer.
    if (array_number_0Based < 0 ||
        array_number_0Based >= static_cast<int32_t>(ArrayOfTagfileTags.size())) {
        return {};
    }
    const TStoredTagRec& st =
        ArrayOfTagfileTags[static_cast<size_t>(array_number_0Based)].FromSwapFile;
    std::u16string text;
    if (replace_tag_with_Description && !st.description.empty()) {
        text = u"<" + st.description + u">";
    } else {
        // Shows the second space-separated part when there is one: "<w NN1 x>" is shown as "NN1",
        // while "<p>" is shown whole. Runs of spaces make no empty parts.
        std::vector<std::u16string> parts;
        size_t i = 0;
        while (i < st.tag.size()) {
            while (i < st.tag.size() && st.tag[i] == u' ') ++i;
            const size_t start = i;
            while (i < st.tag.size() && st.tag[i] != u' ') ++i;
            if (i > start) parts.push_back(st.tag.substr(start, i - start));
        }
        text = parts.size() < 2 ? st.tag : parts[1];
    }
    TPointerAnd3Integersrec r;
    r.background = st.background_colour;
    r.foreground = st.foreground_colour;
    // The text is stored in a member because the answer carries a bare pointer into it; a local
    // string would be gone on return. The 8-bit form is limited to 255 bytes.
    if (CharSize == 2) {
        fDisplayW = text;
        r.length = static_cast<int32_t>(fDisplayW.size());
        r.p = fDisplayW.c_str();
    } else {
        fDisplayA = Ansi_text::FromWide(text, Codepage).substr(0, 255);
        r.length = static_cast<int32_t>(fDisplayA.size());
        r.p = fDisplayA.c_str();
    }
    return r;
}

std::u16string TTextTagHandler::Above32PointerToWide(const void* p, int32_t length) const {
    std::u16string out;
    if (!p || length <= 0) return out;
    auto shown = [&out](char16_t c) {
        if (c == 0x18) {
            out.push_back(u'>');
        } else if (c == 0x19) {
            out.push_back(u'<');
        } else if (c >= 32) {
            out.push_back(c);
        }
    };
    if (CharSize == 2) {
        const auto* w = static_cast<const char16_t*>(p);
        for (int32_t i = 0; i < length; ++i) shown(w[i]);
        return out;
    }
    const auto* a = static_cast<const char*>(p);
    // Bytes are filtered first and converted in one go, so that a character of two bytes in the
    // code page is not split.
    std::string bytes;
    for (int32_t i = 0; i < length; ++i) {
        // As a signed char, a byte above 127 would be negative and be dropped by the test for 32.
        const auto b = static_cast<unsigned char>(a[i]);
        if (b == 0x18) {
            bytes.push_back('>');
        } else if (b == 0x19) {
            bytes.push_back('<');
        } else if (b >= 32) {
            bytes.push_back(static_cast<char>(b));
        }
    }
    return Ansi_text::ToWide(bytes, Codepage);
}

// Swaps delimiters in place, so tag_comparison_length still holds. copy_of_tag and FromSwapFile
// keep the original characters, which is what TagToDisplay shows. A later PrepareKeepTags rebuilds
// the records and undoes this, and it does not call the hook itself.
void TQuindleTextTagHandler::ConvertToTag_on_in_sw_symbols() {
    ftag_starter_chars[ttho_keep] = std::u16string(1, char16_t(0x19));
    ftag_ender_chars[ttho_keep] = std::u16string(1, char16_t(0x18));
    for (TextTagRec& r : ArrayOfTagfileTags) {
        if (r.compare_stringW.empty()) continue;
        r.compare_stringW[0] = 0x19;
        // The literal part may end before a wildcard, as "<pb n=" does, so the last character is
        // replaced only when it is the closing delimiter.
        if (r.compare_stringW.back() == u'>') r.compare_stringW.back() = 0x18;
        // The 8-bit form is derived from the wide one and must be made again after the change.
        r.compare_stringA = Ansi_text::FromWide(r.compare_stringW, Codepage);
        r.switch_off_wchar = 0x18;
    }
}
