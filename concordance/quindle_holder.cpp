/*
 * Builds and connects the lists of a concordance, fills them one text at a time and then derives
 * the plot and the timeline from them. MadeOneFileConcordance runs a buffer processor over a text,
 * which adds lines to the concordance, and records the text as used or unused. ComputePlot and
 * ComputedTimeline work on whatever lines and file rows are there when called, so they belong
 * after the texts are read. The lists point to one another without owning, which fixes the order
 * of making and destroying them. In one-file batch mode the lines are saved and cleared after each
 * text.
 */
#include "concordance/quindle_holder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "concordance/plot_texts.h"
#include "foundation/holder/holder_batch.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/search_state.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/timeline_entry.h"
#include "wordlist_stuff/timeline_list.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {
constexpr int32_t kTextFormatZip = 7;
constexpr uint8_t kSelectionNotWanted = 2;

int32_t currentSignature() { return My_types::CurrentSignature(My_types_mini::current_tool_var); }

// The stored setting may lie outside what the plot list can hold, so it is brought into the range
// from 2 to kMaxDivisions.
int32_t plotDivisions() {
    TRulerPlotWordCloudFeaturesRec r;
    Velbuf::GetRulerPlotWordCloudFeatures(r);
    return std::clamp(r.Get<int32_t>(TRulerPlotWordCloudFeaturesRec::kPlotDivisions), 2,
                      TGeneralPlotDataList::kMaxDivisions);
}

// Accepts both kinds of slash and cuts at the last dot alone: "/texts/ch.1.txt" gives "ch.1". A
// name whose only dot comes first, such as ".notes", is kept whole.
std::u16string nameWithoutFolderOrExtension(const std::u16string& full) {
    const size_t slash = full.find_last_of(u"/\\");
    std::u16string name = slash == std::u16string::npos ? full : full.substr(slash + 1);
    const size_t dot = name.find_last_of(u'.');
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    return name;
}

// The first group holding member; -1 when none.
int32_t groupOfMember(const std::vector<std::vector<int32_t>>& groups, int32_t member) {
    for (size_t g = 0; g < groups.size(); ++g)
        if (std::find(groups[g].begin(), groups[g].end(), member) != groups[g].end())
            return static_cast<int32_t>(g);
    return -1;
}

// Joins name to a row's name with " ," unless it is there already or the row's name
// has reached 20 characters (then only tooLong is set).
void joinPlotNameIfShort(std::u16string& rowName, const std::u16string& name, bool& tooLong) {
    // The test is for a substring, so "art" counts as there once "part1" is. It also turns away an
    // empty name.
    if (rowName.find(name) != std::u16string::npos) return;
    // The length is tested before joining, so a name can grow past 20 once: 19 characters, the
    // separator and 10 more make 31. "alpha" and "beta" become "alpha ,beta".
    if (rowName.size() >= 20) {
        tooLong = true;
        return;
    }
    if (!rowName.empty()) rowName += u" ,";
    rowName += name;
}
}  // namespace

// The side of the holder that the buffer processor works with. It hands questions and file changes
// on to the holder that owns it, so the reference in it stays valid for as long as the part
// exists.
class T_WholeQuindleHolder::TPart : public TQuindleHolderPart {
public:
    explicit TPart(T_WholeQuindleHolder& owner) : fOwner(owner) {}
    int32_t QuindleFileCount() const override {
        // The part is made before the file list is, so the null test covers the time in between.
        return fOwner.fTextFilesWithSearchWord ? fOwner.fTextFilesWithSearchWord->Count() : 0;
    }
    void UpdateAllFileHandledInfo(bool firstFile) override {
        // The holder gets its copy first, because the base method called next runs on the holder
        // and not on this part. The qualified call goes straight to the base version.
        fOwner.filechanges = filechanges;
        fOwner.TVelmorianholder::UpdateAllFileHandledInfo(firstFile);
    }

private:
    T_WholeQuindleHolder& fOwner;
};

