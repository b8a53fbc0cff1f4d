// T_WholeQuindleHolder: the result holder of a concordance. It owns the concordance
// list and the lists computed from it (plot, timeline), the texts with and without
// hits, the search words, the saved tags and its own copy of the concordance settings.
// The key-word plot makes one per text: fills fSWs, concordances the text with
// MadeOneFileConcordance and turns the hits into plot rows with ComputePlot.
//
// Ownership: every list and record here is owned (unique_ptr); the tag handlers and
// the search engine are the caller's. User-interface thread only.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "concordance/collocate_list.h"
#include "concordance/collocate_relationships.h"
#include "concordance/conc_cluster_list.h"
#include "concordance/conc_plot_list.h"
#include "concordance/concordance_list.h"
#include "concordance/patterns_list.h"
#include "concordance/quindle_buffer_processor.h"
#include "concordance/quindle_filenames.h"
#include "concordance/unused_files.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/text_reading/tag_swap_lists.h"

class TCollocateTree;
class TVMStatsList;
class TVMTimelineList;
class TVMFileDetails;
class TVMWordList;
class T_WholeWordlistHolder;

// Offsets in the concordance settings record this holder reads (besides those of the
// buffer processor, Conc_settings).
namespace Conc_holder_settings {
constexpr size_t kRunningWords = 660;   // int32: the holder's running total
constexpr size_t kPlotRowOrder = 1782;  // byte: rows grouped by text, search words fastest
// The concordance file's bytes (docs/formats/cnc-file.md).
constexpr size_t kFirstSearchWord = 0;  // 81 UTF-16 characters
constexpr size_t kFirstSearchWordChars = 81;
constexpr size_t kCollocateSpan = 1704;  // 4 bytes: the collocate horizons
constexpr size_t kPlotComputed = 1723;
constexpr size_t kClustersComputed = 1724;
constexpr size_t kPatternsComputed = 1725;
constexpr size_t kCollocatesComputed = 1726;
constexpr size_t kAssociationComputed = 1729;
constexpr size_t kSearchWordsStored = 1763;  // byte: 3 when block 6 holds them
constexpr size_t kFilledFromLibrary = 1772;  // int32: taken from the library when 0
constexpr size_t kTimelineComputed = 1779;
constexpr size_t kKeepStoredTagFlags = 1783;  // byte: lines keep their stored tag flags
// Collocates and patterns.
constexpr size_t kCollocMinFrequency = 1712;  // int16
constexpr size_t kCollocMinLength = 1720;     // byte
constexpr size_t kCollocMinTexts = 1721;      // byte
constexpr size_t kKeepNumbers = 1727;         // byte: words with digits kept as they are
constexpr size_t kMergeSearchWords = 1728;    // byte: one collocate row per word
constexpr size_t kStopAt = 1737;              // byte: collocate and cluster barrier level
constexpr size_t kOldStatistic = 1762;        // byte: the statistic of old collocate data
// Clusters.
constexpr size_t kClusterSpanLeft = 1714;      // int16: words
constexpr size_t kClusterSpanRight = 1716;     // int16: words
constexpr size_t kClusterMinFrequency = 1718;  // int16
constexpr size_t kClusterMinLength = 1758;     // int16: words
constexpr size_t kClusterMaxLength = 1760;     // int16: words
}  // namespace Conc_holder_settings

struct TConcordanceWorkDoneRec {
    bool Association_computed = false;
    bool Clusters_computed = false;
    bool Collocates_computed = false;
    bool Patterns_computed = false;
    bool Plot_computed = false;
    bool Timeline_computed = false;
};

// The ranges and thresholds of the collocate script (collocates of every word of a
// word list).
struct TCollocateScriptSettings {
    int32_t min_word_frequency = 1;  // the words of the list concordanced
    int32_t max_word_frequency = 2147483647;
    int32_t min_collocates = 1;  // a word's collocates are saved when their count is within
    int32_t max_collocates = 2147483647;
    int32_t min_collocate_frequency = 1;  // the rows saved
    int32_t min_collocate_texts = 1;
    float min_relationship = -999997.0f;  // of the statistic in column 7 (no value is below)
};

