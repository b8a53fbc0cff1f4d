// TVMWordList: the word list: one row (TWordlistEntry) per word type with its
// frequency, number of texts and dispersion, and an optional prefix and suffix. It is
// the eldest sister of the word-list family; list type 0 is the word list of texts
// (and the reference list of a key-words computation), 23 the word list of a text
// index.
//
// Two windows show it: grid kind 6 (its own, alphabetical) and grid kind 7 (by
// frequency), in which grid row i shows row FreqNums()[i] while the frequency order is
// ready. The frequency order is made after every sort (DoAnyFreqSorting).
//
// Owns its rows (and the forms joined under them). The holder is not owned; what the
// list asks of it goes through IWordlistHolderLink (wordlist_holder_link.h).
// Stream layout: docs/formats/wordlist-stream.md.
// Single-threaded: the user-interface thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/list_sisters.h"
#include "wordlist_stuff/wordlist_entry.h"
#include "wordlist_stuff/wordlist_holder_link.h"

// The cluster settings of an index word list (kept whole; read by the text index).
struct TWordClusterSettingsRec : TByteRecord<40> {};

class TIndexHandler;

class TVMWordList : public TVMEldestSister {
public:
    // Windows.
    static constexpr TGrid_alternatives kAlphabeticalWindow = 6;
    static constexpr TGrid_alternatives kFrequencyWindow = 7;
    // The version the list writes at least.
    static constexpr int32_t kStreamVersion = 24;
    // True columns.
    static constexpr int32_t kColN = 0;
    static constexpr int32_t kColWord = 1;
    static constexpr int32_t kColFreq = 2;
    static constexpr int32_t kColPercent = 3;
    static constexpr int32_t kColTexts = 4;
    static constexpr int32_t kColTextsPercent = 5;
    static constexpr int32_t kColDispersion = 6;
    static constexpr int32_t kColLemmas = 7;
    static constexpr int32_t kColSet = 8;
    static constexpr int32_t kFirstExtraColumn = 9;
    // Sort kinds (HeaderColumnToSortNeeded); the word-sort mode of the sort block uses
    // the numbers of kinds 0 to 5.
    static constexpr int32_t kSortWord = 0;
    static constexpr int32_t kSortCapitals = 1;
    static constexpr int32_t kSortReversed = 2;
    static constexpr int32_t kSortLength = 3;
    static constexpr int32_t kSortPrefix = 4;
    static constexpr int32_t kSortSuffix = 5;
    static constexpr int32_t kSortTexts = 6;
    static constexpr int32_t kSortDispersion = 7;
    static constexpr int32_t kSortCategory = 8;
    static constexpr int32_t kSortJoinCount = 9;
    static constexpr int32_t kSortExtraColumn = 10;
    static constexpr int32_t kSortFrequency = 11;
    static constexpr int32_t kSortRelEntropy = 12;
    static constexpr int32_t kSortWordsInEntry = 13;
    // Affix-ignore modes of the comparison with the base word (CompareWithBaseWord).
    static constexpr int32_t kAffixesCompared = 0;
    static constexpr int32_t kPrefixesIgnored = 1;
    static constexpr int32_t kSuffixesIgnored = 4;
    static constexpr int32_t kAffixesIgnored = 5;
    // Progress messages only for longer lists.
    static constexpr int32_t kProgressRows = 2048;

    // TheEntriesClass null gives TWordlistEntry. Grid kind 6; dispersion data is
    // marked present only for list type 0; the sort settings are cleared.
    TVMWordList(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass, int32_t signature,
                TVelmorianList ListType);
    ~TVMWordList() override;

