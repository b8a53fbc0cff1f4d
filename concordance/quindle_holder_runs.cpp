// Whole concordance runs of T_WholeQuindleHolder: the run over the chosen texts, the
// lists computed after it and its notes, merging with another concordance and keeping
// the two text lists in step with the lines.
#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "concordance/conc_run_settings.h"
#include "concordance/quindle_holder.h"
#include "concordance/quindle_holder_texts.h"
#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_batch.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/process_times.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/search_word_items.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/velmor_error_dlgs_texts.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/timeline_list.h"

namespace {
namespace QT = Quindle_texts;
// An index into the raw settings bytes; MakeConcordance sets it right after copying the shared
// settings, which would otherwise overwrite it.
constexpr size_t kRunMarkByte = 1745;  // set to 11 for a whole run
constexpr uint8_t kRunMark = 11;
constexpr uint16_t kModifiedComputed = 8;

std::u16string fmt16(const char* f, const auto&... args) {
    return Utf8ToU16(Vm_format::Format(f, args...));
}

// The first n words, joined by sep.
std::u16string firstWords(const TBaseSearchItems* items, int32_t n, const std::u16string& sep) {
    // A null list gives an empty text, and a list shorter than n gives all its words. The
    // separator goes before each word but the first, so none is left at the end.
    std::u16string out;
    for (int32_t i = 0; items && i < items->Count() && i < n; ++i) {
        if (i > 0) out += sep;
        out += items->TypedWord(i);
    }
    return out;
}

// A text that can stand in a file name: no folder separators or control characters.
std::u16string acceptableAsFilename(std::u16string s) {
    // Each unfit character becomes one underscore, so the length stays the same: "a/b" with its
    // quotation marks becomes _a_b_.
    for (char16_t& c : s)
        if (c < 0x20 || c == u'/' || c == u'\\' || c == u'"' || c == u'*' || c == u'?' ||
            c == u'<' || c == u'>' || c == u'|' || c == u':')
            c = u'_';
    return s;
}

void progressShort(const std::u16string& text) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(text);
}
// The full name of a line's text; "" when the list does not know it.
std::u16string textOfLine(const TQuindleFilenamelist& files, const TQuindleEntryRec& r) {
    // Lines number their texts from 1 while the list is asked from 0, so number 3 asks for 2. Zero
    // or less means that the line has no text.
    return r.filenum_1_based_original > 0 ? files.FullFilename(r.filenum_1_based_original - 1, true)
                                          : std::u16string();
}
}  // namespace

// Takes the other concordance's lines, texts and search words into this one. Numbers mean
// something only within their own holder, so both sides are first noted by name, then merged, then
// numbered anew from the names. The other holder is changed as well: its lines get merge numbers.
bool T_WholeQuindleHolder::MergeWith(TVelmorianholder& AnotherBase,
                                     const std::u16string& AnothersFilename) {
    // Another kind of holder, or this one itself, is refused before anything is touched.
    auto* other = dynamic_cast<T_WholeQuindleHolder*>(&AnotherBase);
    if (!other || other == this) return false;
    TConcordanceList& mine = *fConcordanceList;
    TConcordanceList& theirs = *other->fConcordanceList;
    // Both lists must merge, or nothing moves.
    if (!fTextFilesWithSearchWord->DonePreMergeChecks(*other->fTextFilesWithSearchWord))
        return false;

    // Each line's text and search word by name, before any number changes.
    std::vector<std::u16string> ownTexts;
    // One entry for each line, by row, since the texts' numbers are reset below and the old ones
    // could no longer be looked up.
    for (int32_t i = 0; i < mine.Count(); ++i)
        ownTexts.push_back(textOfLine(*fTextFilesWithSearchWord, mine.Line(i)->fData));
    MergeRecords.Clear();
    for (int32_t i = 0; i < theirs.Count(); ++i) {
        TQuindleEntryRec& r = theirs.Line(i)->fData;
        // Counted from 1, this number ties a line to its record in MergeRecords, where
        // RenumberMergedLines finds the names again.
        r.merge_num = i + 1;
        const int32_t sw = r.sw_number;
        // A search-word number outside the other list is recorded as an empty word.
        MergeRecords.Add(
            {r.merge_num, textOfLine(*other->fTextFilesWithSearchWord, r),
             sw >= 0 && sw < other->fSWs->Count() ? other->fSWs->TypedWord(sw) : std::u16string()});
    }
    // The number of own lines. The renumbering loop below relies on them still being the first
    // rows after the merge, in the order of ownTexts.
    const int32_t before = mine.Count();
    if (!mine.MergeWith(theirs)) return false;
    if (!fTextFilesWithSearchWord->MergeWith(*other->fTextFilesWithSearchWord)) return false;

    // One numbering for the merged texts: each text's number is its row.
    TQuindleFilenamelist& files = *fTextFilesWithSearchWord;
    // Safe to overwrite now, because the names of both sides have been noted. From here row 4 has
    // the zero-based number 4, and its lines carry 5.
    for (int32_t row = 0; row < files.Count(); ++row) files.SetOriginalFilenumber(row);
    files.EnsureOrderTableAllocated();
    files.OriginalFilenumbersKnown = true;
    // Gives -1 for an empty or unknown name. The callback below adds 1, so that a lost text
    // becomes 0, which is no valid line number.
    auto numberOf = [&files](const std::u16string& name) {
        return name.empty() ? -1 : files.IndexOfAFilename(name, false);
    };
    for (int32_t i = 0; i < before; ++i) {
        const int32_t row = numberOf(ownTexts[static_cast<size_t>(i)]);
        // A line whose text is not found keeps the number it had.
        if (row >= 0) mine.Line(i)->fData.filenum_1_based_original = row + 1;
    }
    // Words are compared as typed and added when missing, before the lines are renumbered, since
    // the renumbering looks each word up in this list.
    for (int32_t i = 0; i < other->fSWs->Count(); ++i)
        if (fSWs->IndexOfTypedWord(other->fSWs->TypedWord(i)) < 0) fSWs->Add(other->fSWs->Get(i));
    // A taken-over line whose text or search word is lost is dropped.
    mine.RenumberMergedLines(
        MergeRecords, [&numberOf](const std::u16string& name) { return numberOf(name) + 1; },
        [this](const std::u16string& word) { return fSWs->IndexOfTypedWord(word); });
    // The found counters are set up anew for the joined word list and then counted from the lines
    // that are left.
    mine.SetSearchWordsToSeek(fSWs->Count());
    for (int32_t i = 0; i < mine.Count(); ++i) {
        const int32_t sw = mine.Line(i)->fData.sw_number;
        if (sw >= 0) mine.IncrementFoundCounter(sw);
    }

    fSettings.Set<int32_t>(Conc_holder_settings::kRunningWords,
                           runningWords() + other->runningWords());
    SetVelmorianHolderMainListCount(mine.Count());
    // Has to wait until the lines carry their final text numbers, for it finds each line's text by
    // them.
    CheckBothTextFileListsUptoDate();
    return TVelmorianholder::MergeWith(*other, AnothersFilename);
}