// Makes the lists in order of dependence: the file list, then the concordance list, then those
// that are given a pointer to the concordance list. The text settings are read inside the
// initialiser because the base constructor needs them before the body runs.
T_WholeQuindleHolder::T_WholeQuindleHolder(TGetCentreOfMainFormEvent AOnCentreOfMainForm,
                                           TOnMainListEntriesKnown AOnMainEntriesKnown,
                                           TTextTagHandler* aTextTagHandler,
                                           TTagsToTranslateList* aTagsToTranslateList)
    : TVelmorianholder(
          std::move(AOnCentreOfMainForm), std::move(AOnMainEntriesKnown),
          [] {
              TTextSettingsRec r;
              Velbuf::GetTextSettings(r);
              return r;
          }(),
          aTextTagHandler, aTagsToTranslateList),
      fPart(std::make_unique<TPart>(*this)) {
    fTagFileTagsVersion = 0;
    const int32_t sig = currentSignature();
    fTextFilesWithSearchWord = std::make_unique<TQuindleFilenamelist>(
        this, &EntryClassOf<TQuindleFilenameEntry>, sig, kListTypeFilenames);
    SetVMBaseFilenames(fTextFilesWithSearchWord.get());
    CancelState = 0;
    MainFile.list_type = kListTypeConcordance;
    // Has to be filled before its address is given to the concordance list below.
    Velbuf::GetConcSaveRec(fSettings);
    fConcordanceList = std::make_unique<TConcordanceList>(this, sig, 0);
    fConcordanceList->SetFileList(fTextFilesWithSearchWord.get());
    fConcordanceList->SetConcSettings(&fSettings);
    fConcordanceList->SetTextSettings(&TextSettings());
    fClusterList = std::make_unique<TConcordanceClusterList>(this, fConcordanceList.get(), sig);
    fConcPlotList = std::make_unique<TConcPlotList>(this, fConcordanceList.get(), sig);
    fConcPlotList->SetHolderPlotSettings(&plot_settings);
    fConcPlotList->SetFileList(fTextFilesWithSearchWord.get());
    // Looks up fSWs when called, not now, so it does not matter that the search words are made
    // further down. It captures this holder, which therefore has to stay at its address.
    fConcPlotList->SearchWordsOfHolder = [this]() -> const TSearchWordItems* { return fSWs.get(); };
    fPatternsList = std::make_unique<TPatternsList>(this, fConcordanceList.get(), sig);
    makeCollocateList(sig);
    fTimeLineList = std::make_unique<TVMTimelineList>(
        this, fConcordanceList.get(), &EntryClassOf<TTimeLineEntry>, sig, kListTypeTimeline);
    fTextFilesWithoutSearchWord = std::make_unique<TUnusedFileList>();
    // Comes after the lists are made, since addOwnLists passes over those that are still null.
    RegisterBaseLists();
    fSWs = std::make_unique<TSearchWordItems>();
    fPart->Concordance = fConcordanceList.get();
}

T_WholeQuindleHolder::~T_WholeQuindleHolder() {
    // The base's registered list pointers go first: they point into the lists below.
    VMBaseLists().Clear();
    // The base's file list pointer is dropped before the list it points to is destroyed.
    SetVMBaseFilenames(nullptr);
    fArrayOfSavedTags.clear();
    NotFoundFilesForNotesList.clear();
    fTextFilesWithoutSearchWord.reset();
    // The reverse of the constructor: the lists that point to the concordance list go before it,
    // and it goes before the file list it was given.
    fCollocateList.reset();
    fClusterList.reset();
    fConcPlotList.reset();
    fPatternsList.reset();
    fTimeLineList.reset();
    fConcordanceList.reset();
    fTextFilesWithSearchWord.reset();
    fSWs.reset();
    fReferenceCorpusWordlist.reset();
}

// The base registers its lists, then this class adds its own, and the headings are reset last,
// when the registry is complete.
void T_WholeQuindleHolder::RegisterBaseLists() {
    if (fTextFilesWithSearchWord) fTextFilesWithSearchWord->ClearGridHeadings();
    TVelmorianholder::RegisterBaseLists();
    addOwnLists();
    ResetAllGridHeadings();
}

void T_WholeQuindleHolder::addOwnLists() {
    const TGetCentreOfMainFormEvent& centre = OnGetCentreOfMainForm();
    // The casts give the seven pointers one type, which the braced list needs. The order here is
    // the order in which the lists are added.
    for (TVMBaseLemmaMatchCapableList* list :
         {static_cast<TVMBaseLemmaMatchCapableList*>(fConcordanceList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fCollocateList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fConcPlotList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fPatternsList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fClusterList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fTimeLineList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fTextFilesWithSearchWord.get())})
        if (list) VMBaseLists().Add(list, centre);
}

