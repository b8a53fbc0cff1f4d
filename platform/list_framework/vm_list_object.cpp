/*
 * Supplies the base behaviour of a list row: cell text and numbers, joined forms, Set column
 * categories, and the stream form of its private data. Cell requests are answered from the row
 * itself where possible and otherwise passed to the owning list, so the list pointer is tested
 * before use. Joins and categories share one private object, made on first need and dropped when
 * its last content goes. A join is recorded on both sides, as a mark and a pointer in each row,
 * and the two must change together.
 */
#include "platform/list_framework/vm_list_object.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {
constexpr int32_t kMaxCategoryText = 1 << 16;

}  // namespace

TVMBaseListObject::TVMBaseListObject(TVMBaseDataClass* AList) : fList(AList) {}

TVMBaseListObject::~TVMBaseListObject() = default;

bool TVMBaseListObject::IsCurrentGridRow() const { return (fMarks & kMarkCurrentGridRow) != 0; }

void TVMBaseListObject::SetCurrentGridRow(bool on) {
    fMarks = on ? (fMarks | kMarkCurrentGridRow) : (fMarks & ~kMarkCurrentGridRow);
}

void TVMBaseListObject::ZeroTheDataRec() {}

void TVMBaseListObject::ConvertEntryToUnicode(int32_t) {}

// The comparison is exact, so case counts. Rows whose class supplies no main word or affixes all
// compare as equal, because each part is empty.
bool TVMBaseListObject::IsDuplicateOf(const TVMBaseListObject& other) const {
    return MainWordAsPointer() == other.MainWordAsPointer() &&
           MainWordPrefix() == other.MainWordPrefix() && MainWordSuffix() == other.MainWordSuffix();
}

int32_t TVMBaseListObject::FrequencyNum() const { return MainWordFrequency(); }

float TVMBaseListObject::GetAValueAsSingle(int32_t rownum, int32_t ColNum) const {
    return fList ? static_cast<float>(fList->NumericalDataOfDataRow(ColNum, rownum))
                 : static_cast<float>(kMissingValue);
}

float TVMBaseListObject::GetDispersion() const { return 0; }

TVMBaseListObject* TVMBaseListObject::JoinedWordDatum(int32_t j) const {
    // An index outside the joins gives null, so a caller may count j up from 0 until null comes
    // back.
    if (!fPrivate || j < 0 || j >= static_cast<int32_t>(fPrivate->joins.size())) return nullptr;
    return fPrivate->joins[static_cast<size_t>(j)].form;
}

bool TVMBaseListObject::MainWordCopiedToSetColumn() {
    const int32_t column = fList ? fList->PredefinedSetColumn() : -1;
    if (column < 0) return false;
    // The category keeps the colour it had. If the main word is empty and there is no colour,
    // SetCategory removes the category instead, and the result is still true.
    SetCategory(column, MainWordOnly(), GetCategoryColour(column));
    return true;
}

std::u16string TVMBaseListObject::MainWordOnly() const {
    return std::u16string(MainWordAsPointer());
}
std::u16string TVMBaseListObject::MainWordPrefix() const { return {}; }
std::u16string TVMBaseListObject::MainWordSuffix() const { return {}; }

std::u16string TVMBaseListObject::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    // Column 0 needs no list, so it is answered before the null test. Data row 0 shows as 1;
    // widening to 64 bits first keeps the addition from overflowing at the largest int32.
    if (AColNum == 0) return NumberText(static_cast<int64_t>(ARowNum) + 1);
    if (!fList) return {};
    if (AColNum == fList->MainWordColumn()) return MainWordOnly();
    if (fList->IsASetColumnColumn(AColNum)) return GetCategory(AColNum);
    // Whatever is neither the main word nor a Set column is taken as a number and formatted with
    // the decimals its heading asks for.
    return TVMBaseDataClass::FormatDataAsString(fList->NumericalDataOfDataRow(AColNum, ARowNum),
                                                fList->OneGridHeading(AColNum).number_kind);
}

