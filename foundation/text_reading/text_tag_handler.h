// TTextTagHandler: applies the suite's tag settings to one chunk of source text
// and its kind words (platform/text/char_kinds.h): tags to keep (numbered in the
// kinds, media and section tags recorded with their file positions), tags to
// exclude (blanked with what lies between their parts), character entities, the
// text markers of text segments, and the selection of parts of a text by pairs
// of contexts. The text passes of text_buffer_passes.h are its operations too.
//
// The handler is itself the list of tags to keep and owns the list of tags to
// exclude; the translation list is the caller's. It does not own the section
// starts list nor the marker counts it is pointed at. Every buffer operation is
// one template over the character type: char (8-bit text in the handler's code
// page) or char16_t (UTF-16); REQUIRES text and kinds of n_characters entries.
// The exchange files it loads: docs/formats/tag-exchange-files.md.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_reading/tag_settings.h"
#include "foundation/text_reading/tag_swap_lists.h"
#include "foundation/text_reading/text_buffer_passes.h"

enum TTagHandleOperation : uint8_t { ttho_keep = 0, ttho_exclude = 1 };

// Wildcard codes in tags, markers and context patterns.
namespace User_input_wildcard_parsing {
constexpr char16_t kWildDigits = 27;   // one or more digits   (user: '#')
constexpr char16_t kWildOneChar = 28;  // any one character    (user: '?')
constexpr char16_t kWildAnyRun = 29;   // any run of characters (user: '*')
constexpr char16_t kWildLetter = 30;   // a letter             (user: '^')
constexpr bool IsWildcardCode(char16_t c) { return c >= kWildDigits && c <= kWildLetter; }
std::u16string TagWildcardConverted(const std::u16string& s);
}  // namespace User_input_wildcard_parsing

// The highest kept-tag number a kind word can carry (0x0800 + n stays below 0x1000).
constexpr int32_t kMaxKeptTagNumber = 0x07FF;

struct TPartsOfTextFileCountsRec {
    int32_t keep_count = 0;
    int32_t cut_count = 0;
};

// One prepared tag-file tag.
struct TextTagRec {
    TStoredTagRec FromSwapFile;
    std::string compare_stringA;
    std::u16string copy_of_tag;
    std::u16string compare_stringW;
    std::string compare_string_restA;
    std::u16string compare_string_restW;
    bool delete_all_middle = false;
    std::u16string wildcard_widestring_section;
    char16_t switch_off_wchar = 0;
    int32_t tag_comparison_length = 0;
    bool has_tag_wildcards = false;
    bool is_section_tag = false;
};

// One prepared text marker (14 to 21).
struct TextMarkerTagrec {
    std::u16string tag;
    std::u16string tag_wildcards;
    std::u16string tag_end;
    int32_t tag_wildcard_pos = 0;  // 1-based position of the first code, 0 none
    int32_t tag_comparison_length = 0;
    bool auto_process = false;
};
using TTextMarkerTagArray = std::array<TextMarkerTagrec, 8>;
constexpr int32_t kFirstTextMarker = 14;

// Up to 6 ignore-tag pairs; the pairs end at the first zero switch-on character.
struct TIgnore_tag {
    std::array<char16_t, 6> switch_on{};
    std::array<char16_t, 6> switch_off{};
    int32_t PairCount() const;
};

// What TagToDisplay answers; p points at `length` characters (8-bit or UTF-16 by
// CharSize) held by the handler until the next call.
struct TPointerAnd3Integersrec {
    int32_t length = 0;
    int32_t background = 0;
    int32_t foreground = 0;
    const void* p = nullptr;
};

// Called for each kept tag found: (kinds, text start, index, tag length, UTF-16,
// tag) -> the tag's length (0 or less: not a tag).
using TOnTagFoundHandler =
    std::function<int32_t(uint16_t* kinds, const void* start, int32_t where, int32_t tagLength,
                          bool usingUnicode, const TextTagRec& tag)>;

// A context found: its place and the end (exclusive) of what it covers.
struct TContextMatch {
    int32_t pos = -1;
    int32_t end = -1;
    bool Found() const { return pos >= 0; }
};

class TTextTagHandler : public TTagsToKeepList, public TTextBufferPasses {
public:
    // The ignore tags come from the shared text settings; CharSize is 1.
    TTextTagHandler(int32_t anLCID, int32_t aCodepage);
    ~TTextTagHandler() override;

    // Before each computation: the log switch, the markers and contexts, and each
    // tag list the settings report as modified (reloaded, or cleared when none is wanted).
    void RefreshFromSettings(TTagsToTranslateList* translations);
    void LoadCurrentTextMarkers();
    // Load a list from its exchange file and prepare its tags.
    bool LoadFromSwapFile();
    bool LoadExcludeTagListFromSwapFile();
    bool LoadTranslationTagsFromSwapFile(TTagsToTranslateList* list);
    // Prepare the tags of lists filled in memory.
    void PrepareKeepTags();
    void PrepareExcludeTags();
    void SetTranslationTags(const TTagsToTranslateList& list);
    TTagsToDeleteList* ExcludeTagList() const { return FExcludeTagList.get(); }

