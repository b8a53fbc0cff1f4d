// TQuindleBufferProcessor: reads one source text chunk by chunk (TBufferProcessor)
// and turns each hit of the search words into a concordance line added to the
// holder's concordance list, within the entries wanted per search word, the gap
// allowed between hits and the user's filter library. One processor per text; the
// concordance holder creates it, runs the text and frees it. How lines are made:
// docs/concordance-processor.md.
//
// Ownership: the holder part, the tag handler, the search engine and the search words
// are the caller's and must outlive the processor; it owns its line capture, its
// random generator and the user filter library it opened.
// Single-threaded: one processor at a time (the structure ends it tracks are its own).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "concordance/conc_line_filter.h"
#include "concordance/concordance_list.h"
#include "concordance/line_capture.h"
#include "foundation/text_reading/buffer_processor.h"
#include "platform/runtime/search_engines.h"
#include "platform/runtime/search_word_items.h"
#include "platform/settings/settings_records.h"

// Byte offsets of the concordance settings record (TConcSettingsBytes) read here.
namespace Conc_settings {
constexpr size_t kEntriesWanted = 648;      // int32: lines wanted per search word
constexpr size_t kExactGap = 668;           // int32: exact gap of a context word
constexpr size_t kCollocSpanLeft = 1704;    // 16-bit: collocate words left
constexpr size_t kCollocSpanRight = 1706;   // 16-bit: collocate words right
constexpr size_t kContextSpanLeft = 1708;   // byte: context words left
constexpr size_t kContextSpanRight = 1710;  // byte: context words right
constexpr size_t kExclusionWordsOn = 1735;
constexpr size_t kContextWordsOn = 1736;
constexpr size_t kCharactersToSave = 1740;  // 16-bit: the line width
constexpr size_t kContextStopAt = 1757;     // byte: barrier level, 0 none
constexpr size_t kSkipPunctuation = 1769;
constexpr size_t kIgnoreTagsShown = 1781;  // byte: ignore tags marked, not blanked
constexpr size_t kAllowedGap = 1784;       // int32: words between hits; negative no test
}  // namespace Conc_settings

// What the processor reads of and writes to the concordance holder.
class TQuindleHolderPart : public TBufferHolderPart {
public:
    // The holder's copy of the concordance settings.
    TConcSettingsBytes fConcSettings;
    TConcordanceList* Concordance = nullptr;  // not owned
    // Added to every line's byte position (a text that is part of a larger file).
    int64_t TextByteOffset = 0;
    // Handed unchanged to the user filter.
    int32_t FirstField = 0;
    // The holder's texts are read with precomposed characters; a line captured again
    // is read so too, so that its hit length (in composed characters) still fits.
    bool RequiringPrecomposedCharacters = false;
    // The texts of the holder's source-file list so far.
    virtual int32_t QuindleFileCount() const { return 0; }
    // Called when a processor is freed (the holder's file-handled report).
    virtual void UpdateAllFileHandledInfo(bool firstFile) { (void)firstFile; }
};

namespace Quindle_processor_texts {
extern const char* const _VMPanicMode;
extern const char* const _VMSearchCopyProblem;
}  // namespace Quindle_processor_texts

class TQuindleBufferProcessor : public TBufferProcessor {
public:
    using TShowIndividualProgress = std::function<void(int32_t count, const std::u16string& text)>;

    // REQUIRES: aVMHolder with its Concordance, aTextTagHandler, aSearchAndDoEngine and
    // Asearchworditems not null.
    TQuindleBufferProcessor(TQuindleHolderPart* aVMHolder, TTextTagHandler* aTextTagHandler,
                            double AFileDate, const std::u16string& ATextualDateAndTime,
                            int32_t aZipnum, const std::u16string& aFullFilename,
                            TJumpPositions* aJumplist, bool aEncrypted, bool ADoingSWsOneAtATime,
                            bool aRequiringPrecomposedCharacters, TVelmorianList AlistType,
                            TSearchAndDoEngine* aSearchAndDoEngine,
                            const TSearchWordItems* Asearchworditems,
                            TShowIndividualProgress aQuindleShowIndividualProgress,
                            bool aIsFirstFile,
                            const TTagContextWordItems* aTagContextWordItems = nullptr,
                            const TExclusionWordItems* aExclusionWordItems = nullptr,
                            const TContextWordItems* aContextWordItems = nullptr);
    ~TQuindleBufferProcessor() override;

