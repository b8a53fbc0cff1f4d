// T_WholeProminorHolder::ComputePlots: the key-word plot of the source text, made by
// concordancing the text with the positive key words and taking over the plot rows.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>

#include "concordance/conc_run_settings.h"
#include "concordance/plot_texts.h"
#include "concordance/quindle_holder.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/search_engines.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"
#include "prominor_stuff/kw_texts.h"
#include "prominor_stuff/prominor_holder.h"

namespace {
// Any value other than 0 in busy_state makes ComputePlots refuse to start. This is the value it
// sets for its own run.
constexpr int32_t kBusyPlots = 1;
constexpr int32_t kEveryLine = 2147483647;
constexpr int32_t kOneWordAtATime = 555;
// The third int32 of the holder's filechanges record.
constexpr size_t kSpareWordsOffset = 8;

// The ruler divisions of the settings library, at least 2 (as the concordance plot).
int32_t rulerDivisions() {
    TRulerPlotWordCloudFeaturesRec r;
    Velbuf::GetRulerPlotWordCloudFeatures(r);
    // A stored value of 0 or 1 becomes 2, and one above kMaxDivisions becomes that maximum.
    return std::clamp(r.Get<int32_t>(TRulerPlotWordCloudFeaturesRec::kPlotDivisions), 2,
                      TGeneralPlotDataList::kMaxDivisions);
}

void hideProgress() {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->Hide();
}

// The chosen-file record of the text a list was made from: a file (folder with its
// slash, name, size), or an entry of a zip archive ("folder/archive.zip|entry", as the
// chosen texts name it, with its entry number and size). False when it is not there.
bool sourceTextDetails(const std::u16string& path, TChosenFileDetailsFullRec& d) {
    if (path.empty()) return false;
    // The record is reset so that nothing from an earlier use stays in it. After a false result
    // from the tests below it may be partly filled, so callers must look at the return value
    // first.
    d = TChosenFileDetailsFullRec{};
    const bool inZip = Zip_utils::IsZipEntryName(path);
    // A plain path is put in the archive part with an empty entry, so the folder split and the
    // existence test below serve both kinds of name.
    const Zip_utils::TZipNameParts parts =
        inZip ? Zip_utils::SplitZipName(path) : Zip_utils::TZipNameParts{path, u""};
    // For "a/b/texts.zip|one.txt" the folder becomes "a/b/" and the short name "texts.zip". A path
    // without a slash gets an empty folder and is its own short name.
    const size_t slash = parts.archive.find_last_of(u'/');
    d.folder =
        slash == std::u16string::npos ? std::u16string() : parts.archive.substr(0, slash + 1);
    const std::u16string shortName =
        slash == std::u16string::npos ? parts.archive : parts.archive.substr(slash + 1);
    d.folder_index = -1;
    d.words = -1;
    // With an error code the filesystem calls report trouble through ec instead of throwing, so a
    // path that cannot be examined counts as not found.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(U16ToUtf8(parts.archive), ec)) return false;
    if (!inZip) {
        d.filename = shortName;
        const auto size = std::filesystem::file_size(U16ToUtf8(path), ec);
        // On failure file_size returns the largest unsigned value, which would turn into -1 here,
        // so ec is tested first and the size set to 0.
        d.size = ec ? 0 : static_cast<int64_t>(size);
        return true;
    }
    // An archive that cannot be read counts as a missing text. Only EZipError is caught, and since
    // ComputePlots calls this function before its own try block, any other exception leaves
    // ComputePlots too.
    try {
        const Vm_zip::TZipReader zip(U16ToUtf8(parts.archive));
        const int32_t index = zip.Find(U16ToUtf8(parts.entry));
        if (index < 0) return false;
        d.filename = Zip_utils::JoinZipName(shortName, parts.entry);
        // The entry number is 1-based while Find gives a 0-based index, so the first entry of the
        // archive gets 1.
        d.zip_number = index + 1;
        d.size = zip.Entry(index).size;
        return true;
    } catch (const Vm_zip::EZipError&) {
        return false;
    }
}
}  // namespace

