// The key-words computation run.
#include "prominor_stuff/kw_compute_run.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "foundation/holder/holder_batch.h"
#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/tool_link/process_times.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/settings/prominor_settings.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"
#include "prominor_stuff/kw_excel_summary.h"
#include "prominor_stuff/kw_texts.h"

namespace Kw_compute_run {
namespace {
constexpr int32_t kPlotListTimes = 11;      // process-time slot of the plot
constexpr int32_t kKeyWordListTimes = 1;    // and of the key-word list
constexpr int32_t kListStateAfterRun = 8;   // the key-word list's state after a single run
constexpr int32_t kFewMatchesPercent = 50;  // fewer found than this is warned about
constexpr size_t kStudyFurtherChars = 200;  // the further study names in the settings

// The error_code overload makes a failed lookup answer false instead of throwing. A directory also
// answers false, since only regular files count.
bool fileExists(const std::u16string& name) {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(U16ToUtf8(name), ec);
}

// A file's last-write time as a Julian date (0 when unknown).
double fileJulianDate(const std::u16string& name) {
    // Julian day 2440587.5 is the start of 1 January 1970 and a day has 86400 seconds, so a time
    // of 43200 seconds gives 2440588.0. The 0 for an unknown date is far below any real file's
    // value, so it cannot be mistaken for one.
    struct stat st {};
    if (::stat(U16ToUtf8(name).c_str(), &st) != 0) return 0;
    return static_cast<double>(st.st_mtime) / 86400.0 + 2440587.5;
}

// The same scale as fileJulianDate, so that dates of zip entries and of plain files can be
// compared.
double unixToJulian(int64_t seconds) { return static_cast<double>(seconds) / 86400.0 + 2440587.5; }

std::u16string safeBase(const std::u16string& name) {
    return U16(Zip_utils::SafeBaseName(U16ToUtf8(name)));
}

// Progress() may give null, and then nothing is shown, so callers need not ask whether a progress
// window exists.
void progressMessage(const std::u16string& text) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(text);
}

void overallPercent(int32_t done, int32_t total) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress())
        p->OverallPercent(static_cast<int32_t>(int64_t{done} * 100 / std::max(1, total)));
}

// The chosen names as the settings keep them: the first; a comma and the further names
// joined by commas (at most 200 characters); the whole cut by the record.
std::u16string studyWordlists(const std::vector<std::u16string>& fnames) {
    // Names a, b and c give "a,b,c", and a single name is returned without a comma. The
    // 200-character limit counts the further names and their commas but not the first name, and it
    // may cut the last one in the middle.
    if (fnames.empty()) return {};
    std::u16string further;
    for (size_t i = 1; i < fnames.size(); ++i) {
        if (!further.empty()) further += u',';
        further += fnames[i];
    }
    if (further.size() > kStudyFurtherChars) further.resize(kStudyFurtherChars);
    return further.empty() ? fnames[0] : fnames[0] + u',' + further;
}

// The busy-don't-show-data switch, on while the run fills the lists.
class TBusyWhileRunning {
public:
    // The destructor clears the switch on each way out of ComputeKWs once it is set, including the
    // early return after a failed reference read and an exception.
    TBusyWhileRunning() { My_types_mini::global_busy = true; }
    ~TBusyWhileRunning() { My_types_mini::global_busy = false; }
    TBusyWhileRunning(const TBusyWhileRunning&) = delete;
    TBusyWhileRunning& operator=(const TBusyWhileRunning&) = delete;
};
}  // namespace

TKWComputeRun::TKWComputeRun(TVelmorianholder& owner, TKeyWordList& kw_list,
                             IKWWordListReader& reader)
    : fOwner(owner), fKW(kw_list), fReader(reader) {}

TKWComputeRun::~TKWComputeRun() = default;

// Asked before each chosen name. One failing condition is enough to end the loop: an earlier step
// failed, cancelling was asked for, the comparison stopped the run, or the limit of lists is
// reached. Any cancel state other than 0 counts here, while finishRun still zips a one-file batch
// in state 1.
bool TKWComputeRun::goingOn() const {
    return fOK && My_types_mini::global_cancel_state == 0 && !fContext.stop_run &&
           fListsMade < max_lists;
}