    // The base set-up, then the ignore-tag mode, skip punctuation, and the tags and
    // punctuation kept for display and barriers.
    int32_t SetupTheBuffer() override;
    // Searches every search word over the chunk; false (nothing done) at cancel state 2
    // or more.
    bool ProcessAChunkOfFile(int32_t filenum, int32_t chunknum, int32_t chunksToDo) override;
    void HandleTextStatsAtEndOfBuffer(int32_t ThisChunk, int32_t TotalChunksOfFile) override;

    // One hit: true when a line was added.
    bool DoSearchFound(TSearchAndDoEngine& Sender, const TSearchFound_Rec& SearchFound);
    // The context and exclusion tests of a captured line (its sort positions made):
    // no exclusion word within the exclusion span, and the context words wanted
    // (the search word's own or the shared ones) within the context span, both cut at
    // the context stop-at barrier. A passing line records its context words' positions.
    bool PassesContextAndExclusionTests(TQuindleEntryRec& r, const TSearchWordRec& sw);
    // Engine callbacks of the context, tag-context and exclusion searches.
    bool DoContextWordFound(TSearchAndDoEngine& Sender, const TSearchFound_Rec& SearchFound);
    bool DoTagContextWordFound(TSearchAndDoEngine& Sender, const TSearchFound_Rec& SearchFound);
    bool DoExclusionWordFound(TSearchAndDoEngine& Sender, const TSearchFound_Rec& SearchFound);

    // The ends of sentences, paragraphs, headings and sections to the lines of each.
    void DoWordCount(TSearchAndDoEngine& Sender, const TSearchStatsRec& Word_count);
    // The text's format is known: the concordance takes it, or becomes UTF-16.
    void UnicodeMatchTo(File_utils::TVMFileFormat NewFormat);

    // Deletes every line of the current word (rows firstRowOfWord to rowCount - 1)
    // whose word number is 0 to allowed_last_word_gap words after that of a line of
    // an earlier word in this chunk (rows firstRowOfChunk to firstRowOfWord - 1).
    void RemoveHitsWithinGap(int32_t firstRowOfChunk, int32_t firstRowOfWord, int32_t rowCount);

    int32_t CharactersToSaveOnDisk() const { return fCapture.CharactersToSaveonDisk(); }
    void SetCharactersToSaveOnDisk(int32_t n) { fCapture.SetCharactersToSaveOnDisk(n); }
    const std::u16string& CurrentTagFileTagContext() const { return fCurrent_tagfile_tag_Context; }
    bool CanUserFilter() const { return fCanUserFilter; }
    // Re-capture mode: with a negative file number, ProcessAChunkOfFile captures this
    // line again from the window read (its text, midpoint, tag positions and, when it
    // had none, its tag context); nothing is searched. Not owned.
    void SetKnownLine(TQuindleEntryRec* line) { fKnownQuindleEntryPtr = line; }
    bool LineRecaptured() const { return fLineRecaptured; }
    // Seeds the random selection of lines (tests give a fixed seed).
    void SeedRandom(uint32_t seed) { fRandom.seed(seed); }

    bool Checking_avoid_hits_within_X_chars = false;
    bool DoingSWsOneAtATime = false;
    // Several search words: the plain ones are found in one walk over each chunk and
    // each then takes its hits from that walk (the same lines as a walk of its own).
    // False: every word walks the chunk itself.
    bool PlainWordsInOnePass = true;
    int32_t allowed_last_word_gap = -1;
    int32_t last_hit_word_num = -1000;
    int32_t fCurrent_filenum = 1;
    bool fRandomising = false;
    uint16_t fRandomRange = 0;
    bool fSkipPunctuation = false;
    Search_engines::TSpanPositions context_spans;
    Search_engines::TSpanPositions colloc_spans;