    // ======== rows ========
    // Row ARow as a word-list row (null outside the rows).
    TWordlistEntry* WordlistEntry(int32_t ARow) const;
    // Appends a row made of these values; its index.
    int32_t AddWord(const std::u16string& w, int32_t freq, int32_t n_texts, float dispersion = 0,
                    const std::u16string& prefix = {}, const std::u16string& suffix = {});
    // A copy of the row's record, through the frequency order when ByFrequency and the
    // order is ready. Outside the rows: a zeroed record.
    TWordlist_entry_rec WordlistData(bool ByFrequency, int32_t ARow);
    // The row's frequency, plus its joined forms' total when Afull_lemma_processing
    // (capped at the largest int32). 0 outside the rows.
    int32_t CorrectFreq(int32_t ARow, bool Afull_lemma_processing) const;
    // The sum of every row's frequency.
    int64_t ComputedCurrentTokens() const;
    // Appends a zero-width space (U+200B) to row n's word; nothing outside the rows.
    void AddASpaceToWordNumber(int32_t n);
    // Rows whose word with affixes holds both "<" and ">" get deleted (deleting true)
    // or undeleted (false); every other row the opposite.
    void DeleteAllTaggedWords(bool deleting_marked_words);

    // ======== frequency order ========
    // The row indexes in descending order of frequency (with joined forms), the higher
    // row index first on a tie. Made again first when rows were removed since.
    const std::vector<int32_t>& FreqNums();
    // The list's lowest and highest frequency seen while rows were read or built.
    int32_t LowestFrequency() const { return fLowestFreq; }
    int32_t HighestFrequency() const { return fHighestFreq; }
    void NoteFrequency(int32_t freq);
    void ResetFrequencyRange(int32_t lowest, int32_t highest);

    // ======== the comparison with a base word (key-word comparison) ========
    // The word, prefix and suffix later rows are compared with.
    void SetBaseWord(const std::u16string& w, const std::u16string& prefix,
                     const std::u16string& suffix);
    // Row ARow's word against the base word in the list's word comparison (case
    // ignored); equal words then compare prefixes and suffixes unless the affix-ignore
    // mode leaves them out (1 prefixes, 4 suffixes, 5 both). Outside the rows: 1.
    int CompareWithBaseWord(int32_t ARow) const;
    int32_t affix_ignore_mode = kAffixesCompared;

    // ======== lemmas, merging, import, clusters ========
    // Neighbouring rows whose words compare equal under the word comparison: per pair
    // the two words (text "a\tb") with the lower-frequency row (the earlier on a tie)
    // as the object, and the other row number in the paired list at the same index.
    struct TEqualPair {
        std::u16string first_word, second_word;
        int32_t first_row = -1, second_row = -1;  // first: the row of lower frequency
    };
    std::vector<TEqualPair> CheckForEqualStrings();
    // Marks the list modified, the first row deleted, and adds its frequency to the second.
    void MergeEqualWords(const TEqualPair& pair);
    // For every pair of rows i < j where one's word + " " is inside the other's word +
    // " ": the smaller joins under the larger (small_to_large) or the other way round.
    void JoinClusters(bool small_to_large);
    // Writes the compound words of the list: an Excel workbook for ".xls"/".xlsx", else
    // a text file. False when the list has no rows or the file cannot be written.
    bool ExportedCompounds(const std::string& aFname, const std::string& aPrefixFname,
                           const std::string& aSuffixFname, int32_t minfreq, int32_t minlen);

    // ======== the text index ========
    // Rows from the index's type tree (its types in number order): word, frequency and
    // number of texts; a type the holder's stop list holds is skipped when the stop list
    // is in use. The cluster settings are kept in fClusterSettings. aCodepage is that of
    // 8-bit words; the index's words are UTF-16 in memory already. True.
    bool LoadedIndexData(TIndexHandler& DataSource, const TWordClusterSettingsRec& AClusterSettings,
                         int32_t aCodepage);
    // The cluster settings of the settings library's word-list index settings.
    static TWordClusterSettingsRec LibraryClusterSettings();
    // Looks every head of joined forms and its forms up in the index (the frequencies the
    // lookups would be given are not used). The index keeps no lemma data.
    void CopyLemmasToIndex(TIndexHandler& anIndex);
    // When the holder has no text index open and the named index loads: every head of
    // joined forms gets as its number of texts the distinct texts in which it or any of
    // its forms occurs, its dispersion becomes non-negative and the list has dispersion
    // data. False when nothing was checked.
    bool CheckLemmasForConsistency(const std::u16string& anIndexName);

