// The word-list tree. TWordlistParentTree carries the statistics and the settings of a
// word list being made; TWordlistTree cuts pre-processed text chunks (8-bit or UTF-16,
// one kind word per character: platform/text/char_kinds.h) into words, applies the
// number, length and tag rules, keeps the running words, the word-length counts, the
// standardised type/token ratio windows and the lengths of sentences, paragraphs,
// headings and sections, and gathers one record per word type. At the end one in-order
// walk turns the types that pass the frequency and text limits (and the user filter)
// into the rows of a TVMWordList.
//
// A hash index of the known types (wordlist_type_index.h) stands in front of the tree:
// a repeated word is counted without a walk down the tree; new types go into the tree,
// whose order and comparison stay as they are. Design notes and deviations:
// docs/wordlist-making.md.
//
// Ownership: the tree owns its records (Wordlist_tree_rec), its type index and the user
// filter library; the holder (IWordlistTreeHolder), the word list and the tag handler
// are not owned and must outlive it. The chunk handed to Processed_Buffer is read only:
// nothing is written into it or past it.
// Single-threaded: the user-interface thread.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/lists/stats_record.h"
#include "foundation/trees/general_tree.h"
#include "wordlist_stuff/wordlist_tree_settings.h"
#include "wordlist_stuff/wordlist_type_index.h"

class IWordlistTreeHolder;
class IWordlistIndexSink;
class TVMWordList;
class TWordlistUserFilter;
namespace Tree_codepage {
class TCodePageConverter;
}

// One word type. Its counters come first (TTypeCounts: frequency, texts, the last text
// and running word, up to four division counts) and the record is 32-byte aligned, so
// that they lie in one cache line; while the type is in the type index they live in the
// index's slot instead (wordlist_type_index.h).
struct alignas(32) Wordlist_tree_rec : TTypeCounts {
    // Hits per byte division (the tree's count of them): the inline ones, or
    // more_divisions when there are more than kInlineDivisions.
    int32_t* Divisions(int32_t count) {
        return count <= kInlineDivisions ? divisions.data() : more_divisions.get();
    }
    const int32_t* Divisions(int32_t count) const {
        return count <= kInlineDivisions ? divisions.data() : more_divisions.get();
    }
    std::unique_ptr<int32_t[]> more_divisions;
    uint16_t tag_number_1Based = 0;  // 0 none; 65535 when tags are not treated
    uint64_t key_hash = 0;           // the type index's hash of the key
    TTreeString w;                   // the word (or the tag, by the tag treatment)
    TTreeString prefixo_or_tag;      // the tag shown before the word, or empty
    TTreeString suffixo;             // always empty here
};

// The counters of the current text (Clearables).
struct TWLTree_rec {
    static constexpr uint8_t kNoDivision = 255;
    uint8_t division_num = kNoDivision;
    int32_t this_files_entries = 0;            // new types in this text
    int32_t valid_type_token_ratio_types = 0;  // types in the current ratio window
    int32_t file_number = 0;                   // the current text, 1-based
    int32_t old_run_ws_atFileStart = 0;
    int32_t run_ws_atTokenStart = 0;  // running words before the current window
    int32_t token_counter = 0;        // tokens in the current window
    int32_t numbers_removed_count = 0;
    // The words of the text so far, then the word counts at the last start of a
    // sentence, paragraph, heading and section.
    std::array<int32_t, 5> wd_contagems{};
};

// What a walk into the word list made.
enum class TWordlistWalkResult {
    Made,        // the rows are in the list
    NoTextRead,  // no text of the run could be read: the list was left alone
    Cancelled,   // the cancel state stopped the run: the list was left alone
};

class TWordlistParentTree : public TVMGeneralTree {
public:
    // REQUIRES: awlh given; AEldestSister given (else std::logic_error "No eldest sister"
    // of unit wordlist_treeU).
    TWordlistParentTree(IWordlistTreeHolder* awlh, TVMWordList* AEldestSister,
                        const TOne_text_stats_rec& AnOverall_Stats);
    ~TWordlistParentTree() override;

