// TKWDBList: construction, BaseWords, building from key-word lists, and the lookups of
// rows and texts. The grid and sorts are in kwdb_list_grid.cpp, the stream in
// kwdb_list_stream.cpp.
#include "prominor_stuff/kwdb_list.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/holder/holder_settings.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "foundation/trees/tree_codepage.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_stuff/kwdb_texts.h"
#include "prominor_stuff/kwdb_timeline_list.h"
#include "prominor_stuff/kwdb_tree.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
namespace T = Kwdb_texts;

uint32_t settingsLocale() {
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    return static_cast<uint32_t>(Holder_text_settings::LCID(ts));
}
}  // namespace

// ---------------------------------------------------------------- BaseWords

const std::u16string& TKWDBBaseWords::Get(int32_t i) const {
    static const std::u16string empty;
    return Valid(i) ? fWords[static_cast<size_t>(i)] : empty;
}

int32_t TKWDBBaseWords::Add(std::u16string w) {
    const int32_t i = Count();
    // emplace leaves an existing entry alone, so a word added twice keeps its first number in the
    // index. The word is copied here before the next line moves it.
    fIndex.emplace(w, i);
    fWords.push_back(std::move(w));
    return i;
}

void TKWDBBaseWords::Set(int32_t i, std::u16string w) {
    if (!Valid(i)) return;
    fWords[static_cast<size_t>(i)] = std::move(w);
    fIndex.clear();  // rebuilt on the next look-up
}

int32_t TKWDBBaseWords::IndexOf(const std::u16string& w) const {
    if (fIndex.empty() && !fWords.empty())
        for (int32_t i = 0; i < Count(); ++i) fIndex.emplace(fWords[static_cast<size_t>(i)], i);
    const auto it = fIndex.find(w);
    return it == fIndex.end() ? -1 : it->second;
}

void TKWDBBaseWords::Clear() {
    fWords.clear();
    fIndex.clear();
}

void TKWDBBaseWords::SaveToStream(TVMStream& s) const {
    s.WriteInt32(Count());
    for (const std::u16string& w : fWords) WriteAString(s, w);
}

