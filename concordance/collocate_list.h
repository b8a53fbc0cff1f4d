// TCollocateList: the collocates of a concordance, list type 5: one row
// (TCollocateEntry) per word met within the collocate span of the lines (per search
// word unless search words are merged), with its frequency at each span position, its
// totals left and right, its number of texts and, once computed, eleven relationship
// statistics. A younger sister of the concordance list (not owned); owns its rows.
// The holder's ComputeCollocates fills it. Stored form: docs/formats/collocate-list.md.
//
// Columns: 0 N; 1 the word; 2 the search word; 3 to 13 the relationship statistics
// 0 to 10; 14 set; 15 texts; 16 total; 17 left total; 18 right total; from 19 one column
// per span position (left span to right span); beyond those, Set columns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "concordance/read_range.h"
#include "foundation/lists/list_sisters.h"

// A row's record, 272 bytes as stored. The slots at 28 to 47 and 68 held references in
// memory; they are always 0 here (the row holds its texts and arrays itself) and are
// never written.
struct TCollocateEntryRec32 {
    float single_statistic = 0;  // the one statistic of older data; non-zero: present
    int32_t spare_4 = 0;
    int32_t total = 0;
    int32_t left_total = 0;
    int32_t right_total = 0;
    int32_t n_texts = 0;
    int32_t sw_number = 0;  // -2 merged search words, -99 the lemmatised node word
    uint32_t freqs_slot = 0;
    uint32_t word_slot = 0;
    uint32_t prefix_slot = 0;
    uint32_t suffix_slot = 0;
    uint32_t search_word_slot = 0;
    int32_t lemma_total = 0;
    int32_t lemma_left_total = 0;
    int32_t lemma_right_total = 0;
    int32_t lemma_n_texts = 0;
    int32_t lemma_spare = 0;
    uint32_t lemma_freqs_slot = 0;
    std::array<uint8_t, 8> spare_72{};
    std::array<float, 11> relationships{};  // statistics 0 to 10
    int32_t largest_freq = 0;               // the largest per-position frequency
    std::array<uint8_t, 144> spare_128{};
};
static_assert(sizeof(TCollocateEntryRec32) == 272);
static_assert(offsetof(TCollocateEntryRec32, total) == 8);
static_assert(offsetof(TCollocateEntryRec32, sw_number) == 24);
static_assert(offsetof(TCollocateEntryRec32, freqs_slot) == 28);
static_assert(offsetof(TCollocateEntryRec32, search_word_slot) == 44);
static_assert(offsetof(TCollocateEntryRec32, lemma_total) == 48);
static_assert(offsetof(TCollocateEntryRec32, lemma_freqs_slot) == 68);
static_assert(offsetof(TCollocateEntryRec32, spare_72) == 72);
static_assert(offsetof(TCollocateEntryRec32, relationships) == 80);
static_assert(offsetof(TCollocateEntryRec32, largest_freq) == 124);

namespace Collocate_rec {
constexpr size_t kHeadBytes = 28;      // stored from offset 0
constexpr size_t kLemmaTotalsAt = 48;  // 20 bytes stored from version 13
constexpr size_t kLemmaTotalsBytes = 20;
constexpr size_t kTailAt = 72;  // 200 bytes stored from version 13
constexpr size_t kTailBytes = 200;
constexpr int32_t kMergedSearchWords = -2;
constexpr int32_t kLemmatisedNode = -99;
constexpr int32_t kSeed = -1;
}  // namespace Collocate_rec

namespace Collocate_globals {
// How the lines of an old results file stored their search words (its settings byte
// 1763): collocate rows of list version 10 or below carry one int32 after their
// frequencies when it is 1 or 2, two when it is 3 or more, none when it is 0.
extern uint8_t search_words_stored;
}  // namespace Collocate_globals

class TCollocateEntry : public TVMBaseListObject {
public:
    explicit TCollocateEntry(TVMBaseDataClass* AParent);
    ~TCollocateEntry() override;