// The total lives inside fSettings, so it travels with each copy of the settings, such as the one
// handed to the part.
int32_t T_WholeQuindleHolder::runningWords() const {
    return fSettings.Get<int32_t>(Conc_holder_settings::kRunningWords);
}

// Reads one text and files it as used or unused. The answer is true when the text was read, with
// or without lines; in one-file batch mode it is true only when the text's own concordance was
// saved. The outcome, if wanted, tells unreadable, read, without lines and not saved apart.
bool T_WholeQuindleHolder::MadeOneFileConcordance(
    int32_t fnumber, int32_t out_of, int32_t main_search_word_number,
    bool aRequiringPrecomposedCharacters, TChosenFileDetailsFullRec& details,
    TQuindleBufferProcessor::TShowIndividualProgress aQuindleShowIndividualProgress,
    TSearchAndDoEngine* SearchAndDoEngine, const TSearchWordItems* searchworditems,
    const TContextWordItems* ContextWordItems, const TExclusionWordItems* ExclusionWordItems,
    const TTagContextWordItems* TagContextWordItems, int32_t save_automatically_number,
    TVelmorianList type_of_list, TOneFileOutcome* outcome) {
    CheckWhetherLMSRListNeeded();
    if (Vm_log::global_keeping_log) {
        Vm_log::AddToLog(std::string(Plot_texts::_VMFolder) + ": " + U16ToUtf8(details.folder));
        Vm_log::AddToLog(std::string(Plot_texts::_VMFilename) + ": " + U16ToUtf8(details.filename));
        Vm_log::AddToLog(std::string(Plot_texts::_VMConcordance) + ": " +
                         Vm_format::Format(Plot_texts::_VMNOfNWantedPerSearchWord,
                                           static_cast<int64_t>(fConcordanceList->Count()),
                                           static_cast<int64_t>(fSettings.Get<int32_t>(
                                               Conc_settings::kEntriesWanted))));
    }
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) {
        // The memory figure is refreshed at every sixteenth text, so at fnumber 15, 31 and so on.
        if (fnumber % 16 == 15) p->Memory();
        p->RunningWords(runningWords());
        p->ThisPercent(0);
        // An unknown total shows 0 instead of dividing by zero; text 3 of 12 shows 25.
        p->OverallPercent(out_of > 0 ? static_cast<int32_t>(int64_t{fnumber} * 100 / out_of) : 0);
    }
    // The processor works from the part's copies, so they are brought up to date for every text.
    fPart->ftextsettings = TextSettings();
    fPart->fConcSettings = fSettings;
    fPart->Unicode = TextFormat == kTextFormatUnicode;
    fPart->RequiringPrecomposedCharacters = aRequiringPrecomposedCharacters;

    // The two are joined without a separator, so the folder has to come with its own slash at the
    // end.
    const std::u16string fullName = details.folder + details.filename;
    error_filename = details.filename;
    // The counts before reading serve three purposes below: the hits of this text, whether it gave
    // lines at all, and which file rows to take back.
    const int32_t linesBefore = fConcordanceList->Count();
    const int32_t rowsBefore = fTextFilesWithSearchWord->Count();

    auto processor = std::make_unique<TQuindleBufferProcessor>(
        fPart.get(), TextTagHandler, static_cast<double>(details.file_time), u"",
        details.zip_number, fullName, details.jumps, details.encrypted,
        main_search_word_number >= 0, aRequiringPrecomposedCharacters, type_of_list,
        SearchAndDoEngine, searchworditems, std::move(aQuindleShowIndividualProgress), fnumber == 0,
        TagContextWordItems, ExclusionWordItems, ContextWordItems);
    // Stays 0 when the buffer cannot be set up, which is reported as unreadable further down.
    int32_t answer = 0;
    // An answer of 1 means read and 2 means that the text was converted and has to be started
    // again from the buffer setup. Other answers go to the OnDudFile handler, if there is one.
    do {
        if (processor->SetupTheBuffer() == 0) break;
        answer = processor->ReadAndProcess(std::max(fnumber, 0));
        fConcordanceList->SetTextFormat(TextFormat);
        if (answer == 1) {
            const int32_t words = Search_engines::global_running_stats.Get<int32_t>(0);
            // The last argument is the count before the add, so the new entry's original file
            // number equals its row: the third text gets 2.
            auto entry = std::make_unique<TQuindleFilenameEntry>(
                fTextFilesWithSearchWord.get(), processor->FileSize(), fullName, details.date,
                TQuindleFilenamelist::kMinStreamVersion,
                fPart->filechanges.bytes[T1ChosenFileAlteredFields::kFileFormat],
                fTextFilesWithSearchWord->Count());
            entry->EntryRec().words_in_source_file = words;
            // The hits are the growth of the concordance: from 120 lines to 135 gives 15.
            entry->SetHits(fConcordanceList->Count() - linesBefore);
            fTextFilesWithSearchWord->Add(std::move(entry), nullptr);
            WordsOfCurrentText = words;
            if (details.zip_number > 0) TextFormat = kTextFormatZip;
            fSettings.Set<int32_t>(Conc_holder_settings::kRunningWords, runningWords() + words);
        } else if (answer == 2) {
            processor->HandleDelayedMidStreamFileConversion(details);
        } else if (OnDudFile()) {
            OnDudFile()(details.filename);
        }
    } while (answer == 2);
    // The part may have noted changes to the file while reading, so they are copied back to the
    // holder.
    filechanges = fPart->filechanges;

    // This takes in texts that could not be read as well as texts read without a hit. A text whose
    // selection state is "not wanted" is left out of the unused list.
    if (fConcordanceList->Count() == linesBefore &&
        processor->SelectionState() != kSelectionNotWanted) {
        TUnusedFileRec r;
        r.old.Juliandate = details.date;
        // WordsOfCurrentText still holds the count of an earlier text when this one was not read,
        // hence the 0.
        r.old.wordcount = answer == 1 ? WordsOfCurrentText : 0;
        r.filename = fullName;
        fTextFilesWithoutSearchWord->Add(r);
        ++fWithoutHitsCount;
        // Once the list of names is full, no more are added and the last item's number is raised
        // instead, so it still shows how many texts had no hits.
        if (static_cast<int32_t>(NotFoundFilesForNotesList.size()) < kMaxNotFoundNames)
            NotFoundFilesForNotesList.push_back({details.filename, fWithoutHitsCount});
        else
            NotFoundFilesForNotesList.back().number = fWithoutHitsCount;
        // Takes back the row added above for a text that gave no lines. Working from the end
        // leaves the earlier rows where they are.
        while (fTextFilesWithSearchWord->Count() > rowsBefore)
            fTextFilesWithSearchWord->Remove(fTextFilesWithSearchWord->Count() - 1);
    }
    processor.reset();
    (void)save_automatically_number;
    // Has to be worked out before the batch step, which empties the concordance list.
    const bool addedLines = fConcordanceList->Count() > linesBefore;
    TOneFileOutcome what = answer != 1  ? TOneFileOutcome::kUnreadable
                           : addedLines ? TOneFileOutcome::kRead
                                        : TOneFileOutcome::kWithoutLines;
    bool result = answer == 1;
    if (InConcordanceRun && Holder_batch::Batch_Procedures().mode == kBatchOneFile &&
        type_of_list == kListTypeConcordance) {
        // Here the answer changes from "read" to "saved". A text without lines then answers false,
        // but its outcome stays kWithoutLines.
        result = batchSaveOneText(details, addedLines, out_of);
        if (what == TOneFileOutcome::kRead && !result) what = TOneFileOutcome::kNotSaved;
    }
    if (outcome) *outcome = what;
    return result;
}

