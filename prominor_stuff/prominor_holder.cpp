// T_WholeProminorHolder: construction, the lists it owns and registers, merging,
// settings updates and the batch workbook's sheets. Streams are in
// prominor_holder_files.cpp, notes and log lines in prominor_holder_notes.cpp.
#include "prominor_stuff/prominor_holder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/lists/list_texts.h"
#include "platform/excel/excel_workbook.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_stuff/prominor_holder_texts.h"

namespace {
namespace T = Prominor_holder_texts;

// A free function, so the constructor can call it for the base class's argument before the
// holder's own members exist.
TTextSettingsRec currentTextSettings() {
    TTextSettingsRec r;
    Velbuf::GetTextSettings(r);
    return r;
}

TVM_prominor_settings_type32 userKWSettings() {
    TVM_prominor_settings_type32 r{};
    Velbuf::GetProminorSettings(My_types_mini::current_tool_var, r);
    return r;
}

bool fileExists(const std::u16string& name) {
    if (name.empty()) return false;
    // The error_code overload turns a file system error into false instead of an exception; a
    // folder is not a regular file and gives false too.
    std::error_code ec;
    return std::filesystem::is_regular_file(U16ToUtf8(name), ec);
}

// Each list unit's standard headings stand for its list type until something else
// registers them.
// A key-word list (and its statistics) linked to holder, or to none.
void linkToHolder(TKeyWordList& list, TVMBaseHolder* holder) {
    list.SetPatrao(holder);
    if (list.fKWStats) list.fKWStats->SetPatrao(holder);
    // A list given away must not keep an event of the holder it left. With a holder the event is
    // not set here: registerLists passes it on through lists.Add.
    if (!holder) {
        list.OnGetCentreOfMainForm = nullptr;
        if (list.fKWStats) list.fKWStats->OnGetCentreOfMainForm = nullptr;
    }
}

void registerBaseHeadingsOnce() {
    auto once = [](TVelmorianList t, TGridHeaderList (*headings)()) {
        // Headings belong to the list type, not to a holder, so a second holder finds them
        // registered and leaves them as they are.
        if (!Base_headings::HasBaseHeadings(t)) Base_headings::RegisterBaseHeadings(t, headings());
    };
    once(kListTypeKeyWords, &Keyword_list::StandardHeadings);
    once(kListTypePlot, &TKWPlotList::BaseGridHeadings);
    once(kListTypeLinks, &TKWLinkList::BaseGridHeadings);
    once(kListTypeLinkClusters, &TKWClusterList::BaseGridHeadings);
    once(kListTypeKWDatabase, &TKWDBList::BaseGridHeadings);
    once(kListTypeAssociates, &TKWDBAssociateList::BaseGridHeadings);
}
}  // namespace

T_WholeProminorHolder::T_WholeProminorHolder(TGetCentreOfMainFormEvent AOnCentreOfMainForm,
                                             TOnMainListEntriesKnown AOnMainEntriesKnown,
                                             TTextTagHandler* aTextTagHandler,
                                             TTagsToTranslateList* aTagsToTranslateList)
    : TVelmorianholder(std::move(AOnCentreOfMainForm), std::move(AOnMainEntriesKnown),
                       currentTextSettings(), aTextTagHandler, aTagsToTranslateList) {
    fmax_link_span = userKWSettings().max_link_span;
    My_types_mini::global_cancel_state = 0;
    MainFile.list_type = kListTypeKeyWords;
    registerBaseHeadingsOnce();
    // fKWDBList does not exist yet, so relinkDatabase inside takeLists does nothing here; the
    // database gets the statistics list through its constructor below.
    takeLists(makeLists(nullptr));

    const TVM_prominor_settings_type32 s = userKWSettings();
    fKWList->KWSettings = s;
    fmax_link_span = s.max_link_span;
    fmin_link_span = s.min_link_span;
    // The language part comes from the holder's text settings and has to be copied after the
    // whole-record assignment above, which would overwrite it.
    std::memcpy(fKWList->KWSettings.language_part, TextSettings().bytes.data(),
                TTextSettingsRec::kLanguagePartSize);
    fKWDBList = std::make_unique<TKWDBList>(this, KWStats());
    RegisterBaseLists();
}

