/*
 * Implements the associates of one base word and the rows that hold them, and sets up the clumps
 * list. A row stores no text, only a number into the database's BaseWords, so showing, sorting and
 * editing a word all go through the database list. A pressed column is turned into a sort key by
 * HeaderColumnToSortNeeded, and Set1Sort then installs the comparison for that key.
 * Base_KWDB_entry_rec tells which base word the list belongs to and supplies the file total for
 * the share column.
 */
#include "prominor_stuff/kwdb_associates.h"

#include <exception>
#include <unordered_set>

#include "foundation/lists/list_texts.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_stuff/kw_list_helpers.h"
#include "prominor_stuff/kwdb_list.h"

namespace {
// Unchecked cast; it relies on the constructor registering TKWDBAssociateEntry as the entry class.
const TKWDBAssociateEntry& assocRow(const TVMBaseListObject& e) {
    return static_cast<const TKWDBAssociateEntry&>(e);
}

std::u16string upper(std::u16string_view w) { return List_texts::UpperCase(std::u16string(w)); }
}  // namespace

// ---------------------------------------------------------------- rows

TKWDBAssociateEntry::~TKWDBAssociateEntry() = default;

const TKWDBList* TKWDBAssociateEntry::database() const { return Kwdb_list::DatabaseOf(fList); }

void TKWDBAssociateEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    data = TKWDBAssociate_rec{};
}

// The view points at text the row does not own. Copy it, as MainWordOnly does, to keep it beyond a
// change to BaseWords.
std::u16string_view TKWDBAssociateEntry::MainWordAsPointer() const {
    const TKWDBList* db = database();
    // Without a database or a valid number the word is empty, so callers need no check of their
    // own.
    if (!db || !db->BaseWords.Valid(data.parent_base_word_entry_number)) return {};
    return db->BaseWords.Get(data.parent_base_word_entry_number);
}

std::u16string TKWDBAssociateEntry::MainWordOnly() const {
    return std::u16string(MainWordAsPointer());
}

int32_t TKWDBAssociateEntry::MainWordLength() const {
    // Counts UTF-16 code units, so a character outside the basic plane counts as two.
    return static_cast<int32_t>(MainWordAsPointer().size());
}

std::u16string TKWDBAssociateEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    // Upper case is for display only; MainWordOnly gives the word as stored.
    if (AColNum == TKWDBAssociateList::kColWord) return upper(MainWordAsPointer());
    return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
}

void TKWDBAssociateEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                           const std::u16string& Value) {
    if (AColNum == TKWDBAssociateList::kColWord) {
        // Rows see the database as const; editing a word is the one place here that has to write
        // to it.
        auto* db = const_cast<TKWDBList*>(database());
        if (!db || !db->BaseWords.Valid(data.parent_base_word_entry_number)) return;
        // Changes the shared base word, so other rows with the same number show the new text as
        // well. For that reason both lists are marked as edited, each under its own word column.
        db->BaseWords.Set(data.parent_base_word_entry_number, Value);
        db->MarkEdited(TKWDBList::kColWord);
        if (fList) fList->MarkEdited(AColNum);
        return;
    }
    TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
}

