// Pre-processing a prepared chunk in its fixed order: the selection of texts, parts
// of a text, the header cut, text markers and multi-word clusters; then the tag-file
// tags to exclude and keep, translations, ignore tags, allowed symbols, punctuation,
// control characters and spaces. Also the passes a derived class may call.
#include <unicode/uchar.h>

#include <algorithm>

#include "foundation/text_reading/ansi_text.h"
#include "foundation/text_reading/buffer_char_routines.h"
#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/buffer_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"

using namespace Char_kinds;
using Text_buffer_passes::ClassBits;

namespace {

using Fields = T1ChosenFileAlteredFields;

void step(const char* caption, const char* routine) {
    Velmor_minimal::SetBugReportContext(caption, routine);
    My_kpsmall::MyYieldProcess();
}

// A text in the chunk's character type (8-bit text: in the code page, characters
// it cannot hold left out).
template <typename CharT>
std::basic_string<CharT> inChunkType(const std::u16string& s, int32_t codePage);
template <>
std::u16string inChunkType<char16_t>(const std::u16string& s, int32_t) {
    return s;
}
template <>
std::string inChunkType<char>(const std::u16string& s, int32_t codePage) {
    std::string out;
    for (char16_t c : s) {
        const std::string b = Ansi_text::FromWide(std::u16string(1, c), codePage);
        if (b.size() == 1 && (b[0] != '?' || c == u'?')) out += b;
    }
    return out;
}

char16_t folded(char16_t c) { return static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)); }
char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The first place of `what` in text[0, n) without regard to case, or -1.
template <typename CharT>
int32_t findIgnoringCase(const CharT* text, int32_t n, const std::basic_string<CharT>& what) {
    const int32_t m = static_cast<int32_t>(what.size());
    if (m == 0 || m > n) return -1;
    std::basic_string<CharT> w(what);
    for (CharT& c : w) c = folded(c);
    for (int32_t i = 0; i + m <= n; ++i) {
        if (folded(text[i]) != w[0]) continue;
        int32_t j = 1;
        while (j < m && folded(text[i + j]) == w[static_cast<size_t>(j)]) ++j;
        if (j == m) return i;
    }
    return -1;
}

// End-of-header markers in their order; a ";" at the end separates nothing.
std::vector<std::u16string> headerMarkers(std::u16string s) {
    if (!s.empty() && s.back() == u';') s.pop_back();
    std::vector<std::u16string> out;
    size_t from = 0;
    for (;;) {
        const size_t semi = s.find(u';', from);
        std::u16string part =
            s.substr(from, semi == std::u16string::npos ? std::u16string::npos : semi - from);
        if (!part.empty()) out.push_back(std::move(part));
        if (semi == std::u16string::npos) break;
        from = semi + 1;
    }
    return out;
}

}  // namespace

bool TBufferProcessor::DoPreTagPreProcessing(int32_t chunk) {
    fHeaderLengthInChars = 0;
    return fCharSize == 2 ? preTag(TextW(), chunk) : preTag(TextA(), chunk);
}

template <typename CharT>
bool TBufferProcessor::preTag(CharT* text, int32_t chunk) {
    const int32_t n = ValidBufferCharacters;
    uint16_t* kinds = Wchar_Kinds();
    uint8_t& selection = WH->filechanges.bytes[Fields::kSelection];
    if (fCheckingBetween && chunk == 0) {
        step("checking between", "DoPreTagPreProcessing");
        selection = selectionByContexts(text);
    }
    if (selection == 2) return true;
    if (fHandlingOnlyPartsOfTexts) {
        step("checking within text", "DoPreTagPreProcessing");
        fTagHandler->HandleOnlyPartsOfText(text, kinds, n);
    }
    if (Cutting_Header && chunk == 0) {
        step("cutting header", "DoPreTagPreProcessing");
        cutHeader(text);
    }
    if (fMarking_Text_Elements) {
        step("text segments", "DoPreTagPreProcessing");
        fTagHandler->CheckBufferForTextMarkerTags(text, kinds, n, ftag_clearing_max);
    }
    if (!Buffer_settings::GetWordListClusterTag().empty()) {
        step("mwu clusters", "DoPreTagPreProcessing");
        markClusterTags(text);
    }
    return true;
}