    // Keep: kept tags get kind 0x0800 + number; exclude: stretches are blanked
    // and ignored. first_valid_character: the chunk's offset for file positions.
    // Answers 0.
    template <typename CharT>
    int32_t CheckBufferForTagFileMarkup(TTagHandleOperation operation,
                                        bool Storing_Section_Positions, bool preprocessing,
                                        CharT* fStartOfText, uint16_t* wchars,
                                        int32_t aTag_clearingLimit, int32_t first_valid_character,
                                        int32_t n_characters);
    // Answers the number of entities translated.
    template <typename CharT>
    int32_t CheckBufferForTranslationTags(CharT* fStartOfText, uint16_t* p, int32_t n_characters);
    // Marks the text markers; the 8 counts are zeroed first. Answers the marks made.
    template <typename CharT>
    int32_t CheckBufferForTextMarkerTags(CharT* fStartOfText, uint16_t* p, int32_t n_characters,
                                         int32_t tag_clearing_max);
    template <typename CharT>
    void HandleOnlyPartsOfText(CharT* fStartOfText, uint16_t* wchars, int32_t n_characters);
    // Matches one context from `from` (select-within pairs and the select-between check).
    template <typename CharT>
    TContextMatch MatchedContext(const TContextRecW& w, const TContextRecA& a, bool isEndContext,
                                 const CharT* fStartOfText, const uint16_t* wchars, int32_t from,
                                 int32_t n_characters) const;

    void ClearArrayOfTagsPresent();
    // The stretches [first, second) of the current chunk that are the tails of entities
    // the translation pass translated: ignored like a tag, yet inside their word (a tag
    // ends a word). In chunk order; made by CheckBufferForTranslationTags, emptied before
    // each chunk's passes.
    const std::vector<std::pair<int32_t, int32_t>>& EntityTails() const { return fEntityTails; }
    void ClearEntityTails() { fEntityTails.clear(); }
    void ClearBeforeMulti_fileProcessing() { fparts_of_text_counts = {}; }
    void ClearTextSelectingWithin();
    std::vector<TStoredTagRec> TagfileTagsAsStoredArray() const;
    TPointerAnd3Integersrec TagToDisplay(int32_t array_number_0Based,
                                         bool replace_tag_with_Description);
    // The characters at p (by CharSize), U+0018 shown as ">", U+0019 as "<",
    // other characters below 32 left out.
    std::u16string Above32PointerToWide(const void* p, int32_t length) const;
    const std::array<int32_t, 8>& TextMarkersFound() const { return *markerCounts(); }

    TPartsOfTextFileCountsRec fparts_of_text_counts;
    TOnTagFoundHandler PreProcessTagFoundHandler;
    TIgnore_tag fUnwantedTags;
    std::array<TContextRecW, 28> ftext_select_within_contextsW;
    std::array<TContextRecA, 28> ftext_select_within_contextsA;
    std::array<std::u16string, 2> ftag_ender_chars;
    std::array<std::u16string, 2> ftag_starter_chars;
    std::array<std::vector<int32_t>, 2> FirstArrayOfTags;
    std::vector<int64_t>* BufsSectionStarts = nullptr;  // not owned
    int32_t CharSize = 1;
    int64_t FileBytePos = 0;
    bool ANSI_Language_Known = false;
    bool HandlingOnlyPartsOfText = false;
    bool HasMediaTags = false;
    bool HasSectionTags = false;
    std::vector<TextTagRec> ArrayOfTagFileExcludeTags;
    std::vector<TextTagRec> ArrayOfTagfileTags;
    std::vector<TTranslateTagRec> ArrayOfTranslationTagfileTags;
    TTextMarkerTagArray ArrayOfTextMarkers;
    std::array<int32_t, 8>* ArrayOfTextMarkersFoundPtr = nullptr;  // not owned
    // Read with the markers: the line-start cut and the ignore-tags span.
    int32_t fCutStartOfTextLine = 0;
    int32_t fTagClearingMax = 1000;

protected:
    // Runs after the keep list was reloaded from its exchange file.
    virtual void KeepTagsReloaded() {}

private:
    void prepareTags(TTagHandleOperation op);
    std::array<int32_t, 8>* markerCounts() const;
    template <typename CharT>
    int32_t markTextMarker(int32_t m, CharT* text, uint16_t* kinds, int32_t n);

    std::unique_ptr<TTagsToDeleteList> FExcludeTagList;
    std::vector<std::string> fTranslationLongFormsA;
    std::array<std::string, 8> fMarkerTagA;
    std::array<std::string, 8> fMarkerEndA;
    mutable std::array<int32_t, 8> fOwnMarkerCounts{};
    std::u16string fDisplayW;
    std::string fDisplayA;
    std::vector<std::pair<int32_t, int32_t>> fEntityTails;
};

// The concordance's handler: kept tags are found in text whose tag delimiters
// were marked by MarkUnwantedTags (U+0019 and U+0018).
class TQuindleTextTagHandler : public TTextTagHandler {
public:
    using TTextTagHandler::TTextTagHandler;
    void ConvertToTag_on_in_sw_symbols();

protected:
    void KeepTagsReloaded() override { ConvertToTag_on_in_sw_symbols(); }
};
