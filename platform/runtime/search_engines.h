// TSearchAndDoEngine: finds search words (TSearchWordRec, search_word_items.h) in
// one buffer of text with its character kinds (platform/text/char_kinds.h) and calls
// a found callback with a TSearchFound_Rec per hit; TAdditionalSearchAndDoEngine
// searches a window around a hit for context and exclusion words.
//
// Words: a word is a run of word characters (a kind of exactly kDefined, or with a
// letter or digit bit, or one of the buffer's valid characters); characters of tags
// (ignored kinds that are no text marker) inside a word are passed over, so markup
// and translated entities do not split a word. A search word holding markup matches
// the markup's characters as text. Hits begin and end on word boundaries; '*' and '?'
// match word characters only; other characters of a search word must stand as typed.
// The words of a phrase are separated in the text by blanks, tags and characters
// that were not looked at; with skip punctuation on, also by punctuation and text
// markers. Case: folded (simple case folding) unless the search word keeps its case.
//
// Text statistics: the running words and the sentence, paragraph, heading and
// section a hit stands in, counted across the buffers of one text from
// Search_engines::global_running_stats (search_state.h). Layouts of the records:
// docs/search-engine.md.
//
// Ownership: the engine reads the caller's text and kinds, which must outlive the
// searches of one preparation; it copies a plain text given to PrepareFirst.
// Everything runs on the user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/search_state.h"
#include "platform/runtime/search_word_items.h"

class TSearchAndDoEngine;

// One hit. (The runtime's record was 96 bytes with 32-bit pointers; this one is never
// stored.)
struct TSearchFound_Rec {
    const void* text_start = nullptr;  // the buffer's first character
    const void* hit = nullptr;         // the hit's first character
    float percent = 0;                 // the hit's position in its text, percent
    int32_t kind_index = 0;            // the hit's character index in the kinds
    int64_t buffer_file_pos = 0;       // the buffer's byte position in its file
    int32_t hit_characters = 0;        // the hit's length in characters
    int32_t sw_index = 0;              // the search word's index (CurrentWord)
    int32_t words_from_node = 0;       // windows: words from the node (negative: left)
    // Bytes 0 to 59 as the runtime's record: words before the hit in the buffer at 0;
    // the 1-based sentence, paragraph, heading and section numbers at 4, 8, 12, 16.
    TSearchStatsRec stats;
};

// The buffer prepared for concordancing.
struct TSearchBufferRec {
    std::u16string filename;
    const void* text_start = nullptr;
    int32_t characters = 0;  // characters of text (the kinds hold as many or more)
    bool unicode = true;     // UTF-16, else 8-bit
    const uint16_t* kinds_start = nullptr;
    int64_t file_byte_pos = 0;  // where the buffer begins in its file
    int64_t file_size = 0;      // 0: not known (percentages then within the buffer)
    std::u16string valid_characters;
    int32_t tag_handling = 0;  // the holder's value, kept for the caller
    bool skip_punctuation = false;
};

class TSearchAndDoEngine {
public:
    // True when the hit was taken (a line made); the callback may call SetFoundEnough.
    using TFoundEvent = std::function<bool(TSearchAndDoEngine&, const TSearchFound_Rec&)>;
    // At the end of text units: the ended units' numbers at 4, 8, 12, 16 (0 for a unit
    // that goes on) and their end values (running words at the end) at 44 to 56.
    using TWordCountEvent = std::function<void(TSearchAndDoEngine&, const TSearchStatsRec&)>;

    explicit TSearchAndDoEngine(int32_t lcid = 0);
    virtual ~TSearchAndDoEngine();
    TSearchAndDoEngine(const TSearchAndDoEngine&) = delete;
    TSearchAndDoEngine& operator=(const TSearchAndDoEngine&) = delete;

    // Where to record the text markers 14 to 21 found in each buffer (may be null).
    void SetTextMarkersFound(std::array<int32_t, 8>* markers) { fMarkersFound = markers; }
    // REQUIRES: text and kinds of buffer.characters entries each.
    void PrepareForConcordancing(const TSearchBufferRec& buffer, TWordCountEvent onWordCount,
                                 TFoundEvent onFound);
    // A plain text (a grid cell): kinds are computed, statistics start at 0.
    void PrepareFirst(std::u16string_view text, TFoundEvent onFound);