struct TVisibleTagRec {
    TStoredTagRec tag;
    bool sem_colorir = false;
};
using TarrayOfSavedTags = std::vector<TVisibleTagRec>;

// The chosen groups of texts and of search words (0-based indices per group).
struct TConcplotChoices {
    std::vector<std::vector<int32_t>> text_groups;
    std::vector<std::vector<int32_t>> search_word_groups;
};

class T_WholeQuindleHolder : public TVelmorianholder {
public:
    static constexpr TVelmorianList kListTypeTimeline = 20;
    static constexpr int32_t kPlotListVersion = 21;
    static constexpr int32_t kMaxNotFoundNames = 4;
    static constexpr int32_t kTimelineProcedureItem = 58;

    T_WholeQuindleHolder(TGetCentreOfMainFormEvent AOnCentreOfMainForm,
                         TOnMainListEntriesKnown AOnMainEntriesKnown,
                         TTextTagHandler* aTextTagHandler,
                         TTagsToTranslateList* aTagsToTranslateList);
    ~T_WholeQuindleHolder() override;

    // ======== overrides ========
    // Clears the file list's grid headings, the base step, registers the concordance,
    // plot, timeline and file-name lists, then resets every grid heading.
    void RegisterBaseLists() override;
    TVMEldestSister* EldestSister() override { return fConcordanceList.get(); }
    // With the timeline procedure on (menu item 58) and lines: the timeline made afresh
    // from the texts with hits (periods and word counts), the search words and the
    // lines; true when it has rows. Too many periods leave it empty.
    bool ComputedTimeline() override;

    // ======== concordancing ========
    // What became of the text of a one-file concordance.
    enum class TOneFileOutcome {
        kRead,          // read to its end with lines (saved, when each text is saved)
        kWithoutLines,  // read to its end, no line added
        kUnreadable,    // not read to its end
        kNotSaved,      // read with lines that the batch save could not save
    };
    // Concordances one text (details: the chosen text) with searchworditems; true when
    // the text was read to its end. A text without lines is listed among the texts
    // without hits. In a concordance run (InConcordanceRun) in a batch of one file per
    // text (batch mode 1, list type 10) the text's lines are saved to the batch folder
    // and cleared: true when they were saved. outcome, when given, tells the cases
    // apart. Lines captured again later are read with precomposed characters as this
    // text was (QuindlePart().RequiringPrecomposedCharacters).
    // REQUIRES: aSearchAndDoEngine and searchworditems not null.
    bool MadeOneFileConcordance(
        int32_t fnumber, int32_t out_of, int32_t main_search_word_number,
        bool aRequiringPrecomposedCharacters, TChosenFileDetailsFullRec& details,
        TQuindleBufferProcessor::TShowIndividualProgress aQuindleShowIndividualProgress,
        TSearchAndDoEngine* SearchAndDoEngine, const TSearchWordItems* searchworditems,
        const TContextWordItems* ContextWordItems, const TExclusionWordItems* ExclusionWordItems,
        const TTagContextWordItems* TagContextWordItems, int32_t save_automatically_number,
        TVelmorianList type_of_list, TOneFileOutcome* outcome = nullptr);
    // Turns the lines into plot rows; true when at least one row was made. Throws
    // std::runtime_error "ComputePlot error: no search-words" without search words.
    bool ComputePlot(bool After_Options_Chosen);
    // The plot row of a (0-based text, search word) pair; -1 when none.
    int32_t PlotRowIndex(int32_t text, int32_t search_word, bool After_Options_Chosen) const;

