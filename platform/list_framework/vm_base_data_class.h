// TVMBaseDataClass: the root of every result list. It owns its rows (one
// TVMBaseListObject each, in list order), the grid headings of its list type, the sort
// block and the comparison of each sort level, the word comparison of its locale, the
// undo and redo lists, the stored-list information and its modified state. It does not
// own its holder.
//
// The virtual operations come first, in slot order, each with the base behaviour a
// derived list relies on; the rest are the framework's plain operations.
// Stored form of the base part: docs/formats/base-list.md; sort block:
// docs/formats/sort-block.md.
//
// Row indexes are 0-based. Operations given a row outside the list do nothing and
// answer "none" (null, -1, false, an empty text) unless they say otherwise.
// Single-threaded: all of it runs on the user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/list_framework/vm_grid_data.h"
#include "platform/list_framework/vm_grid_headings.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/list_framework/vm_list_types.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/list_framework/vm_sort_settings.h"
#include "platform/list_framework/vm_stored_list_info.h"
#include "platform/list_framework/vm_word_comparison.h"
#include "platform/settings/settings_records.h"

class TVMBaseHolder;
class TVMSister;
class TVMStream;

// How BaseStringComparison compares two texts.
enum class TVMStringComparisonMode : uint8_t {
    Ordinal,
    OrdinalIgnoreCase,
    Linguistic,            // the list's word comparison, case counting
    LinguisticIgnoreCase,  // the list's word comparison, case ignored
};

// What Zap drops.
enum TVMZapKind : int32_t {
    kZapJoinedElsewhere = 0,  // rows joined under another row (their heads keep them)
    kZapDeleted = 1,          // rows marked deleted
};

// Undo step kinds (a label for the step; Undo restores the marks whatever the kind).
constexpr int32_t kUndoDeletion = 0;
constexpr int32_t kUndoUndeletion = 1;
constexpr int32_t kUndoMatching = 2;

// A row's joined forms with their totals.
struct TVMJoinDetails {
    std::vector<const TVMBaseListObject*> forms;
    int64_t total_frequency = 0;  // the forms' MainWordFrequency
};

// A plain word split from its tags: leading and trailing "<...>" tags become the
// prefix and the suffix.
struct TWordAndAffixes {
    std::u16string prefix;
    std::u16string word;
    std::u16string suffix;
};

class TVMBaseDataClass {
public:
    TVMBaseDataClass(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                     TGrid_alternatives AbaseGridKind, TVelmorianList AlistType,
                     int32_t ASignature);
    virtual ~TVMBaseDataClass();
    TVMBaseDataClass(const TVMBaseDataClass&) = delete;
    TVMBaseDataClass& operator=(const TVMBaseDataClass&) = delete;

