// The word-list holder makes word lists from texts: MakeWordlist runs the chosen texts
// through one word-list tree (wordlist_stuff/wordlist_tree.h), one buffer processor per
// text, and walks the tree into the main word list once per list (per text or folder in
// the batch modes, which save each list and zip them). How the tree and the processor
// are driven: docs/wordlist-making.md.
#include <algorithm>
#include <filesystem>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_batch.h"
#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_settings.h"
#include "foundation/text_reading/buffer_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/process_times.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/messages.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/zip_names.h"
#include "wordlist_stuff/wordlist_buffer_processor.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_holder_texts.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_stuff/wordlist_tree.h"
#include "wordlist_stuff/wordlist_tree_holder.h"

namespace fs = std::filesystem;
namespace HT = Holder_text_settings;
namespace T = Wordlist_holder_texts;

namespace {
constexpr int32_t kMemoryEvery = 64;
constexpr int32_t kLoggedWords = 50;
constexpr int32_t kLoggedWordsPerLine = 10;

TProgressClass* progress() { return Velmor_minimal_progress::Progress(); }

// The last name of a folder ("/a/b/" and "/a/b" give "b"), as a safe base name.
std::u16string lastFolderName(const std::u16string& folder) {
    fs::path p(U16ToUtf8(folder));
    if (p.filename().empty()) p = p.parent_path();
    return Utf8ToU16(Zip_utils::SafeBaseName(p.filename().string()));
}

// A zip name made from a folder's last name (never a path).
std::u16string zipNameOfFolder(const std::u16string& folder) {
    std::u16string name = lastFolderName(folder);
    if (name.empty()) name = u"batch";
    return name + u".zip";
}
}  // namespace

// What the word-list tree and the buffer processors ask of the holder during a run.
class T_WholeWordlistHolder::TTreeLink : public IWordlistTreeHolder {
public:
    // Text and word-list settings are copied when the link is built, so the tree reads this
    // snapshot and not later changes in the holder. The tag handler, the tag-description flag and
    // the counts still go to the holder live.
    explicit TTreeLink(T_WholeWordlistHolder& h) : fHolder(h) {
        fPart.ftextsettings = h.TextSettings();
        fSettings = h.WordlistSettings();
    }
    TBufferHolderPart& BufferHolder() override { return fPart; }
    const TTextSettingsRec& TextSettings() const override { return fPart.ftextsettings; }
    const TWordlistSettingsRec& WordlistSettings() const override { return fSettings; }
    uint32_t LCID() const override { return static_cast<uint32_t>(HT::LCID(fPart.ftextsettings)); }
    TTextTagHandler* TextTagHandler() override { return fHolder.tagHandlerInUse(); }
    // A reference into the holder, not a copy: counting through it moves WordlistCounts[0], and a
    // reset to {0, 0, 0} at the start of a batch list is seen by the tree at once.
    int32_t& RunningWordCount() override { return fHolder.WordlistCounts[0]; }
    // The text index being filled by a run of list type 23, else none.
    IWordlistIndexSink* IndexSink() override { return fSink; }
    // Not owned. It stays null for a word list; makeFromTexts points it at the holder's index
    // handler before the tree is constructed.
    IWordlistIndexSink* fSink = nullptr;
    bool ReplacesTagsWithDescriptions() const override {
        return fHolder.ReplaceTagsWithDescriptions;
    }
    int32_t StatsRatioBasis() const override { return fHolder.fStats->Overall_stats.sttr_basis; }
    void UpdateAllFileHandledInfo(bool firstFile) override {
        fHolder.filechanges = fPart.filechanges;
        fHolder.TVelmorianholder::UpdateAllFileHandledInfo(firstFile);
    }
    void NoteDataAreUnicode() override { fHolder.fDataAreUnicode = true; }

private:
    T_WholeWordlistHolder& fHolder;
    TBufferHolderPart fPart;
    TWordlistSettingsRec fSettings;
};