// Makes the lines the authority: hits are counted again from them, and a text without any line
// moves to the list of texts without hits. Rows are removed and sorted, so a row number held from
// before the call is no longer valid.
void T_WholeQuindleHolder::CheckBothTextFileListsUptoDate() {
    TQuindleFilenamelist& files = *fTextFilesWithSearchWord;
    std::vector<int32_t> hits(static_cast<size_t>(files.Count()), 0);
    for (int32_t i = 0; i < files.Count(); ++i) {
        files.Entry(i)->SetStillInConcordance(false);
        files.Entry(i)->SetHits(0);
    }
    for (int32_t i = 0; i < fConcordanceList->Count(); ++i) {
        // Line numbers start at 1 and RowOf is asked with a number from 0. A line without a
        // number, or with one the list does not know, is counted nowhere.
        const int32_t n = fConcordanceList->Line(i)->fData.filenum_1_based_original;
        const int32_t row = n > 0 ? files.RowOf(n - 1, true) : -1;
        if (row < 0) continue;
        files.Entry(row)->SetStillInConcordance(true);
        ++hits[static_cast<size_t>(row)];
    }
    // Goes backwards because Remove shifts the rows behind it. With hits 2, 0, 5, 0 it removes row
    // 3, then row 1; row 0, still to come, keeps its place and so matches its entry in hits.
    for (int32_t row = files.Count() - 1; row >= 0; --row) {
        if (hits[static_cast<size_t>(row)] > 0) {
            files.Entry(row)->SetHits(hits[static_cast<size_t>(row)]);
            continue;
        }
        const std::u16string name = files.Entry(row)->FullFilename();
        // The text may have been moved by an earlier call, so its name is added just once.
        if (fTextFilesWithoutSearchWord->IndexOfAFilename(name) < 0) {
            TUnusedFileRec r;
            r.filename = name;
            fTextFilesWithoutSearchWord->Add(r);
        }
        files.Remove(row);
    }
    files.DoAlphabeticalAscendingSort();
    files.EnsureOrderTableAllocated();
}

// ---------------------------------------------------------------- the run

void T_WholeQuindleHolder::CopySearchWordItemsToFSWSEtc(const TSearchWordItems& Asearchworditems) {
    // Adds the words not yet held and keeps those already there, so a second run extends the list.
    // When the caller passes the holder's own list nothing is copied, but the hits are still
    // cleared.
    if (fSWs.get() != &Asearchworditems)
        for (int32_t i = 0; i < Asearchworditems.Count(); ++i)
            if (fSWs->IndexOfTypedWord(Asearchworditems.TypedWord(i)) < 0)
                fSWs->Add(Asearchworditems.Get(i));
    fSWs->ClearHits();
}