// Treats one text as a concordance of its own: saves it if it gave lines, then empties the lines
// and the search-word hits for the next text.
bool T_WholeQuindleHolder::batchSaveOneText(const TChosenFileDetailsFullRec& details,
                                            bool addedLines, int32_t out_of) {
    fSettings.Set<int32_t>(Conc_holder_settings::kRunningWords, 0);
    bool saved = false;
    if (addedLines) {
        // Raised only for texts with lines, so texts without any leave no gap in the numbers. A
        // save that fails has still used its number.
        ++batch_counter;
        StartStandardNotes(
            batch_counter, kListTypeConcordance, details.filename,
            U16(Vm_format::Format(Plot_texts::_VMXList, Plot_texts::_VMConcordance)));
        saved = BatchSaveToTempDir(details.folder + details.filename, batch_counter, out_of,
                                   details.date);
    }
    // Done whether or not anything was saved, so that the next text is measured from an empty
    // list. The grid headings stay.
    if (fSWs) fSWs->ClearHits();
    fConcordanceList->ClearButNotGridHeadings();
    return saved;
}

// Turns a text and a search word, both counted from 0, into a plot row, or -1 when either has no
// place. With 3 texts and 2 search words, text 1 and word 1 give row 1 + 1 * 2 = 3 when texts come
// first, and row 1 + 1 * 3 = 4 when search words do.
int32_t T_WholeQuindleHolder::PlotRowIndex(int32_t text, int32_t search_word,
                                           bool After_Options_Chosen) const {
    int32_t textRows = fTextFilesWithSearchWord->Count();
    int32_t swRows = fSWs->Count();
    if (After_Options_Chosen) {
        // With options chosen, the numbers become group numbers. A text or word in no group
        // becomes -1, so its lines get no row.
        text = groupOfMember(plot_options.text_groups, text);
        search_word = groupOfMember(plot_options.search_word_groups, search_word);
        // These limits have to match the ones ComputePlot uses for its row count.
        textRows =
            std::min<int32_t>(static_cast<int32_t>(plot_options.text_groups.size()), textRows);
        swRows =
            std::min<int32_t>(static_cast<int32_t>(plot_options.search_word_groups.size()), swRows);
    }
    if (text < 0 || search_word < 0 || text >= textRows || search_word >= swRows) return -1;
    if (fSettings.Get<uint8_t>(Conc_holder_settings::kPlotRowOrder) != 0)
        return search_word + text * swRows;
    return text + search_word * textRows;
}

