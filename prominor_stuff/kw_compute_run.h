// The key-words computation run: the reference word list is read once, then each
// chosen word list (a word-list file, or each word list inside a zip archive) is read
// and compared with it (ComputeOneKeywordList); a single run leaves the last list in
// the key-word list, a batch saves every list into the batch folder, zips them and
// writes the Excel summary.
//
// The key-words holder (T_WholeProminorHolder::ComputeKWs) runs it; the run reaches the
// holder through its base TVelmorianholder (settings, notes, batch folder and zips,
// workbook, lemma lists) and its key-word list, so that it needs nothing above it. Word
// lists are read through IKWWordListReader, the part of the word-list holder
// (T_WholeWordlistHolder: ReadWholeFromFile, ReadWholeFromStream) the run needs.
// Nothing here is owned but the reference list and the run's own lists.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/signatures.h"
#include "platform/runtime/string_list_2longint.h"
#include "platform/settings/settings_records.h"
#include "prominor_stuff/kw_compare.h"
#include "prominor_stuff/kw_excel_tree.h"

class TVMStream;
class TVelmorianholder;

namespace Kw_compute_run {

#pragma pack(push, 1)
struct TVMComputeResultRec {
    bool OK = false;
    uint8_t TextFormat = 0;    // the character format of the last list made (4 UTF-16), 0 none
    bool found_none = false;   // left false here
    bool zip_failure = false;  // a zip of word lists gave no key-word list
    bool suspended = false;    // the run was stopped
    bool insufficient_texts = false;  // no name, or the first file or the reference is missing
};
#pragma pack(pop)
static_assert(sizeof(TVMComputeResultRec) == 6);

// 0 one run shown in the window; 1 batch, all results in one zip; 2 batch, one zip per
// zip of word lists.
using TBatchMode = uint8_t;
// 0 one pass; 1 also the reversed pass.
using TKWHandlingAmount = uint8_t;

// A run stops after this many lists made.
constexpr int32_t kMaxListsMade = 100000;

// A word list read for the run, with its holder's text settings and locale.
struct TKWReadWordList {
    std::unique_ptr<Kw_compare::IKWWordListSource> source;
    TTextSettingsRec text_settings;
    int32_t lcid = 0;
};

// How the run reads word lists.
class IKWWordListReader {
public:
    virtual ~IKWWordListReader() = default;
    // A word-list file; false when it does not read (out is then unchanged).
    virtual bool ReadWordListFile(const std::u16string& name, TKWReadWordList& out) = 0;
    // A word list in a stream, after its 57-byte check header (already read).
    virtual bool ReadWordListStream(const TCheckSignature& header, TVMStream& rest,
                                    TKWReadWordList& out) = 0;
    // Whether a file that did not read belongs to a tool of the suite.
    virtual bool IsSuiteToolFile(const std::u16string& name) = 0;
};

class TKWComputeRun {
public:
    // REQUIRES: all three outlive the run.
    TKWComputeRun(TVelmorianholder& owner, TKeyWordList& kw_list, IKWWordListReader& reader);
    ~TKWComputeRun();

    // The run. fnames: word-list files or zips of them; AListType 1 (key words).
    TVMComputeResultRec ComputeKWs(const std::vector<std::u16string>& fnames,
                                   const std::u16string& ref_corpus_name,
                                   const std::u16string& batch_filename, TBatchMode ABatchMode,
                                   TKWHandlingAmount Ahandle_amount, uint8_t AListType,
                                   bool can_warn_about_consistency);

    // The plot step handed to each comparison: times, then (unless fast minimal
    // processing is on) the plot when the text exists or in a batch. With no plot
    // computation plugged in, plots_computed stays false and a note says so.
    void ComputePlotsIfWanted(TVelmorianholder* holder, uint8_t batch_mode);
    // The key-word plot computation (the key-words holder plugs in its ComputePlots);
    // empty: none.
    std::function<bool(TVelmorianholder* holder, uint8_t batch_mode)> compute_plots;
    // Called before each text is compared: the plot, links and clusters of an earlier
    // text go, so that a text (its notes, its saved file) keeps none of another's.
    // Empty: none.
    std::function<void()> forget_plots;

    // ---- what the run leaves ----
    int32_t ref_corpus_and_KW_mismatch() const { return fContext.mismatch_count; }
    int32_t files_read() const { return fFilesRead; }
    int32_t lists_made() const { return fListsMade; }
    int32_t total_texts() const { return fContext.total_texts; }
    const std::vector<std::u16string>& ListsMadeNames() const { return fNames; }
    const Kw_compare::TKWRunState& RunState() const { return fContext.state; }
    TVMWordList* ReferenceList() const { return fRefList.get(); }
    // Which of fnames this run computes (a worker process's share of a batch); empty: all.
    // A word-list file left to another share counts as read, so that each text keeps its
    // number in the whole batch and the results are those of one run over all of them.
    std::function<bool(size_t index)> compute_only;
    // The most lists a run makes (kMaxListsMade; tests lower it).
    int32_t max_lists = kMaxListsMade;

private:
    void startRun(const std::vector<std::u16string>& fnames, TBatchMode ABatchMode,
                  TKWHandlingAmount Ahandle_amount, bool can_warn_about_consistency);
    void computeEach(const std::vector<std::u16string>& fnames, uint8_t AListType,
                     TVMComputeResultRec& result);
    void finishRun(uint8_t AListType, TVMComputeResultRec& result);
    bool ReadReferenceCorpus(const std::u16string& name, const std::vector<std::u16string>& fnames);
    uint8_t ComputeKWsFromZippedWordlists(const std::u16string& zipName);
    // The format made (0 none); -1 when the file is passed over.
    int32_t computeFromFile(const std::u16string& name);
    uint8_t compareOne(const std::u16string& name, double fileDate, TKWReadWordList& read);
    void warnAfterText();
    bool goingOn() const;
    void prepareHeadings();
    void writeRunNotes();

    TVelmorianholder& fOwner;
    TKeyWordList& fKW;
    IKWWordListReader& fReader;
    Kw_compare::TKWComputeContext fContext;
    std::unique_ptr<TVMWordList> fRefList;
    std::unique_ptr<TVMStatsList> fRefStats;
    Kw_compare::TKWWordFinds fRefFinds;  // the finds in fRefList, kept for the run
    std::unique_ptr<TStringListWith2LongintRec> fResults;
    std::unique_ptr<TKWExcelTree> fExcelTree;
    std::vector<std::u16string> fNames;
    std::u16string fBatchName;
    int32_t fFilesRead = 0;
    int32_t fListsMade = 0;
    bool fOK = false;
    bool fPlotNotComputed = false;  // the plot step had no plot computation to call
    std::chrono::steady_clock::time_point fStart;
};

}  // namespace Kw_compute_run