// The whole run: takes over settings and words, goes through the texts one by one with
// MadeOneFileConcordance, drops unwanted lines, computes the dependent lists, then writes notes
// and saves if asked. The result says whether at least one text was processed; a batch that zips
// into one file returns the zip's result instead.
bool T_WholeQuindleHolder::MakeConcordance(
    TVMFileDetails* DataToProcess, const TSearchWordItems* searchworditems, bool, bool,
    bool ABatchMode, TVelmorianList type_of_list, int32_t& convertedtoUnicode,
    int32_t save_automatically_number, const TTagContextWordItems* TagContextWordItems,
    const TExclusionWordItems* ExclusionWordItems, const TContextWordItems* ContextWordItems,
    TQuindleBufferProcessor::TShowIndividualProgress aQuindleShowIndividualProgress,
    std::function<void(int32_t)> ARemoveDuplicatesProgress) {
    Vm_dialogs::SetLastQuietMessage(u"");
    My_types_mini::global_busy = true;
    Process_times::Clear();
    Process_times::Start(type_of_list);
    CheckWhetherLMSRListNeeded();
    // Set before the first return, so the caller gets 0 even when there is nothing to do.
    convertedtoUnicode = 0;
    // A cancel left over from an earlier run would end the loop before its first text.
    My_types_mini::global_cancel_state = 0;
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ClearBarsOnly();
    const int32_t texts = DataToProcess ? DataToProcess->FileCount() : 0;
    if (Vm_log::global_keeping_log)
        Vm_log::AddToLog(Vm_format::Format(QT::_VMProcessingNmanyFiles, texts));
    if (texts == 0 || !searchworditems) {
        // The busy flag was raised above, so this early way out has to lower it too.
        My_types_mini::global_busy = false;
        return false;
    }

    NotFoundFilesForNotesList.clear();
    fTextFilesWithoutSearchWord->Clear();
    // The run starts from the shared settings, where the menu commands store their switches; the
    // holder's own copy is overwritten.
    Velbuf::GetConcSaveRec(fSettings);
    fSettings.bytes[kRunMarkByte] = kRunMark;
    if (TProgressClass* p = Velmor_minimal_progress::Progress())
        p->ProgressLongMessage(fmt16(QT::_VMConcordancingX, searchworditems->AllTypedWords()));
    // Must come before the title, the log and the counters below, all of which read fSWs.
    CopySearchWordItemsToFSWSEtc(*searchworditems);
    ContextWordsForNotes = ContextWordItems ? ContextWordItems->AllTypedWords() : u"";
    ExclusionWordsForNotes = ExclusionWordItems ? ExclusionWordItems->AllTypedWords() : u"";
    auto engine = std::make_unique<TSearchAndDoEngine>();
    MainFile.list_type = type_of_list;
    StartProcessUsingTextTagHandler();
    SetTotalFilesToProcess(texts);
    fConcordanceList->sw_limit_reached = false;
    const bool precomposed =
        Conc_run_settings::PrecomposedRequired(static_cast<int32_t>(GetLCID()));
    // Only a run in batch mode saves each text (batch mode 1).
    const bool wasInRun = InConcordanceRun;
    InConcordanceRun = ABatchMode;
    batch_counter = 0;

    const std::u16string seeking = u"\"" + firstWords(fSWs.get(), 4, u", ") +
                                   (ContextWordItems && ContextWordItems->Count() > 0
                                        ? u" " + firstWords(ContextWordItems, 4, u"-")
                                        : std::u16string()) +
                                   u"\"";
    progressShort(fmt16(QT::_VMSeekingX, seeking));
    // The quoted search words would not do in a file name: the quotation marks, like slashes and
    // colons, become underscores.
    SuggestedFilename = acceptableAsFilename(DataToProcess->SuggestedFilename() + u"_" + seeking);
    const int32_t wanted = fSettings.Get<int32_t>(Conc_settings::kEntriesWanted);
    if (Vm_log::global_keeping_log) {
        Vm_log::AddToLog(Vm_format::Format(QT::_VMSearchWordLog, fSWs->TypedWord(0)));
        Vm_log::AddToLog(
            Vm_format::Format(QT::_VMHitsWantedLog, fConcordanceList->Count(), wanted));
    }
    TBatchProceduresRec& batch = Holder_batch::Batch_Procedures();
    if (ABatchMode && batch.OnBatchFileNameAndMaxN)
        batch.OnBatchFileNameAndMaxN(batch.ZipShortFilename, Utf8ToU16(QT::_VMCreating), texts);
    // Prepares the counters that WantedPerSearchWordReached consults, so it has to precede the
    // loop.
    fConcordanceList->SetSearchWordsToSeek(fSWs->SearchesPlanned());

    bool anyRead = false;
    int32_t failedSaves = 0;
    // Any cancel state other than 0 stops the run before the next text; the lines found so far
    // stay and are processed further.
    for (int32_t i = 0; i < texts && My_types_mini::global_cancel_state == 0; ++i) {
        // Tested before each text, so a limit reached within a text takes effect at the next one.
        if (fConcordanceList->WantedPerSearchWordReached(wanted)) {
            fConcordanceList->sw_limit_reached = true;
            break;
        }
        // Emptied for each text; otherwise changes noted for one text would be passed on to the
        // next by AdjustDetailsOf.
        filechanges = T1ChosenFileAlteredFields{};
        TChosenFileDetailsFullRec details = DataToProcess->GetFullFileDetails(i);
        if (RunningAScript) HandleScriptProgress(i + 1, texts);
        // Starts as unreadable, so a call that leaves without setting an outcome counts as a text
        // that could not be read.
        TOneFileOutcome outcome = TOneFileOutcome::kUnreadable;
        if (MadeOneFileConcordance(i, texts, -1, precomposed, details,
                                   aQuindleShowIndividualProgress, engine.get(), fSWs.get(),
                                   ContextWordItems, ExclusionWordItems, TagContextWordItems,
                                   save_automatically_number, type_of_list, &outcome)) {
            anyRead = true;
            DataToProcess->AdjustDetailsOf(i, filechanges);
            if (filechanges.bytes[T1ChosenFileAlteredFields::kConverted]) ++convertedtoUnicode;
        }
        const std::u16string name = details.folder + details.filename;
        if (outcome == TOneFileOutcome::kUnreadable) {
            // One unreadable text does not end the run.
            dud_compute_files.Add(name);
            Vm_log::AddToLog(Vm_format::Format(QT::_VMUnreadableText, name));
        } else if (outcome == TOneFileOutcome::kNotSaved) {
            // The text's lines are lost: said once a run, then logged.
            if (failedSaves++ == 0)
                Velmor_error_dlgs::FailedToSave(this, name);
            else
                Vm_log::AddToLog(Vm_format::Format(Velmor_error_dlgs_texts::kFailedToSave, name));
        }
    }
    // Asked once more after the loop, because the last text may have reached the limit with no
    // further round to notice it.
    if (fConcordanceList->WantedPerSearchWordReached(wanted))
        fConcordanceList->sw_limit_reached = true;
    engine.reset();
    InConcordanceRun = wasInRun;
    // The lists computed next time themselves; the concordance's own time is kept.
    Process_times::Stop(type_of_list);
    // Kept aside because ComputeAllAfterConcordance clears all the times; it is put back before
    // the timing notes are written.
    const int64_t concordanceTime = Process_times::Milliseconds(type_of_list);
    const bool concordance = type_of_list == kListTypeConcordance;
    // Lines left out before the lists that follow are computed from them.
    if (anyRead && concordance) removeUnwantedLines(ARemoveDuplicatesProgress);
    // Cancelling alone does not make this false: one processed text is enough.
    bool result = anyRead;
    if (concordance && ABatchMode) {
        // A batch computes its lists while the busy flag is still up, and before the zip is made;
        // an interactive run does so below, after the flag is down.
        ComputeAllAfterConcordance(false);
        if (batch.mode == kBatchOneFile && batch.Zip_Too)
            result = BatchZipFromTempDir(u".cnc", batch.ZipShortFilename, batch_counter);
    }

    My_types_mini::global_busy = false;
    if (result && concordance) {
        if (!ABatchMode) ComputeAllAfterConcordance(false);
        progressShort(Utf8ToU16(QT::_VMDone));
    }
    Process_times::SetMilliseconds(type_of_list, concordanceTime);
    if (!ABatchMode) {
        fConcordanceList->SetModifiedFlag(kModifiedComputed);
        // Notes are left to interactive runs. Unreadable texts are taken off the number: 10 chosen
        // with 2 unreadable are noted as 8.
        StartStandardNotes(0, kListTypeConcordance,
                           fmt16(QT::_VMXList, std::string(QT::_VMConcordance)),
                           fmt16(QT::_VMBasedOnNmanyFiles, texts - dud_compute_files.Count()));
        if (!fArrayOfSavedTags.empty())
            MainNotes().Add(
                fmt16(QT::_VMDTagsHandled, static_cast<int32_t>(fArrayOfSavedTags.size())));
        // Sets the hits of the search words as well, counted from the lines left after removal.
        AddNotesOnSWResults();
        fTextFilesWithoutSearchWord->SortAlphabetically();
        for (TVelmorianList timed : {10, 42}) AddATimingNote(timed);
        // With minimal processing ComputeAllAfterConcordance leaves out most lists, so these
        // further timings are not noted.
        if (!Velbuf::GetFastMinimalProcessing(My_types_mini::current_tool_var))
            for (TVelmorianList timed : {5, 13, 14, 12, 20}) AddATimingNote(timed);
        // The empty name and the false argument skip the repair of text numbers and just write the
        // report.
        if (Conc_run_settings::SaveFilenamesAfterRun()) CopyFilenameDetailsToNotepad(u"", false);
    }
    // The outcome of this save does not change the result of the run.
    if (fConcordanceList->Count() > 0 && save_automatically_number > 0)
        SaveAutomatically(DataToProcess->SuggestedFilename(), save_automatically_number);
    return result;
}