template <typename CharT>
uint8_t TBufferProcessor::selectionByContexts(const CharT* text) const {
    const int32_t n = ValidBufferCharacters;
    const uint16_t* kinds = fwchar_kinds.data();
    const auto given = [&](size_t i) { return !ftext_select_atall_W[i].IsEmpty(); };
    const auto found = [&](size_t i) {
        return given(i) && fTagHandler
                               ->MatchedContext(ftext_select_atall_W[i], ftext_select_atall_A[i],
                                                false, text, kinds, 0, n)
                               .Found();
    };
    for (size_t i = 12; i < 15; ++i) {
        if (found(i)) return 1;  // contexts 13 to 15 take a text as it is
    }
    bool anyGiven = false, anyFound = false, everyGroup = true;
    for (size_t g = 0; g < 4; ++g) {
        bool groupGiven = false, groupFound = false;
        for (size_t i = 3 * g; i < 3 * g + 3; ++i) {
            groupGiven = groupGiven || given(i);
            groupFound = groupFound || found(i);
        }
        if (!groupGiven) continue;
        anyGiven = true;
        anyFound = anyFound || groupFound;
        everyGroup = everyGroup && groupFound;
    }
    if (!anyGiven) return 2;
    if (!anyFound) return 1;
    return everyGroup ? 1 : 2;
}

template <typename CharT>
void TBufferProcessor::cutHeader(CharT* text) {
    const int32_t n = ValidBufferCharacters;
    uint16_t* kinds = Wchar_Kinds();
    for (const std::u16string& marker : headerMarkers(End_Of_Header)) {
        const std::basic_string<CharT> m = inChunkType<CharT>(marker, TextCodePage());
        const int32_t at = findIgnoringCase(text, n, m);
        if (at < 0) continue;
        const int32_t count = at + static_cast<int32_t>(m.size()) - 1;
        std::fill(text, text + count, static_cast<CharT>(' '));
        std::fill(kinds, kinds + count, kNotLookedAt);
        fHeaderLengthInChars = count;
        Buffer_settings::IncTimesEndOfTextHeaderCut();
        return;
    }
}

template <typename CharT>
void TBufferProcessor::markClusterTags(CharT* text) {
    const std::u16string tag = Buffer_settings::GetWordListClusterTag();
    const std::basic_string<CharT> on = inChunkType<CharT>(tag, TextCodePage());
    const std::basic_string<CharT> off =
        inChunkType<CharT>(My_string_functions::SameTagButSwitchedOff(tag), TextCodePage());
    if (on.empty() || off.empty()) return;
    const std::basic_string_view<CharT> view(text, static_cast<size_t>(ValidBufferCharacters));
    uint16_t* kinds = Wchar_Kinds();
    for (size_t from = 0;;) {
        const size_t at = view.find(on, from);
        if (at == view.npos) break;
        const size_t start = at + on.size();
        const size_t end = view.find(off, start);
        if (end == view.npos) break;
        if (end - start < static_cast<size_t>(std::max(ftag_clearing_max, 0))) {
            for (size_t i = start; i < end; ++i) {
                if (!(kinds[i] & kIgnored) && !(kinds[i] & kAlpha))
                    kinds[i] = Bare_assemb3::kKeptInWordKind;
            }
        }
        from = end + off.size();
    }
}

bool TBufferProcessor::PreProcessing(int32_t loaded, int32_t chunk, int32_t chunksToDo) {
    (void)loaded;
    (void)chunksToDo;
    try {
        if (!DoPreTagPreProcessing(chunk)) return false;
        if (SelectionState() == 2) return true;
        return fCharSize == 2 ? preProcess(TextW(), chunk) : preProcess(TextA(), chunk);
    } catch (const std::exception& e) {
        Vm_log::AddToLog(e.what());
        throw std::runtime_error(Velmor_minimal::BugReportText());
    }
}