    // ======== collocates, patterns, clusters ========
    // The collocates of the lines not deleted (docs/concordance-collocates.md); true
    // when the list has rows. An empty concordance gives false.
    bool ComputeCollocates();
    // Adds the words within the collocate span of line index (its counting copy is
    // line) to tree: the span is cut at an empty position and at a barrier that reaches
    // the stop-at level.
    void AddLineCollocatesToTree(int32_t index, const std::u16string& line, TCollocateTree& tree);
    // The eleven statistics of the collocates against the reference word list file
    // aReferenceCorpusWLName (read into fReferenceCorpusWordlist); the joint frequency
    // is the value of column Acolumn_for_joint. Nothing is computed without rows or
    // without the file; a file that cannot be read leaves the statistics as they were.
    // Association_computed is set in every case.
    TCollocateRelationshipResult REComputeCollocateAssociation(
        const std::u16string& aReferenceCorpusWLName, const std::u16string& aExportDetailsFilename,
        int32_t Acolumn_for_joint, bool case_sensitively, bool Full_lemma_processing,
        const TGetUserSpecifiedFrequency& AGetUserSpecifiedFrequency);
    // For each word of aWordList within the script's frequency range: a fresh holder
    // concordances it over the texts of aStatsList; when its collocate count is within
    // the script's range, the relationships are computed (joint column 16, against
    // ReferenceCorpusWordlistFilename when set), the collocates sorted by column 7 then
    // 1, and the rows that pass the script's thresholds (the word itself left out) saved
    // as a tab-separated UTF-16 table named after the word, inside SaveFolder. A word's
    // file name is made safe (CollocateScriptFilename). Returns the number of files saved.
    int32_t ComputeAndSaveCollocatesForWholeWordList(const std::u16string& SaveFolder,
                                                     const TVMWordList& aWordList,
                                                     const TVMStatsList& aStatsList);
    // The file for a word inside folder: the word with "/", "\\", control characters
    // and a leading "." made "_" (an empty or all-dot word becomes "_"), cut to 200
    // units, then ".txt".
    static std::u16string CollocateScriptFilename(const std::u16string& folder,
                                                  const std::u16string& word);
    TCollocateScriptSettings collocate_script;
    // The patterns of positions L5 to R5 (most frequent word of each position in row 1,
    // and so on); true when rows were made. An empty concordance gives false.
    bool ComputePatterns();
    // The clusters within the cluster span of the lines (lengths, span, barrier and
    // minimum frequency from the settings; unless After_Options_Chosen the lengths are
    // taken afresh from the settings library); true when the list has rows.
    bool ComputeClusters(bool After_Options_Chosen);
    // The word sequences of the lengths asked starting at position i of the current
    // line (words and sort records taken by ComputeClusters), into the cluster tree.
    void AddClusterSequencesFromPosition(int32_t i);
    // The word at a span position of a line as collocates count it: the word without its
    // tags (capitalised unless KeepCase) and the tag text.
    std::u16string CountedWordAtSpanPosition(int32_t line, int32_t position,
                                             std::u16string* tag) const;

    // ======== services ========
    // The search word as written in the line, without markup between "<" and ">".
    std::u16string SearchWordAsFound(const TQuindleEntryRec& line, const TSearchWordRec& sw) const;
    // line := a copy of line index's text (capitalised unless KeepCase); its usable
    // length.
    int32_t CopyLineForCounting(int32_t index, std::u16string& line);
    std::vector<int32_t> GetSWSFoundCounter() const;
    // True when the word list was read, sorted alphabetically and ranked; on failure
    // the word-list holder is freed.
    bool LoadedAReferenceCorpusWordlist(const std::u16string& AFilename);

    TQuindleHolderPart& QuindlePart();