void TKWComputeRun::startRun(const std::vector<std::u16string>& fnames, TBatchMode ABatchMode,
                             TKWHandlingAmount Ahandle_amount, bool can_warn_about_consistency) {
    // A fresh context drops the counts, the stop flag and the run state of an earlier run of the
    // same object, so the assignments below must follow it. ref_list stays null until
    // ReadReferenceCorpus sets it, and excel_tree until ComputeKWs does.
    fContext = Kw_compare::TKWComputeContext();
    fContext.owner = &fOwner;
    fContext.kw_list = &fKW;
    fContext.ref_finds = &fRefFinds;
    fContext.can_warn_about_consistency = can_warn_about_consistency;
    fContext.handle_amount = Ahandle_amount;
    fContext.batch_mode = ABatchMode;
    fContext.state.batch_switch = ABatchMode;
    // The function keeps this. It is stored in fContext, a member of the same object, so a copy of
    // the context must not be used after the run object is gone.
    fContext.plot_step = [this](TVelmorianholder* h, uint8_t mode) {
        ComputePlotsIfWanted(h, mode);
    };
    fPlotNotComputed = false;
    Vm_dialogs::SetLastQuietMessage(u"");
    fOwner.CheckWhetherLMSRListNeeded();
    Process_times::Clear();
    fStart = std::chrono::steady_clock::now();
    My_types_mini::global_cancel_state = 0;
    // The batch settings are shared by the whole program; computeEach and finishRun read Zip_Too
    // from the same record.
    Holder_batch::Batch_Procedures().mode = ABatchMode;
    fOwner.SetTotalFilesToProcess(static_cast<int32_t>(fnames.size()));
    fOwner.CheckAllFnamesForZippedEntries(fnames);
    // The settings must be read before the reference list, because ReadReferenceCorpus writes the
    // running words, the study names and the reference name into this same record and a later read
    // would overwrite them.
    Velbuf::GetProminorSettings(My_types_mini::current_tool_var, fKW.KWSettings);
    fKW.KWSettings.AfterRead();
    fListsMade = 0;
    fFilesRead = 0;
    fNames.clear();
}

void TKWComputeRun::computeEach(const std::vector<std::u16string>& fnames, uint8_t AListType,
                                TVMComputeResultRec& result) {
    bool othersBefore = false;  // texts before this one went to another share
    for (size_t i = 0; i < fnames.size() && goingOn(); ++i) {
        const std::u16string& name = fnames[i];
        const bool isZip = Zip_utils::IsAZipFile(U16ToUtf8(name));
        // A share keeps the numbering of the whole batch. If indexes 0 and 1 are plain files left
        // to others, fFilesRead is 2 when index 2 comes, and compareOne raises it to 3, as in a
        // run over all of them.
        if (compute_only && !compute_only(i)) {
            if (!isZip) ++fFilesRead;
            othersBefore = true;
            continue;
        }
        // A text compared by another share would already have changed the reference list, so the
        // same change is made here before this share's next text. When the list did change, the
        // remembered finds were made in its earlier form and are dropped.
        if (othersBefore && fRefList && Kw_compare::ReferenceAsAfterAText(*fRefList, fKW))
            fRefFinds.Forget();
        if (!isZip) {
            // A passed-over file gives -1 and leaves the format of the text before it in the
            // result, while 0, meaning compared but no list made, does replace it.
            if (const int32_t made = computeFromFile(name); made >= 0)
                result.TextFormat = static_cast<uint8_t>(made);
            continue;
        }
        result.TextFormat = ComputeKWsFromZippedWordlists(name);
        // A 0 from an archive ends the whole run: goingOn sees fOK false before the next name, and
        // finishRun then leaves out the lemma check, the zipping and the Excel summary.
        if (result.TextFormat == 0) {
            result.zip_failure = true;
            fOK = false;
        }
        if (fOK && fContext.batch_mode == kBatchPerFolder && AListType == kListTypeKeyWords &&
            Holder_batch::Batch_Procedures().Zip_Too) {
            // The archive's extension is cut, so "corpus.zip" gives "corpus". For a base without a
            // dot, rfind gives npos and substr keeps the whole name.
            const std::u16string zipBase = safeBase(name);
            fOK = fOwner.BatchZipFromTempDir(u".kws", zipBase.substr(0, zipBase.rfind(u'.')),
                                             fListsMade);
        }
    }
}