template <typename CharT>
bool TBufferProcessor::preProcess(CharT* text, int32_t chunk) {
    (void)chunk;
    TTextTagHandler& h = *fTagHandler;
    uint16_t* kinds = Wchar_Kinds();
    const int32_t n = ValidBufferCharacters;
    const int32_t limit = ftag_clearing_max;
    const bool wordListTool = My_types_mini::current_tool_var == kToolWordlist;
    h.ClearEntityTails();
    if (Removing_unwanted_TagFile_Tags) {
        step("removing unwanted tagfile tags", "PreProcessing");
        h.CheckBufferForTagFileMarkup(ttho_exclude, false, true, text, kinds, limit, 0, n);
    }
    if ((wordListTool && Retaining_Section_Starts) ||
        (Retaining_TagFileTags && !Retaining_Section_Starts)) {
        step("tags to retain file", "PreProcessing");
        h.CheckBufferForTagFileMarkup(ttho_keep, Retaining_Section_Starts, true, text, kinds, limit,
                                      0, n);
    }
    if (Translating_Tags) {
        step("translation tags", "PreProcessing");
        h.CheckBufferForTranslationTags(text, kinds, n);
    }
    if (Has_ignoreTags) {
        const int32_t pairs = std::min(6, h.fUnwantedTags.PairCount());
        if (Blank_or_Mark_Ignores.ign_blank_them) {
            step("blanking out <*>", "PreProcessing");
            for (size_t i = 0; i < size_t(pairs); ++i) {
                h.BlankUnwantedTags(h.fUnwantedTags.switch_on[i], h.fUnwantedTags.switch_off[i],
                                    text, kinds, n, limit);
            }
        }
        if (Blank_or_Mark_Ignores.ign_mark_them) {
            step("marking unwanted tags", "PreProcessing");
            for (size_t i = 0; i < size_t(pairs); ++i) {
                h.MarkUnwantedTags(h.fUnwantedTags.switch_on[i], h.fUnwantedTags.switch_off[i],
                                   text, kinds, n, limit);
            }
        }
    }
    if (!wordListTool && Retaining_Section_Starts) {
        step("tags to retain with sections file", "PreProcessing");
        h.CheckBufferForTagFileMarkup(ttho_keep, true, true, text, kinds, limit, 0, n);
    }
    step("allowed symbols", "PreProcessing");
    // With punctuation removed, one walk does both passes.
    handleAllowables(Removing_Punctuation);
    if (Removing_Punctuation) step("filtering punctuation", "PreProcessing");
    if (Clearing_All_Control_Chars) {
        step("filtering control characters", "PreProcessing");
        h.BlankOutUnwantedsTest(text, kinds, kControl, n);
    }
    if (Clearing_Excess_Spaces) {
        step("clearing blank spaces", "PreProcessing");
        ValidBufferCharacters = h.ShrinkOutUnwanteds(text, kinds, kIgnored, n);
        fWCharKindsEnd = kinds + ValidBufferCharacters;
    }
    step("extra pre-processing", "PreProcessing");
    if (ExtraPreProcessing()) {
        BufferDetailsRec.HasMediaTags = h.HasMediaTags;
        BufferDetailsRec.HasSectionTags = h.HasSectionTags;
    }
    return true;
}

void TBufferProcessor::HandleAllowables() { handleAllowables(false); }

void TBufferProcessor::handleAllowables(bool alsoMidWordPunctuation) {
    const TTextSettingsRec& ts = WH->ftextsettings;
    TTextSettingsRec shared;
    Velbuf::GetTextSettings(shared);
    const bool numbers = shared.NumbersKeepInnerMarks();
    const bool atEnd = ts.SymbolsAtWordEnd();
    const bool atStart = ts.SymbolsAtWordStart();
    uint16_t* kinds = Wchar_Kinds();
    const int32_t n = ValidBufferCharacters;
    if (n <= 0 || fwchar_kinds.empty()) return;
    const auto both = [&](auto* text, const auto& allowables) {
        Bare_assemb3::HandleMiddleCharsInNumbers(numbers, text, kinds, n);
        if (alsoMidWordPunctuation) {
            Bare_assemb3::HandleMiddleCharsAndMidWordPunctuation(text, kinds, allowables, n, atEnd,
                                                                 atStart);
        } else {
            Bare_assemb3::HandleMiddleChars(text, kinds, allowables, n, atEnd, atStart);
        }
    };
    if (fCharSize == 2) {
        both(TextW(), wide_allowables);
    } else {
        both(TextA(), inChunkType<char>(wide_allowables, TextCodePage()));
    }
}

void TBufferProcessor::CutLowerCaseWords() {
    uint16_t* kinds = Wchar_Kinds();
    const int32_t n = ValidBufferCharacters;
    if (fwchar_kinds.empty()) return;
    constexpr uint16_t kLetterLower = kAlpha | kLower;
    constexpr uint16_t kBoundary = kBlank | kSpace | kControl | kPunct;
    const auto lowerLetter = [&](int32_t i) {
        return (ClassBits(kinds[i]) & kLetterLower) == kLetterLower;
    };
    for (int32_t i = 0; i < n; ++i) {
        if (!lowerLetter(i) || (i > 0 && !(ClassBits(kinds[i - 1]) & kBoundary))) continue;
        while (i < n && lowerLetter(i)) kinds[i++] = kSpace;
    }
}

void TBufferProcessor::Capitalise() {
    if (fwchar_kinds.empty()) return;
    if (fCharSize == 2) {
        My_string_functions::Capitalise(TextW(), Wchar_Kinds(), ValidBufferCharacters,
                                        TextLocaleId(), TextCodePage());
    } else {
        My_string_functions::Capitalise(TextA(), Wchar_Kinds(), ValidBufferCharacters,
                                        TextLocaleId(), TextCodePage());
    }
}