    // ======== runs and merging (quindle_holder_runs.cpp) ========
    // Concordances every chosen text with searchworditems, while the cancel state is 0
    // and fewer lines than wanted were found, with precomposed characters when the
    // language or the settings ask (Conc_run_settings). A text that cannot be read is
    // listed among the unreadable texts (dud_compute_files) and the run goes on, in
    // batch mode too. In batch mode each text is saved (batch mode 1; the first save
    // that fails is reported with FailedToSave, later ones logged) and, with Zip_Too,
    // the batch folder zipped: the result is the zip's. For list type 10: lines whose
    // hit is a stop-list word and, when the settings ask, duplicate lines removed, then
    // the lists that follow computed; outside batch mode the notes written and, when the
    // settings ask, the texts listed (CopyFilenameDetailsToNotepad). With lines and a
    // save_automatically_number above 0, saved to the batch folder as
    // "<source>_<yyyy_mm_dd>.cnc". True when at least one text was read (saved, in
    // batch mode 1). jumping_to_SW_place and aSWBatchMode are not used.
    // REQUIRES: searchworditems.
    bool MakeConcordance(
        TVMFileDetails* DataToProcess, const TSearchWordItems* searchworditems,
        bool jumping_to_SW_place, bool aSWBatchMode, bool ABatchMode, TVelmorianList type_of_list,
        int32_t& convertedtoUnicode, int32_t save_automatically_number,
        const TTagContextWordItems* TagContextWordItems,
        const TExclusionWordItems* ExclusionWordItems, const TContextWordItems* ContextWordItems,
        TQuindleBufferProcessor::TShowIndividualProgress aQuindleShowIndividualProgress,
        std::function<void(int32_t percent)> ARemoveDuplicatesProgress);
    // Unless minimal processing is on, the plot (unless suppressPlot); then the
    // timeline. Each is timed.
    void ComputeAllAfterConcordance(bool suppressPlot);
    // The hits of each search word, the lines found, the sort, the preset limit when it
    // was reached and, with several search words, each word's share of the lines.
    void AddNotesOnSWResults();
    // fSWs takes the search words it has not yet (by typed form), all hits cleared.
    void CopySearchWordItemsToFSWSEtc(const TSearchWordItems& Asearchworditems);
    struct TScriptLimitsRec {
        int32_t min_length = 0;
        int32_t max_length = INT32_MAX;
        int32_t min_a = INT32_MIN;
        int32_t max_a = INT32_MAX;
        int32_t min_b = INT32_MIN;
        int32_t max_b = INT32_MAX;
    };
    // False under a cancel state or when the word's length, a or b lies outside the
    // record's ranges (bounds included).
    static bool ScriptLimitsPassed(const TScriptLimitsRec& limits, const std::u16string& word,
                                   int32_t a, int32_t b);
    // Takes over the other concordance's lines (the other is left without lines), with
    // their texts and search words: every line keeps pointing at its own text. The
    // base merge follows. False, nothing changed, when Another is no concordance or
    // the lists cannot be merged.
    bool MergeWith(TVelmorianholder& Another, const std::u16string& AnothersFilename) override;
    // Texts with hits get their hit counts from the lines; a text no line names moves
    // to the texts without hits; the texts with hits end sorted by name.
    void CheckBothTextFileListsUptoDate();
    // The merge records of the last merge.
    TConcEntryMergeRecList MergeRecords;
    // Every text with hits that still exists is added to ChosenTexts, which is saved
    // to its file in the private temporary folder when any was added.
    void CopyFilenamesToChosenTexts(TVMFileDetails& ChosenTexts);
    // The texts with and without hits, with their words and hits, as a UTF-16 text file
    // (FileInfoFilename) that the user is told of. Asked from the menu with a good
    // concordance file named, the lines' texts are first repaired from it. False when
    // the file cannot be written.
    bool CopyFilenameDetailsToNotepad(const std::u16string& AGoodConcFilename, bool as_menu_choice);
    // Each line takes the text of the good file's line with the same word number, text
    // number and byte position (the text added to the texts with hits when missing); a
    // stray text named "lost_filename.txt" is dropped. The lines repaired; -1 when the
    // good file cannot be read.
    int32_t RepairTextNumbersFromGoodFile(const std::u16string& AGoodConcFilename);
    // Each line's set text := its hit as it stands in the line.
    void CopySearchWordHitsToSetColumn() { fConcordanceList->CopySearchWordHitsToSetColumn(); }

