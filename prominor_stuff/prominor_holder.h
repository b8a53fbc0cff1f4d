// T_WholeProminorHolder: the result holder of the key-words window. It owns the lists
// of one key-word computation (the key-word list with its statistics, the plot, the
// link list and the link clusters), reads and writes them as a key-word results file
// (".kws", main list type 1) or a zip entry holding the same bytes, and writes their
// notes. Its base TVelmorianholder supplies the header, the extra block, the notes,
// the text settings, batch saving and the exports.
//
// Stored layout of the tool part: docs/formats/kws-file.md; of a key-words database
// (".kdb", main list type 2): docs/formats/kdb-file.md.
//
// Ownership: the five lists are owned (unique_ptr) and freed in the order cluster
// list, link list, plot list, database, key-word list. The plot, link and cluster lists
// are younger sisters of the key-word list; the link list refers to the plot list. The
// database refers to the key-word list's statistics list (its texts).
// SetKWsToNil hands the key-word list over to the caller.
//
// A read that fails (truncated or damaged stream, unknown list type) leaves the holder
// as it was: the lists are read into new lists that replace the holder's only when
// everything was read.
// User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/stats_record.h"
#include "platform/settings/prominor_settings.h"
#include "prominor_stuff/kw_compute_run.h"
#include "prominor_stuff/kw_link_clusters_list.h"
#include "prominor_stuff/kw_links_list.h"
#include "prominor_stuff/kw_plot_list.h"
#include "prominor_stuff/kwdb_list.h"
#include "wordlist_stuff/keyword_list.h"

class TTextTagHandler;
class TTagsToTranslateList;
class T_WholeQuindleHolder;

// The task of a workbook that DoStartAnExcelFile prepares (its disambiguator).
constexpr int32_t exc_in_kw_batch = 1;

// The counts of the last comparison pass that the notes report (the run fills them).
struct TKWPassFigures {
    int32_t considered = 0;       // rows examined in the run
    int32_t below_threshold = 0;  // rows below the text threshold in the last pass
};

class T_WholeProminorHolder : public TVelmorianholder {
public:
    // Steps: the base holder on the current text settings; the link spans from the
    // user's key-words settings; cancel state 0; main list type 1; the key-word list,
    // plot list, link list and cluster list; the key-word list takes the user's
    // key-words settings with the holder's language part; RegisterBaseLists.
    T_WholeProminorHolder(TGetCentreOfMainFormEvent AOnCentreOfMainForm,
                          TOnMainListEntriesKnown AOnMainEntriesKnown,
                          TTextTagHandler* aTextTagHandler,
                          TTagsToTranslateList* aTagsToTranslateList);
    ~T_WholeProminorHolder() override;

    // ======== the base holder's operations this holder supplies, in slot order ========
    // The language part from the key-words settings, the base's notes, then the notes of
    // the main list type (key words: settings details, consistency, stop list, counts).
    void AddTextSettingsNotes() override;
    // The base's answers, on the lists as they are now (see syncRegisteredLists).
    TVelmorianListSet GetModifiedLists() override;
    void ListsNoLongerModified(bool recordAsLastFile) override;
    void ResetAllGridHeadings() override;
    // The base's step; then the key-word, plot, link, cluster and statistics lists, each
    // with the centre-of-form event; then every list's grid headings are reset.
    void RegisterBaseLists() override;
    // False: the database timeline is not computed here yet.
    bool ComputedTimeline() override;
    // The base's start; for exc_in_kw_batch at least three sheets, named by frequency,
    // alphabetical order and details.
    void DoStartAnExcelFile(int32_t disambiguator, TVMBaseLemmaMatchCapableList* aList) override;
    TVMEldestSister* EldestSister() override;  // the key-word list (null after SetKWsToNil)
    // Merges a key-words holder into this one: key-word lists, statistics, links,
    // clusters, plots, then the base's merge. False at the first failure, and for a
    // holder of another kind or this holder itself.
    bool MergeWith(TVelmorianholder& Another, const std::u16string& AnothersFilename) override;
    // The base part, then the tool part of the main list type (docs/formats/kws-file.md).
    // False (holder unchanged) on any failure; the reason in LastError().
    bool ReadWholeFromStream(TVMStream& Stream) override;
    // The base part, then the tool part. False at the first failure or exception.
    bool SaveToStream(TVMStream& Stream) override;
    // The header as a key-word results file of the current tool, then the holder, as
    // entry fname of archive AZip (made when missing). True only when the archive then
    // holds that entry.
    bool AddToZipFile(const std::u16string& AZip, const std::u16string& fname) override;
    // The base's renaming; then, when the source text is missing but the first text of
    // the statistics exists, the source text becomes that file.
    void UpdateSearchReplaceFilenames(const std::u16string& original,
                                      const std::u16string& replacement) override;
    using TVelmorianholder::UpdateSettingsFromTextbuf;
    // The base's update and the database's settings; for the settings-changed tag 233 the
    // link settings and spans, the language part and the thresholds come from the user's
    // settings.
    void UpdateSettingsFromTextbuf(int32_t aTag, TVMBaseLemmaMatchCapableList* aList,
                                   TVelmorianList aListType) override;
    // Settings, language, reference corpus and source text as log lines.
    void WriteSettingsToLog(bool AResult, const std::u16string& aProcedure) override;