    void ZeroTheDataRec() override;  // record, texts and frequencies
    // The word of an 8-bit list (one unit per byte) widened from codePage.
    void ConvertEntryToUnicode(int32_t codePage) override;
    std::u16string MainWordOnly() const override { return word; }
    std::u16string MainWordPrefix() const override { return prefix; }
    std::u16string MainWordSuffix() const override { return suffix; }
    // Column 1 the word; others the base's.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    std::u16string GetAPrefixAsString(int32_t ColNum) const override;
    void SetAPrefixAsString(int32_t rownum, int32_t ColNum, const std::u16string& Value) override;
    std::u16string GetASuffixAsString(int32_t ColNum) const override;
    void SetASuffixAsString(int32_t rownum, int32_t ColNum, const std::u16string& Value) override;
    // By the list's version (docs/formats/collocate-list.md). False on a short or damaged
    // stream (the row is then unchanged).
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override { return word; }
    int32_t MainWordLength() const override;  // word with prefix and suffix
    int32_t MainWordFrequency() const override { return data.total; }
    int32_t MainNTexts() const override { return data.n_texts; }

    // The lemma frequencies and the 20 bytes of lemma totals cleared.
    void ClearLemmaData();
    // Totals, the largest per-position frequency from freqs (position p at index p -
    // left span; positions below 50 count left, above 50 right).
    void ComputeTotals(int32_t leftSpan);

    TCollocateEntryRec32 data;
    std::u16string word;
    std::u16string prefix;
    std::u16string suffix;
    std::u16string search_word;
    std::vector<int32_t> freqs;        // from the left span to the right span
    std::vector<int32_t> lemma_freqs;  // the same, summed over joined forms
    bool ignore_freq = false;          // the lemmatised node word itself
};

// The list's settings, stored after the list stream (16 bytes).
struct TCollocateSettings {
    std::array<uint8_t, 2> setting_of_spans{25, 75};  // left and right span positions
    int32_t Current_CollocFreqnum = 0;                // the per-position column sorted or drawn
    bool current_has_set_column = false;
    int32_t current_most_frequent = 0;
    bool saved_relationships_computed = false;
    bool saved_relations_computed_before21_04_16 = false;
    uint8_t spare_setting_of_showing_percentage = 0;  // 1: percentages in the count columns
    bool operator==(const TCollocateSettings&) const = default;
};

class TCollocateList : public TVMYoungerSister {
public:
    static constexpr TVelmorianList kListTypeCollocates = 5;
    static constexpr TGrid_alternatives kGridKindCollocates = 4;
    static constexpr int32_t kColWord = 1;
    static constexpr int32_t kColSearchWord = 2;
    static constexpr int32_t kColFirstStatistic = 3;
    static constexpr int32_t kColLastStatistic = 13;
    static constexpr int32_t kColSet = 14;
    static constexpr int32_t kColTexts = 15;
    static constexpr int32_t kColTotal = 16;
    static constexpr int32_t kColLeft = 17;
    static constexpr int32_t kColRight = 18;
    static constexpr int32_t kColFirstPosition = 19;
    static constexpr int32_t kNoSpan = 102;
    static constexpr int32_t kMinVersionWritten = 23;
    static constexpr int32_t kStatistics = 11;
    static constexpr int32_t kWidestSpan = 25;  // L25 to R25 at most