// Resets the state shared by a run, checks that the request can be met, lets makeFromTexts do the
// work and reports the result. Refusals and failures share one exit: false, with the text in the
// last quiet message and on the progress display. convertedtoUnicode is written by makeFromTexts,
// so a request refused before that leaves the caller's value as it was.
bool T_WholeWordlistHolder::MakeWordlist(TVMFileDetails& DataToProcess, TBatchMode ABatchMode,
                                         TVelmorianList type_of_list, int32_t& convertedtoUnicode) {
    Vm_dialogs::SetLastQuietMessage(u"");
    error_filename.clear();
    fMakeFailure.clear();
    CheckWhetherLMSRListNeeded();
    Process_times::Clear();
    Process_times::Start(type_of_list);
    Process_times::Start(Process_times::kWholeRun);
    overall_file_bytes_done = 0;
    // Worked out from the chosen texts before reading starts, because the tree takes the divisions
    // when it is constructed. At least one division is asked for, even if the setting is 0.
    const std::vector<int64_t> divisions = DataToProcess.ComputedByteDivisions(
        std::max(1, Wordlist_settings::DispersionDivisions(WordlistSettings())));
    TBatchProceduresRec& batch = Holder_batch::Batch_Procedures();
    batch.mode = ABatchMode;
    if (TProgressClass* p = progress()) p->ClearBarsOnly();
    dud_compute_files.Clear();
    My_types_mini::global_busy = true;
    fEarlierRunningWords = 0;
    batch.BatchTempFileNames.clear();
    // Must be 0 before the reading loop, which runs only while it is 0; a value left by an earlier
    // cancelled run would end this one before its first text.
    My_types_mini::global_cancel_state = 0;
    Holder_settings::SetHeaderCutCount(0);

    const int32_t n = DataToProcess.FileCount();
    bool ok = true;
    if (n < 1) {
        ok = refuseMake(T::_VMNoTextsChosen);
    } else if (type_of_list == kListTypeIndex) {
        // Filling a text index needs one started and loaded in create or add mode.
        if (!fIndexHandler || !fIndexHandler->Filling() ||
            !fIndexHandler->ReadyToStartComputing()) {
            ok = refuseMake(T::_VMNoIndexToFill);
        }
    } else if (type_of_list != kListTypeWordlist) {
        ok = refuseMake("list type " + std::to_string(type_of_list) + " is not made from texts");
    }
    if (ok) ok = makeFromTexts(DataToProcess, type_of_list, divisions, convertedtoUnicode);

    My_types_mini::global_busy = false;
    batch.BatchTempFileNames.clear();
    if (Vm_log::global_keeping_log) logFirstWords();
    const std::u16string listName = Holder_list_kinds::ListTypeName(type_of_list);
    if (!ok) {
        // A recorded reason wins; without one the message falls back on error_filename, which
        // MadeOneFileWordlist sets to the text it is about to read.
        const std::u16string why = fMakeFailure.empty() ? error_filename : Utf8ToU16(fMakeFailure);
        const std::u16string text = U16(Vm_format::Format(T::_VMProblemMakingX, listName, why));
        Vm_dialogs::SetLastQuietMessage(text);
        if (TProgressClass* p = progress()) p->ShowError(text);
        return false;
    }
    Process_times::Stop(type_of_list);
    Process_times::Stop(Process_times::kWholeRun);
    if (TProgressClass* p = progress()) p->ProgressShortMessage(U16(T::_VMDone));
    // A single list gets its notes here; batch lists had theirs started in finishBatchList before
    // each was saved. With 10 texts chosen and 2 in dud_compute_files the note says 8 files.
    if (batch.mode == kBatchNone) {
        const int32_t based = n - dud_compute_files.Count();
        StartStandardNotes(0, type_of_list, listName,
                           U16(Vm_format::Format(T::_VMBasedOnNmanyFiles, based)));
    }
    AddATimingNote(type_of_list);
    AddATimingNote(Process_times::kWholeRun);
    return true;
}

// A handler supplied through the base holder comes first. Otherwise one is made at the first call
// from the language and code page of that moment, then kept; makeFromTexts refreshes it at each
// run so later setting changes reach it. The caller does not own the pointer.
TTextTagHandler* T_WholeWordlistHolder::tagHandlerInUse() {
    if (TVelmorianholder::TextTagHandler) return TVelmorianholder::TextTagHandler;
    if (!fOwnTagHandler) {
        fOwnTagHandler = std::make_unique<TTextTagHandler>(
            HT::LCID(TextSettings()), Buffer_settings::CodePageOf(TextSettings()));
    }
    return fOwnTagHandler.get();
}

bool T_WholeWordlistHolder::refuseMake(const std::string& why) {
    fMakeFailure = why;
    return false;
}