// Marks the lines to go, removes them all at once and brings counters and text lists into line
// with the rest. Returns how many lines were marked; with 0 nothing else is touched.
int32_t T_WholeQuindleHolder::removeUnwantedLines(
    const std::function<void(int32_t)>& duplicatesProgress) {
    TConcordanceList& list = *fConcordanceList;
    int32_t removed = 0;
    if (LMSRListNeeded(kStopListKind)) {
        // A line whose hit is a stop-list word.
        std::vector<std::u16string> words;
        for (int32_t i = 0; i < list.Count(); ++i) {
            if (list.GetDeleted(i)) continue;
            const std::u16string hit = CountedWordAtSpanPosition(i, kNodePosition, nullptr);
            if (hit.empty() || !InStoplist(hit)) continue;
            // Marking leaves the row numbers as they are, so the loop can go on; the lines go in
            // the Zap below.
            list.SetDeleted(i, true);
            if (std::find(words.begin(), words.end(), hit) == words.end()) words.push_back(hit);
            ++removed;
        }
        list.stoplist_types_found = static_cast<int32_t>(words.size());
        // Stored before duplicates are added to removed, so it counts stop-list lines alone. Hits
        // "the", "of", "the" give 2 types and 3 tokens.
        list.stoplist_tokens_removed = removed;
    }
    if (Conc_run_settings::RemoveDuplicates())
        removed += list.MarkDuplicateLinesDeleted(duplicatesProgress);
    if (removed == 0) return 0;
    // Must come before the recount, which goes through every line still in the list.
    list.Zap(kZapDeleted);
    // The counts follow the lines left.
    const bool limitReached = list.sw_limit_reached;
    // Starts the counters again for the remaining lines. The limit flag is carried across: the run
    // did reach the limit, even if fewer lines are left now.
    list.SetSearchWordsToSeek(fSWs->SearchesPlanned());
    list.sw_limit_reached = limitReached;
    for (int32_t i = 0; i < list.Count(); ++i)
        list.IncrementFoundCounter(list.Line(i)->fData.sw_number);
    // A text may have lost its last line here and then belongs in the list of texts without hits.
    CheckBothTextFileListsUptoDate();
    return removed;
}