// Goes over the lines twice: first to gather each row's names and largest text, then to place the
// marks, which for grouped rows need that largest text. Answers false when there are no texts or
// lines, when cancelled or when no row results, and throws when there are lines but no search
// words.
bool T_WholeQuindleHolder::ComputePlot(bool After_Options_Chosen) {
    const int32_t d = plotDivisions();
    // Cleared before the tests below, so a call that gives up early leaves no rows from an earlier
    // plot.
    fConcPlotList->Clear();
    const int32_t F = fTextFilesWithSearchWord->Count();
    const int32_t S = fSWs->Count();
    if (F == 0 || fConcordanceList->Count() == 0) return false;
    if (S == 0) throw std::runtime_error("ComputePlot error: no search-words");

    const int32_t rowCount =
        After_Options_Chosen
            ? std::min<int32_t>(static_cast<int32_t>(plot_options.search_word_groups.size()), S) *
                  std::min<int32_t>(static_cast<int32_t>(plot_options.text_groups.size()), F)
            : S * F;

    // The overall row.
    TVersion21PlotEntryRec overallRec;
    overallRec.IsOverallEntryRec = true;
    overallRec.divisions = d;
    // The overall row belongs to no single text or search word, which -1 stands for in both
    // fields.
    overallRec.plot_file_number = -1;
    overallRec.plot_search_word_number = -1;
    auto overallList = std::make_unique<TGeneralPlotDataList>(0, d);
    int32_t overallHits = 0;

    // Texts and search words.
    std::vector<std::u16string> textNames(static_cast<size_t>(F));
    std::vector<int32_t> textWords(static_cast<size_t>(F));
    int64_t allWords = 0;
    int32_t largest = 0;
    for (int32_t t = 0; t < F; ++t) {
        const TQuindleFilenameEntryRecPlus r = fTextFilesWithSearchWord->Record(t, false);
        textNames[static_cast<size_t>(t)] = nameWithoutFolderOrExtension(r.full_filename);
        // The sign is dropped. The lowest 32-bit number has no positive counterpart, so std::abs
        // cannot be used on it and the highest number is taken instead.
        const int32_t w = r.words_in_source_file == std::numeric_limits<int32_t>::min()
                              ? std::numeric_limits<int32_t>::max()
                              : std::abs(r.words_in_source_file);
        textWords[static_cast<size_t>(t)] = w;
        allWords += w;
        largest = std::max(largest, w);
    }
    // Summed in 64 bits and cut off at the 32-bit limit: two texts of 1,500,000,000 words give
    // 2,147,483,647.
    fConcPlotList->words_in_all_relevant_files =
        static_cast<int32_t>(std::min<int64_t>(allWords, std::numeric_limits<int32_t>::max()));
    fConcPlotList->words_in_largest_file = largest;

    // What is gathered for one row before it becomes a plot entry. The list stays null until a
    // line brings the row its first mark, and rows still without one are left out at the end.
    struct TRowWork {
        TVersion21PlotEntryRec rec;
        std::unique_ptr<TGeneralPlotDataList> list;
        int32_t largest = 0;
        bool tooLongText = false, tooLongSW = false;
        std::u16string textName, swName;
    };
    std::vector<TRowWork> rows(static_cast<size_t>(std::max(rowCount, 0)));

    // Finds a line's row, or -1 when its text or search word has none. Lines count texts from 1,
    // so 1 becomes 0 here. The text is set even when the answer is -1.
    auto lineRow = [&](const TQuindleEntryRec& q, int32_t& text) {
        text = q.filenum_1_based_original - 1;
        if (text < 0 || text >= F) return -1;
        const int32_t r = PlotRowIndex(text, q.sw_number, After_Options_Chosen);
        return r < rowCount ? r : -1;
    };

    // Names and the largest text of each row.
    const int32_t lines = fConcordanceList->Count();
    for (int32_t i = 0; i < lines && My_types_mini::global_cancel_state < 2; ++i) {
        const TQuindleEntryRec& q = fConcordanceList->Line(i)->fData;
        int32_t text = -1;
        const int32_t r = lineRow(q, text);
        if (r < 0) continue;
        TRowWork& w = rows[static_cast<size_t>(r)];
        // With a single text there is nothing to tell apart, so the name stays empty here and is
        // filled in when the row gets its first mark.
        if (F > 1)
            joinPlotNameIfShort(w.textName, textNames[static_cast<size_t>(text)], w.tooLongText);
        if (S > 1 && q.sw_number >= 0 && q.sw_number < S)
            joinPlotNameIfShort(w.swName, fSWs->PlainSearchWord(q.sw_number), w.tooLongSW);
        // Has to be complete before the second pass, where it becomes the length of a grouped row.
        w.largest = std::max(w.largest, textWords[static_cast<size_t>(text)]);
    }

    const TPlotSettingsRecord& ps = plot_settings;
    // With more lines than the setting allows, marks are stored without their surrounding text.
    const bool withContext = Plot_settings_fields::ShowContext(ps) &&
                             lines <= Plot_settings_fields::MostLinesForContext(ps);
    const int32_t contextChars = std::max(0, Plot_settings_fields::ContextCharacters(ps));
    for (int32_t i = 0; i < lines && My_types_mini::global_cancel_state < 2; ++i) {
        const TQuindleEntryRec& q = fConcordanceList->Line(i)->fData;
        int32_t text = q.filenum_1_based_original - 1;
        if (text < 0 || text >= F) continue;
        const int32_t w = textWords[static_cast<size_t>(text)];
        // A text without words has no length to place a mark on, so its lines count neither in a
        // row nor in the overall one.
        if (w <= 0) continue;
        // The overall list takes marks from texts of different lengths, so both the largest text's
        // word count and this text's own go into the position.
        overallList->Add(Conc_plot::ScaledMark(q.word_num, largest, w));
        // Counted before the row is looked up, so lines that belong to no chosen group still count
        // here. The overall hits can be higher than the sum of the rows.
        ++overallHits;
        const int32_t r = lineRow(q, text);
        if (r < 0) continue;
        TRowWork& row = rows[static_cast<size_t>(r)];
        if (!row.list) {
            TVersion21PlotEntryRec& rec = row.rec;
            // A grouped row may cover several texts and words, so it carries -2 in place of both
            // numbers and the length of its largest text. Otherwise the text is stored from 1 and
            // the search word from 0.
            if (After_Options_Chosen) {
                rec.plot_file_number = -2;
                rec.plot_search_word_number = -2;
                rec.words_in_file = row.largest;
            } else {
                rec.plot_file_number = text + 1;
                rec.plot_search_word_number = q.sw_number;
                rec.words_in_file = w;
            }
            row.list = std::make_unique<TGeneralPlotDataList>(rec.words_in_file, d);
            rec.divisions = d;
            rec.plot_sw_string = row.swName.empty() && q.sw_number >= 0 && q.sw_number < S
                                     ? fSWs->PlainSearchWord(q.sw_number)
                                     : row.swName;
            rec.plot_filename =
                row.textName.empty() ? textNames[static_cast<size_t>(text)] : row.textName;
        }
        ++row.rec.hits;
        // An ungrouped row holds one text, so the word's own position will do. A grouped row may
        // mix texts and needs a position that fits its largest one.
        const int32_t mark =
            After_Options_Chosen ? Conc_plot::ScaledMark(q.word_num, row.largest, w) : q.word_num;
        if (withContext && contextChars > 0) {
            const int32_t mid = q.midpoint;
            // Starts half a window before the hit. With 80 characters, a midpoint of 100 starts at
            // 60; a midpoint of 20 starts at 0 and still takes up to 80.
            const int32_t from = std::max(0, mid - contextChars / 2);
            const std::u16string& s = q.conc_line;
            // substr throws when the start lies beyond the end of the text, so such a line gets an
            // empty context instead.
            row.list->Add(mark,
                          from < static_cast<int32_t>(s.size())
                              ? std::u16string_view(s).substr(static_cast<size_t>(from),
                                                              static_cast<size_t>(contextChars))
                              : std::u16string_view());
        } else {
            row.list->Add(mark);
        }
    }

    // Reached before anything is added, so a cancelled run leaves no half-filled set of rows and
    // does not mark the plot as computed.
    if (My_types_mini::global_cancel_state >= 2) return false;

    overallRec.words_in_file = fConcPlotList->words_in_all_relevant_files;
    overallRec.hits = overallHits;
    // The list was made with 0 words, before the largest text was known, so it gets its length
    // now. Marks came in line order and are sorted before the dispersion is taken.
    overallList->SetWords(largest);
    overallList->SortByPosition();
    overallRec.plot_filename =
        S == 1 ? fSWs->PlainSearchWord(0) + u" (" + Utf8ToU16(Plot_texts::_VMOverall) + u")"
               : Utf8ToU16(Plot_texts::_VMOverall);
    // Has to be read before the list is moved into the entry just below.
    overallRec.dispersion_value = overallList->DispersionValue();
    fConcPlotList->Overall_PlotEntry = std::make_unique<TConcordancePlotEntry>(
        fConcPlotList.get(), true, overallRec, std::move(overallList));

    // Rows go in by their PlotRowIndex number, so the order chosen in the settings holds. A text
    // and word pair without hits gets no entry.
    for (TRowWork& row : rows) {
        if (!row.list) continue;
        row.list->SortByPosition();
        row.rec.dispersion_value = row.list->DispersionValue();
        fConcPlotList->Add(std::make_unique<TConcordancePlotEntry>(fConcPlotList.get(), false,
                                                                   row.rec, std::move(row.list)));
    }
    fConcPlotList->SetVersionNumber(std::max(fConcPlotList->GetVersionNumber(), kPlotListVersion));
    // With one text and one search word, the overall row would only repeat the single row.
    fConcPlotList->overall_row_wanted = F > 1 || S > 1;
    fConcPlotList->text_first_in_names =
        fSettings.Get<uint8_t>(Conc_holder_settings::kPlotRowOrder) != 0;
    work_done.Plot_computed = true;
    return fConcPlotList->Count() > 0;
}