void TKWComputeRun::finishRun(uint8_t AListType, TVMComputeResultRec& result) {
    const TBatchMode mode = fContext.batch_mode;
    if (mode == kBatchNone) writeRunNotes();
    result.suspended = fContext.stop_run;
    if (fOK && fOwner.LMSRListNeeded(kLemmaListKind))
        fKW.CheckLemmas(
            fOwner.LemMatchStopLists(), kLemmaAfterComputing,
            Velbuf::GetLemmaListSettings(My_types_mini::current_tool_var).LoadFlag() != 0, false);
    // fOK takes the answer of the zipping, so a failed zip also keeps the Excel summary below from
    // being written.
    if (AListType == kListTypeKeyWords && My_types_mini::global_cancel_state < 2 &&
        mode == kBatchOneFile && Holder_batch::Batch_Procedures().Zip_Too && fOK &&
        !result.suspended)
        fOK = fOwner.BatchZipFromTempDir(u".kws", fBatchName, fListsMade);
    // fExcelTree can be dereferenced because ComputeKWs makes it before computeEach and frees it
    // only after this call.
    if (fOK && !result.suspended && mode != kBatchNone && fOwner.ExcelBook() &&
        !fOwner.ResultsToExcelFilename.empty())
        Kw_compare::WriteKeywordSummaryToExcel(fOwner, fKW, *fExcelTree);
    result.OK = fOK;
}

TVMComputeResultRec TKWComputeRun::ComputeKWs(const std::vector<std::u16string>& fnames,
                                              const std::u16string& ref_corpus_name,
                                              const std::u16string& batch_filename,
                                              TBatchMode ABatchMode,
                                              TKWHandlingAmount Ahandle_amount, uint8_t AListType,
                                              bool can_warn_about_consistency) {
    TVMComputeResultRec result;
    startRun(fnames, ABatchMode, Ahandle_amount, can_warn_about_consistency);
    fBatchName = batch_filename;
    // Only the first name must exist. Later names that are missing are passed over one by one in
    // computeFromFile and do not make the run fail.
    fOK = !fnames.empty() && fileExists(fnames[0]) && fileExists(ref_corpus_name);
    if (!fOK) {
        result.insufficient_texts = true;
        return result;
    }
    TBusyWhileRunning busy;
    // The read can end the run in two ways: a failure gives OK false, while a cancel state of 2 or
    // more set during a successful read gives OK true together with suspended. startRun put the
    // state back to 0, so it can only have been set since then.
    fOK = ReadReferenceCorpus(ref_corpus_name, fnames);
    if (!fOK || My_types_mini::global_cancel_state >= 2) {
        result.OK = fOK;
        result.suspended = My_types_mini::global_cancel_state > 1;
        return result;
    }
    // The tree keeps a bare pointer to fResults, so the list is made first and freed last. The
    // tree is seeded only now because GetLCID must give the locale that ReadReferenceCorpus took
    // from the reference list.
    fResults = std::make_unique<TStringListWith2LongintRec>();
    fExcelTree = std::make_unique<TKWExcelTree>(fResults.get());
    fExcelTree->Seed_Tree(fOwner.GetLCID());
    fContext.excel_tree = fExcelTree.get();
    prepareHeadings();
    computeEach(fnames, AListType, result);
    finishRun(AListType, result);
    // The context's pointer is cleared before the tree goes, so that it never points to a freed
    // tree.
    fContext.excel_tree = nullptr;
    fExcelTree.reset();
    fResults.reset();
    return result;
}

void TKWComputeRun::prepareHeadings() {
    fOwner.ResetGridHeadings(fKW, kListTypeKeyWords);
    if (TVMStatsList* stats = fKW.fKWStats.get()) stats->ClearButNotGridHeadings();
}

void TKWComputeRun::writeRunNotes() {
    fOwner.StartStandardNotes(
        0, kListTypeKeyWords, U16(Vm_format::Format(Kw_texts::_VMXList, Kw_texts::_VMKeyword)),
        U16(Vm_format::Format(Kw_texts::_VMBasedOnNmanyFiles, fContext.total_texts)));
    // The notes begin afresh here: the plot step's note is given again.
    if (fPlotNotComputed)
        fOwner.AddOneDuringMainComputationNote(U16(Kw_texts::_VMKWPlotNotComputed));
    fKW.ClearModified();
    fKW.SetModifiedFlag(kListStateAfterRun);
}