bool TKWDBAssociateEntry::SaveToStream(TVMStream& Stream) const {
    try {
        // ReadFromStream expects exactly this order. Three linked files make 28 bytes: 12 for the
        // fixed fields, 4 for the count and 12 for the numbers.
        Stream.WriteInt32(data.parent_base_word_entry_number);
        Stream.WriteInt32(data.n_text_files);
        Stream.WriteSingle(data.association_strength);
        Stream.WriteInt32(static_cast<int32_t>(data.linked_file_numbers.size()));
        for (int32_t t : data.linked_file_numbers) Stream.WriteInt32(t);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TKWDBAssociateEntry::ReadFromStream(TVMStream& Stream) {
    // Cleared first, and filled only from a complete local record further down, so a failed read
    // leaves a zero record and not a half-filled one.
    ZeroTheDataRec();
    try {
        TKWDBAssociate_rec d;
        // The 12 bytes are the two integers and the single that follow, 4 bytes each.
        Stream.Require(12, "associate record");
        d.parent_base_word_entry_number = Stream.ReadInt32();
        d.n_text_files = Stream.ReadInt32();
        d.association_strength = Stream.ReadSingle();
        const int32_t c = Stream.ReadCount(4);
        d.linked_file_numbers.resize(static_cast<size_t>(c));
        for (int32_t& t : d.linked_file_numbers) t = Stream.ReadInt32();
        data = std::move(d);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- list

TKWDBAssociateList::TKWDBAssociateList(TVMBaseHolder* APatrao, TKWDBList* patraoList)
    : TVMYoungerSister(APatrao, patraoList, &EntryClassOf<TKWDBAssociateEntry>,
                       My_types::CurrentSignature(My_types_mini::current_tool_var),
                       kListTypeAssociates, kGridKWDBAssociates),
      fpatraoList(patraoList) {
    SetVersionNumber(kKWDBListVersion);
    SetSortSettingsToDefault(true);
    // Marks that no base word is set yet; GetParentPromptWD tests the number with Valid before it
    // fetches a word.
    Base_KWDB_entry_rec.base_word_entry_number = -1;
}

// Clears the rows while this class's members still exist; the base destructor runs after they are
// gone.
TKWDBAssociateList::~TKWDBAssociateList() { Clear(); }

TGridHeaderList TKWDBAssociateList::BaseGridHeadings() {
    using Kw_list_helpers::Heading;
    TGridHeaderList h;
    h.Add(Heading(u"N", 0, 40, 1));
    h.Add(Heading(u"Associate", kColWord, 150, 0));
    h.Add(Heading(u"Strength", kColStrength, 80, 1, 3));
    h.Add(Heading(u"Texts", kColTexts, 60, 1));
    h.Add(Heading(u"%", kColTextsShare, 60, 1, 2));
    TGridHeading set = Heading(u"Set", kColSet, 60, 0);
    // Set before Add, so that the heading handed over already carries its kind.
    set.computed_kind = kColumnSet;
    h.Add(set);
    return h;
}

TKWDBAssociate_rec TKWDBAssociateList::AssociateData(int32_t ARow) const {
    const TKWDBAssociateEntry* e = Row(ARow);
    return e ? e->data : TKWDBAssociate_rec{};
}

std::u16string TKWDBAssociateList::GetParentPromptWD() const {
    if (!fpatraoList || !fpatraoList->BaseWords.Valid(Base_KWDB_entry_rec.base_word_entry_number))
        return {};
    return fpatraoList->BaseWords.Get(Base_KWDB_entry_rec.base_word_entry_number);
}

std::vector<int32_t> TKWDBAssociateList::RelevantFilenumbers(int32_t ARow) const {
    const TKWDBAssociateEntry* e = Row(ARow);
    return e ? e->data.linked_file_numbers : std::vector<int32_t>{};
}

// Here n is a base word number, not a row. The scan is linear and returns the first match.
int32_t TKWDBAssociateList::RowOfAssociate(int32_t n) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (const TKWDBAssociateEntry* e = Row(i); e && e->data.parent_base_word_entry_number == n)
            return i;
    return -1;
}

float TKWDBAssociateList::StrengthOfAssociate(int32_t n) const {
    const int32_t r = RowOfAssociate(n);
    // -1 lets a caller tell an absent associate from one with strength 0. Row(r) needs no null
    // check, as RowOfAssociate returns only rows that have an entry.
    return r < 0 ? -1.0f : Row(r)->data.association_strength;
}

bool TKWDBAssociateList::IsWorthShowing(int32_t ARow) const {
    const TKWDBAssociateEntry* e = Row(ARow);
    if (!e || !fpatraoList) return false;
    const TKeyWord_Database_settings& s = fpatraoList->fSettings;
    // Both limits are inclusive and both must be met. With limits of 3 texts and 0.5, a row with 3
    // texts and 0.5 counts, while one with 2 texts and 0.9 does not.
    return e->data.n_text_files >= s.min_associate_texts &&
           e->data.association_strength >= s.min_strength;
}

int32_t TKWDBAssociateList::CountWorthShowing() const {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (IsWorthShowing(i)) ++n;
    return n;
}

int32_t TKWDBAssociateList::WorthShowingCount() {
    // A negative value means not counted yet, so a result of 0 is kept too. Set it back to -1 when
    // rows or limits change, as ReadFromStream does.
    if (worth_displaying < 0) worth_displaying = CountWorthShowing();
    return worth_displaying;
}

TVMStringList TKWDBAssociateList::SelectedStatsFilenames(int32_t OfADataRow) {
    TVMStringList l = TVMYoungerSister::SelectedStatsFilenames();
    if (!fpatraoList) return l;
    // Shared by all rows, so a text linked to several associates is listed once.
    std::unordered_set<std::u16string> names;
    for (int32_t r = 0; r < Count(); ++r) {
        // A negative OfADataRow takes every row.
        if (OfADataRow >= 0 && r != OfADataRow) continue;
        const std::vector<int32_t>& texts = Row(r)->data.linked_file_numbers;
        for (size_t i = 0; i < texts.size(); ++i) {
            const std::u16string name = fpatraoList->FullNameOfText(texts[i]);
            if (name.empty() || !names.insert(name).second) continue;
            // The first number is the place within the row's own file list, not a running count.
            // If a row has files 7 and 9 and 7 is already listed, only 9 is added, with the number
            // 2.
            l.Add(Utf8ToU16(Vm_format::Format("%d (%d) %s", static_cast<int64_t>(i) + 1, texts[i],
                                              U16ToUtf8(name))));
        }
    }
    return l;
}

double TKWDBAssociateList::NumericalData(int32_t ACol, int32_t ARow) {
    // Fetched first because it is the answer when there is no row and for the Set and computed
    // columns.
    const double base = TVMYoungerSister::NumericalData(ACol, ARow);
    const TKWDBAssociateEntry* e = Row(ARow);
    if (!e) return base;
    switch (ACol) {
        case 0:
            return ARow + 1;
        case kColWord:
            return 1;
        case kColStrength:
            return e->data.association_strength;
        case kColTexts:
            return e->data.n_text_files;
        case kColTextsShare: {
            const double of = Base_KWDB_entry_rec.n_files;
            // Without a file total there is no share; the test also prevents a division by zero.
            if (of <= 0) return kMissingValue;
            const double share = e->data.n_text_files / of;
            // 6 files out of 24 give 25 as a percentage or 250,000 per million.
            return Velbuf::GetDisplayWordsPerMillion() != 0 ? share * 1e6 : share * 100;
        }
        case kColSet:
            return base;
        default:
            return ACol < kStandardColumns ? 1 : base;
    }
}

TGrid_data_rec TKWDBAssociateList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = TVMYoungerSister::DrawgridDataRec(ATrueCol, ARow);
    if (!Row(ARow) || !d.shown || d.deleted) return d;
    if (ATrueCol == kColWord) {
        d.kind = TGridDatumKind::Text;
        // NumericalData gives this column a 1, so the cell is explicitly turned into text.
        d.is_number = false;
        d.word = Row(ARow)->GetAWordAsString(ARow, ATrueCol);
    } else if (d.kind == TGridDatumKind::Number) {
        Kw_list_helpers::SetNumberCell(d, d.number, ListType());
    }
    return d;
}

std::u16string TKWDBAssociateList::CheckedPPMFormatHeading(int32_t ATrueCol,
                                                           const TGrid_data_rec& datum) {
    std::u16string caption = TVMYoungerSister::CheckedPPMFormatHeading(ATrueCol, datum);
    // Tests the same setting as NumericalData, so the heading agrees with the scale of the
    // figures.
    if (ATrueCol == kColTextsShare && Velbuf::GetDisplayWordsPerMillion() != 0) return u"PPM";
    return caption;
}

int32_t TKWDBAssociateList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    // Tested before the switch, so any Set column sorts by category whatever its number.
    if (IsASetColumnColumn(ATrueCol)) return kKeyCategory;
    switch (ATrueCol) {
        case kColWord:
            return SortSettings().word_sort_mode == 1 ? kKeyReversedWord : kKeyWord;
        case kColStrength:
            return kKeyStrength;
        case kColTexts:
        // Both columns share one key: every share is divided by the same file total, so the order
        // is the same.
        case kColTextsShare:
            return kKeyTexts;
        default:
            return TVMYoungerSister::HeaderColumnToSortNeeded(level, ATrueCol);
    }
}

void TKWDBAssociateList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    TVMYoungerSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    // Reads the level's sort key after the base call, not the pressed column, so one case serves
    // several columns.
    switch (GetSortKind(index)) {
        case kKeyWord:
            Kw_list_helpers::SetWordSortLevel(*this, index);
            return;
        case kKeyStrength:
            return SetLevelComparison(index, C::ByFloat([](const TVMBaseListObject& e, int32_t) {
                                          return assocRow(e).data.association_strength;
                                      }));
        case kKeyTexts:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return assocRow(e).data.n_text_files;
                                      }));
        case kKeyReversedWord:
            return SetLevelComparison(index, C::ByText([](const TVMBaseListObject& e, int32_t) {
                                          return ComputeReversedBaseWord(e.MainWordAsPointer());
                                      }));
        default:
            return;  // categories: the framework's comparison
    }
}