// Saves through the batch routine under the source name with the local date added, so saves on
// different days get different names.
bool T_WholeQuindleHolder::SaveAutomatically(const std::u16string& sourceName, int32_t number) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // Year, month and day with underscores take 10 characters, and the closing zero still fits.
    char date[16] = {};
    std::strftime(date, sizeof date, "%Y_%m_%d", &tm);
    // The batch save names the file after its source: its extension becomes ".cnc".
    const double julianNow = static_cast<double>(now) / 86400.0 + 2440587.5;
    // The time goes in as a Julian day: 2440587.5 is the start of Unix time, so 43200 seconds
    // after it give 2440588.0. The .txt is there for the batch save to replace.
    return BatchSaveToTempDir(sourceName + u"_" + Utf8ToU16(date) + u".txt", number, 1, julianNow);
}

// Computes the lists that depend on the finished lines and times each one. Earlier times are wiped
// first, so a caller who needs one must keep it, as MakeConcordance does.
void T_WholeQuindleHolder::ComputeAllAfterConcordance(bool suppressPlot) {
    Process_times::Clear();
    if (!Velbuf::GetFastMinimalProcessing(My_types_mini::current_tool_var)) {
        Process_times::Start(TCollocateList::kListTypeCollocates);
        ComputeCollocates();
        Process_times::Stop(TCollocateList::kListTypeCollocates);
        Process_times::Start(TConcordanceClusterList::kListTypeConcClusters);
        ComputeClusters(false);
        Process_times::Stop(TConcordanceClusterList::kListTypeConcClusters);
        Process_times::Start(TPatternsList::kListTypePatterns);
        ComputePatterns();
        Process_times::Stop(TPatternsList::kListTypePatterns);
        if (!suppressPlot) {
            Process_times::Start(kListTypePlot);
            ComputePlot(false);
            Process_times::Stop(kListTypePlot);
        }
    }
    // Stands outside the test, so the timeline is computed even with minimal processing.
    Process_times::Start(kListTypeTimeline);
    ComputedTimeline();
    Process_times::Stop(kListTypeTimeline);
}

// Counts the lines of each search word, stores the counts as its hits and writes the result notes.
// It reads the lines as they are, so it belongs after the removal of unwanted ones.
void T_WholeQuindleHolder::AddNotesOnSWResults() {
    const int32_t lines = fConcordanceList->Count();
    std::vector<int32_t> entries(static_cast<size_t>(fSWs->Count()), 0);
    for (int32_t i = 0; i < lines; ++i) {
        const int32_t sw = fConcordanceList->Line(i)->fData.sw_number;
        // A line whose number fits no search word is left out here but still counts in the total.
        if (sw >= 0 && sw < fSWs->Count()) ++entries[static_cast<size_t>(sw)];
    }
    for (int32_t i = 0; i < fSWs->Count(); ++i) fSWs->SetHits(i, entries[static_cast<size_t>(i)]);
    MainNotes().Add(fmt16(QT::_VMFunctionNFound, std::string(QT::_VMConcordance), lines));
    if (lines > 0)
        MainNotes().Add(Utf8ToU16(Vm_format::Format("%s: %s", QT::_VMSort, QT::_VMTextFileOrder)));
    if (fConcordanceList->sw_limit_reached)
        MainNotes().Add(fmt16(QT::_VMXReachedYourPresetLimitsY, std::string(QT::_VMConcordance),
                              fSettings.Get<int32_t>(Conc_settings::kEntriesWanted)));
    // With a single search word the total above already says everything.
    if (fSWs->Count() < 2) return;
    for (int32_t i = 0; i < fSWs->Count(); ++i) {
        const int32_t n = entries[static_cast<size_t>(i)];
        // No lines: no share, rather than a division by zero.
        const double percent = lines > 0 ? 100.0 * n / lines : 0.0;
        char share[32];
        // For 3 of 8 lines this gives 37.50. The longest share, 100.00, fits easily.
        std::snprintf(share, sizeof share, "%.2f", percent);
        MainNotes().Add(fmt16(QT::_VMNmanyXFoundForXPercent, fSWs->GetHits(i), n,
                              fSWs->TypedWord(i), std::string(share)));
    }
}