    bool fRequiring_all_context_words = false;
    bool fRequiringExactPosition = false;
    bool fExclusionWordFound = false;
    bool fTagContextWordFound = false;
    bool fAContextWordFound = false;
    bool fEnoughContextWordsFound = false;

private:
    // The stretch of a line the context and exclusion engines search: from 2
    // characters before the word at span position left to the end of the word at
    // right, both moved inward to the context stop-at barrier; the text ends with a
    // space. Empty text when the line holds no word there.
    struct TContextWindow {
        std::u16string text;
        std::vector<uint16_t> kinds;
        int32_t from = 0;  // the window's first character in the line
        int32_t node_start = 0;
        int32_t node_length = 0;
        int32_t left = 50;  // the span positions the window runs over
        int32_t right = 50;
    };
    TContextWindow CutContextWindow(const TQuindleEntryRec& r, int32_t left, int32_t right) const;
    // Prepares engine on the window (kinds recomputed when markup is matched as text).
    void prepareWindow(TAdditionalSearchAndDoEngine& engine, const TContextWindow& w,
                       bool markupAsText, TSearchAndDoEngine::TFoundEvent onFound);
    bool passesExclusionTest(const TQuindleEntryRec& r);
    bool passesContextTest(TQuindleEntryRec& r, const TSearchWordRec& sw);
    // Each context word found: its span position and place in the line go to
    // other_context_words, the first position to context_word_span.
    void RecordContextWordPositions(TQuindleEntryRec& r, const TContextWindow& w);
    // With tag-context words: whether the line's tag context holds one of them.
    bool passesTagContextTest(const TQuindleEntryRec& r);
    bool FilterAndAddConcordanceLine(TQuindleEntryRec&& r, const TSearchWordRec& sw);
    bool AddConcordanceEntryToList(TQuindleEntryRec&& r, const TSearchWordRec& sw);
    // The tag context of a line from its tag positions; the tag number, -1 none.
    int32_t FindTagContext(TQuindleEntryRec& r);
    bool passesUserFilter(const TQuindleEntryRec& r);
    void recaptureKnownLine();
    // Bytes of the text's own encoding from the chunk's start to its character i, and
    // back (-1 when bytes is not a character's start within the chunk).
    int64_t byteOffsetOfChar(int32_t i);
    int32_t charIndexOfByteOffset(int64_t bytes) const;
    int32_t utf8Length(int32_t i) const;
    int32_t entriesWanted() const;
    void advanceJump();

    TQuindleHolderPart* fHolder;
    TConcordanceList* fList;
    const TTagContextWordItems* fTagContextWordItems;
    const TExclusionWordItems* fExclusionWordItems;
    const TContextWordItems* fContextWordItems;
    std::unique_ptr<TAdditionalSearchAndDoEngine> fContextEngine;
    std::unique_ptr<TAdditionalSearchAndDoEngine> fExclusionEngine;
    std::vector<TSearchFound_Rec> fContextWordDetails;
    int32_t fRequiredPosition = -1;  // window character a context word must start at
    int32_t fLastHitSpaces = 0;      // of the line being tested
    std::string fWindowBytes;        // an 8-bit window's text while it is searched
    TSearchAndDoEngine* fSearchAndDoEngine;
    const TSearchWordItems* fSearchWordItems;
    TShowIndividualProgress fQuindleShowIndividualProgress;
    TConcLineCapture fCapture;
    TTextStructureEnds fStructureEnds;
    std::unique_ptr<TConcLineUserFilter> fUserFilter;
    bool fCanUserFilter = false;
    std::mt19937 fRandom;
    std::u16string fCurrent_tagfile_tag_Context;
    int32_t fCurrent_tag_context_sw_nearness = 0;
    int32_t fCurrent_tag_context_Ptrpos = 0;
    int32_t fIgnoreTagMode = 0;
    TQuindleEntryRec* fKnownQuindleEntryPtr = nullptr;
    int32_t fOffsetCacheChar = 0;  // UTF-8 texts: a character and its byte offset
    int64_t fOffsetCacheBytes = 0;
    bool fLineRecaptured = false;
};

// Captures a line again from its text, newWidth characters wide (at most 32767): a
// window of the text from the line's byte position less half the width (or from the
// text's start) is read in re-capture mode. Answers 1 when the line was captured
// again (atFileEdge then tells whether the window began at the text's start), 2 when
// the text was read but no longer holds the hit's place, 0 when it could not be read;
// the line is unchanged but for 1.
int32_t RecaptureConcordanceLine(TQuindleHolderPart& holder, TTextTagHandler& handler,
                                 const std::u16string& fullFilename, TQuindleEntryRec& line,
                                 int32_t newWidth, bool& atFileEdge);