void TKWDBAssociateList::SetSortSettingsToDefault(bool clearing) {
    TVMYoungerSister::SetSortSettingsToDefault(clearing);
    // Comes after the base defaults so that they do not overwrite it; the constructor relies on
    // this for its first sort.
    Set1Sort(0, kColStrength, false);
}

TCloudDatum TKWDBAssociateList::GetNextCloudDatum() {
    // Advances even past the last row, where an empty datum is returned.
    const int32_t i = cloud_position++;
    const TKWDBAssociateEntry* e = Row(i);
    if (!e) return TCloudDatum{};
    TCloudDatum d;
    d.word = e->MainWordOnly();
    d.value = e->data.n_text_files;
    d.rank = i + 1;
    return d;
}

bool TKWDBAssociateList::ReadFromStream(TVMStream& Stream) {
    const bool ok = TVMYoungerSister::ReadFromStream(Stream);
    // Done even when the read failed, since the rows may have changed by then.
    worth_displaying = -1;
    return ok;
}

// ---------------------------------------------------------------- clumps

TKWDBClumpsList::TKWDBClumpsList(TVMBaseHolder* APatrao, TKWDBList* ApatraoList)
    : TVMYoungerSister(APatrao, ApatraoList, &EntryClassOf<TKWDBClumpEntry>,
                       My_types::CurrentSignature(My_types_mini::current_tool_var), kListTypeClumps,
                       kGridKWDBClumps),
      fpatraoList(ApatraoList) {}

// Adds no clean-up of its own; unlike the associates list, it leaves the rows to the base class.
TKWDBClumpsList::~TKWDBClumpsList() = default;
