// The per-text driver of the key-word comparison, the sort check of a word list, the
// languages report and the running words.
#include "prominor_stuff/kw_compare.h"

#include <algorithm>
#include <cmath>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/settings/prominor_settings.h"
#include "platform/settings/velbuf.h"
#include "platform/text/locale_ids.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/zip_names.h"
#include "prominor_stuff/kw_excel_summary.h"
#include "prominor_stuff/kw_texts.h"

namespace Kw_compare {
namespace {
// Below this many running words a text's minimum frequency is at most 2.
constexpr int32_t kSmallTextTokens = 600;
constexpr int16_t kSmallTextMinFreq = 2;
// From this many running words a text with no word in the reference list is asked about.
constexpr int32_t kMismatchTokens = 100;

std::u16string withoutExtension(const std::u16string& name) {
    const size_t slash = name.find_last_of(u"/\\");
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

// True when the list was 8-bit and is UTF-16 now.
bool convertedToUnicode(TVMWordList& list) {
    if (list.IsTextFormatUnicode()) return false;
    const int32_t cp = Wdef::AnsiCodePageOfLCID(list.GetLCID());
    list.ConvertEntriesToUnicode(cp > 0 ? cp : 1252);
    return true;
}

// A converted list is sorted again (UTF-16 order can differ from the code page's); a list
// already in ascending word order is left as it is, so that a reference list shared by
// the texts of a run is sorted once, not once a text. True when the list was sorted.
bool sortAfterConversion(TVMWordList& list, bool converted) {
    if (converted) {
        list.DoAlphabeticalAscendingSort();
        return true;
    }
    return SortWordListIfNeeded(list);
}

// Step 4: lists of different character formats are both made UTF-16 and sorted again.
// An 8-bit format is 0 here, the value that means "no list made", so two 8-bit lists
// are made UTF-16 too (without counting a format change). True when the reference
// changed.
bool unifyTextFormats(TVMWordList& text, TVMWordList& ref, TKeyWordList& kw,
                      TVelmorianholder* owner) {
    const int32_t tf = text.GetTextFormat(), rf = ref.GetTextFormat();
    if (tf == kTextFormatUnicode && rf == kTextFormatUnicode) return false;
    if (tf != rf && owner) {
        TMultipleFilesHandledRec& h = owner->AllFilesHandledInfo;
        ++h.changed_format;
        for (int32_t f : {tf, rf})
            if (f >= 0 && f < TMultipleFilesHandledRec::kFormats)
                ++h.per_format[static_cast<size_t>(f)];
    }
    const bool textConverted = convertedToUnicode(text);
    const bool refConverted = convertedToUnicode(ref);
    kw.SetUnicode(true);
    sortAfterConversion(text, textConverted);
    return sortAfterConversion(ref, refConverted) || refConverted;
}

void emptyKeyWords(TKeyWordList& kw) {
    kw.ClearButNotGridHeadings();
    if (TVMStatsList* stats = kw.fKWStats.get()) stats->ClearButNotGridHeadings();
}

// Step 7: the text's statistics go to the key-word list; the list's source name.
void takeStatistics(IKWWordListSource& text, TKWComputeContext& c) {
    TKeyWordList& kw = *c.kw_list;
    TVMStatsList* textStats = text.StatsList();
    if (!textStats) return;
    if (TVMStatsList* kwStats = kw.fKWStats.get(); kwStats && kwStats->Count() > 0) {
        for (int32_t i = 0; i < textStats->Count(); ++i)
            if (const TVMBaseStatsEntry* e = textStats->Entry(i))
                kwStats->AddStats(e->GetDataFormatted());
        return;
    }
    TVM_prominor_settings_type32& s = kw.KWSettings;
    const int32_t n = textStats->Count();
    if (n == 0) {
        s.SetSourceName(textStats->Overall_stats.filename);
    } else if (n == 1) {
        s.SetSourceName(textStats->Entry(0)->FullName());
    } else {
        s.many_texts = 1;
        const int32_t ignored =
            static_cast<int32_t>(std::trunc(static_cast<double>(n) * s.min_texts_percent / 100.0));
        if (c.can_warn_about_consistency && ignored >= 1) {
            Velmor_minimal_progress::HideProgressForDialog();
            Velmor_error_dlgs::AnyWordsNotPresentInXPercentOfTextFilesIgnored(nullptr, ignored, n,
                                                                              s.min_texts_percent);
            Velmor_minimal_progress::RestoreProgressAfterDialog();
        }
        s.SetSourceName(withoutExtension(textStats->Entry(0)->FullName()) + U16(Kw_texts::_VMEtc));
    }
    std::unique_ptr<TVMStatsList> taken = text.GiveUpStatsList();
    taken->SetGridKind(kGridFilenames);
    kw.fKWStats = std::move(taken);
}

// Step 9: the user's thresholds, taken afresh for every text.
void takeFreshSettings(TVM_prominor_settings_type32& s, uint8_t handle_amount) {
    TVM_prominor_settings_type32 user;
    Velbuf::GetProminorSettings(My_types_mini::current_tool_var, user);
    s.min_texts_percent = user.min_texts_percent;
    s.max_p_value = user.max_p_value;
    s.min_freq = user.min_freq;
    s.max_wanted =
        static_cast<int32_t>(std::min<int64_t>(std::llabs(int64_t{user.max_wanted}), INT32_MAX));
    s.negatives_excluded = user.negatives_excluded;
    if (!s.text_dispersion && s.text_tokens < kSmallTextTokens && s.min_freq > kSmallTextMinFreq)
        s.min_freq = kSmallTextMinFreq;
    s.kw_handling_amount = handle_amount;
}

// Step 11: no word found in the reference list. True when the list is to be dropped.
bool mismatchStopsRun(const TKWTextJob& job, TKWComputeContext& c, int32_t textRows) {
    ++c.mismatch_count;
    if (Vm_dialogs::QuietMode()) {
        c.stop_run = true;
        return true;
    }
    if (Velmor_error_dlgs::RefCorpusAndKWMismatch(nullptr, job.name, textRows, 0)) {
        c.stop_run = true;
        return true;
    }
    return false;
}

TKWListFilters listFilters(TVelmorianholder* owner) {
    TKWListFilters f;
    if (!owner) return f;
    f.lists = &owner->LemMatchStopLists();
    f.use_lemma_list = owner->LMSRListNeeded(kLemmaListKind);
    f.use_stop_list = owner->LMSRListNeeded(kStopListKind);
    return f;
}

bool excelFileAssigned(const TVelmorianholder* owner) {
    return owner && owner->ExcelBook() && !owner->ResultsToExcelFilename.empty();
}

// Step 12: notes, plot step, and in a batch the save and the Excel summary.
uint8_t finishList(const TKWTextJob& job, TKWComputeContext& c, uint8_t result, int32_t nTexts) {
    TKeyWordList& kw = *c.kw_list;
    TVelmorianholder* owner = c.owner;
    if (c.state.batch_switch != 0 && owner)
        owner->StartStandardNotes(job.file_index, kListTypeKeyWords,
                                  U16(Vm_format::Format(Kw_texts::_VMXList, Kw_texts::_VMKeyword)),
                                  U16(Vm_format::Format(Kw_texts::_VMBasedOnNmanyFiles, nTexts)));
    if (c.batch_mode == kBatchNone) {
        if (kw.Count() > 0 && c.plot_step) c.plot_step(owner, 0);
        if (owner) {
            owner->AddATimingNote(kListTypeKeyWords);
            if (!Velbuf::GetFastMinimalProcessing(My_types_mini::current_tool_var))
                owner->AddATimingNote(kListTypePlot);
        }
    } else if (c.batch_mode == kBatchOneFile || c.batch_mode == kBatchPerFolder) {
        if (kw.Count() > 0 && c.plot_step) c.plot_step(owner, c.batch_mode);
        // The name is a text's or an archive entry's: only its safe base name is used.
        const std::u16string base =
            U16(Zip_utils::SafeBaseName(U16ToUtf8(kw.KWSettings.SourceName())));
        const bool saved = owner && !base.empty() &&
                           owner->BatchSaveToTempDir(base, job.file_index,
                                                     owner->TotalFilesToProcess(), job.file_date);
        if (!saved) {
            result = 0;
        } else if (excelFileAssigned(owner)) {
            ++c.state.excel_sheet_counter;
            ExportKeywordListsToExcel(c.state.excel_sheet_counter, kw, *owner, c.excel_tree);
        }
        emptyKeyWords(kw);
    }
    return result;
}
}  // namespace

bool SortWordListIfNeeded(TVMWordList& list) {
    const bool ascending = list.IsInWordOrder() && list.WordOrderAscending();
    const bool oldAffixes = list.StoredListInfo().HasAffixes() && list.GetVersionNumber() <= 10;
    if (ascending && !oldAffixes) return false;
    list.DoAlphabeticalAscendingSort();
    return true;
}

bool ReferenceAsAfterAText(TVMWordList& ref, TKeyWordList& kw) {
    if (ref.GetTextFormat() == kTextFormatUnicode) return false;
    kw.SetUnicode(true);
    sortAfterConversion(ref, convertedToUnicode(ref));
    return true;
}

void ReportLanguagesDiffer(bool flag, TKWRunState& state) {
    if (!flag) return;
    if (Vm_dialogs::QuietMode()) {
        Vm_dialogs::SetLastQuietMessage(U16(
            Vm_format::Format(Kw_texts::_VMCannotComputeXIfLangsDiffer, Kw_texts::_VMProminor)));
        return;
    }
    if (state.languages_reported) return;
    state.languages_reported = true;
    Velmor_error_dlgs::CantComputeKWSIfDifferentLanguages(nullptr);
}

TKWRunningWordsSource RunningWordsSource(TVMWordList& list, const TVMStatsList* stats) {
    TKWRunningWordsSource from;
    from.stats = stats;
    from.computed_tokens = [&list] { return list.ComputedCurrentTokens(); };
    TWordlistIndexSettingsRec index;
    Velbuf::GetWordlistIndexSettings(index);
    from.recompute_tokens = index.RecomputeTokens();
    from.recomputed_tokens = [&list] {
        list.RecomputeTokens();
        return list.ComputedCurrentTokens();
    };
    return from;
}

uint8_t ComputeOneKeywordList(const TKWTextJob& job, TKWComputeContext& c) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ShowTimeToGo();
    TKeyWordList& kw = *c.kw_list;
    TVMWordList& text = *job.text_holder->WordList();
    TVMWordList& ref = *c.ref_list;
    TVM_prominor_settings_type32& s = kw.KWSettings;
    // A batch makes one list, with its own notes, per text: the formats are counted per
    // text. A single run's notes count all its texts.
    if (c.owner && (c.batch_mode == kBatchOneFile || c.batch_mode == kBatchPerFolder))
        c.owner->AllFilesHandledInfo = TMultipleFilesHandledRec{};
    SortWordListIfNeeded(text);
    kw.GetRunningWordsIntoSettings(RunningWordsSource(text, job.text_holder->StatsList()), 0);
    if (unifyTextFormats(text, ref, kw, c.owner) && c.ref_finds) c.ref_finds->Forget();
    uint8_t result = static_cast<uint8_t>(ref.GetTextFormat());
    const TVMStatsList* textStats = job.text_holder->StatsList();
    const int32_t nTexts = textStats ? textStats->Count() : 0;
    c.total_texts += nTexts;
    takeStatistics(*job.text_holder, c);
    if (!Wdef::SamePrimaryLanguage(s.LanguageId(), c.ref_language_id)) {
        ReportLanguagesDiffer(true, c.state);
        return result;
    }
    takeFreshSettings(s, c.handle_amount);
    kw.ClearButNotGridHeadings();
    if (kw.fKWStats && Base_headings::HasBaseHeadings(kListTypeStatistics))
        kw.fKWStats->SetGridHeadings(Base_headings::CopyOfBaseHeadings(kListTypeStatistics));
    TKWPassCounters last;
    const TTextSettingsRec textSettings = c.owner ? c.owner->TextSettings() : TTextSettingsRec{};
    const int32_t obtained = ComputeKeyWordPasses(text, ref, listFilters(c.owner), textSettings,
                                                  nTexts, kw, c.state, &last, c.ref_finds);
    if (obtained == 0) result = 0;
    // After a fault in the passes (-1) their counters say nothing about the reference.
    bool dropped = false;
    if (result != 0 && obtained > 0 && last.found == 0 && s.text_tokens >= kMismatchTokens &&
        mismatchStopsRun(job, c, text.Count())) {
        result = 0;
        dropped = true;
    }
    if (result != 0) result = finishList(job, c, result, nTexts);
    if (dropped) emptyKeyWords(kw);
    return result;
}

}  // namespace Kw_compare