// True when the word's length and both numbers lie within the limits, the end values included:
// with lengths 3 to 5, words of 3 and of 5 pass. A cancelled run passes nothing.
bool T_WholeQuindleHolder::ScriptLimitsPassed(const TScriptLimitsRec& limits,
                                              const std::u16string& word, int32_t a, int32_t b) {
    if (My_types_mini::global_cancel_state != 0) return false;
    // Counted in UTF-16 units, so a character outside the basic plane counts as two. The signed
    // type keeps a negative limit from being compared as a huge number.
    const auto length = static_cast<int64_t>(word.size());
    return length >= limits.min_length && length <= limits.max_length && a >= limits.min_a &&
           a <= limits.max_a && b >= limits.min_b && b <= limits.max_b;
}

// ---------------------------------------------------------------- texts and tags

void T_WholeQuindleHolder::CopyFilenamesToChosenTexts(TVMFileDetails& ChosenTexts) {
    TQuindleFilenamelist& files = *fTextFilesWithSearchWord;
    // Called before the loop, which relies on the file status of each entry.
    files.FilesStillExisting(false);
    bool added = false;
    for (int32_t row = 0; row < files.Count(); ++row) {
        const TQuindleFilenameEntry* e = files.Entry(row);
        if (!e || e->filestatus() != kQuindleFilePresent) continue;
        const TChosenFileDetailsFullRec d = e->DataAsChosenFileRec();
        // The call stands on the right of |=, so it is made for every text. With a
        // short-circuiting "or" the adding would stop after the first success.
        added |= ChosenTexts.AddIfNotInAlready(d, d.folder);
    }
    // Nothing is stored when the chosen texts already had them all.
    if (added) ChosenTexts.SavedToTempFile();
}

// Gives the plain tags in the same order; the sem_colorir mark of each saved tag is left behind.
std::vector<TStoredTagRec> T_WholeQuindleHolder::SavedTagsAsStoredArray() const {
    std::vector<TStoredTagRec> out;
    out.reserve(fArrayOfSavedTags.size());
    for (const TVisibleTagRec& t : fArrayOfSavedTags) out.push_back(t.tag);
    return out;
}

// Fills an empty list of saved tags from the tag handler, or refreshes the tags already saved.
// True means that the list was filled here; false covers both a refresh and a missing handler.
bool T_WholeQuindleHolder::CopyTagFileTagsToArrayOfSavedTagsDifferent() {
    if (!TextTagHandler) return false;
    const TTagStyleColours style = TextTagHandler->StyleColours;
    if (fArrayOfSavedTags.empty()) {
        DataHasColourTags = false;
        for (int32_t i = 0; i < TextTagHandler->Count(); ++i) {
            TVisibleTagRec t;
            t.tag = TextTagHandler->Items(i);
            t.sem_colorir = false;
            // One tag that differs from the style in either colour is enough for the flag.
            if (t.tag.foreground_colour != style.tagText ||
                t.tag.background_colour != style.tagBackground)
                DataHasColourTags = true;
            fArrayOfSavedTags.push_back(std::move(t));
        }
        TagStringsFromSavedTags();
        return true;
    }
    for (TVisibleTagRec& saved : fArrayOfSavedTags) {
        for (int32_t i = 0; i < TextTagHandler->Count(); ++i) {
            TStoredTagRec fileTag = TextTagHandler->Items(i);
            // Tags are matched by their text and the first match wins. A saved tag unknown to the
            // handler stays as it is, and tags that are only in the handler are not added.
            if (fileTag.tag != saved.tag.tag) continue;
            // Replaces the tag part alone, so the saved sem_colorir mark survives.
            saved.tag = std::move(fileTag);
            break;
        }
    }
    return false;
}

// Brings the saved tags up to date, then recolours the lines. Without a handler, or with an empty
// one, the colours stay.
void T_WholeQuindleHolder::TryToUpdateTags() {
    if (!TextTagHandler || TextTagHandler->Count() == 0) return;
    std::vector<TStoredTagRec> tags;
    // The call does the updating and also picks the source: after a first fill the handler's tags
    // are used directly, otherwise the refreshed saved ones.
    if (CopyTagFileTagsToArrayOfSavedTagsDifferent()) {
        for (int32_t i = 0; i < TextTagHandler->Count(); ++i)
            tags.push_back(TextTagHandler->Items(i));
    } else {
        tags = SavedTagsAsStoredArray();
    }
    fConcordanceList->ChangeTagColours(tags);
}

// ---------------------------------------------------------------- the text list