std::u16string TVMBaseListObject::GetAWordPlusAffixesAsString(int32_t ARowNum,
                                                              int32_t AColNum) const {
    if (fList && AColNum == fList->MainWordColumn())
        return MainWordPrefix() + MainWordOnly() + MainWordSuffix();
    return GetAWordAsString(ARowNum, AColNum);
}

void TVMBaseListObject::SetAWordAsString(int32_t, int32_t AColNum, const std::u16string& Value) {
    if (fList && fList->IsASetColumnColumn(AColNum)) {
        // Only the text is replaced. Clearing the text of a coloured category therefore leaves an
        // entry with empty text, since SetCategory removes one only when the colour is 0 as well.
        SetCategory(AColNum, Value, GetCategoryColour(AColNum));
        fList->MarkEdited(AColNum);
    }
}

std::u16string TVMBaseListObject::GetAPrefixAsString(int32_t) const { return {}; }
void TVMBaseListObject::SetAPrefixAsString(int32_t, int32_t, const std::u16string&) {}
std::u16string TVMBaseListObject::GetASuffixAsString(int32_t) const { return {}; }
void TVMBaseListObject::SetASuffixAsString(int32_t, int32_t, const std::u16string&) {}
bool TVMBaseListObject::ReadFromStream(TVMStream&) { return true; }
bool TVMBaseListObject::SaveToStream(TVMStream&) const { return true; }
int32_t TVMBaseListObject::ThisListsConcordanceMidpoint() const { return -1; }
std::u16string_view TVMBaseListObject::MainWordAsPointer() const { return {}; }

int32_t TVMBaseListObject::ThisListsMainWordColumn() const {
    return fList ? fList->MainWordColumn() : 1;
}

int32_t TVMBaseListObject::MainNTexts() const { return 0; }
int32_t TVMBaseListObject::MainWordFrequency() const { return 0; }

int32_t TVMBaseListObject::MainWordLength() const {
    // Counts UTF-16 code units, so a character outside the basic plane counts as 2.
    return static_cast<int32_t>(MainWordPrefix().size() + MainWordAsPointer().size() +
                                MainWordSuffix().size());
}

const std::vector<TVMJoinedForm>* TVMBaseListObject::OwnJoinlist() const {
    return fPrivate && !fPrivate->joins.empty() ? &fPrivate->joins : nullptr;
}

int32_t TVMBaseListObject::JoinCount() const {
    return fPrivate ? static_cast<int32_t>(fPrivate->joins.size()) : 0;
}

void TVMBaseListObject::JoinFrom(TVMBaseListObject* form) {
    // Checked before anything changes, so a refused join leaves both rows as they were. Whether
    // this row is itself joined elsewhere is not tested here; TVMBaseDataClass::Join tests it
    // before calling.
    if (!form || form == this || form->JoinedElsewhere())
        throw std::logic_error("a row can join only a free row other than itself");
    form->EnsurePrivateObjExists().joined_to = this;
    form->fMarks |= kMarkJoinedElsewhere;
    // The empty owner says that the list still owns the form; UnJoin and detachJoins rely on this
    // to tell rows from forms held by their head.
    EnsurePrivateObjExists().joins.push_back({form, nullptr});
    fMarks |= kMarkHasJoined;
}

void TVMBaseListObject::AddPrivateJoinInstance(std::unique_ptr<TVMBaseListObject> form) {
    if (!form || form.get() == this) throw std::logic_error("a row cannot hold itself");
    // The plain pointer is taken first because form is null once it has been moved into the join
    // entry.
    TVMBaseListObject* raw = form.get();
    raw->EnsurePrivateObjExists().joined_to = this;
    raw->fMarks |= kMarkJoinedElsewhere;
    EnsurePrivateObjExists().joins.push_back({raw, std::move(form)});
    fMarks |= kMarkHasJoined;
}