    // Searches the prepared text for one search word; answers the hits taken. Stops at
    // the word's limit, when told it found enough, or when cancelled.
    int32_t SearchAndDo(const TSearchWordRec& sw);
    // Many plain words at once: finds the hits of every plain word of the list
    // (Search_engines::IsPlainSearchWord) in one walk over the prepared buffer, a
    // look-up or two per word of the buffer. A later SearchAndDo of words.Get(i) made while
    // CurrentWord() is i then walks only the places found: the same hits, statistics,
    // unit ends and callbacks, in the same order, as its own walk would give. The other
    // words are searched as ever. Forgotten by the next preparation.
    void FindPlainWordsInOnePass(const TBaseSearchItems& words);
    int32_t CurrentWord() const { return fCurrentWord; }
    void SetCurrentWord(int32_t i) { fCurrentWord = i; }
    void SetFoundEnough() { fEnough = true; }
    bool FoundEnough() const { return fEnough; }
    // Clears what the last search found (hits, found enough).
    void ClearChunkStats();
    // This buffer: words at 0, units ended at 4, 8, 12, 16.
    TSearchStatsRec ChunkStats() const;
    // The running totals with this buffer added (docs/search-engine.md); the caller
    // copies them to Search_engines::global_running_stats after the buffer.
    TSearchStatsRec RunningStatsAfterBuffer() const;
    int32_t WordCount() const;
    int32_t HitsThisSearch() const { return fHits; }

    void Cancel() { fCancelled = true; }
    void ClearCancel() { fCancelled = false; }
    bool Cancelled() const { return fCancelled; }
    int32_t CurrentRow = 0;  // the caller's row being searched
    // 4: UTF-16, 1: 8-bit. Windows are read in this kind.
    int32_t TextKind() const { return fTextKind; }
    void SetTextKind(int32_t kind) { fTextKind = kind; }
    int32_t LCID() const { return fLCID; }
    int32_t TagHandling() const;
    const std::u16string& Filename() const;

    struct Rep;

protected:
    // Whether a find from character start to end counts; may fill in the record.
    virtual bool acceptFind(TSearchFound_Rec& f, int32_t start, int32_t end) const;

    std::unique_ptr<Rep> fRep;

private:
    int32_t fLCID;
    int32_t fTextKind = 4;
    int32_t fCurrentWord = 0;
    int32_t fHits = 0;
    bool fEnough = false;
    bool fCancelled = false;
    std::array<int32_t, 8>* fMarkersFound = nullptr;
};

// A window of text around one hit (a concordance line cut to the context span).
struct TSearchWindowRec {
    const void* text = nullptr;  // TextKind() wide
    int32_t characters = 0;
    const uint16_t* kinds = nullptr;  // null: computed from the text
    int32_t node_start = 0;           // the hit's first character in the window
    int32_t node_length = 0;
    int32_t left_words = -1;   // finds at most this many words left of the node; -1 any
    int32_t right_words = -1;  // likewise right
    // Barrier level that ends the window (0 none, 1 punctuation, 2 sentence end,
    // 3 paragraph end, 4 heading end, 5 section end).
    uint8_t stop_at_level = 0;
    std::u16string valid_characters;
    bool skip_punctuation = false;
};

class TAdditionalSearchAndDoEngine : public TSearchAndDoEngine {
public:
    explicit TAdditionalSearchAndDoEngine(int32_t lcid = 0) : TSearchAndDoEngine(lcid) {}
    // Finds overlapping the node are never taken; each find's words_from_node counts
    // the words between it and the node, plus one.
    void PrepareWindow(const TSearchWindowRec& window, TFoundEvent onFound);
    // With a gap g other than 0, a context word counts only g words right of the node
    // (g > 0) or -g words left (g < 0).
    void SetExactGap(int32_t g) { fExactGap = g; }
    int32_t ExactGap() const { return fExactGap; }

protected:
    bool acceptFind(TSearchFound_Rec& f, int32_t start, int32_t end) const override;

private:
    int32_t fExactGap = 0;
};

namespace Search_engines {
// Span positions of a concordance line: 0 to 101, 50 the node, 49 down to 0 L1 to L50,
// 51 up to 101 R1 to R51.
struct TSpanPositions {
    uint8_t left = 50;
    uint8_t right = 50;
    bool operator==(const TSpanPositions&) const = default;
};
// The positions of a span of words to the left and right of the node (negative counts
// as 0; kept within the line's positions).
TSpanPositions SpanPositionsOfWords(int32_t leftWords, int32_t rightWords);
// A plain search word: one word (no space) of characters that must stand as typed (no
// wildcard, no markup) beginning with a word character of a buffer with these valid
// characters, so that its hits begin where the buffer's words begin.
bool IsPlainSearchWord(const TSearchWordRec& sw, std::u16string_view validCharacters = {});
}  // namespace Search_engines