int32_t T_WholeQuindleHolder::RepairTextNumbersFromGoodFile(
    const std::u16string& AGoodConcFilename) {
    // Reads the good file into a holder of its own, so this one is still unchanged if the read
    // fails. The answer is then -1, whereas 0 means that no line matched.
    T_WholeQuindleHolder good(nullptr, nullptr, TextTagHandler, TextTranslateTagHandler);
    if (!good.ReadWholeFromFile(AGoodConcFilename, My_types_mini::current_tool_var).read_ok)
        return -1;
    TQuindleFilenamelist& files = *fTextFilesWithSearchWord;
    const int32_t lost = files.IndexOfAFilename(Utf8ToU16(QT::_VMLostFilename), false);
    // The entry standing for a lost file name is removed, so that it does not remain among the
    // real texts.
    if (lost >= 0) files.Remove(lost);
    // The good file's lines by word number, text number and byte position.
    std::map<std::tuple<int32_t, int32_t, int32_t>, std::u16string> names;
    // Maps each good line to the name of its text. When two lines share a key, emplace keeps the
    // first.
    for (int32_t i = 0; i < good.fConcordanceList->Count(); ++i) {
        const TQuindleEntryRec& r = good.fConcordanceList->Line(i)->fData;
        names.emplace(std::make_tuple(r.word_num, r.filenum_1_based_original, r.byte_position),
                      textOfLine(*good.fTextFilesWithSearchWord, r));
    }
    int32_t repaired = 0;
    for (int32_t i = 0; i < fConcordanceList->Count(); ++i) {
        TQuindleEntryRec& r = fConcordanceList->Line(i)->fData;
        const auto it =
            names.find(std::make_tuple(r.word_num, r.filenum_1_based_original, r.byte_position));
        // A line must agree in word number, text number and byte position; without a match, or
        // when the good file has no name either, it keeps its number.
        if (it == names.end() || it->second.empty()) continue;
        int32_t row = files.IndexOfAFilename(it->second, false);
        if (row < 0) {
            // The text is missing here, so its record is copied from the good file. Its number
            // there may be taken in this list, hence the new one below.
            const TQuindleFilenameEntryRecPlus rec = good.fTextFilesWithSearchWord->Record(
                good.fTextFilesWithSearchWord->IndexOfAFilename(it->second, false), false);
            auto entry = std::make_unique<TQuindleFilenameEntry>(&files, rec);
            // A number no other text has.
            int32_t number = 0;
            // One above the highest number in use: texts numbered 0, 1 and 4 give 5, and the
            // repaired line then carries 6.
            for (int32_t k = 0; k < files.Count(); ++k)
                number = std::max(
                    number, files.Entry(k)->EntryRec().additional.zero_based_filename_num + 1);
            entry->EntryRec().additional.zero_based_filename_num = number;
            row = files.Add(std::move(entry), nullptr);
            files.EnsureOrderTableAllocated();
        }
        // Takes the number from the entry rather than from its row, since the two can differ.
        r.filenum_1_based_original =
            files.Entry(row)->EntryRec().additional.zero_based_filename_num + 1;
        ++repaired;
    }
    return repaired;
}