    TCollocateList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList, int32_t signature);
    ~TCollocateList() override;

    // ======== virtual operations supplied ========
    bool CloudDataNeedsSorting() override;  // unless sorted by column 16
    int32_t Cumulative_distinguisher() override { return -1; }
    // After a join a head's totals and per-position frequencies (the lemma fields)
    // become the sums over the head and its forms; the largest value is recomputed.
    void DoPostJoinOrUnjoiningOperation() override;
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    TCloudDatum GetNextCloudDatum() override;
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    // Each joined row as its word, " -> " and its forms joined by ",".
    TVMStringList LemmaListFromThisList() override;
    // Columns as above; kMissingValue outside the rows, for a statistic not computed
    // and for a per-position column outside the span.
    double NumericalData(int32_t ACol, int32_t ARow) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    void SetSortAlphAscending() override;
    void SetSortSettingsToDefault(bool clearing) override;
    // The lemma pass only at the lemma stage of the settings; totals recomputed after.
    void CheckLemmas(const TLemMatchStopRelHolder& holder, TWhileAfterOnRequest stage,
                     bool case_sensitive, bool adjusting_frequencies_and_zapping) override;
    // Version at least 23, the list stream, the settings.
    bool SaveToStream(TVMStream& Stream) override;
    // The list stream and the settings, then the old-data conversions (see the format
    // page). False on a short or damaged stream.
    bool ReadFromStream(TVMStream& Stream) override;

    // ======== spans and columns ========
    // setting_of_spans from a left and right word count (each at most 25), as the
    // holder's span conversion gives them.
    void ComputeLeftAndRightSpan(int32_t leftWords, int32_t rightWords);
    int32_t LeftSpan() const { return CollocateSettings.setting_of_spans[0]; }
    int32_t RightSpan() const { return CollocateSettings.setting_of_spans[1]; }
    int32_t SpanPositions() const { return RightSpan() - LeftSpan() + 1; }
    // The span position of a per-position column; kNoSpan when TrueCol is none.
    int32_t ColToSpan(int32_t TrueCol, int32_t ARow, bool use_main) const;
    // The row's frequency at a per-position column (lemma frequencies when joined).
    int32_t LemmaFrequencies(int32_t TrueCol, int32_t ARow) const;
    TCollocateEntry* Row(int32_t i) const { return dynamic_cast<TCollocateEntry*>(Get(i)); }
    // The row's record; null outside the list.
    const TCollocateEntry* CollocateData(int32_t ARow) const { return Row(ARow); }
    // The base headings of the list type for the current span (columns 3 to 13 hidden
    // unless relationships are shown).
    TGridHeaderList BaseGridHeadings(bool withRelationships) const;
    // Shows or hides columns 3 to 13.
    void ShowRelationshipColumns(bool on);
    // Sorts the whole list on the current sort settings.
    void CompleteResort();
    // Whether relationships are present (a row read with a non-zero statistic, or
    // computed).
    bool RelationshipsPresent() const { return fRelationshipsPresent; }
    void SetRelationshipsPresent(bool on) { fRelationshipsPresent = on; }
    int32_t SmallestTotal() const { return fRead.smallest; }
    int32_t LargestTotal() const { return fRead.largest; }
    // Called by a row read from the stream.
    void NoteRowRead(const TCollocateEntry& e);
    // Column 2 of a row: its search word in lower case; for merged search words "(",
    // merged_search_words in lower case joined by "/" and ")"; empty for the lemmatised
    // node word.
    std::u16string SearchWordColumnText(const TCollocateEntry& e) const;

    bool freverse_word = false;
    TCollocateSettings CollocateSettings;
    // The number of texts with hits (the texts column's percentage); may be empty.
    std::function<int32_t()> TextsWithHits;
    // The search word of an index, for rows of lists older than version 12.
    std::function<std::u16string(int32_t)> SearchWordOfIndex;
    // The distinct search words of the rows (column 2 of merged rows).
    std::vector<std::u16string> merged_search_words;
    // The concordance settings' byte 1762: the statistic the old single value was.
    uint8_t old_statistic_number = 0;

private:
    void afterRead();

    TReadRange fRead;
    bool fRelationshipsPresent = false;
    int32_t fCloudRow = 0;
};

namespace Collocate_texts {
extern const char* const _VMCollocates;
extern const char* const _VMCollocateRelationship;
extern const char* const _VMDetails;
extern const char* const _VMXSavedOK;
extern const char* const CollocateAssociationNotComputed;
// The captions of statistics 0 to 10.
extern const char* const kStatisticNames[11];
}  // namespace Collocate_texts