bool TKWDBBaseWords::ReadFromStream(TVMStream& s) {
    try {
        const int32_t n = s.ReadCount(4);
        // Read into a local vector first, so a stream that fails midway leaves the present words
        // as they were.
        std::vector<std::u16string> words;
        words.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) words.push_back(ReadAString(s));
        fWords = std::move(words);
        fIndex.clear();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- life

TKWDBList::TKWDBList(TVMBaseHolder* APatrao, TVMStatsList* AStatsList)
    : TVMEldestSister(APatrao, &EntryClassOf<TKWDBEntry>,
                      My_types::CurrentSignature(My_types_mini::current_tool_var),
                      kListTypeKWDatabase, kGridKWDatabase),
      fStatsFileList(AStatsList) {
    SetVersionNumber(kKWDBListVersion);
    SetGridHeadings(BaseGridHeadings());
    fClumpsList = std::make_unique<TKWDBClumpsList>(APatrao, this);
    fKWDBTimelineList = std::make_unique<TKWDBTimelineList>(APatrao, this);
    fShowingAssociatesList = std::make_unique<TKWDBAssociateList>(APatrao, this);
    fShowingAssociatesList->SetGridHeadings(TKWDBAssociateList::BaseGridHeadings());
    // Comes after the timeline list is made, because the settings reader fills that list's
    // settings too and skips them while it is null.
    GetSettingsFromTEXTBUF();
    TreeList = std::make_unique<TKWDBTree>(this);
    SetSortSettingsToDefault(true);
}

// Clearing cannot be left to the base destructor: by then BaseWords and the other members of this
// class would be gone, while the rows and their lists still refer to the database.
TKWDBList::~TKWDBList() {
    fShowingAssociatesList.reset();
    fKWDBTimelineList.reset();
    fClumpsList.reset();
    TreeList.reset();
    Clear();  // the rows' associates lists are younger sisters of this list
}

void TKWDBList::GetSettingsFromTEXTBUF() {
    TKeyWordDatabaseSettingsBytes b;
    Velbuf::GetProminorDatabaseSettings(b);
    TKeyWord_Database_settings s = Kwdb_settings::FromBytes(b);
    // What the database is, rather than how it is to be made, stays the list's.
    s.total_texts = fSettings.total_texts;
    s.has_clumps = fSettings.has_clumps;
    s.related_clusters_total = fSettings.related_clusters_total;
    // Replaces the other settings wholesale. BeganTheDatabase and ComputeAllAssociates both call
    // this, so a value set directly in fSettings, such as max_associates, does not outlast the
    // start of those runs.
    fSettings = s;
    if (fKWDBTimelineList) Velbuf::GetTimeLineSettings(fKWDBTimelineList->fTimeLine_Settings);
}

// ---------------------------------------------------------------- building

void TKWDBList::seedTree() {
    if (!TreeList) TreeList = std::make_unique<TKWDBTree>(this);
    TreeList->Clear();
    TreeList->Seed_Tree(settingsLocale());
}

// Starts a build: it comes before AddToDatabase, which needs the tree, and FinishedTheDatabase
// ends the build and discards the tree. Rows, words, statistics and the text count are emptied
// together, because rows refer to words and texts by number, and a leftover row would see its
// numbers take on new meanings.
bool TKWDBList::BeganTheDatabase() {
    if (!TreeList) TreeList = std::make_unique<TKWDBTree>(this);
    TreeList->SetTreeInUnicode(IsTextFormatUnicode());
    seedTree();
    // A build numbers its texts from 1: nothing of an earlier one stays.
    Clear();
    SetGridHeadings(BaseGridHeadings());
    BaseWords.Clear();
    fComputeKWDBFiles.Clear();
    if (fStatsFileList) fStatsFileList->ClearButNotGridHeadings();
    database_total_text_files = 0;
    fTextRows.clear();
    GetSettingsFromTEXTBUF();
    if (fStatsFileList)
        fStatsFileList->SetGridHeadings(Stats_list::StandardHeadings(kListTypeFilenames));
    return true;
}

void TKWDBList::CheckSeed(bool in_unicode) {
    if (!TreeList) TreeList = std::make_unique<TKWDBTree>(this);
    TreeList->Clear();
    TreeList->SetTreeInUnicode(in_unicode);
    TreeList->Seed_Tree(settingsLocale());
}

// Returns false, with nothing changed, when the key-word list has no statistics or the database
// has no statistics list or tree. True means only that the list was handled: if it added no word,
// its file name goes to fComputeKWDBFiles instead.
bool TKWDBList::AddToDatabase(TKeyWordList& aList, const std::u16string& aFullFilename) {
    if (!aList.fKWStats || aList.fKWStats->Count() == 0 || !fStatsFileList) return false;
    if (!TreeList) return false;
    TOne_text_stats_rec text = aList.fKWStats->Entry(0)->GetDataFormatted();

    // The database keeps its words in UTF-16: an 8-bit list is converted first.
    if (!aList.IsTextFormatUnicode()) {
        // The conversion alters the caller's list itself, entry by entry, and marks it as Unicode
        // only once the entries are done.
        const int32_t cp =
            Tree_codepage::AnsiCodePageOfLCID(static_cast<uint32_t>(aList.GetLCID()));
        for (int32_t i = 0; i < aList.Count(); ++i)
            if (TVMBaseListObject* e = aList.Get(i)) e->ConvertEntryToUnicode(cp);
        aList.SetUnicode(true);
        if (converted_lists_counter) ++*converted_lists_counter;
    }
    if (!TreeList->TreeInUnicode()) TreeList->SetTreeInUnicode(true);

    TreeList->added_something = false;
    // Provisional until a word is added. With 4 texts so far, a list that adds nothing leaves the
    // total at 4 and the next list tries 5 again, so the numbers have no gaps.
    const int32_t number = database_total_text_files + 1;
    for (int32_t i = 0; i < aList.Count(); ++i) {
        const TKeyWordEntry* e = aList.Entry(i);
        if (!e || e->JoinedElsewhere() || e->data().is_negative != 0) continue;
        // AddWord receives only the word, so the text number and frequency have to be in the
        // tree's fields beforehand.
        TreeList->current_KWDB_filenum = number;
        TreeList->current_KW_freq = e->data().freq;
        TreeList->AddWord(e->MainWordAsPointer());
    }
    if (TreeList->added_something) {
        text.text_number = number;
        const int32_t row = fStatsFileList->AddStats(text);
        fTextRows[number] = row;
        database_total_text_files = number;
    } else {
        fComputeKWDBFiles.Add(aFullFilename, -1);
    }
    return true;
}

bool TKWDBList::FinishedTheDatabase(int32_t total_texts) {
    if (TreeList) {
        // AddToDatabase has only filled the tree, so the rows are counted after the traversal. The
        // tree is then dropped, and further calls of AddToDatabase fail until BeganTheDatabase or
        // CheckSeed makes a new one.
        TreeList->Traverse();
        TreeList.reset();
    }
    // With no rows or no texts the sort is skipped, but the modified flag and the message still
    // follow.
    const bool ok = Count() > 0 && total_texts > 0;
    if (ok) {
        // Associates are computed after this (the database's associates step); the rows
        // are left as that step leaves them: on their texts, descending.
        fSettings.has_clumps = 0;
        Set1Sort(0, kColTexts, false);
        SetSortAscending(0, false);
        SortSettings().level_count = 1;
        DoASort(kColTexts, 0, Count() - 1);
    }
    SetModifiedFlag(8);
    if (TProgressClass* p = Velmor_minimal_progress::Progress())
        p->ProgressLongMessage(Utf8ToU16(Vm_format::Format(T::_VMXKWsInDatabase, Count())));
    return ok;
}

// ---------------------------------------------------------------- rows and texts

TKWDB_entry_rec TKWDBList::KWDBData(int32_t ARow) const {
    const TKWDBEntry* e = Row(ARow);
    // The copy's associates pointer still refers to the row's own list, so it must not be used
    // once the row is gone or zeroed.
    return e ? e->data() : TKWDB_entry_rec{};
}

int32_t TKWDBList::RowOfBaseWord(int32_t n) const {
    // A linear search, since sorting moves the rows while their word numbers stay fixed. Calling
    // it once per row of a large database is slow.
    for (int32_t i = 0; i < Count(); ++i)
        if (const TKWDBEntry* e = Row(i); e && e->data().base_word_entry_number == n) return i;
    return -1;
}

std::u16string TKWDBList::WordOfRow(int32_t ARow) const {
    const TKWDBEntry* e = Row(ARow);
    return e ? e->MainWordOnly() : std::u16string();
}

std::u16string TKWDBList::TimelineSearchword(int32_t index) { return WordOfRow(index); }

bool TKWDBList::OKtoAddTimelineEntry(int32_t index) {
    const TKWDBEntry* e = Row(index);
    return e && !e->Deleted();
}

TVMStringList TKWDBList::WordNumbersToStringList(const std::vector<int32_t>& word_numbers) const {
    TVMStringList l;
    // An invalid number gives an empty line, so line i still belongs to word_numbers[i].
    for (int32_t n : word_numbers) l.Add(BaseWords.Get(n));
    return l;
}

std::vector<TKWDBFileAndFreqRec> TKWDBList::FileNumbersAndFreqOfARow(int32_t aDataRow) const {
    std::vector<TKWDBFileAndFreqRec> v;
    const TKWDBEntry* e = Row(aDataRow);
    if (!e) return v;
    const TKWDB_entry_rec& d = e->data();
    // A missing frequency is given as 0: texts {2, 5} with frequencies {7} yield (2, 0, 7) and (5,
    // 0, 0).
    for (size_t i = 0; i < d.KWDB_file_numbers_1Based.size(); ++i)
        v.push_back({d.KWDB_file_numbers_1Based[i], 0,
                     i < d.KW_freqs_0Based.size() ? d.KW_freqs_0Based[i] : 0});
    return v;
}

int32_t TKWDBList::StatsRowOfText(int32_t t) {
    if (!fStatsFileList) return -1;
    // The cached row is believed only if the statistics there still carry number t. If text 3 was
    // cached at row 0 and a re-sort put text 8 there, the test fails and the whole map is rebuilt.
    // An unknown number causes that rebuild on each call.
    auto valid = [&](int32_t row) {
        const TVMBaseStatsEntry* s = fStatsFileList->Entry(row);
        return s && s->fdata.text_number == t;
    };
    if (auto it = fTextRows.find(t); it != fTextRows.end() && valid(it->second)) return it->second;
    // The statistics were re-sorted or changed: look the texts up afresh.
    fTextRows.clear();
    for (int32_t row = 0; row < fStatsFileList->Count(); ++row)
        if (const TVMBaseStatsEntry* s = fStatsFileList->Entry(row))
            fTextRows.emplace(s->fdata.text_number, row);
    const auto it = fTextRows.find(t);
    return it == fTextRows.end() ? -1 : it->second;
}

std::u16string TKWDBList::FullNameOfText(int32_t t) {
    const int32_t row = StatsRowOfText(t);
    return row < 0 ? std::u16string() : fStatsFileList->Entry(row)->FullName();
}

TVMStringList TKWDBList::FillAListOfTextsOf_KKWDnumber(int32_t n) {
    TVMStringList l;
    // n is a database row here, not a word number. A text without a statistics row still gets its
    // line, which then starts with the tab: a frequency of 3 gives a tab and "(3)".
    for (const TKWDBFileAndFreqRec& f : FileNumbersAndFreqOfARow(n))
        l.Add(FullNameOfText(f.file_number_1Based) + u"\t" +
              Utf8ToU16(Vm_format::Format("(%d)", f.token_freq)));
    return l;
}

TVMStringList TKWDBList::SelectedStatsFilenames(int32_t OfADataRow) {
    TVMStringList l = TVMEldestSister::SelectedStatsFilenames();
    // Seeded with the base's lines, so a name already listed there, or shared by several rows,
    // appears once.
    std::unordered_set<std::u16string> seen;
    for (const TVMStringItem& item : l.Items()) seen.insert(item.text);
    for (int32_t r = 0; r < Count(); ++r) {
        if (OfADataRow >= 0 && r != OfADataRow) continue;
        const TKWDBEntry* e = Row(r);
        if (!e) continue;
        for (int32_t t : e->data().KWDB_file_numbers_1Based) {
            std::u16string name = FullNameOfText(t);
            if (!name.empty() && seen.insert(name).second) l.Add(std::move(name));
        }
    }
    return l;
}

int32_t TKWDBList::FillAListOfAssociatesOf_KKWDnumber(TKWDBAssociateList& aList, int32_t n) {
    const TKWDBEntry* e = Row(n);
    // -1 means no such row and leaves aList as it was; 0 means the row exists but has no associate
    // worth showing.
    if (!e) return -1;
    aList.ClearButNotGridHeadings();
    aList.order_in_ParentList = n;
    aList.Base_KWDB_entry_rec = e->data();
    aList.worth_displaying = -1;
    if (const TKWDBAssociateList* own = e->Associates()) {
        for (int32_t i = 0; i < own->Count(); ++i) {
            if (!own->IsWorthShowing(i)) continue;
            // The records are copied into new entries parented on aList, so sorting or clearing
            // that list leaves the row's own list alone.
            aList.Add(std::make_unique<TKWDBAssociateEntry>(&aList, own->Row(i)->data));
        }
    }
    return aList.Count();
}

int32_t TKWDBList::FillAListOfAssociatesOf_KKWDnumber(int32_t n) {
    return FillAListOfAssociatesOf_KKWDnumber(*fShowingAssociatesList, n);
}

namespace Kwdb_list {
TKWDBList* DatabaseOf(const TVMBaseDataClass* list) {
    // The result is writable even when the list came in as const. A clumps list yields null,
    // although it too holds fpatraoList, because only the two classes below are tried.
    if (!list) return nullptr;
    if (auto* db = dynamic_cast<TKWDBList*>(const_cast<TVMBaseDataClass*>(list))) return db;
    if (auto* a = dynamic_cast<const TKWDBAssociateList*>(list)) return a->fpatraoList;
    return nullptr;
}
}  // namespace Kwdb_list