bool TKWComputeRun::ReadReferenceCorpus(const std::u16string& name,
                                        const std::vector<std::u16string>& fnames) {
    fContext.ref_language_id = 0;
    // These finds belong to the reference list of an earlier run and mean nothing in the one about
    // to be read.
    fRefFinds.Forget();
    progressMessage(name);
    TKWReadWordList read;
    // Quiet mode only keeps a message for the caller. Otherwise one dialog is shown, the first
    // that fits: the file is missing, it belongs to the suite but did not read, or it is something
    // else.
    if (!fReader.ReadWordListFile(name, read) || !read.source) {
        if (Vm_dialogs::QuietMode())
            Vm_dialogs::SetLastQuietMessage(
                U16(Vm_format::Format(Kw_texts::_VMFailedToReadX, name)));
        else if (!fileExists(name))
            Velmor_error_dlgs::FailedToFind(nullptr, name);
        else if (fReader.IsSuiteToolFile(name))
            Velmor_error_dlgs::FailedToRead(nullptr, name);
        else
            Velmor_error_dlgs::NotAValidVMFile(nullptr, name);
        return false;
    }
    if (!read.source->WordList())
        throw std::logic_error(std::string(Kw_texts::_VMBugElderSister) +
                               " (prominor_stuff/prominor_base, line 979)");
    fOwner.SetTextSettings(read.text_settings);
    fContext.ref_language_id = read.text_settings.LocaleId();
    TVMWordList& ref = *read.source->WordList();
    // The key-word list is only ever switched to Unicode here; an 8-bit reference leaves its
    // setting as it was.
    if (ref.IsTextFormatUnicode()) fKW.SetUnicode(true);
    Kw_compare::SortWordListIfNeeded(ref);
    // This must come before the holder gives up its lists below, since StatsList() is null once
    // the statistics have been given up.
    fKW.GetRunningWordsIntoSettings(Kw_compare::RunningWordsSource(ref, read.source->StatsList()),
                                    1);
    fOwner.SetLCID(static_cast<uint32_t>(read.lcid));
    // The reader's holder goes when this method returns, so the list and its statistics move into
    // members. The context then holds a bare pointer that stays valid for the texts that follow.
    fRefList = read.source->GiveUpWordList();
    fRefStats = read.source->GiveUpStatsList();
    fContext.ref_list = fRefList.get();
    fKW.KWSettings.SetStudyWordlists(studyWordlists(fnames));
    fKW.KWSettings.SetReferenceName(name);
    return true;
}

uint8_t TKWComputeRun::compareOne(const std::u16string& name, double fileDate,
                                  TKWReadWordList& read) {
    // Raised before the job is built, so the first text has number 1. The text keeps its number
    // even when no list comes of it.
    ++fFilesRead;
    if (forget_plots) forget_plots();
    // The length is that of the destination, so the bytes of the text settings must be at least as
    // long as language_part.
    std::memcpy(fKW.KWSettings.language_part, read.text_settings.bytes.data(),
                sizeof fKW.KWSettings.language_part);
    // The job only borrows the word list; the caller's read owns it and must stay alive until the
    // comparison returns.
    Kw_compare::TKWTextJob job{name, fFilesRead, fileDate, read.source.get()};
    const uint8_t made = Kw_compare::ComputeOneKeywordList(job, fContext);
    // fNames and fListsMade grow together, so ListsMadeNames() has as many entries as
    // lists_made(). The name is taken back from the settings, not from the parameter.
    if (made != 0) {
        fNames.push_back(safeBase(fKW.KWSettings.SourceName()));
        ++fListsMade;
    }
    return made;
}

void TKWComputeRun::warnAfterText() {
    // These dialogs would halt a batch or a quiet run, and a stopped run has no complete result to
    // warn about.
    if (fContext.batch_mode != kBatchNone || Vm_dialogs::QuietMode() || fContext.stop_run) return;
    const TVM_prominor_settings_type32& s = fKW.KWSettings;
    if (s.joined_rows_skipped && !s.full_lemma_processing) {
        // The progress window is hidden around each dialog and restored after it, so the two calls
        // must stay paired.
        Velmor_minimal_progress::HideProgressForDialog();
        Velmor_error_dlgs::ProminorNotFullLemmaProcessing(nullptr);
        Velmor_minimal_progress::RestoreProgressAfterDialog();
    }
    // The share of words found is judged only after a one-pass run. With the limit at 50, a result
    // of 49 is warned about and 50 is not.
    if (s.kw_handling_amount == 0 && s.percent_found < kFewMatchesPercent) {
        Velmor_minimal_progress::HideProgressForDialog();
        Velmor_error_dlgs::ProminorFoundLessThanNPercentMatches(nullptr, s.percent_found);
        Velmor_minimal_progress::RestoreProgressAfterDialog();
    }
}