// Collects the positive key words as search words, concordances the source text with them, has the
// concordance compute its plot and copies the rows into fPlots. The result is true only when all
// of that succeeded. Once the run has started, plots_computed is set to match the result.
bool T_WholeProminorHolder::ComputePlots() {
    // Clearing the message first keeps a failure text from an earlier call from being read as the
    // outcome of this one.
    Vm_dialogs::SetLastQuietMessage(u"");
    if (!fKWList || !fPlots) return false;
    TVM_prominor_settings_type32& settings = fKWList->KWSettings;
    // The plot is drawn against one source text, so a run over many texts has none, and the flag
    // is cleared to say so.
    if (settings.many_texts) {
        settings.plots_computed = 0;
        return false;
    }
    const std::u16string source = settings.SourceName();
    TChosenFileDetailsFullRec details;
    if (!sourceTextDetails(source, details)) {
        if (Vm_log::global_keeping_log)
            Vm_log::AddToLog(Vm_format::Format("Failed to find %s", source));
        // In quiet mode the failure is left as a message for the caller to fetch, and no dialog
        // opens. Otherwise the dialog is shown once: FailedToFindAText stays set after this
        // method, so later calls do not repeat it while it is on.
        if (Vm_dialogs::QuietMode()) {
            Vm_dialogs::SetLastQuietMessage(
                U16(Vm_format::Format(Kw_texts::_VMCouldnTFindFileS, source)));
        } else if (!FailedToFindAText) {
            hideProgress();
            Velmor_error_dlgs::FailedToFind(nullptr, source);
            FailedToFindAText = true;
        }
        settings.plots_computed = 0;
        return false;
    }
    // This call leaves the rows and plots_computed alone, because they belong to the run that is
    // still going on.
    if (fPlots->busy_state != 0) {
        if (Vm_log::global_keeping_log) Vm_log::AddToLog("Quitting ComputePlots because busy");
        return false;
    }

    // There is no return between this line and the reset at the end. Keep it that way, because a
    // busy_state left on would block every later call.
    fPlots->busy_state = kBusyPlots;
    bool result = false;
    const TTextSettingsRec& ts = TextSettings();
    // The three objects are declared outside the try block so that they can be released below in a
    // chosen order, whether or not the run threw.
    std::unique_ptr<TQuindleTextTagHandler> handler;
    std::unique_ptr<T_WholeQuindleHolder> conc;
    std::unique_ptr<TSearchAndDoEngine> engine;
    try {
        handler = std::make_unique<TQuindleTextTagHandler>(ts.LocaleId(), ts.CodePage());
        conc = std::make_unique<T_WholeQuindleHolder>(OnGetCentreOfMainForm(), nullptr,
                                                      handler.get(), TextTranslateTagHandler);
        conc->SetTextSettings(ts);
        // The run's own copy of the concordance settings: every line of every key word,
        // punctuation skipped. The user's shared settings stay as they are.
        conc->fSettings.Set<int32_t>(Conc_settings::kEntriesWanted, kEveryLine);
        conc->fSettings.Set<uint8_t>(Conc_settings::kSkipPunctuation, 1);
        engine = std::make_unique<TSearchAndDoEngine>(ts.LocaleId());
        TSearchWordItems& sws = *conc->fSWs;
        for (int32_t i = 0; i < fKWList->Count() && My_types_mini::global_cancel_state < 2; ++i) {
            const TKeyWordEntry* e = fKWList->Entry(i);
            if (!e || e->Deleted()) continue;
            My_kpsmall::MyYieldProcess();
            // Negative key words get no plot row, because only positive ones become search words.
            if (e->data().is_negative) continue;
            // source_row ties the search word to its row in the key-word list. If rows 0 and 1 are
            // deleted or negative, the first search word is number 0 but carries source_row 2, and
            // takeOverPlotRows finds the key word through it.
            if (sws.AddedSearchWords(e->MainWordOnly()) > 0)
                sws.GetPtr(sws.Count() - 1)->source_row = i;
        }
        // The old plot is dropped even when no search word was found, so stale rows cannot outlive
        // a change in the key words.
        fPlots->ClearButNotGridHeadings();
        fPlots->Overall_PlotEntry->ClearData();
        if (sws.Count() > 0) {
            // The plain key words are found in one walk over each chunk of the text
            // (TSearchAndDoEngine::FindPlainWordsInOnePass), the others one by one.
            conc->fConcordanceList->SetSearchWordsToSeek(sws.Count());
            const bool precomposed =
                Conc_run_settings::PrecomposedRequired(static_cast<int32_t>(GetLCID()));
            // ComputePlot runs only if the concordance was made. Without search words neither is
            // called and result stays false.
            result = conc->MadeOneFileConcordance(0, 1, kOneWordAtATime, precomposed, details,
                                                  nullptr, engine.get(), &sws, nullptr, nullptr,
                                                  nullptr, 0, kListTypeConcordance) &&
                     conc->ComputePlot(false);
        }
        if (result) takeOverPlotRows(*conc);
    } catch (const std::exception& ex) {
        if (Vm_log::global_keeping_log) Vm_log::AddToLog(std::string("ComputePlots: ") + ex.what());
        // The exception may have come halfway through taking over the rows, so the partial plot is
        // cleared.
        fPlots->ClearButNotGridHeadings();
        result = false;
    }
    // The concordance holder goes first because it was given a pointer to the tag handler and
    // worked with the engine.
    conc.reset();
    engine.reset();
    handler.reset();
    settings.plots_computed = result ? 1 : 0;
    fPlots->busy_state = 0;
    return result;
}