// Does nothing unless the timeline menu item is checked and there are lines. The steps run in a
// fixed order: dates first, then entries for the search words, then word counts and line data,
// then the final figures.
bool T_WholeQuindleHolder::ComputedTimeline() {
    if (!Velbuf::GetMenuItemChecked(kTimelineProcedureItem) || fConcordanceList->Count() == 0)
        return false;
    TVMTimelineList& tl = *fTimeLineList;
    TTimeLineSettingsRec s;
    Velbuf::GetTimeLineSettings(s);
    tl.ClearButNotGridHeadings();
    tl.SetTimeLineSettings(s);
    try {
        tl.ComputingTimeline_1_SetupDates(*fTextFilesWithSearchWord);
        tl.ComputingTimeline_2_InitEntries(*fSWs);
        tl.ComputingTimeline_3_AddWordCounts(*fTextFilesWithSearchWord);
        tl.ComputingTimeline_4_InsertTimeData(*fConcordanceList);
        tl.FinalCompute();
    } catch (const std::length_error&) {
        tl.ClearButNotGridHeadings();  // too many periods
        return false;
    }
    work_done.Timeline_computed = true;
    return tl.Count() > 0;
}

// Answers the form of a search word that stands in the line, so a typed "run*" can come back as
// "running". It falls back on the typed form when the hit cannot be taken from the line. Markup is
// removed from either form.
std::u16string T_WholeQuindleHolder::SearchWordAsFound(const TQuindleEntryRec& line,
                                                       const TSearchWordRec& sw) const {
    std::u16string found = sw.typed;
    // A search without letters or digits, such as pure punctuation, keeps its typed form.
    // Characters above 127 count as letters, so words in other scripts qualify.
    const bool hasLetterOrDigit = std::any_of(sw.typed.begin(), sw.typed.end(), [](char16_t c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
               c > 127;
    });
    const int32_t from = line.midpoint;
    const int32_t n = line.hit_characters;
    // The sum is made in size_t after the sign tests, so it cannot overflow, and a hit that runs
    // past the end of the line is not used.
    if (hasLetterOrDigit && from >= 0 && n > 0 &&
        static_cast<size_t>(from) + static_cast<size_t>(n) <= line.conc_line.size()) {
        const std::u16string inLine =
            line.conc_line.substr(static_cast<size_t>(from), static_cast<size_t>(n));
        if (inLine != sw.typed) found = inLine;
    }
    std::u16string out;
    bool inMarkup = false;
    // Drops everything from "<" to the next ">": "<b>cat</b>" gives "cat". A ">" outside markup is
    // kept, while a "<" that is not closed drops the rest.
    for (char16_t c : found) {
        if (c == u'<')
            inMarkup = true;
        else if (c == u'>' && inMarkup)
            inMarkup = false;
        else if (!inMarkup)
            out.push_back(c);
    }
    return out;
}