    // ======== lists ========
    TKeyWordList* KWList() const { return fKWList.get(); }
    TKWPlotList* Plots() const { return fPlots.get(); }
    TKWLinkList* KWLinks() const { return fKWLinks.get(); }
    TKWClusterList* ClusterList() const { return fClusterList.get(); }
    TKWDBList* KWDBList() const { return fKWDBList.get(); }
    // A copy of the key-word list's settings (zeroed without a key-word list).
    TVM_prominor_settings_type32 KWSettings() const;
    // The key-word list's statistics list, or null.
    TVMStatsList* KWStats() const;

    // Hands the key-word list to the caller; the holder keeps none. Afterwards only
    // SetKWsToThis and destruction may use the holder's lists.
    std::unique_ptr<TKeyWordList> SetKWsToNil();
    // The holder takes aKWList over and returns its previous key-word list (or null).
    // The plot, link and cluster lists are remade, empty, as sisters of the new list.
    std::unique_ptr<TKeyWordList> SetKWsToThis(std::unique_ptr<TKeyWordList> aKWList);
    // p := a zero record, then the key-word statistics' overall record when there is one.
    void GetOverall_stats(TOne_text_stats_rec& p) const;
    void ToggleSentenceOnly() { SourceTextKWSentencesOnly = !SourceTextKWSentencesOnly; }

    // ======== computations (prominor_holder_compute.cpp) ========
    // The key words of each word list in fnames (word-list files, or zips of them)
    // against the reference word list ref_corpus_name, into this holder's key-word list
    // (Kw_compute_run::TKWComputeRun). One run (ABatchMode 0) leaves the last text's key
    // words; a batch saves each list into the batch folder (and zips them when the batch
    // record says so). Word lists are read through WordListReader, or, when none is set,
    // by word-list holders on this holder's tag handlers. The main list type becomes 1;
    // ref_corpus_and_KW_mismatch and last_pass take the run's figures.
    Kw_compute_run::TVMComputeResultRec ComputeKWs(const std::vector<std::u16string>& fnames,
                                                   const std::u16string& ref_corpus_name,
                                                   const std::u16string& batch_filename,
                                                   Kw_compute_run::TBatchMode ABatchMode,
                                                   Kw_compute_run::TKWHandlingAmount Ahandle_amount,
                                                   uint8_t AListType,
                                                   bool can_warn_about_consistency);
    // Builds this holder's key-words database from key-word results files (".kws") and
    // zips of them, each list one text. The main list type becomes 2. False when no
    // names are given, or when no row or no text results (the caller reports
    // NoKWDBEntries). Files that cannot be read are named in dud_compute_files and in
    // the notes; lists that do not meet the settings in the database's
    // fComputeKWDBFiles.
    bool ComputeKWDatabase(const std::vector<std::u16string>& fnames);