    // ======== virtual operations, in slot order ========
    virtual void Grow();  // base: room for more rows (doubles the capacity)
    // Called after the row count changes (Add, Remove, Zap, Pack, Clear, reading).
    virtual void AdjustEntryCount();
    // Called by the stop-list pass for each row it removes. Base: nothing.
    virtual void AdjustStopListWordLengths(const TVMBaseListObject* AObject);
    virtual bool CanDeleteRandomly() const;  // base: false
    // Base: the caption of the heading of ATrueCol, unchanged.
    virtual std::u16string CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum);
    // By GetDispersion, and by MainWordLength: -1, 0 or 1.
    virtual int CompareDispersions(const TVMBaseListObject& a, const TVMBaseListObject& b);
    virtual int CompareWordsByLength(const TVMBaseListObject& a, const TVMBaseListObject& b);
    virtual void DoAnyFreqSorting();                     // runs after each DoASort; base: nothing
    virtual TTimeLineSettingsRec GetTimelineSettings();  // base: zeroed
    virtual TVMFilestatus GetAFileStatus(int32_t ARow);  // base: kFileStatusPresent
    virtual void SetAFileStatus(int32_t ARow, TVMFilestatus status);  // base: nothing
    // The percent progress hook; false asks the caller to stop. Base: true.
    virtual bool ReportProgressPercent(int32_t percent);
    virtual void ReportProgressShortMessage(const std::u16string& text);  // base: nothing
    // Appends a row (taking it over) and returns its index. The word order is then no
    // longer known (finds scan until the next word sort).
    virtual int32_t Add(std::unique_ptr<TVMBaseListObject> entry);
    virtual void AddJoinedWordDataToStringlist(int32_t ARow, TVMStringList& aList);  // base: none
    // The row's cells of every visible heading as text, separated by tabs.
    virtual std::u16string ALineAsTextOnly(int32_t ARow);
    virtual bool BasedOnOneTextFile();       // base: false
    virtual bool CanEdit(int32_t ATrueCol);  // base: the main word column and Set columns
    virtual void ChangeListType(TVelmorianList newType);
    virtual bool CloudDataNeedsSorting();  // base: false
    // Base: the total of NumericalData of the undeleted rows for each heading.
    virtual void ComputeColumnTotals(int32_t divisions);
    // The data row behind grid row ARow of a window. Base: ARow.
    virtual int32_t Converted_Freq_Overall(int32_t ARow, TGrid_alternatives window);
    virtual int32_t ConvertedToFrequency(int32_t ARow, TGrid_alternatives window);  // base: ARow
    virtual int32_t Cumulative_distinguisher();                                     // base: 1
    virtual bool DataHasAssociatedIndexData();                                      // base: false
    virtual int32_t DefaultMainSortColumn();        // base: MainWordColumn()
    virtual void DoPostJoinOrUnjoiningOperation();  // base: nothing
    // Base: the row's marks, then column 0 the row number, the main word column the
    // word with its affixes, a Set column its category and colour, other columns
    // NumericalData (empty for the missing value).
    virtual TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow);
    virtual int32_t DoAFilenameSearchAndReplace(const std::u16string& search,
                                                const std::u16string& replace,
                                                bool within_path_only);  // base: 0
    // Base: remembers a non-negative ATrueCol as the last sorted column, sorts the rows
    // start..finish (SortThem), records the sort as the previous one, sets the column's
    // sort state, then DoAnyFreqSorting.
    virtual void DoASort(int32_t ATrueCol, int32_t start, int32_t finish);
    // One level on ATrueCol, the whole list.
    virtual void DoASimpleSort(int32_t ATrueCol);
    // One line per visible heading: caption, a tab, the cell's text.
    virtual std::u16string EntryDetailsAsString(int32_t ARow);
    // The first row whose MainWordOnly equals wd exactly, or -1.
    virtual int32_t GetEntryWhoseMainWordIs(const std::u16string& wd);
    virtual int32_t GetPlotOrTimelineColumnNumber();  // base: -1
    // Base: the row's main word, its MainWordFrequency and rank index + 1; empty
    // outside the rows.
    virtual TCloudDatum GetOneCloudDatum(int32_t index);
    // The datum at the cloud cursor; the cursor always advances.
    virtual TCloudDatum GetNextCloudDatum();
    virtual std::u16string GetStatusbarDataAsString(int32_t ATrueCol, int32_t ARow);
    // Move the current position (-1 none) and return it.
    virtual int32_t GotoNext();
    virtual int32_t GotoPrevious();
    // The heading cell of ATrueCol: its caption as text, row -1.
    virtual TGrid_data_rec GetTopRowDataRec(int32_t ATrueCol);
    // The sort kind of a column on a level. Base kinds: kSortKindWord for the main
    // word column, kSortKindCategory for a Set column, kSortKindNumber otherwise.
    virtual int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol);
    virtual bool IsEmptyDataColumn(int32_t ATrueCol);  // base: false
    virtual int64_t ImportDataFromStringList(const TVMStringList& AVMList,
                                             int64_t aPredefinedTotal);  // base: 0, nothing
    virtual TVMStringList LemmaListFromThisList();                       // base: empty
    virtual void ModifySourceTexts();                                    // base: nothing
    // Base: column 0 the row number + 1, a computed column GetParsedValue, else
    // kMissingValue.
    // A list that shows overall rows above its data takes grid rows here.
    virtual double NumericalData(int32_t ACol, int32_t ARow);
    // NumericalData of data row dataRow (its grid row is below the overall rows); a
    // negative dataRow (no row) is handed on as it stands.
    double NumericalDataOfDataRow(int32_t ACol, int32_t dataRow);
    // The heading of true column ATrueCol (a blank heading when there is none).
    virtual TGridHeading OneGridHeading(int32_t ATrueCol);
    virtual int32_t OverallCount(TGrid_alternatives AGridKind);  // base: 0
    virtual void RecomputeTokens();                              // base: nothing
    virtual int32_t LemmaWordColumn();                           // base: -1 (none)
    virtual int32_t MainWordColumn();                            // base: 1
    virtual bool OKtoAddTimelineEntry(int32_t index);            // base: true
    // Reads the base part (docs/formats/base-list.md): on success the rows are cleared,
    // the version, locale, text format, origin, stored-list information and computed
    // headings are taken, and the modified state is cleared. False (list unchanged,
    // reason in LastError()) on a short or damaged stream.
    virtual bool ReadFromStream(TVMStream& Stream);
    // Frees the row and removes its slot.
    virtual void Remove(int32_t index);
    virtual TVMStringList SearchWordsAsStringlist();  // base: empty
    // Records ColumnPressed and its sort kind (HeaderColumnToSortNeeded) for level
    // index, flips the level's direction when Toggle, and installs the base comparison
    // for the column: the word for the main word column, the category for a Set
    // column, NumericalData otherwise. A derived list calls this first and then
    // installs its own comparison (SetLevelComparison). The sort calls it again for
    // every level in use before it sorts (with Toggle false).
    virtual void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle);
    // Writes the base part; the entry count is the number of rows to be saved. False on
    // a stream failure.
    virtual bool SaveToStream(TVMStream& Stream);
    // Takes the pivot's values for a search against it (CompareToBase). Base: its main
    // word, prefix and suffix.
    virtual void SetBase(int32_t level, const TVMBaseListObject& pivot);
    virtual void SetColumnIsEmptyInItem(int32_t ATrueCol, int32_t ARow);  // base: nothing
    virtual void SetSortAsMainWordSort();  // level 0 on the main word column
    // Levels on up to three columns (a negative column ends the levels).
    virtual void Set3Sorts(int32_t col0, int32_t col1, int32_t col2);
    virtual void SetTimelineFocussedSegment(int32_t m);  // base: nothing
    virtual void SetABookmark(int32_t ARow);
    virtual TVMBaseDataClass* SortAndTagList();  // base: null
    // Whether the sort block differs from that of the previous sort.
    virtual bool SortColumnChanged();
    // The whole list on the categories of Set column ATrueCol.
    virtual void SortOnCategory(bool ascending, int32_t ATrueCol);
    // The defaults without clearing, main sort alphabetical on the main word column,
    // ascending.
    virtual void SetSortAlphAscending();
    // One level on DefaultMainSortColumn, ascending; with clearing the whole block is
    // reset (word-sort mode, affix and case switches included).
    virtual void SetSortSettingsToDefault(bool clearing);
    virtual TVMStringList SelectedStatsFilenames();       // base: empty
    virtual void TellLemmasNoLongerJoined(int32_t ARow);  // base: nothing
    virtual int32_t TimelineDataNumber(int32_t index);    // base: -1
    virtual int32_t TimelineWordCount(int32_t index);     // base: 0
    virtual double TextualDateAndTime(int32_t index);     // base: 0
    virtual TVMStringList TimeLineDataDateHeaders(const std::vector<double>& dates);  // base: empty
    virtual std::u16string TimelineSearchword(int32_t index);                         // base: empty

    // ======== rows ========
    int32_t Count() const { return static_cast<int32_t>(fRows.size()); }
    // The row at i (null outside the list or for an emptied slot).
    TVMBaseListObject* Get(int32_t i) const;
    // Replaces the row at i (freeing the old one); entry may be null (an empty slot).
    void Put(int32_t i, std::unique_ptr<TVMBaseListObject> entry);
    // Takes row i out of the list without freeing it; its slot is removed.
    std::unique_ptr<TVMBaseListObject> Extract(int32_t i);
    // Frees every row and the grid headings.
    void Clear();
    void ClearButNotGridHeadings();
    // Removes empty slots.
    void Pack();
    // Drops rows: kZapDeleted frees rows marked deleted; kZapJoinedElsewhere hands rows
    // joined under another row to their heads. Returns the number dropped.
    int32_t Zap(TVMZapKind kind = kZapDeleted);
    void SetCapacity(int32_t n);
    int32_t Capacity() const { return static_cast<int32_t>(fRows.capacity()); }
    // The rows plus the forms that only their heads hold.
    int32_t TotalRowCount() const;
    // Frees each row that IsDuplicateOf the row before it; returns how many.
    // REQUIRES: the list is sorted so that duplicates are neighbours.
    int32_t RemoveDuplicates();
    TVMListObjectClass EntriesClass() const { return fEntriesClass; }
    // A new blank row of the list's entry class (not added).
    std::unique_ptr<TVMBaseListObject> NewEntry();

    // ======== marks ========
    bool GetDeleted(int32_t i) const;
    void SetDeleted(int32_t i, bool on);
    void DeleteOne(int32_t i, bool deleted) { SetDeleted(i, deleted); }
    // deleting true: marks the rows deleted; false: marks every other row deleted and
    // these undeleted (keep only these).
    void DeleteARange(const T1LongintList& rows, bool deleting);
    bool GetMatched(int32_t i) const;
    void SetMatched(int32_t i, bool on);
    void MatchARange(const T1LongintList& rows, bool matched = true);
    // Clears every match mark; returns how many rows had one.
    int32_t UnmatchAll();
    // Copies each row's main word into the predefined Set column; returns how many.
    int32_t CopiedMatchesToSetColumn(const T1LongintList& rows);
    // True for a row left out of the saved rows: marked not for saving, or joined under
    // another row (it is saved with its head).
    bool GetNotForSaving(int32_t i) const;
    void SetNotForSaving(int32_t i, bool on);
    void SetACategoryString(int32_t i, int32_t ATrueCol, const std::u16string& text);
    std::u16string GetACategoryString(int32_t i, int32_t ATrueCol) const;
    void SetACategoryAndColour(int32_t i, int32_t ATrueCol, const std::u16string& text,
                               uint32_t colour);
    uint32_t GetACategoryColour(int32_t i, int32_t ATrueCol) const;
    void ClearCategories(int32_t ATrueCol);
    void ClearColourCategoryColours();
    // The first Set column heading's true column, or -1.
    int32_t PredefinedSetColumn() const;
    // Mark level 0 (none), 1 (first mark) or 2 (further marks) of a row.
    void SetMarcacao(int32_t i, int32_t level);
    int32_t GetMarcacao(int32_t i) const;
    void ClearMarcacao();
    int32_t MarkCount() const { return fMarkCount; }
    void SetCurrentGridRow(int32_t i);  // -1 clears it

    // ======== joins (docs: vm_joins.cpp) ========
    // Joins row source under row target; a source that heads forms hands them to the
    // target. False when either is not a row, they are the same, or one of them is
    // joined elsewhere.
    // Virtual so that a list whose heads count the forms they hold can move those counts.
    virtual bool Join(int32_t target, int32_t source);
    // Joins every other row of rows under the first; returns how many were joined.
    int32_t JoinARange(const T1LongintList& rows);
    // The forms joined under row i become free rows again (forms that were no longer
    // rows are appended). Returns how many.
    virtual int32_t UnJoin(int32_t i);
    int32_t UnJoinAll();
    bool GetHasJoined(int32_t i) const;
    bool GetJoinedElsewhere(int32_t i) const;
    int32_t GetJoinCount(int32_t i) const;
    TVMJoinDetails GetJoinListAndDetails(int32_t i) const;
    int64_t GetTotalJoinedFreq(int32_t i) const;
    // The forms joined under row i (empty when none).
    std::vector<const TVMBaseListObject*> JoinedWordData(int32_t i) const;

    // ======== sorting (docs: vm_sort.cpp) ========
    // Sorts rows start..finish (clamped to the list) on the levels in use.
    void SortThem(int32_t start, int32_t finish);
    void DoAlphabeticalAscendingSort();
    bool GetSortAscending(int32_t level) const;
    void SetSortAscending(int32_t level, bool ascending);
    // The highest level index in use (0 to 2).
    int32_t GetSortLevelsAvailable() const;
    void SetSortLevelsAvailable(int32_t highestLevel);
    int32_t GetSortColumn(int32_t level) const;
    void SetSortColumn(int32_t level, int32_t ATrueCol);
    int32_t GetSortKind(int32_t level) const;
    void SetColumnSortStateAscending(int32_t ATrueCol, bool ascending);
    void ToggleMainSortAscendsUntilAscending();
    void ToggleASortAscends(int32_t level);
    void SetMainSortAlphabetical();
    // Installs the comparison of a level. Call it from a Set1Sort override: the sort
    // calls Set1Sort for every level in use before it sorts, which installs the
    // comparisons afresh.
    void SetLevelComparison(int32_t level, TSortComparison c);
    const TVMSortSettings& SortSettings() const { return fSort; }
    TVMSortSettings& SortSettings() { return fSort; }
    const TVMSortSettings& PreviousSortSettings() const { return fPreviousSort; }
    void RememberSortAsPrevious() { fPreviousSort = fSort; }
    // Writes and reads the 104-byte block. Reading also restores the known word order
    // when the block says the rows were saved in ascending word order.
    void SaveSortSettingsToStream(TVMStream& s) const;
    void ReadSortSettingsFromStream(TVMStream& s);  // throws EStreamError
    // Whether the rows are known to be in word order (the last whole-list sort was a
    // word sort and no row was added or replaced since), and in which direction.
    bool IsInWordOrder() const { return fWordOrder != 0; }
    bool WordOrderAscending() const { return fWordOrder > 0; }
    void SetCompareAffixes(bool prefixes, bool suffixes);
    // Compares row item with the base that SetBase took, on the level's comparison and
    // direction. Keys drawn from a row index get -1 here.
    // REQUIRES: the pivot given to SetBase is still alive.
    int CompareToBase(int32_t level, const TVMBaseListObject& item);
    static constexpr int32_t kSortKindWord = 0;
    static constexpr int32_t kSortKindNumber = 1;
    static constexpr int32_t kSortKindCategory = 2;

    // ======== comparisons used inside sort keys ========
    static int IntegerComparison(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }
    static int IntegerComparisonSwapped(int64_t a, int64_t b) { return IntegerComparison(b, a); }
    // A NaN is below every number.
    static int FloatComparison(double a, double b);
    // Two dates written as text ("YYYY.MM.DD", "YYYY-MM-DD" or "DD/MM/YYYY", with an
    // optional "hh:mm[:ss]"); a text that is no date is below every date, and two such
    // texts compare as texts.
    static int TextDateComparison(std::u16string_view a, std::u16string_view b);
    // By the list's default string comparison mode.
    int BaseStringComparison(std::u16string_view a, std::u16string_view b) const;
    TVMStringComparisonMode DefaultStringComparison() const { return fStringMode; }
    void SetDefaultStringComparison(TVMStringComparisonMode m) { fStringMode = m; }

    // ======== words (docs: vm_find.cpp) ========
    // The row whose main word is w under the case rule, or a negative number
    // (-1 - the row where w would go, while the word order is known; -1 otherwise).
    // Bisects with the word comparison the sort used while IsInWordOrder(), else scans.
    int32_t Find_WordStr(std::u16string_view w, bool caseSensitive);
    // Affix-aware: the word, then prefix and suffix equal under the case rule.
    int32_t Find_WordStr(std::u16string_view w, std::u16string_view prefix,
                         std::u16string_view suffix, bool caseSensitive, int32_t start = 0);
    // The bare form of a tagged word (WordFromString), then the affix-aware search.
    int32_t Find_WordStr(const TWordAndAffixes& w, bool caseSensitive);
    // Whether row `row`'s main word holds pattern: at its start (atStart), at its end
    // (atEnd), both (the whole word) or anywhere. With isNumber a leading '#' of the
    // pattern stands for one or more digits (with '.' or ',' between them).
    bool Find_PosWordStr(std::u16string_view pattern, bool caseSensitive, int32_t row,
                         bool isNumber, bool atEnd, bool atStart);
    // The first row from start on whose main word begins with text, or -1.
    int32_t Find_PosWordStr(std::u16string_view text, bool caseSensitive, int32_t start);
    static TWordAndAffixes WordFromString(std::u16string_view text);
    static std::u16string PointerToString(const TVMPointerString& p) { return p.Str(); }
    // A number as the grid shows it: empty for kMissingValue, a rounded integer for
    // numberKind 0, else numberKind decimals.
    static std::u16string FormatDataAsString(double value, int32_t numberKind);
    // The word reversed by characters (a surrogate pair stays one character).
    static std::u16string ComputeReversedBaseWord(std::u16string_view w);
    static bool FirstLetterIsCaps(std::u16string_view w);
    // The stored text format of this list (a sister's family may answer otherwise).
    int32_t StoredTextFormat() const { return fTextFormat; }
    void SetTextFormat(int32_t f) { fTextFormat = f; }
    // The text format of the list family (a sister asks its family), 4 meaning UTF-16.
    int32_t FamilyTextFormat() const;
    bool IsTextFormatUnicode() const { return FamilyTextFormat() == kTextFormatUnicode; }
    const IWordComparison& WordComparison() const { return *fWordComparison; }
    // Replaces the word comparison (the word order is then no longer known).
    void SetWordComparison(std::unique_ptr<IWordComparison> c);

    // ======== grid ========
    const TGridHeaderList& GridHeadings() const { return fHeadings; }
    TGridHeaderList& GridHeadings() { return fHeadings; }
    void SetGridHeadings(const TGridHeaderList& h) { fHeadings = h; }
    void SetGridHeadings(TGridHeaderList&& h) { fHeadings = std::move(h); }
    void ClearGridHeadings() { fHeadings.Clear(); }
    bool IsASetColumnColumn(int32_t ATrueCol) const;
    // ATrueCol when a heading shows it, else -1.
    int32_t CheckedTrueColumnNumber(int32_t ATrueCol) const;
    // The true column behind grid column gridCol, or -1.
    int32_t Original_Column(int32_t gridCol) const;
    // The number of a computed column in data row ARow, or kMissingValue: for a
    // formula heading the formula's value over the row's columns (TVMFormula, each
    // formula parsed once); for a relative-entropy heading RelativeEntropyOfRow on the
    // holder's basis; for any other column the row's category read as a number.
    double GetParsedValue(int32_t ATrueCol, int32_t ARow);
    // Whether a heading shows true column ATrueCol as a computed column (formula, Set
    // column or relative entropy).
    bool IsAComputedColumn(int32_t ATrueCol) const;
    // The relative entropy of the forms of a row that heads joined forms (its own
    // MainWordFrequency and each joined form's) on a basis
    // (Maths_routines::RelativeEntropy); kMissingValue for any other row.
    double RelativeEntropyOfRow(int32_t ARow, int32_t basis) const;
    static double RelativeEntropyOfForms(const TVMBaseListObject& head, int32_t basis);
    // The holder's relative-entropy basis (0 without a holder).
    int32_t RelativeEntropyBasis() const;
    // A row that exists, is not deleted and is not joined under another row.
    bool IsAnExportableGridRow(int32_t ARow) const;
    // One cell record per heading, in heading order.
    std::vector<TGrid_data_rec> EntryDetailsAsGridDataRecs(int32_t ARow);
    // The data row behind grid row gridRow once the overall rows are left out.
    int32_t ConvertedForOverallCount(int32_t gridRow, TGrid_alternatives AGridKind);
    const std::vector<double>& ColumnTotals() const { return fColumnTotals; }
    // Totals off: none kept.
    void ClearColumnTotals() {
        fColumnTotals.clear();
        column_totals_on = false;
    }
    // Adds a formula of a computed column to formula_list; false (nothing added) when
    // it does not parse (TVMFormula::Parse) or names a heading the list does not have.
    bool NewParseStringAdded(const std::u16string& formula);
    // The values of rows may have changed in a way the list cannot see (a display
    // setting, a repaint): kept running totals of formulas are worked out again.
    void ValuesMayHaveChanged() { ++fValuesEpoch; }
    // Counts every change of rows, marks, categories, edits and order.
    uint64_t ValuesEpoch() const { return fValuesEpoch; }
    // What the list keeps for its formulas (vm_formula_state.h, private to the framework).
    struct TFormulaState;

    // ======== versions, state, locale ========
    int32_t GetVersionNumber() const { return fVersion; }
    void SetVersionNumber(int32_t v) { fVersion = v; }
    uint16_t ModifiedState() const { return fModified; }
    // 0 unchanged, 1 only re-sorted, anything else changed.
    bool IsChanged() const { return fModified > kModifiedResorted; }
    void SetModifiedFlag(uint16_t bits) { noteModified(bits); }
    // A cell of ATrueCol was edited: sets bit 4; an edit of the main word also ends
    // the known word order.
    void MarkEdited(int32_t ATrueCol);
    void MarkResorted() { noteModified(kModifiedResorted); }
    void ClearModified() { fModified = 0; }
    int32_t GetLCID() const { return fLCID; }
    // Takes the locale's word comparison (the word order is then no longer known,
    // unless the locale is the same).
    void SetLCID(int32_t lcid);
    TVelmorianList ListType() const { return fListType; }
    TGrid_alternatives GridKind() const { return fGridKind; }
    void SetGridKind(TGrid_alternatives k) { fGridKind = k; }
    int32_t Signature() const { return fSignature; }
    TVMBaseHolder* Patrao() const { return fPatrao; }
    // Hands the list to another holder (null: none), e.g. when a holder gives a list away
    // that must outlive it.
    void SetPatrao(TVMBaseHolder* APatrao) { fPatrao = APatrao; }
    TStoredListInfoHolder& StoredListInfo() { return fStoredInfo; }
    const TStoredListInfoHolder& StoredListInfo() const { return fStoredInfo; }
    uint8_t Origin() const { return fOrigin; }
    void SetOrigin(uint8_t o) { fOrigin = o; }
    // Why the last stream read failed.
    // Why the last read or write of the list failed: one reason for the whole list family.
    const std::string& LastError() const { return fLastError; }

    // ======== streams of rows (the list stream around them is the caller's) ========
    // Writes every row not for saving left out: its own stream, a private-data flag and
    // data, a joined flag and its joined forms (docs/formats/base-list.md). Reports the
    // percent every 1024 rows and yields per row. When the number written differs from
    // the stored entry count, the count is rewritten in place (ResaveEntries).
    // REQUIRES: SaveToStream wrote the base part to the same stream.
    bool SaveEntriesToStream(TVMStream& Stream);
    // Reads exactly the stored entry count of rows and adds them. Stops with false when
    // a row fails or the cancel state exceeds 1 (the rows read so far stay).
    bool ReadEntriesFromStream(TVMStream& Stream);

    // ======== undo (docs: vm_undo.cpp) ========
    // Opens an undo step: the mark changes made from now on until AddItemsToUndoList
    // are noted in the undo journal. Changes made while no step is open are undone by
    // no step.
    void StartUndoStep();
    // Records the changes made to the marks of rows since StartUndoStep as one step (a
    // row it names that the step did not change is left out) and closes the step.
    // Clears the redo list.
    void AddItemsToUndoList(int32_t kind, const T1LongintList& rows);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !fUndo.empty(); }
    bool CanRedo() const { return !fRedo.empty(); }
    int32_t UndoKind() const { return fUndo.empty() ? -1 : fUndo.back().kind; }
    void ClearUndo();
    static constexpr size_t kMaxUndoSteps = 50;

    // ======== state the shell and the lists keep here ========
    int32_t busy_state = 0;          // 0 idle; a computation's own number while it runs
    std::u16string search_text;      // the typed search text
    bool whole_word_search = false;  // set by the typing box around Find_WordStr
    bool case_sensitive = false;     // the list's case flag (Find_Word without a rule)
    int32_t find_position = 0;       // the row after which "Find" goes on
    int32_t current_position = -1;   // GotoNext/GotoPrevious
    int32_t edit_column = -1;
    int32_t bookmark = -1;
    int32_t selected_sort_datum = -1;
    int32_t cloud_position = 0;
    // What a word cloud of the list shows: the frequencies kept and the case of its words.
    struct TCloudChoice {
        double min_frequency = 0;
        double max_frequency = 0;
        uint8_t output_case = 0;  // 0 as in the list, 1 lower, 2 upper
        bool case_may_change = true;
    } cloud;
    bool column_totals_on = false;
    bool frequency_order_ready = false;  // a frequency window may use the list's order
    // The current item of the Set-column collection (the list's Set columns in heading
    // order): the active Set column.
    int32_t set_column_item = 0;
    std::vector<std::u16string> formula_list;  // formulas of computed columns, oldest first
    // Told after an undo step is recorded, undone or redone: the step's name (empty: the
    // menu keeps its caption), whether it is the redo side, and the steps left on it.
    std::function<void(const std::u16string&, bool, int)> undo_handler;