int32_t TKWComputeRun::computeFromFile(const std::u16string& name) {
    if (fContext.batch_mode == kBatchNone) overallPercent(fFilesRead, fOwner.TotalFilesToProcess());
    My_kpsmall::MyYieldProcess();
    progressMessage(name);
    TKWReadWordList read;
    // The order of the tests matters: source is known to exist before its WordList() is asked for.
    // Unlike an unreadable reference, an unreadable text is skipped without a message.
    if (!fileExists(name) || !fReader.ReadWordListFile(name, read) || !read.source ||
        !read.source->WordList())
        return -1;  // passed over
    const uint8_t made = compareOne(name, fileJulianDate(name), read);
    warnAfterText();
    return made;
}

uint8_t TKWComputeRun::ComputeKWsFromZippedWordlists(const std::u16string& zipName) {
    uint8_t result = 0;
    try {
        Vm_zip::TZipReader zip(U16ToUtf8(zipName));
        const TNotifyFilenameAndMaxN& progress =
            Holder_batch::Batch_Procedures().OnBatchFileNameAndMaxN;
        if (fContext.batch_mode != kBatchNone && progress)
            progress(fBatchName, U16(Kw_texts::_VMCreating), fOwner.TotalFilesToProcess());
        My_kpsmall::MyYieldProcess();
        // goingOn is asked only between names, so one large archive could pass the list limit or
        // run on after a cancel if this loop did not test both itself.
        for (int32_t i = 0; i < zip.Count() && fListsMade < max_lists; ++i) {
            if (fContext.stop_run || My_types_mini::global_cancel_state != 0) break;
            overallPercent(fFilesRead, fOwner.TotalFilesToProcess());
            const Vm_zip::TZipEntryInfo info = zip.Entry(i);
            progressMessage(U16(info.name));
            if (info.isDirectory || info.size == 0) continue;
            result = 0;
            const std::u16string entry = safeBase(U16(info.name));
            // The refusal test looks at the name as the archive stores it, not at the reduced base
            // name made above.
            if (entry.empty() || Zip_utils::EntryNameRefused(info.name)) continue;
            TVMMemoryStream stream;
            TCheckSignature header;
            TKWReadWordList read;
            try {
                // Reading the header moves the stream past it, so ReadWordListStream starts at the
                // word list itself. Catching here loses one entry only; the outer catch gives up
                // the whole archive.
                stream = TVMMemoryStream(zip.ReadEntry(i));
                header.ReadFrom(stream);
            } catch (const std::exception&) {
                continue;  // a damaged entry, or one too short for its header
            }
            if (!fReader.ReadWordListStream(header, stream, read) || !read.source ||
                !read.source->WordList())
                continue;
            // Entry "one.lst" of "batch.zip" is compared under the name "batch.zip/one.lst", which
            // keeps entries of the same name in different archives apart.
            result = compareOne(zipName + u'/' + entry, unixToJulian(info.modified), read);
        }
    } catch (const Vm_zip::EZipError&) {
        return 0;
    }
    return result;
}

void TKWComputeRun::ComputePlotsIfWanted(TVelmorianholder* holder, uint8_t batch_mode) {
    // fStart is set once in startRun, so in a batch this time covers reading the reference and all
    // texts up to this one, not this text alone.
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - fStart)
                           .count();
    Process_times::Clear();
    Process_times::SetMilliseconds(kKeyWordListTimes, ms);
    // Fast minimal processing leaves before plots_computed is written, so the flag keeps the value
    // it had.
    if (Velbuf::GetFastMinimalProcessing(My_types_mini::current_tool_var)) return;
    bool computed = false;
    if (fileExists(fKW.KWSettings.SourceName()) || batch_mode != kBatchNone) {
        if (compute_plots) {
            computed = compute_plots(holder, batch_mode);
        } else {
            // Remembered as well as noted, because writeRunNotes starts the notes again at the end
            // of a single run and must add this one a second time.
            fPlotNotComputed = true;
            if (holder)
                holder->AddOneDuringMainComputationNote(U16(Kw_texts::_VMKWPlotNotComputed));
        }
    }
    fKW.KWSettings.plots_computed = computed ? 1 : 0;
    // Also counted from fStart, so the plot's time includes the time already stored for the
    // key-word list.
    if (computed)
        Process_times::SetMilliseconds(kPlotListTimes,
                                       std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - fStart)
                                           .count());
}

}  // namespace Kw_compute_run