    // ======== saved tags ========
    // Without saved tags: they become a copy of the tag handler's tag-file tags (colour
    // flags cleared), and true. Otherwise each saved tag takes colours, description and
    // fixed part from the tag-file tag of the same text, and false.
    bool CopyTagFileTagsToArrayOfSavedTagsDifferent();
    // With tag-file tags loaded, the lines' tag colours become the tag files' (when the
    // saved tags were just made) or the saved tags'.
    void TryToUpdateTags();
    std::vector<TStoredTagRec> SavedTagsAsStoredArray() const;

    // The base's text-settings notes, then the concordance's: its settings, the texts
    // without the search word, line width, collocate and context horizons, context and
    // exclusion words, cluster lengths, minimal processing, the plot's settings, the
    // collocate settings and how many of each computed list were found.
    void AddTextSettingsNotes() override;
    // The context and exclusion words of the last run, for its notes.
    std::u16string ContextWordsForNotes;
    std::u16string ExclusionWordsForNotes;

    // ======== display commands (quindle_holder_commands.cpp) ========
    // Menu tags of the switches (the bytes: Conc_display_settings).
    static constexpr int32_t kColouringTags[3] = {77, 165, 138};
    static constexpr int32_t kDisplayTags[5] = {100, -1, -1, 101, 112};  // -1 no menu item
    static constexpr int32_t kHideTags[5] = {117, 118, 119, 120, 121};
    static constexpr int32_t kPaddingTag = 87;
    static constexpr int32_t kSearchWordHiddenTag = 181;
    // Tags 77, 165, 138: flips that colouring switch in the settings copy (138 turns
    // the tags' colours off from the start, the others turn theirs on), ticks the item
    // and stores the switches in the shared settings. False for another tag.
    bool ToggleConcColouringSetting(int32_t Atag);
    // Tag 100 is ToggleConcDisplay(100); tags 117 to 121 flip hide switches 0 to 4
    // likewise. Both then tell the shell that this tool altered settings (UpdateVMShell).
    // False for another tag.
    bool ToggleHidetags(int32_t Atag);
    // Tags 100, 101, 112 flip display switches 0, 3 and 4 likewise. False for another tag.
    bool ToggleConcDisplay(int32_t Atag);
    // Tags 87 ("Padding") and 181 ("Hidden"): the search word's switch likewise, so that
    // a concordance saved keeps the item's state. False for another tag.
    bool ToggleSearchWordDisplay(int32_t Atag);
    // The display command of a menu tag (any of the four above); false when Atag is none.
    bool HandleDisplayCommand(int32_t Atag);
    // Ticks the colouring, display and hide items and items 87 and 181 from the settings
    // copy, then the base's items.
    void CheckMenuItemsAfterLoadFromFile() override;

    // ======== settings ========
    // The base update; for tag 233 the concordance settings again from the library,
    // the collocate spans, the timeline settings and (with tag-file data) the tags;
    // then the plot row order and the text settings' language part.
    void UpdateSettingsFromTextbuf(int32_t aTag, TVMBaseLemmaMatchCapableList* aList,
                                   TVelmorianList aListType) override;
    using TVelmorianholder::UpdateSettingsFromTextbuf;
    // Logs "Settings: <procedure> success: <result>".
    void WriteSettingsToLog(bool AResult, const std::u16string& aProcedure) override;

    // ======== the concordance file (quindle_holder_files.cpp) ========
    // The holder part of a ".cnc" after the base part: docs/formats/cnc-file.md.
    // False (reason in LastError()) when a block cannot be written.
    bool SaveToStream(TVMStream& Stream) override;
    // Reads the holder part; a file that fails anywhere leaves the holder as it was.
    // The file's concordance settings stay the holder's own (the shared settings are
    // not changed).
    bool ReadWholeFromStream(TVMStream& Stream) override;
    // The saved tags block: marker, count, version, then each tag and its colour byte.
    bool SaveSavedTags(TVMStream& Stream);
    // Replaces the saved tags only on success.
    bool ReadSavedTags(TVMStream& Stream);
    // The six work-done flags from their settings bytes.
    void WorkDoneFromSettings();
    // HasMediaTags and the concordance's only-on and only-off tag strings from the
    // saved tags.
    void TagStringsFromSavedTags();
    // Lines are counted as they stand (else capitalised) by CopyLineForCounting.
    bool KeepCase = false;
    // The words of the current text and the text format (4 Unicode, 7 zip).
    int32_t WordsOfCurrentText = 0;
    int32_t TextFormat = kTextFormatUnicode;
    uint8_t CancelState = 0;