protected:
    // For a list's own part of its stream: the reason its write or read failed.
    void SetLastError(std::string why) { fLastError = std::move(why); }
    // Marks changed through here are journalled for undo and mark the list modified.
    void changeMarks(TVMBaseListObject& e, uint16_t marks);
    void invalidateWordOrder() { fWordOrder = 0; }
    void noteModified(uint16_t bits) {
        fModified |= bits;
        ++fValuesEpoch;
    }
    // A cell's frame for grid row gridRow showing row e (null: no row): its place, the
    // heading's visibility and number kind, and e's marks.
    TGrid_data_rec rowDatum(int32_t ATrueCol, int32_t gridRow, const TVMBaseListObject* e) const;

private:
    friend class TVMSister;
    struct TUndoItem {
        TVMBaseListObject* entry;
        uint16_t before;
        uint16_t after;
    };
    struct TUndoStep {
        int32_t kind;
        std::vector<TUndoItem> items;
    };

    // Unlinks a row that is about to be freed or moved: its joins, the current grid
    // row, the undo journal and steps.
    void forgetRow(TVMBaseListObject& e);
    void detachJoins(TVMBaseListObject& e);
    void freeAllRows();
    void clearJournal();
    void tellUndoHandler();
    TSortComparison baseComparisonFor(int32_t ATrueCol);
    int32_t findWord(std::u16string_view w, const std::u16string_view* prefix,
                     const std::u16string_view* suffix, bool caseSensitive, int32_t start);
    TGrid_data_rec baseDatum(int32_t ATrueCol, int32_t ARow);

    TVMBaseHolder* fPatrao;
    TVMListObjectClass fEntriesClass;
    TGrid_alternatives fGridKind;
    TVelmorianList fListType;
    int32_t fSignature;
    std::vector<std::unique_ptr<TVMBaseListObject>> fRows;
    TGridHeaderList fHeadings;
    TVMSortSettings fSort;
    TVMSortSettings fPreviousSort;
    std::array<TSortComparison, kSortLevels> fComparisons;
    int8_t fWordOrder = 0;  // 1 ascending, -1 descending, 0 unknown
    std::unique_ptr<IWordComparison> fWordComparison;
    TVMStringComparisonMode fStringMode = TVMStringComparisonMode::Linguistic;
    int32_t fLCID = 0;
    int32_t fTextFormat = kTextFormatUnicode;
    int32_t fVersion = 0;
    uint16_t fModified = 0;
    uint8_t fOrigin = 0;
    int32_t fMarkCount = 0;
    TStoredListInfoHolder fStoredInfo;
    std::vector<double> fColumnTotals;
    std::vector<std::pair<TVMBaseListObject*, uint16_t>> fJournal;
    bool fUndoStepOpen = false;
    std::vector<TUndoStep> fUndo;
    std::vector<TUndoStep> fRedo;
    TVMBaseListObject* fCurrentGridRow = nullptr;
    std::u16string fBaseWord, fBasePrefix, fBaseSuffix;
    const TVMBaseListObject* fBasePivot = nullptr;
    std::string fLastError;
    const TVMSister* fSisterSelf = nullptr;  // set by TVMSister: asks the family's format
    uint64_t fValuesEpoch = 0;
    std::unique_ptr<TFormulaState> fFormulas;
    double formulaValue(const TGridHeading& h, int32_t ARow);
};