    // The key-word plot (prominor_holder_plots.cpp): the source text concordanced with
    // every positive key word (a T_WholeQuindleHolder run for this call, with its own
    // copy of the concordance settings: every line wanted, punctuation skipped) and its
    // plot rows taken over, one per key word with hits, and an overall row. False for
    // a key-word list of many texts, a missing text (reported once per holder), a busy
    // plot list, no positive key words or a failed concordance; plots_computed := the
    // result.
    bool ComputePlots();
    // Links and link clusters from the plot's positions (prominor_holder_links.cpp).
    // Only with the plot computed and neither list busy; true when the scan ran to its
    // end (links_computed is then set), false after a cancel or when nothing could be
    // computed.
    bool ComputeAllLinks();

    // The reader ComputeKWs uses when none is set: each word list is read by a word-list
    // holder (T_WholeWordlistHolder) made with this holder's tag handlers and events.
    std::unique_ptr<Kw_compute_run::IKWWordListReader> NewWordlistHolderReader();
    // The word-list reader of ComputeKWs (not owned); null for NewWordlistHolderReader's.
    Kw_compute_run::IKWWordListReader* WordListReader = nullptr;
    // Which texts of ComputeKWs's fnames this holder computes (TKWComputeRun::compute_only).
    std::function<bool(size_t index)> ComputeOnly;
    // How long the plot of the text last compared took (0: none was made), and the CPU
    // time of this thread it took.
    double LastPlotSeconds = 0;
    double LastPlotCpuSeconds = 0;

    // ======== fields ========
    int32_t fmin_link_span = 0;
    int32_t fmax_link_span = 0;
    // Texts of the last run none of whose words were in the reference list.
    int32_t ref_corpus_and_KW_mismatch = 0;
    bool SourceTextKWSentencesOnly = false;
    bool FailedToFindAText = false;
    TKWPassFigures last_pass;

private:
    // The four lists, made together (the sisters on the key-word list).
    struct TKWLists {
        std::unique_ptr<TKeyWordList> kw;
        std::unique_ptr<TKWPlotList> plots;
        std::unique_ptr<TKWLinkList> links;
        std::unique_ptr<TKWClusterList> clusters;
    };
    TKWLists makeLists(std::unique_ptr<TKeyWordList> kw);
    void takeLists(TKWLists&& lists);
    // Fills the base's list of lists; with resetHeadings every list's grid headings are
    // reset (a list read from a stream keeps the headings it read).
    void registerLists(bool resetHeadings);
    // A computation may give the key-word list another statistics list: the registered
    // lists are brought up to date before anything goes through them.
    void syncRegisteredLists();
    bool saveKeyWordsPart(TVMStream& Stream);
    bool readKeyWordsPart(TVMStream& Stream, int32_t previousLanguage);
    bool saveDatabasePart(TVMStream& Stream);
    bool readDatabasePart(TVMStream& Stream, int32_t previousLanguage);
    bool readSharedPart(TVMStream& Stream, TVM_prominor_settings_type32& settings,
                        int32_t previousLanguage);
    // The concordance's plot rows become key-word plot rows (their positions move).
    void takeOverPlotRows(T_WholeQuindleHolder& conc);
    void addKeyWordsNotes();
    void addDatabaseNotes();
    // The database's text list is the key-word list's statistics list.
    void relinkDatabase();
    // Database building (prominor_holder_kwdb.cpp).
    std::unique_ptr<T_WholeProminorHolder> newReadingHolder();
    void takeListForDatabase(T_WholeProminorHolder& h, const std::u16string& name);
    void addDatabaseFile(const std::u16string& name);
    void addDatabaseZip(const std::u16string& name);
    int32_t fListsHandled = 0;
    TVM_prominor_settings_type32 fRunSettings{};

    // Destruction order is explicit in the destructor.
    std::unique_ptr<TKWLinkList> fKWLinks;
    std::unique_ptr<TKWPlotList> fPlots;
    std::unique_ptr<TKeyWordList> fKWList;
    std::unique_ptr<TKWClusterList> fClusterList;
    std::unique_ptr<TKWDBList> fKWDBList;
};