// Prepares the holder, reads the texts one by one through one tree, and finishes by kind: an index
// is saved, a single list is walked out of the tree, and batch lists have already been finished
// inside the loop. A text that cannot be read does not stop the loop.
bool T_WholeWordlistHolder::makeFromTexts(TVMFileDetails& files, TVelmorianList type,
                                          const std::vector<int64_t>& divisions,
                                          int32_t& convertedtoUnicode) {
    TBatchProceduresRec& batch = Holder_batch::Batch_Procedures();
    const int32_t n = files.FileCount();
    MainFile.list_type = type;
    if (TProgressClass* p = progress())
        p->ProgressShortMessage(Holder_list_kinds::ListTypeName(type));
    // Every computation takes the tag settings (markers, parts of texts, tag lists) as
    // they are now.
    tagHandlerInUse()->RefreshFromSettings(TVelmorianholder::TextTranslateTagHandler);
    StartProcessUsingTextTagHandler();
    if (fOwnTagHandler) fOwnTagHandler->ClearBeforeMulti_fileProcessing();
    // A made list replaces what the holder held; texts added to an index join the
    // statistics of the texts indexed before.
    fWLWords->ClearButNotGridHeadings();
    if (type != kListTypeIndex || fIndexHandler->fIndexMode != kIndexAdd) {
        fStats->ClearButNotGridHeadings();
        fStats->ClearFolders();
        fStats->Overall_stats = TOne_text_stats_rec();
        fStats->Overall_stats.sttr_basis = TokenLimit();
    }
    WordlistCounts = {0, 0, 0};
    fDataAreUnicode = false;
    fListTextsRead = 0;
    fRunTextsRead = 0;

    // The tree works through a pointer to the link, so the link is declared first and thus
    // outlives it.
    TTreeLink link(*this);
    if (type == kListTypeIndex) link.fSink = fIndexHandler.get();
    TWordlistTree tree(&link, fWLWords.get(), fStats->Overall_stats, divisions);
    SetTotalFilesToProcess(n);
    CheckAllFnamesForZippedEntries(files);
    if (batch.mode != kBatchNone) {
        // This name, from the batch root, is the one used for the single zip of kBatchOneFile; the
        // two folder modes replace it at each folder start.
        batch.ZipShortFilename = zipNameOfFolder(batch.BatchRootFolder);
        if (batch.OnBatchFileNameAndMaxN)
            batch.OnBatchFileNameAndMaxN(batch.ZipShortFilename, U16(T::_VMCreating), n);
    }
    convertedtoUnicode = 0;
    const bool precomposed = false;  // no language of ours asks for precomposed characters

    bool ok = true;
    for (int32_t c = 0; c < n && My_types_mini::global_cancel_state == 0; ++c) {
        filechanges = T1ChosenFileAlteredFields();
        if (TProgressClass* p = progress()) {
            p->ThisPercent(0);
            p->OverallPercent(c * 100 / std::max(1, n));
            if (c % kMemoryEvery == kMemoryEvery - 1) p->Memory();
        }
        TChosenFileDetailsFullRec d = files.GetFullFileDetails(c);
        const bool startsFolder = files.starting_a_folder;
        const bool endsFolder = files.finishing_a_folder;
        if (c == 0)
            SuggestedFilename =
                Utf8ToU16(Zip_utils::SafeBaseName(U16ToUtf8(files.SuggestedFilename())));
        if (MadeOneFileWordlist(c, n, fEarlierRunningWords, d, type, tree, startsFolder,
                                precomposed)) {
            files.AdjustDetailsOf(c, filechanges);
            if (filechanges.bytes[T1ChosenFileAlteredFields::kConverted]) ++convertedtoUnicode;
        }
        // Decided whether or not the text was read, so a folder whose last text is a dud still
        // gets its list. With readable texts, two in folder A and one in B give two lists in
        // amalgamated mode (after the second and third text) and three in the other two batch
        // modes. MadeOneFileWordlist holds the matching test for the start of a list.
        const bool listEnds = batch.mode == kBatchOneFile || batch.mode == kBatchPerFolder ||
                              (batch.mode == kBatchAmalgamated && endsFolder);
        if (listEnds && My_types_mini::global_cancel_state == 0) {
            // The call stands before && so that it runs even after an earlier list failed; ok
            // stays false once it has become false.
            ok = finishBatchList(tree, c, n, d, endsFolder) && ok;
        } else if (batch.mode == kBatchNone) {
            // Here WordlistCounts[0] keeps growing over the run, so it is copied. In batch modes
            // it restarts with each list and finishBatchList adds it up instead: lists of 1000 and
            // 500 words give 1000, then 1500.
            fEarlierRunningWords = WordlistCounts[0];
        }
    }

    // A cancelled run, or one that read no text, makes no list (the tree's walk says so
    // too); it is never reported as made.
    if (My_types_mini::global_cancel_state > 0) {
        ok = refuseMake(T::_VMStoppedByUser);
    } else if (fRunTextsRead == 0) {
        ok = refuseMake(T::_VMNoTextCouldBeRead);
    } else if (type == kListTypeIndex) {
        ok = finishIndex(n) && ok;
    } else if (batch.mode == kBatchNone) {
        ok = finishList(tree) && ok;
    } else if (batch.mode == kBatchOneFile && ok && batch.Zip_Too) {
        // One zip for the whole batch, made after the last text and only if no list failed. The
        // folder modes zip in finishBatchList.
        ok = BatchZipFromTempDir(u".lst", batch.ZipShortFilename, n);
        if (!ok) fMakeFailure = "could not zip " + U16ToUtf8(batch.ZipShortFilename);
    }
    TStoredListInfoHolder& info = fWLWords->StoredListInfo();
    info.SetHasAffixes(info.HasAffixes() || tree.has_affixes);
    if (!ok && batch.mode == kBatchNone) {
        // No list is shown as made from a run that failed.
        fWLWords->ClearButNotGridHeadings();
        fStats->ClearButNotGridHeadings();
    }
    return ok;
}

