// T_WholeWordlistHolder: construction, its lists, handing lists over, merging, notes,
// settings and the word list's questions. Word-list files: wordlist_holder_files.cpp.
#include "wordlist_stuff/wordlist_holder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist_holder_texts.h"

namespace HT = Holder_text_settings;
namespace T = Wordlist_holder_texts;

namespace {
// Returns the record by value, so that the constructor can pass it to the base in its initialiser
// list, before any member of the holder exists.
TTextSettingsRec libraryTextSettings() {
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    return ts;
}

std::array<uint8_t, T_WholeWordlistHolder::kStoredSettingsSize> libraryStoredSettings() {
    TWordlistSettingsRec r;
    Velbuf::GetWordlistSettings(r);
    std::array<uint8_t, T_WholeWordlistHolder::kStoredSettingsSize> part{};
    // Copies the leading kStoredSettingsSize bytes of the library's record. The record must be at
    // least that long; what follows them is not kept by the holder.
    std::copy_n(r.bytes.begin(), part.size(), part.begin());
    return part;
}

// A list handed out of the holder keeps no link to it.
void unlinkFromHolder(TVMBaseLemmaMatchCapableList& list) {
    // The list may outlive the holder, so both ways back are cut: the owner pointer and the event
    // the holder registered with it. Either would otherwise be left pointing at a destroyed
    // object.
    list.SetPatrao(nullptr);
    list.OnGetCentreOfMainForm = nullptr;
}

// Values outside the 32-bit range stop at its ends instead of wrapping: 3000000000 becomes
// 2147483647.
int32_t clampedInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

T_WholeWordlistHolder::T_WholeWordlistHolder(TGetCentreOfMainFormEvent AOnCentreOfMainForm,
                                             TOnMainListEntriesKnown AOnMainEntriesKnown,
                                             TTextTagHandler* ATextTagHandler,
                                             TTagsToTranslateList* aTagsToTranslateList)
    : TVelmorianholder(std::move(AOnCentreOfMainForm), std::move(AOnMainEntriesKnown),
                       libraryTextSettings(), ATextTagHandler, aTagsToTranslateList) {
    // The cancel state is program-wide, so making a holder clears a cancel that is pending
    // anywhere.
    My_types_mini::global_cancel_state = 0;
    MainFile.list_type = kListTypeWordlist;
    temp_cluster_wordlists.clear();
    fWordlistSettings.fill(0);
    fWLWords = newWordList(kListTypeWordlist);
    fProminorList = newKeyWordList();
    fDetailedConsistencyList = std::make_unique<TDetailedConsistencyList>(
        this, &EntryClassOf<TDetailedConsistencyEntry>, listSignature(), kDetailedConsistency);
    fIndexWords = newWordList(kListTypeIndex);
    fStats = newStatsList();
    // Comes after the five lists are made, because registration hands out their addresses. The
    // main type is the word list at this point, so the heading reset leaves the index list's
    // headings alone.
    RegisterBaseLists();
    // The changed tag makes this call load the stored settings from the library. Until then they
    // are the zeros filled in above.
    UpdateSettingsFromTextbuf(kSettingsChangedTag, fWLWords.get(), kListTypeWordlist);
}

T_WholeWordlistHolder::~T_WholeWordlistHolder() {
    // The registry holds plain pointers to the lists, so it is emptied before the first of them is
    // freed.
    VMBaseLists().Clear();
    // The handler was given plain pointers to the index word list and a statistics list, so it
    // goes before both.
    fIndexHandler.reset();
    fStats.reset();
    fProminorList.reset();
    fDetailedConsistencyList.reset();
    temp_cluster_wordlists.clear();
    fIndexWords.reset();
    fWLWords.reset();
}

// ---------------------------------------------------------------- lists

int32_t T_WholeWordlistHolder::listSignature() const {
    // Read at each call, so a list gets the signature of the tool that is current when the list is
    // made, not when the holder was.
    return My_types::CurrentSignature(My_types_mini::current_tool_var);
}

std::unique_ptr<TVMWordList> T_WholeWordlistHolder::newWordList(TVelmorianList type) {
    auto list = std::make_unique<TVMWordList>(this, nullptr, listSignature(), type);
    // A fresh list starts with the holder's present locale, so a replacement list does not fall
    // back to a locale of its own.
    list->SetLCID(static_cast<int32_t>(GetLCID()));
    return list;
}

std::unique_ptr<TVMStatsList> T_WholeWordlistHolder::newStatsList() {
    return std::make_unique<TVMStatsList>(this, kListTypeStatistics, kGridStatistics, nullptr,
                                          listSignature());
}

std::unique_ptr<TKeyWordList> T_WholeWordlistHolder::newKeyWordList() {
    // The signature is that of kToolProminor whatever tool is current, unlike the other lists,
    // which use listSignature.
    return std::make_unique<TKeyWordList>(this, nullptr, My_types::CurrentSignature(kToolProminor));
}

TVMWordList* T_WholeWordlistHolder::GetWordList(TVelmorianList type) const {
    return type == kListTypeIndex ? fIndexWords.get() : fWLWords.get();
}

std::unique_ptr<TVMWordList> T_WholeWordlistHolder::SetWordList(TVelmorianList type,
                                                                std::unique_ptr<TVMWordList> list) {
    // A reference to the owning member, so one body serves both lists. Any type but the index type
    // means the main word list.
    std::unique_ptr<TVMWordList>& slot = type == kListTypeIndex ? fIndexWords : fWLWords;
    if (list) {
        list->SetPatrao(this);
    } else {
        // The type is reduced to one of the two word-list types, so an unusual value cannot end up
        // as the type of the new list.
        list = newWordList(type == kListTypeIndex ? kListTypeIndex : kListTypeWordlist);
    }
    // The old list is held here until the registry has been rebuilt, then passed to the caller.
    // The slot is filled straight away, so GetWordList never returns null.
    std::unique_ptr<TVMWordList> old = std::move(slot);
    slot = std::move(list);
    unlinkFromHolder(*old);
    // The base version is named on purpose: the holder's own override would also reset the grid
    // headings, including those of the list just put in place.
    TVelmorianholder::RegisterBaseLists();
    registerLists();
    return old;
}

std::unique_ptr<TVMWordList> T_WholeWordlistHolder::DetachWordList(TVelmorianList type) {
    return SetWordList(type, nullptr);
}

std::unique_ptr<TVMStatsList> T_WholeWordlistHolder::DetachStatsList() {
    std::unique_ptr<TVMStatsList> old = std::move(fStats);
    // The replacement is made at once because the statistics questions dereference fStats without
    // a test.
    fStats = newStatsList();
    unlinkFromHolder(*old);
    TVelmorianholder::RegisterBaseLists();
    registerLists();
    return old;
}

TVMWordList* T_WholeWordlistHolder::ClusterWordList(int32_t index) const {
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index.
    if (index < 0 || index >= static_cast<int32_t>(temp_cluster_wordlists.size())) return nullptr;
    return temp_cluster_wordlists[static_cast<size_t>(index)].get();
}

bool T_WholeWordlistHolder::StartAnIndexHandler(const std::u16string& AFilename,
                                                int32_t AnIndexMode) {
    // Frees the old handler first. Assigning alone would build the new one while the old one still
    // existed, possibly over the same file.
    fIndexHandler.reset();
    fIndexHandler = std::make_unique<TIndexHandler>(this, fIndexWords.get(), fStats.get(),
                                                    AFilename, AnIndexMode);
    // The callback captures the holder. That holds because the holder owns the handler and frees
    // it in its destructor before the lists.
    fIndexHandler->InStoplist = [this](std::u16string_view w) {
        // The const reference picks the overload of LemMatchStopLists that returns a pointer for
        // reading. The stop list is consulted only when the settings ask for one.
        const T_WholeWordlistHolder& self = *this;
        return UsesStopList() && self.LemMatchStopLists()->InStoplist(w);
    };
    return true;
}

bool T_WholeWordlistHolder::OpenAnIndexAndLoadWords(const std::u16string& AFilename) {
    CheckWhetherLMSRListNeeded();
    // Loading takes the text settings, the lists' locale and the library's index settings
    // from the index before its type file is read: a failed open puts them back. The
    // statistics go to a list of their own, which takes the holder's place on success.
    const TTextSettingsRec textSettings = TextSettings();
    const uint32_t lcid = GetLCID();
    // Locales are noted in registry order and put back in the same order, so the registry must not
    // change between the two loops.
    std::vector<int32_t> listLcids;
    for (const TVMBaseLemmaMatchCapableList* list : VMBaseLists())
        listLcids.push_back(list->GetLCID());
    TWordlistIndexSettingsRec librarySettings;
    Velbuf::GetWordlistIndexSettings(librarySettings);
    std::unique_ptr<TVMStatsList> stats = newStatsList();
    fIndexHandler.reset();
    fIndexHandler = std::make_unique<TIndexHandler>(this, fIndexWords.get(), stats.get(), AFilename,
                                                    kIndexRead);
    bool ok = false;
    try {
        // Loading is tried only if the handler opened properly. An exception from it is recorded
        // as the file error and then handled like any other failed open.
        ok = fIndexHandler->fOk && fIndexHandler->LoadedTheFiles();
    } catch (const std::exception& e) {
        setFileError(e.what());
        ok = false;
    }
    if (!ok) {
        // The handler goes first, as it points at the local statistics list, which is freed when
        // this method returns.
        fIndexHandler.reset();
        // Text settings and the holder's locale go back before the lists' own locales, so the
        // value noted for each list is the one set last.
        SetTextSettings(textSettings);
        SetLCID(lcid);
        size_t i = 0;
        for (TVMBaseLemmaMatchCapableList* list : VMBaseLists()) {
            if (i < listLcids.size()) list->SetLCID(listLcids[i++]);
        }
        Velbuf::SetWordlistIndexSettings(librarySettings);
        return false;
    }
    // Moving the owner does not move the list itself, so the pointer the handler took from stats
    // stays valid.
    std::unique_ptr<TVMStatsList> old = std::move(fStats);
    fStats = std::move(stats);
    unlinkFromHolder(*old);
    TVelmorianholder::RegisterBaseLists();
    registerLists();
    TVMWordList& words = *fIndexWords;
    // The index word list is kept and refilled rather than replaced, so the handler's pointer to
    // it also stays valid. This method clears it only once the load has succeeded.
    words.Clear();
    words.LoadedIndexData(*fIndexHandler, TVMWordList::LibraryClusterSettings(),
                          TextSettings().CodePage());
    SetMainListType(TIndexFileStream::kIndexListType);
    SetVMBaseListsLCIDToTextSettingsLCID();
    OpenedFilename = AFilename;
    if (TTypeFileStream* types = fIndexHandler->TypeFileStream()) {
        MainNotes() = types->fNotes;
        // Stored headings replace the list's headings only if the type file has some; an index
        // without them keeps the present ones.
        if (types->fGridHeadings.Count() > 0) words.GridHeadings() = types->fGridHeadings;
    }
    words.SetMainSortAlphabetical();
    // The last row is inclusive, hence Count() - 1; an empty list passes -1.
    words.SortThem(0, words.Count() - 1);
    // Comes last, after the filling and sorting, so that a freshly opened index does not count as
    // changed.
    words.ClearModified();
    return true;
}

// Adds plain pointers, all with the holder's event. Whoever replaces one of these lists has to
// register again, as SetWordList does, or the registry keeps the address of the old one.
void T_WholeWordlistHolder::registerLists() {
    TVMBaseListList& lists = VMBaseLists();
    const TGetCentreOfMainFormEvent& centre = OnGetCentreOfMainForm();
    lists.Add(fWLWords.get(), centre);
    lists.Add(fIndexWords.get(), centre);
    lists.Add(fProminorList.get(), centre);
    lists.Add(fStats.get(), centre);
    lists.Add(fDetailedConsistencyList.get(), centre);
}

// ---------------------------------------------------------------- operations

bool T_WholeWordlistHolder::ComputedRankOrdersOfWords() {
    const int32_t n = fWLWords->Count();
    // The order lists rows by frequency place, and the loop turns it round into a place for each
    // row. An order of {2, 0, 1} gives the ranks {1, 2, 0}: row 2 is first, with rank 0.
    const std::vector<int32_t>& order = fWLWords->FreqNums();
    fRankOrders.assign(static_cast<size_t>(n), 0);
    for (size_t i = 0; i < order.size(); ++i) {
        const int32_t row = order[i];
        // Row numbers outside the list are passed over. A row the order does not name keeps the 0
        // it was given above.
        if (row >= 0 && row < n) fRankOrders[static_cast<size_t>(row)] = static_cast<int32_t>(i);
    }
    return true;
}

void T_WholeWordlistHolder::DeleteAllTaggedWords(bool deleting_marked_words) {
    fWLWords->DeleteAllTaggedWords(deleting_marked_words);
}

int16_t T_WholeWordlistHolder::TokenLimit() const {
    // The limit is a signed 16-bit number in the first two bytes, low byte first: 0x10, 0x27 gives
    // 10000, and 0xFF, 0xFF gives -1.
    return static_cast<int16_t>(fWordlistSettings[0] | (fWordlistSettings[1] << 8));
}

// ---------------------------------------------------------------- holder virtuals

void T_WholeWordlistHolder::AddTextSettingsNotes() {
    TVelmorianholder::AddTextSettingsNotes();
    // The base's notes come first; then the list named by the main type adds its own. Types
    // without a case add nothing more.
    switch (MainFile.list_type) {
        case kDetailedConsistency:
            AddNoteDetails(fDetailedConsistencyList->DetailsOfCurrentSettings(), 1);
            break;
        case kListTypeWordlist: {
            AddNoteDetails(fWLWords->DetailsOfCurrentSettings(), 1);
            if (fWLWords->StoredListInfo().HasAffixes()) {
                // The treatment indexes the table of names, so anything above 3 is shown as 3.
                const uint8_t treatment = std::min<uint8_t>(TextSettings_WordListTagTreatment(), 3);
                std::u16string line(1, u'\t');
                line += U16(T::_VMTagTreatment);
                line += U16(Vm_format::Format(T::_VMEqualsX, T::kTagTreatmentNames[treatment]));
                MainNotes().Add(line);
            }
            break;
        }
        case kListTypeIndex:
            if (fIndexHandler) {
                TVMStringList lines;
                for (std::u16string& l : fIndexHandler->DetailsOfCurrentSettings(false))
                    lines.Add(std::move(l));
                AddNoteDetails(lines, 1);
            }
            break;
        default:
            break;
    }
}

TVelmorianListSet T_WholeWordlistHolder::GetModifiedLists() {
    TVelmorianListSet set = TVelmorianholder::GetModifiedLists();
    // The relationships list belongs to the index handler and is not among the lists registerLists
    // adds, so it is asked for separately, and only while a handler exists.
    if (fIndexHandler && DoesListModifiedMatter(fIndexHandler->RelationshipsList())) {
        set.Include(kRelationships);
    }
    return set;
}

void T_WholeWordlistHolder::ResetAllGridHeadings() {
    TVelmorianholder::ResetAllGridHeadings();
    if (MainFile.list_type != kListTypeIndex) return;
    // The headings stored in the index's type file; without an index the base headings
    // (or, without registered ones, the list's standard headings).
    const TTypeFileStream* types = fIndexHandler ? fIndexHandler->TypeFileStream() : nullptr;
    if (types && types->fGridHeadings.Count() > 0) {
        fIndexWords->SetGridHeadings(types->fGridHeadings);
    } else if (Base_headings::HasBaseHeadings(kListTypeIndex)) {
        fIndexWords->SetGridHeadings(Base_headings::CopyOfBaseHeadings(kListTypeIndex));
    }
}

// The headings come last because resetting them may write to the index word list, which has to
// exist and be registered by then.
void T_WholeWordlistHolder::RegisterBaseLists() {
    TVelmorianholder::RegisterBaseLists();
    registerLists();
    ResetAllGridHeadings();
}

TVMEldestSister* T_WholeWordlistHolder::EldestSister() {
    // An existing index handler decides this, not the main list type: while there is one, the
    // index word list is the answer.
    if (fIndexHandler) return fIndexWords.get();
    return fWLWords.get();
}

bool T_WholeWordlistHolder::MergeWith(TVelmorianholder& Another,
                                      const std::u16string& AnothersFilename) {
    auto* other = dynamic_cast<T_WholeWordlistHolder*>(&Another);
    // A holder of another kind fails the cast and is refused, as is a merge with itself, which
    // would change a list while reading it.
    if (!other || other == this) return false;
    bool ok = false;
    if (MainFile.list_type == kRelationships) {
        ok =
            fIndexHandler && other->fIndexHandler &&
            fIndexHandler->RelationshipsList().MergeWith(other->fIndexHandler->RelationshipsList());
    } else {
        ok = fWLWords->MergeWith(*other->fWLWords);
        if (ok) ok = fDetailedConsistencyList->MergeWith(*other->fDetailedConsistencyList);
        fProminorList->MergeWith(*other->fProminorList);
        // Comes after the word lists are merged, because it is given the entry count of the merged
        // list. Both token limits are passed, as the two holders may differ.
        fStats->MergeWith(*other->fStats, fWLWords->Count(), TokenLimit(), other->TokenLimit());
        WordlistCounts[0] += other->WordlistCounts[0];
        WordlistCounts[1] += other->WordlistCounts[1];
        // Taken from the merged list rather than added up like the first two counts.
        WordlistCounts[2] = fWLWords->Count();
    }
    if (!ok) return false;
    // The base merges its share only after the holder's own lists have succeeded, and its answer
    // is the final result.
    return TVelmorianholder::MergeWith(Another, AnothersFilename);
}

void T_WholeWordlistHolder::UpdateSettingsFromTextbuf(int32_t Atag,
                                                      TVMBaseLemmaMatchCapableList* aList,
                                                      TVelmorianList aListType) {
    TVelmorianholder::UpdateSettingsFromTextbuf(Atag, aList, aListType);
    // Only the changed tag reloads the library's settings. It replaces the whole stored part,
    // including values the holder had from elsewhere.
    if (Atag == kSettingsChangedTag) fWordlistSettings = libraryStoredSettings();
}

void T_WholeWordlistHolder::WriteSettingsToLog(bool AResult, const std::u16string& aProcedure) {
    Vm_log::AddToLog(std::string(T::_VMSettings) + Vm_format::Format(T::_VMSettingsSuccess,
                                                                     aProcedure,
                                                                     AResult ? "True" : "False"));
}

// ---------------------------------------------------------------- IWordlistHolderLink

int32_t T_WholeWordlistHolder::StatisticsTextCount() const { return fStats->Count(); }

int64_t T_WholeWordlistHolder::StatisticsOverallTokens() const {
    return fStats->Overall_stats.tokens;
}

void T_WholeWordlistHolder::SetTokensUsedInWordlist(int64_t tokens) {
    // The field is 32 bits wide, so a larger count is stored as the largest value that fits.
    fStats->Overall_stats.tokens_used = clampedInt32(tokens);
}

void T_WholeWordlistHolder::TakeImportedStatistics(const TWordlistImportStats& s) {
    TOne_text_stats_rec& o = fStats->Overall_stats;
    // The two tables may differ in length, so the loop stops at the end of the shorter one. These
    // counts are added to what is there, while the fields below are overwritten.
    for (size_t len = 0; len < o.word_lengths.size() && len < s.words_by_length.size(); ++len) {
        o.word_lengths[len] += s.words_by_length[len];
    }
    o.mean_word_length = s.mean_word_length;
    o.types = s.types;
    o.tokens = clampedInt32(s.tokens);
    o.filename = s.file_name;
    // Works on the whole record, so it runs once the lengths, mean, types and tokens are in place.
    Stats_record::FinishStandardDeviations(o);
    fStats->SetStopListInfo(s.stoplist_types, s.stoplist_tokens, s.stoplist_lengths);
}

TWordlistSettingsRec T_WholeWordlistHolder::WordlistSettings() const {
    TWordlistSettingsRec r;
    Velbuf::GetWordlistSettings(r);
    // The holder's part covers the front of the record and the rest stays the library's. A later
    // library change to the front is therefore not seen here until the stored part is loaded
    // again, while a change to the rest shows at once.
    std::copy(fWordlistSettings.begin(), fWordlistSettings.end(), r.bytes.begin());
    return r;
}

int32_t T_WholeWordlistHolder::RelativeEntropyBasis() const {
    // The base is named because this method has the same name; without it the call would repeat
    // itself endlessly.
    return TVelmorianholder::RelativeEntropyBasis();
}

std::u16string T_WholeWordlistHolder::LanguageName() const {
    return HT::LanguageName(TextSettings());
}

const TLemMatchStopRelHolder* T_WholeWordlistHolder::LemMatchStopLists() const {
    // The base hands the lists out for changing only; this view reads them.
    return &const_cast<T_WholeWordlistHolder*>(this)->TVelmorianholder::LemMatchStopLists();
}

bool T_WholeWordlistHolder::UsesLemmaList() const { return LMSRListNeeded(0); }

bool T_WholeWordlistHolder::UsesStopList() const { return LMSRListNeeded(2); }

void T_WholeWordlistHolder::SwitchOnWordlistTagTreatment() {
    // Acts only when the treatment is 0, so a treatment already chosen is kept.
    if (TextSettings_WordListTagTreatment() != 0) return;
    // A copy is changed and handed back whole, so the change goes through SetTextSettings like any
    // other.
    TTextSettingsRec ts = TextSettings();
    ts.SetWordListTagTreatment(1);
    SetTextSettings(ts);
}

void T_WholeWordlistHolder::AddNote(const std::u16string& line) { MainNotes().Add(line); }