    bool fVM4data = false;
    int32_t fTagFileTagsVersion = 0;
    TConcordanceWorkDoneRec work_done;
    TConcSettingsBytes fSettings;
    std::unique_ptr<TQuindleFilenamelist> fTextFilesWithSearchWord;
    std::unique_ptr<TUnusedFileList> fTextFilesWithoutSearchWord;
    std::unique_ptr<TConcPlotList> fConcPlotList;
    std::unique_ptr<TConcordanceList> fConcordanceList;
    std::unique_ptr<TCollocateList> fCollocateList;
    std::unique_ptr<TPatternsList> fPatternsList;
    std::unique_ptr<TConcordanceClusterList> fClusterList;
    std::unique_ptr<TVMTimelineList> fTimeLineList;
    std::unique_ptr<T_WholeWordlistHolder> fReferenceCorpusWordlist;
    std::unique_ptr<TSearchWordItems> fSWs;
    TarrayOfSavedTags fArrayOfSavedTags;
    // The first texts without hits, for the notes: each name with the count of texts
    // without hits when it was added; the last one's count follows later texts.
    struct TNotFoundName {
        std::u16string name;
        int32_t number = 0;
        bool operator==(const TNotFoundName&) const = default;
    };
    std::vector<TNotFoundName> NotFoundFilesForNotesList;
    bool HasMediaTags = false;
    bool DataHasColourTags = false;
    TConcplotChoices plot_options;
    int32_t preferred_column_for_joint = 0;
    int32_t max_clusters_found = 0;
    std::u16string ReferenceCorpusWordlistFilename;

    // Texts saved by a batch run of one file per text (batch mode 1).
    int32_t batch_counter = 0;
    // Set by the holder's own concordance runs in batch mode: only they save each text
    // in batch mode 1. A holder made for a key-word plot leaves it clear, whatever the
    // batch mode.
    bool InConcordanceRun = false;
    // Set by a script that runs concordances: each text's number goes to the script
    // progress (HandleScriptProgress).
    bool RunningAScript = false;

private:
    class TPart;
    struct TFileLists;
    struct TClusterLine;
    void findRelatedClusters(std::vector<TClusterEntryRec>& clusters, int32_t minLength,
                             int32_t maxLength);
    int32_t runningWords() const;
    // Moves the lists out, or back, and registers the holder's lists again.
    TFileLists takeFileLists();
    void putFileLists(TFileLists&& lists);
    void registerListsKeepingHeadings();
    // Adds the holder's own lists, those that exist, to the base lists in their order.
    void addOwnLists();
    bool readHolderPart(TVMStream& Stream);
    bool readComputedLists(TVMStream& Stream);
    // Makes fCollocateList with its spans and what its columns ask of the holder.
    void makeCollocateList(int32_t signature);
    // Batch mode 1: the total restarts; a text that added lines is saved to the batch
    // folder (true when saved); then the hits and the lines are cleared for the next.
    bool batchSaveOneText(const TChosenFileDetailsFullRec& details, bool addedLines,
                          int32_t out_of);
    // After a run: lines whose hit is a stop-list word (with a stop list in use) and
    // duplicates (when the settings ask) removed, the counts and text lists made to
    // follow. The lines removed.
    int32_t removeUnwantedLines(const std::function<void(int32_t)>& duplicatesProgress);
    // Saves the holder to the batch folder as "<sourceName>_<yyyy_mm_dd>.cnc".
    bool SaveAutomatically(const std::u16string& sourceName, int32_t number);

    std::unique_ptr<TPart> fPart;
    TClusterLine* fClusterLine = nullptr;  // while ComputeClusters runs
    int32_t fWithoutHitsCount = 0;
};