    // Word, tag number, prefix, suffix, each in code-unit order: an exact comparison
    // (two keys are equal only when all four are the same).
    int32_t compare(const void* a, const void* b) override;
    void Do_Deleting(anything* node) override;

    TOne_text_stats_rec fOverall_Stats;
    TOne_text_stats_rec ftemp_stats;
    TVMWordList* EldestSister;
    IWordlistTreeHolder* WLH;
    bool canUserFilter = false;
    uint16_t temp_codepage = 1252;
    uint32_t fLCID = 0;
    bool wordlist_case_sensitive = false;
    TWLTree_rec Clearables;
    // Per segment mark 14 to 21: whether the current text holds that mark.
    std::array<bool, 8> Arr_OfTextMarkersFound{};
    bool has_affixes = false;

protected:
    std::unique_ptr<TWordlistUserFilter> fUserFilter;
    // Set when Do_Deleting released a record the type index may still point at.
    bool fIndexStale = false;
};

class TWordlistTree : public TWordlistParentTree {
public:
    // AByte_divisions: the byte positions ending each division of the texts for
    // dispersion (one division for all when empty; at most 255 are used). The tree is
    // seeded; it is 8-bit (and so is the list) until a UTF-16 text comes, unless the list
    // already holds UTF-16 rows. A user filter is loaded when the local settings want one.
    TWordlistTree(IWordlistTreeHolder* awlh, TVMWordList* AEldestSister,
                  const TOne_text_stats_rec& AnOverall_Stats, std::vector<int64_t> AByte_divisions);
    ~TWordlistTree() override;

    // ---- the run of texts (the holder drives these) ----
    // Zeroes the counters of the current text and makes text number fileNumber (1-based)
    // the current one; the current text statistics (ftemp_stats) are the caller's.
    void StartText(int32_t fileNumber);
    // After each text: whether it was read to its end.
    void FinishText(bool read);
    int32_t TextsRead() const { return fTextsRead; }
    int32_t TextsFailed() const { return fTextsFailed; }
    // Whether the cancel state stopped a chunk or a text of this run.
    bool Cancelled() const { return fCancelled; }
    void NoteCancelled() { fCancelled = true; }

    // ---- one chunk ----
    // Takes the counts of segment marks of the current chunk (markers 14 to 21); a mark
    // met in any chunk of the text counts for the rest of the text.
    void SetArrayOfTagsFound(const std::array<int32_t, 8>& anArrayOfTagsFound);
    // The file bytes one character of the current chunk stands for; 0 (the default)
    // takes the width of the chunk's characters. The buffer processor sets it for texts
    // read into UTF-16 from another encoding.
    void SetChunkBytesPerCharacter(double bytes) { fBytesPerChar = bytes; }
    // Cuts the chunk into words: buf holds len_in_characters characters (char16_t when
    // is_Unicode, else 8-bit), wchar_types as many kinds; start_of_buffer is the byte
    // position of the chunk in its text. Always true (also when the cancel state ended
    // the chunk early).
    bool Processed_Buffer(const void* buf, const uint16_t* wchar_types, int32_t len_in_characters,
                          int64_t start_of_buffer, bool is_Unicode);
    // Adds one counted word of len units (with its tag of tagLen units, 0 when none) at
    // byte position bytePos of the texts. CharT is char16_t in a Unicode tree, else char.
    template <typename CharT>
    void AddAWord(const CharT* w, int32_t len, const CharT* tag, int32_t tagLen, int64_t bytePos,
                  uint16_t tagNumber);

    // ---- the end ----
    // Walks the types in order into the word list: types outside the frequency and text
    // limits are dropped, the user filter (when in use) may drop or change each; the
    // rest become rows. The tree is empty afterwards (seeds gone too: seed it again
    // before more words). With no text read or a cancelled run nothing is added.
    TWordlistWalkResult WalkIntoWordList();
    // Rows the last walk made.
    int32_t RowsMade() const { return fRowsMade; }