// Reads one text into the tree and, if that works, closes it with its statistics row. True means
// the text counts; false marks a dud, which gets no row and is not added to the read counters.
bool T_WholeWordlistHolder::MadeOneFileWordlist(int32_t c, int32_t, int32_t overall_rws,
                                                TChosenFileDetailsFullRec& d,
                                                TVelmorianList type_of_list, TWordlistTree& TheTree,
                                                bool starting_a_folder,
                                                bool ARequiringPrecomposedCharacters) {
    TBatchProceduresRec& batch = Holder_batch::Batch_Procedures();
    const std::u16string fullName = d.folder + d.filename;
    // Start of text.
    TheTree.ftemp_stats = TOne_text_stats_rec();
    // Must stay in step with listEnds in makeFromTexts: a list that began without passing this
    // test would keep the text count of the one before.
    const bool listStarts = batch.mode == kBatchOneFile || batch.mode == kBatchPerFolder ||
                            (batch.mode == kBatchAmalgamated && starting_a_folder);
    if (type_of_list == kListTypeWordlist && listStarts) {
        if ((batch.mode == kBatchPerFolder || batch.mode == kBatchAmalgamated) &&
            starting_a_folder) {
            // In amalgamated mode the folder records are emptied once per folder; the modes with a
            // list per text pass clearFolders to takeTextStatistics instead.
            if (batch.mode == kBatchAmalgamated) fStats->ClearFolders();
            batch.BatchTempFileNames.clear();
            batch.ZipShortFilename = zipNameOfFolder(d.folder);
        }
        TheTree.fOverall_Stats = TOne_text_stats_rec();
        // The basis is put back after the reset because takeTextStatistics copies this record over
        // the list's, where StatsRatioBasis reads it.
        TheTree.fOverall_Stats.sttr_basis = fStats->Overall_stats.sttr_basis;
        WordlistCounts = {0, 0, 0};
        AllFilesHandledInfo = TMultipleFilesHandledRec{};  // the list's notes count its texts
        fListTextsRead = 0;
    }
    if (batch.mode == kBatchPerFolder || batch.mode == kBatchAmalgamated)
        batch.BatchTempFileNames.push_back(fullName);
    error_filename = fullName;

    TTextTagHandler* tags = tagHandlerInUse();
    if (type_of_list == kListTypeIndex) {
        fIndexHandler->SetRunningWordsAtFileStart(WordlistCounts[0]);
        fIndexHandler->SetBytesBeforeText(overall_file_bytes_done);
    }
    // ReadOneText moves overall_file_bytes_done on, so the difference is this text's size: 10000
    // before and 12500 after give 2500.
    const int64_t bytesBefore = overall_file_bytes_done;
    const int32_t answer = Wordlist_buffer_processor::ReadOneText(
        *TheTree.WLH, TheTree, *tags, d, c, type_of_list, ARequiringPrecomposedCharacters,
        overall_file_bytes_done);
    filechanges = TheTree.WLH->BufferHolder().filechanges;
    if (answer != 1) {
        if (OnDudFile()) OnDudFile()(fullName);
        return false;
    }
    // The mark goes on the last entry written, so it must come before the next text adds tokens.
    if (type_of_list == kListTypeIndex) fIndexHandler->MakeLastEntryEOT();
    // Two counters with different lives: the first restarts with each batch list and decides
    // whether there is a list to save, the second runs on and tells whether the run read anything.
    ++fListTextsRead;
    ++fRunTextsRead;
    takeTextStatistics(TheTree, d, overall_file_bytes_done - bytesBefore,
                       batch.mode == kBatchOneFile || batch.mode == kBatchPerFolder);
    if (TProgressClass* p = progress()) p->RunningWords(overall_rws);
    Vm_messages::PostMessage(Wdef_mini::global_own_HWnd, kTextDoneMessage, static_cast<uint64_t>(c),
                             fStats->Overall_stats.types);
    return true;
}