// Writes a report of both text lists to the file named by FileInfoFilename. Returns false, with
// the file error set, when writing fails.
bool T_WholeQuindleHolder::CopyFilenameDetailsToNotepad(const std::u16string& AGoodConcFilename,
                                                        bool as_menu_choice) {
    // Repairs before the lists are checked: the check would move texts to the list without hits as
    // long as their lines carry wrong numbers.
    if (as_menu_choice && !AGoodConcFilename.empty())
        RepairTextNumbersFromGoodFile(AGoodConcFilename);
    // The hits printed below are those counted here.
    CheckBothTextFileListsUptoDate();
    const std::u16string words = fSWs->AllTypedWords();
    auto hitsText = [](int32_t hits) {
        return hits == 1 ? Utf8ToU16(QT::_VM1hit) : fmt16(QT::_VMNHits, hits);
    };
    std::u16string text = fmt16(QT::_VMConcordancingX, words) + u"\r\n";
    const TQuindleFilenamelist& files = *fTextFilesWithSearchWord;
    text += fmt16(QT::_VMNTextsContainX, files.Count(), words) + u"\r\n";
    for (int32_t row = 0; row < files.Count(); ++row) {
        const TQuindleFilenameEntryRecPlus& r = files.Entry(row)->EntryRec();
        text += fmt16("(%d) %s", row + 1, r.full_filename) + u"\t" +
                fmt16(QT::_VMNmanyWords, r.words_in_source_file) + u"\t" +
                hitsText(r.additional.hits_this_file) + u"\r\n";
    }
    const TUnusedFileList& without = *fTextFilesWithoutSearchWord;
    text += fmt16(QT::_VMNTextsDoNotContainX, without.Count(), words) + u"\r\n";
    for (int32_t i = 0; i < without.Count(); ++i) {
        const TUnusedFileRec r = without.Item(i);
        text += fmt16("(%d) %s", i + 1, r.filename) + u"\t" +
                fmt16(QT::_VMNmanyWords, r.old.wordcount) + u"\r\n";
    }
    const std::u16string name = FileInfoFilename();
    try {
        // Writing throws on failure, so the message about the saved file is reached only after
        // success.
        WriteUtf16TextFileAtomically(U16ToUtf8(name), text);
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
    Velmor_error_dlgs::SavedOK(nullptr, name);
    return true;
}

// ---------------------------------------------------------------- settings

void T_WholeQuindleHolder::UpdateSettingsFromTextbuf(int32_t aTag,
                                                     TVMBaseLemmaMatchCapableList* aList,
                                                     TVelmorianList aListType) {
    // The base class goes first; the holder's own copies are then refreshed on top.
    TVelmorianholder::UpdateSettingsFromTextbuf(aTag, aList, aListType);
    if (aTag == kSettingsChangedTag) {
        // Only this tag replaces the whole settings copy. The spans, the timeline settings and the
        // tags that follow from the settings are renewed along with it.
        Velbuf::GetConcSaveRec(fSettings);
        fCollocateList->ComputeLeftAndRightSpan(
            fSettings.Get<uint16_t>(Conc_settings::kCollocSpanLeft),
            fSettings.Get<uint16_t>(Conc_settings::kCollocSpanRight));
        TTimeLineSettingsRec timeline;
        Velbuf::GetTimeLineSettings(timeline);
        fTimeLineList->SetTimeLineSettings(timeline);
        if (fConcordanceList->fHasTagFileData) TryToUpdateTags();
    }
    // For any other tag just the plot's row order is taken from the shared record, and the
    // holder's other bytes stay. After the full copy above this repeats one byte.
    TConcSettingsBytes shared;
    Velbuf::GetConcSaveRec(shared);
    fSettings.bytes[Conc_holder_settings::kPlotRowOrder] =
        shared.bytes[Conc_holder_settings::kPlotRowOrder];
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    SetTextSettings_Language(ts);
}

void T_WholeQuindleHolder::WriteSettingsToLog(bool AResult, const std::u16string& aProcedure) {
    Vm_log::AddToLog(
        std::string(QT::_VMSettings) +
        Vm_format::Format(": %s success: %s", aProcedure, std::string(AResult ? "true" : "false")));
}

// ---------------------------------------------------------------- notes

void T_WholeQuindleHolder::AddTextSettingsNotes() {
    // The base's notes come first, then those on the concordance, the missing words, the spans and
    // the computed lists.
    TVelmorianholder::AddTextSettingsNotes();
    namespace CS = Conc_settings;
    namespace HS = Conc_holder_settings;
    auto note = [this](const std::u16string& s) { MainNotes().Add(s); };
    AddNoteDetails(fConcordanceList->DetailsOfCurrentSettings(), 1);
    const TUnusedFileList& without = *fTextFilesWithoutSearchWord;
    if (without.Count() > 0) {
        note(fmt16(QT::_VMXNotFound, fSWs->AllTypedWords(), without.Count()));
        constexpr int32_t kNamed = 5;
        // Names five texts at most: with 8 texts without hits, five are listed and the "etc." line
        // follows; with exactly 5 it does not.
        for (int32_t i = 0; i < without.Count() && i < kNamed; ++i)
            note(u"\t" + fmt16(QT::_VMNotFoundIn, without.Item(i).filename));
        if (without.Count() > kNamed) note(u"\t" + Utf8ToU16(QT::_VMEtc));
        note(Utf8ToU16(QT::_VMSaveTextFileDataCanList));
    }
    note(fmt16(QT::_VMCharactersSaved, int32_t{fSettings.Get<uint16_t>(CS::kCharactersToSave)}));
    note(fmt16(QT::_VMCollocateHorizons, int32_t{fSettings.Get<uint16_t>(CS::kCollocSpanLeft)},
               int32_t{fSettings.Get<uint16_t>(CS::kCollocSpanRight)}));
    if (fSettings.bytes[CS::kContextWordsOn]) {
        note(fmt16(QT::_VMContextWordsX, ContextWordsForNotes));
        const int32_t left = fSettings.bytes[CS::kContextSpanLeft];
        const int32_t right = fSettings.bytes[CS::kContextSpanRight];
        // A span of zero on one side leaves that side out of the note; with both at zero there is
        // no note on horizons.
        if (left > 0 && right > 0)
            note(fmt16(QT::_VMContextHorizonsBoth, left, right));
        else if (left > 0)
            note(fmt16(QT::_VMContextHorizonsLeft, left));
        else if (right > 0)
            note(fmt16(QT::_VMContextHorizonsRight, right));
    }
    if (fSettings.bytes[CS::kExclusionWordsOn])
        note(fmt16(QT::_VMExclusionWordsX, ExclusionWordsForNotes));
    note(fmt16(QT::_VMClusterLengths, int32_t{fSettings.Get<int16_t>(HS::kClusterMinLength)},
               int32_t{fSettings.Get<int16_t>(HS::kClusterMaxLength)}));
    if (Velbuf::GetFastMinimalProcessing(My_types_mini::current_tool_var))
        note(Utf8ToU16(QT::_VMMinimalProcessing));
    AddNoteDetails(fConcPlotList->DetailsOfCurrentSettings(), 1);
    note(fmt16(QT::_VMCollocateSettings, int32_t{fSettings.bytes[HS::kCollocMinLength]},
               int32_t{fSettings.Get<int16_t>(HS::kCollocMinFrequency)},
               int32_t{fSettings.bytes[HS::kCollocMinTexts]}));
    // The counts are read as they stand, so this belongs after the lists are computed; a list that
    // was left out shows its current count.
    note(fmt16(QT::_VMFoundCounts, fCollocateList->Count(), fPatternsList->Count(),
               fClusterList->Count(), fConcPlotList->Count(), fTimeLineList->Count()));
}