    // ---- virtual operations ----
    void ConvertToUnicode() override;
    void SetTreeInUnicode(bool value) override;
    void ReplaceWithUnicode(anything* node) override;
    void Do_Found_Match(anything* node) override;
    void Do_Deleting(anything* node) override;
    void Do_Added_One(anything* node) override;
    void Do_In_Order(anything* node) override;
    int32_t Seed_Tree(uint32_t TheLCID) override;

    bool ATextHasTags = false;
    int64_t file_bytes_done = 0;
    std::vector<int64_t> byte_divisions;
    TWordListTagTreatment tag_treatment = kTagsIgnored;

private:
    // The state of WalkIntoWordList.
    struct TWalk {
        int32_t minFreq = 0;
        int32_t maxFreq = INT32_MAX;
        int32_t minTexts = 0;
        int32_t maxTexts = INT32_MAX;
        // Rows by word, prefix and suffix: kept only while the user filter may change words.
        std::unordered_map<std::u16string, int32_t> rows;
        std::u16string changed16;
        std::string changed8;
        int32_t made = 0;
    };
    struct TTagDisplay {
        bool looked_up = false;
        bool known = false;
        TTreeString text;     // in the tree's form
        std::u16string wide;  // as the list shows it
        uint32_t colour = 0;
    };

    template <typename CharT>
    void cutChunk(const CharT* text, const uint16_t* kinds, int32_t n, int64_t start);
    template <typename CharT>
    void handleWord(const CharT* w, const uint16_t* kinds, int32_t runLen, uint8_t held,
                    uint16_t tagNumber, int64_t bytePos, uint64_t runHash);
    // AddAWord; plainHash: the type index's hash of w as a plain key (tags not treated),
    // or 0 for none.
    template <typename CharT>
    void addWord(const CharT* w, int32_t len, const CharT* tag, int32_t tagLen, int64_t bytePos,
                 uint16_t tagNumber, uint64_t plainHash);
    template <typename CharT>
    void toIndex(const CharT* w, int32_t len, const CharT* tag, int32_t tagLen, int32_t tagChars,
                 int64_t bytePos, uint16_t tagNumber);
    void handleMark(int32_t mark);
    void closeUnit(int32_t unit);
    void countWindowToken();
    void countRepeat(TTypeCounts& c, int32_t* divisions);
    // Puts the counters the type index holds back into the records, unless the index
    // is stale (they were put back when it became so).
    void returnIndexCounts();
    uint8_t divisionOf(int64_t bytePos);
    const TTagDisplay& tagDisplay(uint16_t tagNumber);
    void rebuildIndex();
    Tree_codepage::TCodePageConverter& converter();
    std::u16string widened(const char* p, int32_t n);
    uint16_t textCodePage() const;
    // The entity tails of the chunk being cut (the tag handler's); null none.
    const std::vector<std::pair<int32_t, int32_t>>* fEntityTails = nullptr;

    int32_t fDivisionCount = 1;
    size_t fDivisionCursor = 0;
    double fBytesPerChar = 0;  // 0: the width of the chunk's characters
    bool fIncludeNumbers = false;
    bool fExactLengths = false;
    int32_t fMinWordLength = 0;
    int32_t fMaxWordLength = 0;  // 0 none
    bool fHeadingOpen = false;
    int32_t* fRunningWords = nullptr;          // the holder's count
    IWordlistIndexSink* fIndexSink = nullptr;  // the holder's, taken at each chunk
    int32_t fTextsRead = 0;
    int32_t fTextsFailed = 0;
    bool fCancelled = false;
    int32_t fRowsMade = 0;
    uint32_t fWordsSinceYield = 0;
    Wordlist_tree_rec* fLastMatched = nullptr;
    TWordlistTypeIndex fIndex;
    std::vector<TTagDisplay> fTagDisplays;
    std::unique_ptr<Tree_codepage::TCodePageConverter> fConverter;
    // Words the rules changed: without their ignored characters, cut, or widened.
    std::u16string fScratch16;
    std::string fScratch8;
    std::u16string fCut16;
    std::string fCut8;
    std::u16string fTagScratch16;
    std::unique_ptr<TWalk> fWalk;  // during WalkIntoWordList
};