TVMPrivateListObject& TVMBaseListObject::EnsurePrivateObjExists() {
    if (!fPrivate) fPrivate = std::make_unique<TVMPrivateListObject>();
    return *fPrivate;
}

// Call this after removing a join, a head or a category. It may free the private object, so
// references into it must not be used afterwards.
void TVMBaseListObject::dropEmptyPrivate() {
    if (fPrivate && fPrivate->joins.empty() && !fPrivate->joined_to && fPrivate->categories.empty())
        fPrivate.reset();
}

std::u16string TVMBaseListObject::GetCategory(int32_t column) const {
    if (!fPrivate) return {};
    for (const TVMCategory& c : fPrivate->categories)
        if (c.column == column) return c.text;
    return {};
}

uint32_t TVMBaseListObject::GetCategoryColour(int32_t column) const {
    if (!fPrivate) return 0;
    for (const TVMCategory& c : fPrivate->categories)
        if (c.column == column) return c.colour;
    return 0;
}

void TVMBaseListObject::SetCategory(int32_t column, const std::u16string& text, uint32_t colour) {
    // A column without an entry already reads as empty text and colour 0, so storing that pair
    // would only keep a private object alive for nothing.
    if (text.empty() && colour == 0) {
        if (!fPrivate) return;
        auto& cats = fPrivate->categories;
        cats.erase(std::remove_if(cats.begin(), cats.end(),
                                  [column](const TVMCategory& c) { return c.column == column; }),
                   cats.end());
        dropEmptyPrivate();
        return;
    }
    for (TVMCategory& c : EnsurePrivateObjExists().categories) {
        if (c.column == column) {
            c.text = text;
            c.colour = colour;
            return;
        }
    }
    // The loop header has already made the private object, so fPrivate is not null here.
    fPrivate->categories.push_back({column, colour, text});
}

// Joins do not count, nor do the other marks: a row that is only a head or the current grid row
// has nothing to save here.
bool TVMBaseListObject::HasPrivateDataToSave() const {
    return (fMarks & kStoredMarks) != 0 || HasCategories();
}

void TVMBaseListObject::SavePrivateToStream(TVMStream& Stream) const {
    // Marks that hold only for the session are masked out. A row that is deleted, has joined forms
    // and is the current grid row has marks 0x0025, and 0x0001 is written.
    Stream.WriteUInt16(static_cast<uint16_t>(fMarks & kStoredMarks));
    const int32_t n = fPrivate ? static_cast<int32_t>(fPrivate->categories.size()) : 0;
    Stream.WriteInt32(n);
    for (int32_t i = 0; i < n; ++i) {
        const TVMCategory& c = fPrivate->categories[static_cast<size_t>(i)];
        Stream.WriteInt32(c.column);
        Stream.WriteUInt32(c.colour);
        WriteAString(Stream, c.text, kMaxCategoryText);
    }
}

void TVMBaseListObject::ReadPrivateFromStream(TVMStream& Stream) {
    const uint16_t marks = Stream.ReadUInt16();
    // The smallest category takes 12 bytes: 4 for the column, 4 for the colour and 4 for its text.
    const int32_t n = Stream.ReadCount(12);
    std::vector<TVMCategory> cats(static_cast<size_t>(n));
    for (TVMCategory& c : cats) {
        c.column = Stream.ReadInt32();
        c.colour = Stream.ReadUInt32();
        c.text = ReadAString(Stream, kMaxCategoryText);
    }
    // Reached only when every read has succeeded. The stored marks are replaced and the others
    // kept: 0x0024 in the row with 0x0001 from the stream gives 0x0025.
    fMarks = static_cast<uint16_t>((fMarks & ~kStoredMarks) | (marks & kStoredMarks));
    // Going through SetCategory keeps one entry per column, so the last of any duplicates wins.
    // Categories the row already has for other columns stay.
    for (TVMCategory& c : cats) SetCategory(c.column, c.text, c.colour);
}

TVMBaseHolder* TVMBaseListObject::Holder() const { return fList ? fList->Patrao() : nullptr; }
