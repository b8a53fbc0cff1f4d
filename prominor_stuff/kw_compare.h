// The key words of one text: ComputeOneKeywordList prepares the text's word list and
// the reference word list (sort order, character format, running words, statistics,
// language, the user's thresholds), runs the comparison passes (kw_passes.h), asks
// about a text none of whose words is in the reference list, and then, by the batch
// mode, calls the plot step and keeps the list in the window, or saves it into the
// batch folder and adds it to the Excel summary.
//
// The word-list holder that read a text (T_WholeWordlistHolder) is reached through
// IKWWordListSource, the smallest part of it the comparison needs; TKWWordListSide is
// a plain one (word list and statistics held directly). The key-words holder is reached
// through its base TVelmorianholder (notes, batch saving, the Excel workbook, lemma and
// stop lists) and the context below. Nothing here is owned unless it says so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/holder/holder_batch.h"
#include "foundation/lists/stats_list.h"
#include "prominor_stuff/kw_excel_tree.h"
#include "prominor_stuff/kw_passes.h"
#include "prominor_stuff/kw_run_state.h"
#include "wordlist_stuff/keyword_list.h"
#include "wordlist_stuff/wordlist.h"

class TVelmorianholder;

namespace Kw_compare {

// The word list of a text (or of the reference corpus) as its holder has it.
class IKWWordListSource {
public:
    virtual ~IKWWordListSource() = default;
    // The main word list (GetWordList(0)); null when none was read.
    virtual TVMWordList* WordList() = 0;
    // The statistics list of the word list's texts; null once given up.
    virtual TVMStatsList* StatsList() = 0;
    // The holder gives up its statistics list (it holds none afterwards).
    virtual std::unique_ptr<TVMStatsList> GiveUpStatsList() = 0;
    // The holder lets go of its word list (the reference list stays for the run).
    virtual std::unique_ptr<TVMWordList> GiveUpWordList() = 0;
};

// A word list and its statistics held directly (in-memory lists, tests, and a word
// list read without its holder).
class TKWWordListSide : public IKWWordListSource {
public:
    TKWWordListSide(std::unique_ptr<TVMWordList> list, std::unique_ptr<TVMStatsList> stats)
        : fList(std::move(list)), fStats(std::move(stats)) {}
    TVMWordList* WordList() override { return fList.get(); }
    TVMStatsList* StatsList() override { return fStats.get(); }
    std::unique_ptr<TVMStatsList> GiveUpStatsList() override { return std::move(fStats); }
    std::unique_ptr<TVMWordList> GiveUpWordList() override { return std::move(fList); }

private:
    std::unique_ptr<TVMWordList> fList;
    std::unique_ptr<TVMStatsList> fStats;
};

// The plot step called after a successful comparison (holder, batch mode).
using TPlotStep = std::function<void(TVelmorianholder* holder, uint8_t batch_mode)>;

// What the comparisons of one run share (the run's part of the driver's arguments).
struct TKWComputeContext {
    TVelmorianholder* owner = nullptr;   // the key-words holder; may be null (no notes,
                                         // no batch saving, no lemma or stop lists)
    TKeyWordList* kw_list = nullptr;     // receives the rows
    TVMWordList* ref_list = nullptr;     // the reference word list, sorted
    TKWWordFinds* ref_finds = nullptr;   // remembers finds in ref_list; may be null
    int32_t ref_language_id = 0;         // taken when the reference list was read
    TKWExcelTree* excel_tree = nullptr;  // the batch summary's tree; may be null
    TPlotStep plot_step;                 // may be empty
    TKWRunState state;
    bool stop_run = false;       // set when the user (or quiet mode) stops the run
    int32_t total_texts = 0;     // texts of every word list compared so far
    int32_t mismatch_count = 0;  // texts none of whose words was in the reference
    bool can_warn_about_consistency = false;
    uint8_t handle_amount = 0;  // 1: also the reversed second pass
    TBatchMode batch_mode = kBatchNone;
};

// One text: its word list, its name, its place in the run and its date.
struct TKWTextJob {
    std::u16string name;     // the word list's file (or archive|entry)
    int32_t file_index = 0;  // 1-based count of word lists read so far
    double file_date = 0;    // the file's (or entry's) date
    IKWWordListSource* text_holder = nullptr;
};

// The key words of the job's word list against the context's reference list, into the
// context's key-word list. Returns the reference list's character format (4 UTF-16)
// when a list was made (or the languages differ), 0 when none was made.
// REQUIRES: context.kw_list, context.ref_list and the job's word list exist.
uint8_t ComputeOneKeywordList(const TKWTextJob& job, TKWComputeContext& context);

// Sorts the list alphabetically ascending when its word order is not known to be
// ascending, or its rows carry affixes and its version is 10 or lower. True when sorted.
bool SortWordListIfNeeded(TVMWordList& list);

// The reference and the key-word list as the comparison of any text leaves them: every
// comparison makes an 8-bit reference UTF-16 (and sorts it again). For a run that starts
// part-way through a batch (a worker's share), so that its texts meet the reference as
// they would in one run over the whole batch.
// True when the reference changed.
bool ReferenceAsAfterAText(TVMWordList& ref, TKeyWordList& kw);

// Languages differ: quiet mode keeps the failure message, else the dialog is shown
// once per run. Nothing without flag.
void ReportLanguagesDiffer(bool flag, TKWRunState& state);

// What TKeyWordList::GetRunningWordsIntoSettings takes of a word list and its
// statistics, with the word-list index settings' recompute switch of the settings
// library. The list and the statistics must outlive the result.
TKWRunningWordsSource RunningWordsSource(TVMWordList& list, const TVMStatsList* stats);

}  // namespace Kw_compare