// The text's statistics record, completed from the tree's counters, becomes a row of
// the statistics list; the tree's overall record is the list's overall record.
void T_WholeWordlistHolder::takeTextStatistics(TWordlistTree& tree,
                                               const TChosenFileDetailsFullRec& d, int64_t bytes,
                                               bool clearFolders) {
    TOne_text_stats_rec& text = tree.ftemp_stats;
    TOne_text_stats_rec& overall = tree.fOverall_Stats;
    text.tokens = tree.Clearables.wd_contagems[0];
    text.types = tree.Clearables.this_files_entries;
    text.numbers_removed = tree.Clearables.numbers_removed_count;
    // The record has 32 bits for the size, so 4 GiB or more is stored as 4294967295 and a negative
    // difference as 0.
    text.file_size = static_cast<uint32_t>(std::clamp<int64_t>(bytes, 0, UINT32_MAX));
    text.date = d.date;
    text.text_number = tree.Clearables.file_number;
    // Tokens, removed numbers and word lengths can be added up text by text. Types are not, since
    // a word found in two texts would count twice.
    overall.tokens += text.tokens;
    overall.numbers_removed += text.numbers_removed;
    for (size_t len = 0; len < overall.word_lengths.size(); ++len)
        overall.word_lengths[len] += text.word_lengths[len];
    // The deviations are finished on a copy, leaving the tree's own record unfinished. The overall
    // figures are finished at the end, in finishList or finishIndex.
    TOne_text_stats_rec row = text;
    Stats_record::FinishStandardDeviations(row);
    fStats->Add(TVMBaseStatsEntry::Create(row, *fStats, clearFolders));
    fStats->Overall_stats = overall;
}

// The texts are in the index: its statistics are finished and the index is saved; its
// types become the index word list.
bool T_WholeWordlistHolder::finishIndex(int32_t n) {
    // The statistics must be complete before the next step, because saving the index also writes
    // the statistics file.
    Stats_record::FinishStandardDeviations(fStats->Overall_stats);
    fStats->ComputeTotalWordStats();
    // Saving reports failure by throwing; here it becomes an ordinary refusal with the exception's
    // text, and the index word list is left untouched.
    try {
        fIndexHandler->ProcessAfterWordHandling(n, TMyStreamableStringlist());
    } catch (const std::exception& e) {
        return refuseMake(e.what());
    }
    fIndexWords->Clear();
    fIndexWords->LoadedIndexData(*fIndexHandler, TVMWordList::LibraryClusterSettings(),
                                 TextSettings().CodePage());
    fIndexWords->SetMainSortAlphabetical();
    fIndexWords->SortThem(0, fIndexWords->Count() - 1);
    WordlistCounts[1] = WordlistCounts[2] = fIndexWords->Count();
    return true;
}