    // ======== what the list asks of its holder ========
    // The holder's link, or null (then the defaults apply).
    IWordlistHolderLink* HolderLink() const;
    // The word-list settings of the holder (the library's without one).
    TWordlistSettingsRec CurrentWordlistSettings() const;

    // ======== the framework's operations this list overrides ========
    void AdjustEntryCount() override;
    void AdjustStopListWordLengths(const TVMBaseListObject* AObject) override;
    std::u16string CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum) override;
    void DoAnyFreqSorting() override;
    // With more than 2048 rows and progress showing, first the sort message.
    void DoASort(int32_t ATrueCol, int32_t start, int32_t finish) override;
    void AddJoinedWordDataToStringlist(int32_t ARow, TVMStringList& aList) override;
    bool BasedOnOneTextFile() override;
    int32_t Converted_Freq_Overall(int32_t ARow, TGrid_alternatives window) override;
    int32_t ConvertedToFrequency(int32_t ARow, TGrid_alternatives window) override;
    int32_t Cumulative_distinguisher() override;
    bool DataHasAssociatedIndexData() override;
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    TCloudDatum GetNextCloudDatum() override;
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    int64_t ImportDataFromStringList(const TVMStringList& AVMList,
                                     int64_t aPredefinedTotal) override;
    TVMStringList LemmaListFromThisList() override;
    double NumericalData(int32_t ACol, int32_t ARow) override;
    void RecomputeTokens() override;
    int32_t LemmaWordColumn() override { return kColLemmas; }
    void Remove(int32_t index) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    void SetBase(int32_t level, const TVMBaseListObject& pivot) override;
    void SetSortAlphAscending() override;
    void SetSortSettingsToDefault(bool clearing) override;
    void TellLemmasNoLongerJoined(int32_t) override {}
    TVMStringList DetailsOfCurrentSettings() override;
    bool MergeWith(TVMSister& Another) override;
    void CheckLemmas(const TLemMatchStopRelHolder& holder, TWhileAfterOnRequest stage,
                     bool case_sensitive, bool adjusting_frequencies_and_zapping) override;
    // The word-list stream (docs/formats/wordlist-stream.md). Writing raises the
    // version to at least 24. False on failure (reason in LastError()).
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) override;

    // The frequency of a row with its joined forms (the lemma figure), each counted once:
    // a form that is still a row adds its frequency; a form the head holds (handed to it
    // by an adjusting lemma pass, a merge or a file) is already in the head's frequency.
    int64_t LemmaFrequency(int32_t ARow) const;
    // A head's forms keep their counts: one moved under another head takes its count
    // along, and un-joined forms take theirs back out of the head's frequency, so that
    // joining and then un-joining gives back the list as it was.
    bool Join(int32_t target, int32_t source) override;
    int32_t UnJoin(int32_t i) override;

private:
    friend class TWordlistEntry;
    void rebuildFreqNumsIfStale();
    bool installStoredFreqNums(const std::vector<int32_t>& order);
    void scanRowsForStoredInfo();
    void markHasDispersionFromRow(float dispersion);
    TSortComparison comparisonForKind(int32_t kind, int32_t ATrueCol);
    double relativeEntropy(int32_t ARow) const;
    TGrid_data_rec lemmaDatum(TGrid_data_rec d, int32_t ATrueCol, int32_t ARow);
    bool isRelEntropyColumn(int32_t ATrueCol) const;
    int32_t mergeRowFrom(TVMWordList& other, TWordlistEntry& row, int32_t oldCount);
    void foldJoinedRowsIntoHeads();

    std::vector<int32_t> fFreqNums;
    bool fFreqNumsStale = false;
    int32_t fLowestFreq = INT32_MAX;
    int32_t fHighestFreq = 0;
    std::u16string fBaseWord, fBasePrefix, fBaseSuffix;

public:
    TWordClusterSettingsRec fClusterSettings;
};