// Lists that refer to others go first: the sisters and the database are made on the key-word list
// or its statistics, so the key-word list goes last. The members' declaration order would free it
// before the plot and link lists.
T_WholeProminorHolder::~T_WholeProminorHolder() {
    fClusterList.reset();
    fKWLinks.reset();
    fPlots.reset();
    fKWDBList.reset();
    fKWList.reset();
}

// The statistics list belongs to the key-word list, so this must run whenever either of them is
// replaced; without a key-word list the database's pointer becomes null.
void T_WholeProminorHolder::relinkDatabase() {
    if (fKWDBList) fKWDBList->fStatsFileList = KWStats();
}

// Builds a full set without touching the lists the holder has now; takeLists swaps it in. A null
// kw gets a new key-word list, and the link list needs the plot list made before it.
T_WholeProminorHolder::TKWLists T_WholeProminorHolder::makeLists(std::unique_ptr<TKeyWordList> kw) {
    TKWLists l;
    l.kw = kw ? std::move(kw)
              : std::make_unique<TKeyWordList>(
                    this, &EntryClassOf<TKeyWordEntry>,
                    My_types::CurrentSignature(My_types_mini::current_tool_var), kListTypeKeyWords);
    l.plots = std::make_unique<TKWPlotList>(this, l.kw.get());
    l.links = std::make_unique<TKWLinkList>(this, l.kw.get(), l.plots.get());
    l.clusters = std::make_unique<TKWClusterList>(this, l.kw.get());
    return l;
}

// The old sisters are freed before the old key-word list they refer to. The pointers between the
// new lists stay valid, as moving a unique_ptr does not move its object.
void T_WholeProminorHolder::takeLists(TKWLists&& lists) {
    fClusterList.reset();
    fKWLinks.reset();
    fPlots.reset();
    fKWList.reset();
    fKWList = std::move(lists.kw);
    fPlots = std::move(lists.plots);
    fKWLinks = std::move(lists.links);
    fClusterList = std::move(lists.clusters);
    relinkDatabase();
}

void T_WholeProminorHolder::RegisterBaseLists() {
    TVelmorianholder::RegisterBaseLists();
    registerLists(true);
}

// The order of the adds must match the one in syncRegisteredLists, which compares element by
// element; another order would look like a change on every call.
void T_WholeProminorHolder::registerLists(bool resetHeadings) {
    TVMBaseListList& lists = VMBaseLists();
    lists.Clear();
    const TGetCentreOfMainFormEvent& centre = OnGetCentreOfMainForm();
    auto add = [&](TVMBaseLemmaMatchCapableList* l) {
        if (l) lists.Add(l, centre);
    };
    add(fKWList.get());
    add(fPlots.get());
    add(fKWLinks.get());
    add(fClusterList.get());
    add(fKWDBList.get());
    add(fKWDBList ? fKWDBList->fShowingAssociatesList.get() : nullptr);
    add(KWStats());
    // ResetAllGridHeadings calls syncRegisteredLists, which finds the lists just added equal to
    // its own and returns, so this does not recurse.
    if (resetHeadings) ResetAllGridHeadings();
}