// Puts a copy of the line into the caller's string, so the stored line is not altered. An index
// without a line gives an empty string and 0.
int32_t T_WholeQuindleHolder::CopyLineForCounting(int32_t index, std::u16string& line) {
    const TConcordanceEntry* e = fConcordanceList->Line(index);
    line = e ? e->fData.conc_line : std::u16string();
    if (KeepCase || line.empty()) return static_cast<int32_t>(line.size());
    std::u16string buf = line;
    // Capitalised gets a bare pointer and no length, so the copy needs a zero at its end.
    buf.push_back(0);
    const int32_t n = Capitalised(buf.data(), true);
    // The length it answers decides how much is kept; a negative one is treated as 0 for the cut.
    line = buf.substr(0, static_cast<size_t>(std::max(n, 0)));
    return n;
}

std::vector<int32_t> T_WholeQuindleHolder::GetSWSFoundCounter() const {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < fConcordanceList->SearchWordsToSeek(); ++i)
        v.push_back(fConcordanceList->FoundCounter(i));
    return v;
}

bool T_WholeQuindleHolder::LoadedAReferenceCorpusWordlist(const std::u16string& AFilename) {
    // Replaces the former word list before the file is read, so after a failed read there is no
    // reference list at all. The file name is noted only after success.
    fReferenceCorpusWordlist = std::make_unique<T_WholeWordlistHolder>(
        OnGetCentreOfMainForm(), nullptr, TextTagHandler, TextTranslateTagHandler);
    if (!fReferenceCorpusWordlist->ReadWholeFromFile(AFilename, 0).read_ok) {
        fReferenceCorpusWordlist.reset();
        return false;
    }
    // The list is put in alphabetical order before the ranks are computed.
    fReferenceCorpusWordlist->GetWordList(kListTypeWordlist)->SetSortAlphAscending();
    fReferenceCorpusWordlist->ComputedRankOrdersOfWords();
    ReferenceCorpusWordlistFilename = AFilename;
    return true;
}

TQuindleHolderPart& T_WholeQuindleHolder::QuindlePart() { return *fPart; }