// Turns each concordance plot row into a key-word plot entry and gathers all positions for the
// overall row. The positions are moved out of conc, so its plot rows cannot be used for this a
// second time.
void T_WholeProminorHolder::takeOverPlotRows(T_WholeQuindleHolder& conc) {
    const int32_t divisions = rulerDivisions();
    const bool showBIC = fKWList->KWSettings.plot_shows_bic != 0;
    TKWPlot_entry_rec overall;
    overall.w = U16(Plot_texts::_VMOverall);
    overall.divisions = divisions;
    std::vector<int32_t> overallMarks;

    fPlots->sw_limit_reached = conc.fConcordanceList->sw_limit_reached;
    fPlots->spare_words_in_the_file = filechanges.GetInt32(kSpareWordsOffset);
    TConcPlotList& rows = *conc.fConcPlotList;
    const TSearchWordItems& sws = *conc.fSWs;
    for (int32_t j = 0; j < rows.Count(); ++j) {
        TConcordancePlotEntry* row = rows.Row(j);
        const int32_t sw = row->data.plot_search_word_number;
        // A row that cannot be traced back to a search word and then to a key word is skipped, and
        // adds nothing to the overall figures either.
        if (sw < 0 || sw >= sws.Count()) continue;
        const TKeyWordEntry* kw = fKWList->Entry(sws.Get(sw).source_row);
        if (!kw) continue;
        // The rows describe the same text, so its length is the largest value seen, while the hits
        // are added up. Two rows of 3 and 5 hits in a text of 1000 words give 8 hits in 1000
        // words.
        overall.words_in_file = std::max(overall.words_in_file, row->data.words_in_file);
        overall.hits += row->data.hits;
        // Ownership passes from the row to this pointer and then to the new plot entry. The
        // positions must be copied into overallMarks before that second move.
        std::unique_ptr<TGeneralPlotDataList> positions = row->TakePositions();
        overallMarks.insert(overallMarks.end(), positions->Positions().begin(),
                            positions->Positions().end());
        positions->SetDivisions(divisions);
        TKWPlot_entry_rec d;
        d.dispersion = row->data.dispersion_value;
        d.divisions = divisions;
        d.words_in_file = row->data.words_in_file;
        d.hits = row->data.hits;
        d.plot_keyness = showBIC ? kw->data().BIC : kw->data().keyness;
        // This is the 1-based number of the concordance row, not of the plot entry, so skipped
        // rows leave gaps. If row 1 is skipped, rows 0 and 2 get 1 and 3.
        d.wd_entry_number = j + 1;
        d.w = sws.TypedWord(sw);
        fPlots->Add(std::make_unique<TKWPlotEntry>(fPlots.get(), d, std::move(positions), false));
    }
    // The overall positions are drawn against the text, in the plot's divisions.
    auto overallPositions = std::make_unique<TGeneralPlotDataList>(
        std::max(overall.words_in_file, TGeneralPlotDataList::kUndeterminedWords), divisions);
    for (int32_t m : overallMarks) overallPositions->Add(m);
    // The marks were gathered key word by key word, so 5 and 90 from one word may be followed by
    // 12 from the next. Sorting puts them in text order before the dispersion is taken.
    overallPositions->SortByPosition();
    overall.dispersion = overallPositions->DispersionValue();
    fPlots->Overall_PlotEntry->ClearData();
    fPlots->Overall_PlotEntry->SetData(overall, std::move(overallPositions));
    fPlots->reliable_Kwlink_numbers = true;
}