void T_WholeProminorHolder::syncRegisteredLists() {
    std::vector<TVMBaseLemmaMatchCapableList*> want;
    for (TVMBaseLemmaMatchCapableList* l :
         {static_cast<TVMBaseLemmaMatchCapableList*>(fKWList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fPlots.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fKWLinks.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fClusterList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(fKWDBList.get()),
          static_cast<TVMBaseLemmaMatchCapableList*>(
              fKWDBList ? fKWDBList->fShowingAssociatesList.get() : nullptr),
          static_cast<TVMBaseLemmaMatchCapableList*>(KWStats())}) {
        if (l) want.push_back(l);
    }
    relinkDatabase();
    const TVMBaseListList& lists = VMBaseLists();
    if (std::equal(want.begin(), want.end(), lists.begin(), lists.end())) return;
    // The statistics list may be a new object, so it is given this holder and its language before
    // it is registered.
    if (TVMStatsList* stats = KWStats()) {
        stats->SetPatrao(this);
        stats->SetLCID(static_cast<int32_t>(GetLCID()));
    }
    // False keeps the present headings and also prevents a loop, since ResetAllGridHeadings itself
    // comes through here.
    registerLists(false);
}

TVelmorianListSet T_WholeProminorHolder::GetModifiedLists() {
    syncRegisteredLists();
    return TVelmorianholder::GetModifiedLists();
}

void T_WholeProminorHolder::ListsNoLongerModified(bool recordAsLastFile) {
    syncRegisteredLists();
    TVelmorianholder::ListsNoLongerModified(recordAsLastFile);
}

void T_WholeProminorHolder::ResetAllGridHeadings() {
    syncRegisteredLists();
    TVelmorianholder::ResetAllGridHeadings();
}

TVMEldestSister* T_WholeProminorHolder::EldestSister() { return fKWList.get(); }

bool T_WholeProminorHolder::ComputedTimeline() { return false; }

TVM_prominor_settings_type32 T_WholeProminorHolder::KWSettings() const {
    if (fKWList) return fKWList->KWSettings;
    return TVM_prominor_settings_type32{};
}

TVMStatsList* T_WholeProminorHolder::KWStats() const {
    return fKWList ? fKWList->fKWStats.get() : nullptr;
}

// Unlinks the list before handing it over, then clears the database's text list and registers
// again, so that the base's list of lists drops the list the caller now owns.
std::unique_ptr<TKeyWordList> T_WholeProminorHolder::SetKWsToNil() {
    std::unique_ptr<TKeyWordList> taken = std::move(fKWList);
    if (taken) linkToHolder(*taken, nullptr);
    relinkDatabase();
    RegisterBaseLists();
    return taken;
}

std::unique_ptr<TKeyWordList> T_WholeProminorHolder::SetKWsToThis(
    std::unique_ptr<TKeyWordList> aKWList) {
    // previous keeps the old key-word list alive to the end of the method, so the old sisters are
    // freed while the list they refer to still exists.
    std::unique_ptr<TKeyWordList> previous = std::move(fKWList);
    if (previous) linkToHolder(*previous, nullptr);
    // The sisters point at their eldest sister: they are remade on the new one.
    if (aKWList) {
        linkToHolder(*aKWList, this);
        takeLists(makeLists(std::move(aKWList)));
    } else {
        fClusterList.reset();
        fKWLinks.reset();
        fPlots.reset();
        relinkDatabase();
    }
    RegisterBaseLists();
    return previous;
}

void T_WholeProminorHolder::GetOverall_stats(TOne_text_stats_rec& p) const {
    p = TOne_text_stats_rec{};
    if (const TVMStatsList* stats = KWStats()) p = stats->Overall_stats;
}

// ---------------------------------------------------------------- merging

bool T_WholeProminorHolder::MergeWith(TVelmorianholder& Another,
                                      const std::u16string& AnothersFilename) {
    auto* other = dynamic_cast<T_WholeProminorHolder*>(&Another);
    if (!other || other == this || !fKWList || !other->fKWList) return false;
    TVMStatsList& stats = *fKWList->fKWStats;
    TVMStatsList& otherStats = *other->fKWList->fKWStats;
    // The statistics take the sum of the types and the two ratio bases (16 bits each).
    const int32_t types = stats.Overall_stats.types + otherStats.Overall_stats.types;
    const int32_t otherBasis = static_cast<int16_t>(otherStats.Overall_stats.sttr_basis);
    const int32_t thisBasis = static_cast<int16_t>(stats.Overall_stats.sttr_basis);
    // The chain stops at the first false, and the base's merge runs only when all five merges have
    // succeeded.
    bool ok = fKWList->MergeWith(*other->fKWList) &&
              stats.MergeWith(otherStats, types, otherBasis, thisBasis) &&
              fKWLinks->MergeWith(*other->fKWLinks) &&
              fClusterList->MergeWith(*other->fClusterList) && fPlots->MergeWith(*other->fPlots);
    if (!ok) return false;
    return TVelmorianholder::MergeWith(Another, AnothersFilename);
}

// ---------------------------------------------------------------- settings

void T_WholeProminorHolder::UpdateSearchReplaceFilenames(const std::u16string& original,
                                                         const std::u16string& replacement) {
    TVelmorianholder::UpdateSearchReplaceFilenames(original, replacement);
    if (!fKWList) return;
    TVM_prominor_settings_type32& s = fKWList->KWSettings;
    // A source text that can be found is left alone. Its replacement is the file of the first
    // statistics entry, taken only when that file exists too.
    if (fileExists(s.SourceName())) return;
    const TVMStatsList* stats = KWStats();
    const TVMBaseStatsEntry* first = stats ? stats->Entry(0) : nullptr;
    if (!first) return;
    const std::u16string name = first->FullName();
    if (fileExists(name)) s.SetSourceName(name.substr(0, 260));
}

void T_WholeProminorHolder::UpdateSettingsFromTextbuf(int32_t aTag,
                                                      TVMBaseLemmaMatchCapableList* aList,
                                                      TVelmorianList aListType) {
    TVelmorianholder::UpdateSettingsFromTextbuf(aTag, aList, aListType);
    // Runs for every tag; the key-word settings below change only for kSettingsChangedTag and with
    // a key-word list present.
    if (fKWDBList) fKWDBList->GetSettingsFromTEXTBUF();
    if (aTag != kSettingsChangedTag || !fKWList) return;
    const TVM_prominor_settings_type32 user = userKWSettings();
    TVM_prominor_settings_type32& s = fKWList->KWSettings;
    // Copied field by field, so that the rest of the record, such as the source name, keeps this
    // list's values. A setting added to the record needs its own line here to follow the user's.
    s.min_cluster_freq = user.min_cluster_freq;
    s.min_linked_words = user.min_linked_words;
    s.max_link_hits = user.max_link_hits;
    s.min_link_count = user.min_link_count;
    s.min_link_span = user.min_link_span;
    s.max_link_span = user.max_link_span;
    fmax_link_span = s.max_link_span;
    fmin_link_span = s.min_link_span;
    std::memcpy(s.language_part, TextSettings().bytes.data(), TTextSettingsRec::kLanguagePartSize);
    s.max_p_value = user.max_p_value;
    s.min_freq = user.min_freq;
    s.max_wanted = user.max_wanted;
    s.negatives_excluded = user.negatives_excluded;
    s.min_bic = user.min_bic;
    s.min_log_ratio = user.min_log_ratio;
}

// ---------------------------------------------------------------- workbook

void T_WholeProminorHolder::DoStartAnExcelFile(int32_t disambiguator,
                                               TVMBaseLemmaMatchCapableList* aList) {
    TVelmorianholder::DoStartAnExcelFile(disambiguator, aList);
    TExcelWorkbook* book = ExcelBook();
    if (disambiguator != exc_in_kw_batch || !book) return;
    while (book->SheetCount() < 3) book->AddSheet();
    const char* names[] = {T::_VMFrequency, T::_VMAlphabetical, T::_VMDetails};
    // Sheets count from 1 and names from 0, so sheet 1 takes names[0]. A workbook with more than
    // three sheets keeps the others as they are.
    for (int32_t sheet = 1; sheet <= 3; ++sheet) {
        book->NameSheet(sheet, List_texts::TitleCase(Utf8ToU16(names[sheet - 1])));
    }
}