// Turns the filled tree into a finished list: statistics, walk, counts, sort, then lemmas and stop
// words. Serves a single list and each batch list; saving a batch list is left to finishBatchList.
bool T_WholeWordlistHolder::finishList(TWordlistTree& tree) {
    // Both callers have already turned away a positive cancel state; this catches one above 2
    // raised since then.
    if (My_types_mini::global_cancel_state > 2) return refuseMake(T::_VMStoppedByUser);
    if (Holder_batch::Batch_Procedures().mode == 0) {
        if (TProgressClass* p = progress()) p->OverallPercent(100);
    }
    Stats_record::FinishStandardDeviations(fStats->Overall_stats);
    fStats->ComputeTotalWordStats();
    switch (tree.WalkIntoWordList()) {
        case TWordlistWalkResult::Made:
            break;
        case TWordlistWalkResult::NoTextRead:
            return refuseMake(T::_VMNoTextCouldBeRead);
        case TWordlistWalkResult::Cancelled:
            return refuseMake(T::_VMStoppedByUser);
    }
    Process_times::Stop(kListTypeWordlist);
    const int32_t entries = fWLWords->Count();
    fStats->SetOverallEntries(entries);
    WordlistCounts[1] = entries;
    WordlistCounts[2] = entries;
    fWLWords->SetSortSettingsToDefault(true);
    fWLWords->SetLCID(static_cast<int32_t>(GetLCID()));
    fWLWords->DoASort(fWLWords->DefaultMainSortColumn(), 0, entries - 1);
    const uint8_t tool = My_types_mini::current_tool_var;
    if (LMSRListNeeded(kLemmaListKind)) {
        fWLWords->CheckLemmas(TVelmorianholder::LemMatchStopLists(), kLemmaWhileComputing,
                              Velmor_minimal::ListLoadFlagForTool(tool, kLemmaListKind) == 1, true);
    }
    if (LMSRListNeeded(kStopListKind)) {
        fWLWords->CheckStops(TVelmorianholder::LemMatchStopLists(),
                             Velmor_minimal::ListLoadFlagForTool(tool, kStopListKind) == 1);
        fStats->SetStopListInfo(fWLWords->stoplist_types_found, fWLWords->stoplist_tokens_removed,
                                fWLWords->stoplist_word_lengths);
    }
    return true;
}

// A batch list ends (after a text in modes 1 and 2, after a folder in mode 3): it is
// saved into the batch folder, zipped at a folder's end when asked, and the lists and
// the tree start afresh.
bool T_WholeWordlistHolder::finishBatchList(TWordlistTree& tree, int32_t c, int32_t n,
                                            const TChosenFileDetailsFullRec& d, bool endsFolder) {
    TBatchProceduresRec& batch = Holder_batch::Batch_Procedures();
    bool ok = true;
    // A list with no readable text is not made or saved, but ok stays true: when the last text of
    // a folder is a dud, the lists saved for its other texts can still be zipped below.
    if (fListTextsRead > 0) {
        ok = finishList(tree);
        fEarlierRunningWords += WordlistCounts[0];
        if (ok) {
            const std::u16string fullName = d.folder + d.filename;
            StartStandardNotes(c + 1, kListTypeWordlist,
                               U16(Vm_format::Format(T::_VMXList, T::_VMWord)),
                               U16(Vm_format::Format(T::_VMBasedOnNmanyFiles, fListTextsRead)));
            const std::u16string saveName =
                batch.mode == kBatchAmalgamated
                    ? U16(Vm_format::Format(Vm_texts::_VMTheseFiles, lastFolderName(d.folder)))
                    : fullName;
            ok = BatchSaveToTempDir(saveName, c, n, d.date);
            if (!ok)
                fMakeFailure = "could not save " + Zip_utils::SafeBaseName(U16ToUtf8(saveName));
        }
    }
    if (ok && batch.Zip_Too && endsFolder &&
        (batch.mode == kBatchPerFolder || batch.mode == kBatchAmalgamated)) {
        ok = BatchZipFromTempDir(u".lst", batch.ZipShortFilename,
                                 static_cast<int32_t>(batch.BatchTempFileNames.size()));
        if (!ok) fMakeFailure = "could not zip " + U16ToUtf8(batch.ZipShortFilename);
    }
    // The next list starts afresh: an empty tree (also of what a text that failed
    // half-way left in it) seeded again, empty lists.
    tree.Clear();
    tree.Seed_Tree(static_cast<uint32_t>(HT::LCID(TextSettings())));
    WordlistCounts[0] = 0;
    fWLWords->ClearButNotGridHeadings();
    fStats->ClearButNotGridHeadings();
    fWLWords->SetModifiedFlag(kModifiedTimeline);
    return ok;
}

void T_WholeWordlistHolder::logFirstWords() {
    // At most 50 words are logged, ten to a line: a list of 23 gives lines of 10, 10 and 3. An
    // empty list logs just the heading.
    const int32_t shown = std::min(kLoggedWords, fWLWords->Count());
    Vm_log::AddToLog(Vm_format::Format(T::_VMFirstNWords, shown));
    std::string line;
    for (int32_t i = 0; i < shown; ++i) {
        const TWordlistEntry* e = fWLWords->WordlistEntry(i);
        line += Vm_format::Format(T::_VMWordNIs, i + 1, e ? e->MainWordOnly() : std::u16string()) +
                "; ";
        if ((i + 1) % kLoggedWordsPerLine == 0 || i + 1 == shown) {
            Vm_log::AddToLog(line);
            line.clear();
        }
    }
}
