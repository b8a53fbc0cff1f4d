/*
 * Holds collocate rows, each with one frequency per word position around a search word, and the
 * list that loads, saves, totals, displays and sorts them. Positions are numbered with 50 as the
 * centre, and element 0 of a row's vector belongs to LeftSpan(), so grid columns, vectors and
 * totals must all agree on the spans in CollocateSettings. Joining rows leaves each row's own
 * counts alone and builds a parallel lemma set, which display, sorting and the cloud prefer when
 * it exists. Rows read their version and text format from the owning list, and report back through
 * NoteRowRead so that afterRead can settle which columns show.
 */
#include "concordance/collocate_list.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>

#include "platform/list_framework/vm_pointer_string.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/maths_routines.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"

// Shared by all lists, and consulted only when rows of version 10 or below are read: 1 or more
// means the search word number follows the frequencies, 3 or more means spare_4 follows that. A
// value that doesn't match the data shifts every later read.
uint8_t Collocate_globals::search_words_stored = 3;

namespace Collocate_texts {
const char* const _VMCollocates = "Collocates";
const char* const _VMCollocateRelationship = "Collocate relationships";
const char* const _VMDetails = "Details";
const char* const _VMXSavedOK = "%s saved OK";
const char* const CollocateAssociationNotComputed =
    "The collocate relationships have not been computed yet.";
// Indexed in step with data.relationships and with the columns from kColFirstStatistic, so
// reordering the names would mislabel stored values.
const char* const kStatisticNames[11] = {
    "Dice",           "MI",        "MI3",       "Z",
    "Log Likelihood", "T",         "Log Ratio", "Cond. Prob. A",
    "Cond. Prob. B",  "Delta P A", "Delta P B"};
}  // namespace Collocate_texts

namespace {
constexpr int32_t kCurrentVersion = TCollocateList::kMinVersionWritten;
// Positions 0 to 100 with the centre at 50, passed to ReadCount as the limit before a vector is
// sized from stream data.
constexpr int32_t kMaxPositions = 101;

// The cast is unchecked. It relies on the list creating its rows through
// EntryClassOf<TCollocateEntry>.
const TCollocateEntry& collocRow(const TVMBaseListObject& e) {
    return static_cast<const TCollocateEntry&>(e);
}

// Both tests matter: a row can be flagged as joined before DoPostJoinOrUnjoiningOperation has
// summed its forms, and until then its own counts are the ones to use.
bool joined(const TCollocateEntry& e) { return e.HasJoined() && !e.lemma_freqs.empty(); }

// Adds in 64 bits and saturates instead of wrapping: 2147483647 + 1 stays 2147483647.
int32_t addClamped(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Lower-casing can change the number of UTF-16 units, so the result takes its length from the ICU
// string and not from the input.
std::u16string lowerCase(const std::u16string& s) {
    icu::UnicodeString u(reinterpret_cast<const UChar*>(s.data()), static_cast<int32_t>(s.size()));
    u.toLower();
    return std::u16string(reinterpret_cast<const char16_t*>(u.getBuffer()),
                          static_cast<size_t>(u.length()));
}

TGridHeading heading(std::u16string caption, int32_t column, int32_t width, uint8_t alignment,
                     uint8_t numberKind = 0) {
    TGridHeading h;
    h.caption = std::move(caption);
    h.true_column = column;
    h.width = width;
    h.alignment = alignment;
    h.number_kind = numberKind;
    return h;
}

// Counts outwards from 50: position 47 gives L3, 50 gives Centre and 52 gives R2.
std::u16string positionCaption(int32_t position) {
    if (position == 50) return u"Centre";
    const int32_t n = position < 50 ? 50 - position : position - 50;
    return (position < 50 ? u"L" : u"R") + Utf8ToU16(std::to_string(n));
}

// Counterpart of writeInts: a 32-bit count, then that many 32-bit values. A count of zero gives an
// empty vector.
std::vector<int32_t> readInts(TVMStream& s) {
    const int32_t n = s.ReadCount(4, kMaxPositions);
    std::vector<int32_t> v(static_cast<size_t>(n));
    for (int32_t& x : v) x = s.ReadInt32();
    return v;
}

void writeInts(TVMStream& s, const std::vector<int32_t>& v) {
    s.WriteInt32(static_cast<int32_t>(v.size()));
    for (int32_t x : v) s.WriteInt32(x);
}

// The 200 bytes at offset 72 of the record.
void writeTail(TVMStream& s, const TCollocateEntryRec32& d) {
    s.WriteBytes(d.spare_72.data(), d.spare_72.size());
    for (float f : d.relationships) s.WriteSingle(f);
    s.WriteInt32(d.largest_freq);
    s.WriteBytes(d.spare_128.data(), d.spare_128.size());
}

// Must take the fields in the same order as writeTail. The spare bytes are kept as read, so a load
// followed by a save carries them through.
void readTail(TVMStream& s, TCollocateEntryRec32& d) {
    s.ReadExact(d.spare_72.data(), d.spare_72.size());
    for (float& f : d.relationships) f = s.ReadSingle();
    d.largest_freq = s.ReadInt32();
    s.ReadExact(d.spare_128.data(), d.spare_128.size());
}
}  // namespace

// ---------------------------------------------------------------- row

TCollocateEntry::TCollocateEntry(TVMBaseDataClass* AParent) : TVMBaseListObject(AParent) {}
TCollocateEntry::~TCollocateEntry() = default;

// The base part is cleared first, then everything this class adds, including the strings and
// vectors that live outside the data record.
void TCollocateEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    data = TCollocateEntryRec32{};
    word.clear();
    prefix.clear();
    suffix.clear();
    search_word.clear();
    freqs.clear();
    lemma_freqs.clear();
    ignore_freq = false;
}

// Expects word to hold one code page byte in each UTF-16 unit, as before conversion. Only the low
// byte is kept, so text that is already Unicode would be damaged: U+0416 would go in as 0x16.
void TCollocateEntry::ConvertEntryToUnicode(int32_t codePage) {
    std::string bytes;
    for (char16_t c : word) bytes.push_back(static_cast<char>(c & 0xFF));
    word = Unicode_string_conversion::ConvertedStringToUnicode(bytes, codePage);
}

std::u16string TCollocateEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    if (AColNum == TCollocateList::kColWord) return word;
    return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
}

void TCollocateEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                       const std::u16string& Value) {
    if (AColNum != TCollocateList::kColWord)
        return TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
    word = Value;
    // A row without a list can still be edited; there is just nobody to notify.
    if (fList) fList->MarkEdited(AColNum);
}

// Only the word column has a prefix or suffix; other columns give an empty string, and the setters
// ignore them.
std::u16string TCollocateEntry::GetAPrefixAsString(int32_t ColNum) const {
    return ColNum == TCollocateList::kColWord ? prefix : std::u16string();
}

void TCollocateEntry::SetAPrefixAsString(int32_t, int32_t ColNum, const std::u16string& Value) {
    if (ColNum == TCollocateList::kColWord) prefix = Value;
}

std::u16string TCollocateEntry::GetASuffixAsString(int32_t ColNum) const {
    return ColNum == TCollocateList::kColWord ? suffix : std::u16string();
}

void TCollocateEntry::SetASuffixAsString(int32_t, int32_t ColNum, const std::u16string& Value) {
    if (ColNum == TCollocateList::kColWord) suffix = Value;
}

// Length in UTF-16 units of prefix, word and suffix together, not in visible characters.
int32_t TCollocateEntry::MainWordLength() const {
    return static_cast<int32_t>(prefix.size() + word.size() + suffix.size());
}

// Emptying lemma_freqs is what makes joined() false, which sends the display, sort and cloud code
// back to the row's own counts.
void TCollocateEntry::ClearLemmaData() {
    lemma_freqs.clear();
    data.lemma_total = data.lemma_left_total = data.lemma_right_total = 0;
    data.lemma_n_texts = data.lemma_spare = 0;
}

// Derives the totals from freqs, whose first element lies at leftSpan. With leftSpan 48 and freqs
// 2, 3, 7, 1, 4, the positions run from 48 to 52: left is 5, right is 5, total is 17 and largest
// is 7. The centre counts towards the total but to neither side, so left plus right may be less
// than total.
void TCollocateEntry::ComputeTotals(int32_t leftSpan) {
    // Summed in 64 bits and clamped only at the end, so that large counts cannot wrap on the way.
    int64_t left = 0, right = 0, total = 0;
    int32_t largest = 0;
    for (size_t i = 0; i < freqs.size(); ++i) {
        const int32_t position = leftSpan + static_cast<int32_t>(i);
        const int32_t f = freqs[i];
        if (position < 50) left += f;
        if (position > 50) right += f;
        total += f;
        largest = std::max(largest, f);
    }
    data.left_total = addClamped(left, 0);
    data.right_total = addClamped(right, 0);
    data.total = addClamped(total, 0);
    data.largest_freq = largest;
}

// Writes the full layout that ReadFromStream expects from version 13 on, whatever version the list
// was loaded with. The two methods must change together. On an exception it returns false, and
// whatever was already written stays in the stream.
bool TCollocateEntry::SaveToStream(TVMStream& Stream) const {
    // A row with no list is treated as Unicode; ReadFromStream makes the same assumption, so such
    // rows survive a round trip.
    const bool unicode = !fList || fList->IsTextFormatUnicode();
    try {
        Stream.WriteSingle(data.single_statistic);
        Stream.WriteInt32(data.spare_4);
        Stream.WriteInt32(data.total);
        Stream.WriteInt32(data.left_total);
        Stream.WriteInt32(data.right_total);
        Stream.WriteInt32(data.n_texts);
        Stream.WriteInt32(data.sw_number);
        Stream.WriteInt32(data.lemma_total);
        Stream.WriteInt32(data.lemma_left_total);
        Stream.WriteInt32(data.lemma_right_total);
        Stream.WriteInt32(data.lemma_n_texts);
        Stream.WriteInt32(data.lemma_spare);
        writeTail(Stream, data);
        My_filestreamu::WriteUnknownLengthPointer(Stream, word, unicode);
        My_filestreamu::WriteUnknownLengthPointer(Stream, prefix, unicode);
        My_filestreamu::WriteUnknownLengthPointer(Stream, suffix, unicode);
        My_filestreamu::WriteUnknownLengthPointer(Stream, search_word, unicode);
        writeInts(Stream, freqs);
        writeInts(Stream, lemma_freqs);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads one row in the layout of the list's version, or the current layout if there is no list. Up
// to version 10 the order is different and there is no prefix or suffix; version 12 adds the
// search word, and version 13 the lemma figures and the tail. On failure it returns false with
// this row unchanged, though the stream has moved on.
bool TCollocateEntry::ReadFromStream(TVMStream& Stream) {
    const bool unicode = !fList || fList->IsTextFormatUnicode();
    const int32_t v = fList ? fList->GetVersionNumber() : kCurrentVersion;
    auto* list = dynamic_cast<TCollocateList*>(fList);
    try {
        // Everything is read into a scratch row first, so an exception halfway cannot leave this
        // one partly overwritten.
        TCollocateEntry r(nullptr);
        TCollocateEntryRec32& d = r.data;
        if (v <= 10) {
            d.single_statistic = Stream.ReadSingle();
            d.total = Stream.ReadInt32();
            d.left_total = Stream.ReadInt32();
            d.right_total = Stream.ReadInt32();
            d.n_texts = Stream.ReadInt32();
            r.word = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
            r.freqs = readInts(Stream);
            // These rows carry no marker for which trailing numbers they have, so the global
            // setting decides.
            const uint8_t stored = Collocate_globals::search_words_stored;
            if (stored >= 1) d.sw_number = Stream.ReadInt32();
            if (stored >= 3) d.spare_4 = Stream.ReadInt32();
        } else {
            d.single_statistic = Stream.ReadSingle();
            d.spare_4 = Stream.ReadInt32();
            d.total = Stream.ReadInt32();
            d.left_total = Stream.ReadInt32();
            d.right_total = Stream.ReadInt32();
            d.n_texts = Stream.ReadInt32();
            d.sw_number = Stream.ReadInt32();
            if (v >= 13) {
                d.lemma_total = Stream.ReadInt32();
                d.lemma_left_total = Stream.ReadInt32();
                d.lemma_right_total = Stream.ReadInt32();
                d.lemma_n_texts = Stream.ReadInt32();
                d.lemma_spare = Stream.ReadInt32();
                readTail(Stream, d);
            }
            r.word = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
            r.prefix = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
            r.suffix = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
            if (v >= 12) r.search_word = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
            r.freqs = readInts(Stream);
            if (v >= 13) r.lemma_freqs = readInts(Stream);
        }
        // Before version 12 only the number of the search word was stored, so its text is looked
        // up through the list. Without a list or a callback it stays empty.
        if (v < 12 && list && list->SearchWordOfIndex)
            r.search_word = list->SearchWordOfIndex(d.sw_number);
        // Nothing was changed up to here; from this point the row takes over the values read.
        data = d;
        word = std::move(r.word);
        prefix = std::move(r.prefix);
        suffix = std::move(r.suffix);
        search_word = std::move(r.search_word);
        freqs = std::move(r.freqs);
        lemma_freqs = std::move(r.lemma_freqs);
        // Not stored in the stream but derived again from the search word number at each load.
        ignore_freq = data.sw_number == Collocate_rec::kLemmatisedNode;
        // Has to follow the assignments above, because the list inspects this row's total and
        // statistics.
        if (list) list->NoteRowRead(*this);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- list

TCollocateList::TCollocateList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                               int32_t signature)
    : TVMYoungerSister(APatrao, AMainList, &EntryClassOf<TCollocateEntry>, signature,
                       kListTypeCollocates, kGridKindCollocates) {
    SetVersionNumber(kMinVersionWritten);
    // The statistics columns exist from the start but are hidden, so they can be switched on later
    // without rebuilding the headings.
    SetGridHeadings(BaseGridHeadings(false));
    SetSortSettingsToDefault(true);
}

TCollocateList::~TCollocateList() = default;

// Turns word counts into positions around 50: 5 words on the left become 45, as long as
// kWidestSpan allows that many. Negative counts become 0, which puts the edge on the centre
// itself. The headings are not rebuilt here.
void TCollocateList::ComputeLeftAndRightSpan(int32_t leftWords, int32_t rightWords) {
    CollocateSettings.setting_of_spans[0] =
        static_cast<uint8_t>(50 - std::clamp(leftWords, 0, kWidestSpan));
    CollocateSettings.setting_of_spans[1] =
        static_cast<uint8_t>(50 + std::clamp(rightWords, 0, kWidestSpan));
}

// Maps a grid column to its position, or to kNoSpan outside the position columns. With LeftSpan()
// at 45, column kColFirstPosition + 5 is position 50. The row is ignored, which is why Set1Sort
// may pass -1.
int32_t TCollocateList::ColToSpan(int32_t TrueCol, int32_t ARow, bool use_main) const {
    (void)ARow;
    (void)use_main;
    if (TrueCol < kColFirstPosition || TrueCol >= kColFirstPosition + SpanPositions())
        return kNoSpan;
    return LeftSpan() + TrueCol - kColFirstPosition;
}

// Gives the joined count if the row has one, otherwise its own. A missing row, a column that is
// not a position, or a vector too short for the position all give 0.
int32_t TCollocateList::LemmaFrequencies(int32_t TrueCol, int32_t ARow) const {
    const TCollocateEntry* e = Row(ARow);
    const int32_t span = ColToSpan(TrueCol, ARow, true);
    if (!e || span == kNoSpan) return 0;
    const std::vector<int32_t>& f = joined(*e) ? e->lemma_freqs : e->freqs;
    const size_t i = static_cast<size_t>(span - LeftSpan());
    return i < f.size() ? f[i] : 0;
}

// Builds the complete heading set for the current spans. The position columns are numbered from
// kColFirstPosition without gaps, which ColToSpan depends on, so a change of spans calls for new
// headings.
TGridHeaderList TCollocateList::BaseGridHeadings(bool withRelationships) const {
    TGridHeaderList h;
    h.Add(heading(u"N", 0, 40, 1));
    h.Add(heading(u"Word", kColWord, 120, 0));
    h.Add(heading(u"With", kColSearchWord, 100, 0));
    for (int32_t s = 0; s < kStatistics; ++s) {
        TGridHeading r = heading(Utf8ToU16(Collocate_texts::kStatisticNames[s]),
                                 kColFirstStatistic + s, 70, 1, 3);
        r.visible = withRelationships;
        h.Add(std::move(r));
    }
    TGridHeading set = heading(u"Set", kColSet, 40, 0);
    set.computed_kind = kColumnSet;
    h.Add(std::move(set));
    h.Add(heading(u"Texts", kColTexts, 50, 1));
    h.Add(heading(u"Total", kColTotal, 50, 1));
    h.Add(heading(u"Total Left", kColLeft, 60, 1));
    h.Add(heading(u"Total Right", kColRight, 60, 1));
    for (int32_t p = LeftSpan(); p <= RightSpan(); ++p)
        h.Add(heading(positionCaption(p), kColFirstPosition + p - LeftSpan(), 40, 1));
    return h;
}

void TCollocateList::ShowRelationshipColumns(bool on) {
    for (int32_t c = kColFirstStatistic; c <= kColLastStatistic; ++c)
        if (TGridHeading* h = GridHeadings().OfTrueColumn(c)) h->visible = on;
}

// Supplies the figure behind a cell, using lemma figures for joined rows and turning counts into
// shares when percentages are on. The base of a share varies: texts with hits for Texts, the elder
// sister's row count for Total, and the row's own total for left, right and single positions.
double TCollocateList::NumericalData(int32_t ACol, int32_t ARow) {
    const TCollocateEntry* e = Row(ARow);
    if (!e) return kMissingValue;
    const bool percent = CollocateSettings.spare_setting_of_showing_percentage == 1;
    const bool lemma = joined(*e);
    const int32_t total = lemma ? e->data.lemma_total : e->data.total;
    auto share = [&](double v, double of) {
        return percent ? Maths_routines::PercentageOfTotal(v, of) : v;
    };
    if (ACol == 0) return ARow + 1;
    if (ACol >= kColFirstStatistic && ACol <= kColLastStatistic) {
        // Without computed relationships the stored zeros mean nothing, so the cell counts as
        // missing instead of showing 0.
        if (!fRelationshipsPresent) return kMissingValue;
        return e->data.relationships[static_cast<size_t>(ACol - kColFirstStatistic)];
    }
    switch (ACol) {
        case kColWord:
        case kColSearchWord:
            return kMissingValue;
        case kColTexts:
            return share(lemma ? e->data.lemma_n_texts : e->data.n_texts,
                         TextsWithHits ? TextsWithHits() : 0);
        case kColTotal:
            return share(total, ElderSister() ? ElderSister()->Count() : 0);
        case kColLeft:
            return share(lemma ? e->data.lemma_left_total : e->data.left_total, total);
        case kColRight:
            return share(lemma ? e->data.lemma_right_total : e->data.right_total, total);
        default:
            break;
    }
    if (ColToSpan(ACol, ARow, true) != kNoSpan) {
        const int32_t f = LemmaFrequencies(ACol, ARow);
        // Returned before the percentage step so that it reaches DrawgridDataRec intact, where
        // this value becomes an empty cell.
        if (f == 0) return Maths_routines::kNoRelationshipValue;
        return share(f, total);
    }
    return TVMYoungerSister::NumericalData(ACol, ARow);
}

// Lets the base class fill the record, then adjusts it: the search word column becomes text, the
// no-value marker becomes an empty cell, and counts shown as shares are marked as percentages.
TGrid_data_rec TCollocateList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = TVMYoungerSister::DrawgridDataRec(ATrueCol, ARow);
    const TCollocateEntry* e = Row(ARow);
    if (!e || !d.shown) return d;
    if (ATrueCol == kColSearchWord) {
        d.kind = TGridDatumKind::Text;
        d.word = SearchWordColumnText(*e);
        return d;
    }
    if (d.kind == TGridDatumKind::Number) {
        if (d.number == Maths_routines::kNoRelationshipValue) {
            d.kind = TGridDatumKind::Empty;
            d.is_number = false;
            return d;
        }
        const bool percent = CollocateSettings.spare_setting_of_showing_percentage == 1;
        if (percent && ATrueCol >= kColTexts && ColToSpan(ATrueCol, ARow, true) != kNoSpan)
            d.is_percentage = true;
        // Covers Texts, Total and both sides by range, so it depends on those column constants
        // staying next to each other.
        if (percent && ATrueCol >= kColTexts && ATrueCol <= kColRight) d.is_percentage = true;
        if (d.is_percentage) d.number_kind = 2;
    }
    return d;
}

// Used for both drawing and sorting, so the order matches what is displayed. Merged search words
// Cat and DOG give (cat/dog), while a lemmatised node gives an empty string.
std::u16string TCollocateList::SearchWordColumnText(const TCollocateEntry& e) const {
    if (e.data.sw_number == Collocate_rec::kLemmatisedNode) return {};
    if (e.data.sw_number == Collocate_rec::kMergedSearchWords) {
        std::u16string s = u"(";
        for (size_t i = 0; i < merged_search_words.size(); ++i) {
            if (i) s += u'/';
            s += lowerCase(merged_search_words[i]);
        }
        return s + u")";
    }
    return lowerCase(e.search_word);
}

bool TCollocateList::CloudDataNeedsSorting() {
    return SortSettings().levels[0].column != kColTotal;
}

// Hands out one usable row per call, with fCloudRow keeping the place between calls. Deleted rows
// and rows joined to another are skipped. At the end it returns a default datum and rewinds, so
// the next call starts again from the first row; a caller that stops early leaves the position
// where it was.
TCloudDatum TCollocateList::GetNextCloudDatum() {
    TCloudDatum d;
    while (fCloudRow < Count()) {
        const TCollocateEntry* e = Row(fCloudRow++);
        if (!e || e->Deleted() || e->JoinedElsewhere()) continue;
        d.word = e->word;
        d.value = joined(*e) ? e->data.lemma_total : e->data.total;
        // fCloudRow has already moved on, so ranks start at 1. Skipped rows still use up a rank:
        // if row 0 is deleted, row 1 gets rank 2.
        d.rank = fCloudRow;
        return d;
    }
    fCloudRow = 0;
    return d;
}

// Rebuilds the lemma figures of every row from its own counts plus those of its joined forms.
// Starting afresh from freqs each time means repeated calls never add a form twice. Rows with
// nothing joined lose their lemma figures.
void TCollocateList::DoPostJoinOrUnjoiningOperation() {
    for (int32_t i = 0; i < Count(); ++i) {
        TCollocateEntry* e = Row(i);
        if (!e) continue;
        const auto* forms = e->OwnJoinlist();
        if (!e->HasJoined() || !forms || forms->empty()) {
            e->ClearLemmaData();
            continue;
        }
        std::vector<int32_t> sum = e->freqs;
        int64_t texts = e->data.n_texts;
        for (const TVMJoinedForm& j : *forms) {
            const auto* f = dynamic_cast<const TCollocateEntry*>(j.form);
            if (!f) continue;
            if (sum.size() < f->freqs.size()) sum.resize(f->freqs.size(), 0);
            // Elements are added by index, which assumes that all rows start at the same left
            // span: 1, 0, 2 plus 0, 3, 1 gives 1, 3, 3.
            for (size_t k = 0; k < f->freqs.size(); ++k) sum[k] = addClamped(sum[k], f->freqs[k]);
            texts += f->data.n_texts;
        }
        // An empty vector would make joined() false for a row that does have forms, so zeros are
        // put in its place.
        if (sum.empty()) sum.assign(static_cast<size_t>(SpanPositions()), 0);
        // A scratch row lets ComputeTotals do the work without overwriting this row's own totals,
        // which are needed again after unjoining.
        TCollocateEntry scratch(nullptr);
        scratch.freqs = sum;
        scratch.ComputeTotals(LeftSpan());
        e->lemma_freqs = std::move(sum);
        e->data.lemma_total = scratch.data.total;
        e->data.lemma_left_total = scratch.data.left_total;
        e->data.lemma_right_total = scratch.data.right_total;
        const int32_t withHits = TextsWithHits ? TextsWithHits() : 0;
        e->data.lemma_n_texts = addClamped(texts, 0);
        // A text containing several of the forms is counted once for each, so the sum can be too
        // high. With 8 and 7 texts and only 10 texts with hits, the result is 10.
        if (withHits > 0) e->data.lemma_n_texts = std::min(e->data.lemma_n_texts, withHits);
        // There is no separate lemma field for this one, so in a joined row it holds the largest
        // of the summed counts.
        e->data.largest_freq = scratch.data.largest_freq;
    }
}

// The sums are rebuilt after the base class has run, so they take in any joins it made.
void TCollocateList::CheckLemmas(const TLemMatchStopRelHolder& holder, TWhileAfterOnRequest stage,
                                 bool case_sensitive, bool adjusting_frequencies_and_zapping) {
    TVMYoungerSister::CheckLemmas(holder, stage, case_sensitive, adjusting_frequencies_and_zapping);
    DoPostJoinOrUnjoiningOperation();
}

// Makes one line for each row with joined forms, such as "go -> goes,went". A form without an
// entry leaves an empty place between the commas.
TVMStringList TCollocateList::LemmaListFromThisList() {
    TVMStringList out;
    for (int32_t i = 0; i < Count(); ++i) {
        const TCollocateEntry* e = Row(i);
        const auto* forms = e ? e->OwnJoinlist() : nullptr;
        if (!e || !e->HasJoined() || !forms || forms->empty()) continue;
        std::u16string line = e->word + u" -> ";
        for (size_t k = 0; k < forms->size(); ++k) {
            if (k) line += u',';
            line += (*forms)[k].form ? (*forms)[k].form->MainWordOnly() : std::u16string();
        }
        out.Add(std::move(line));
    }
    return out;
}

int32_t TCollocateList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    if (ATrueCol == kColWord || ATrueCol == kColSearchWord) return kSortKindWord;
    // Tested before the numeric range, so a set column sorts by category even if its number falls
    // inside that range.
    if (IsASetColumnColumn(ATrueCol)) return kSortKindCategory;
    if (ATrueCol >= kColFirstStatistic && ATrueCol < kColFirstPosition + SpanPositions())
        return kSortKindNumber;
    return TVMYoungerSister::HeaderColumnToSortNeeded(level, ATrueCol);
}

// Lets the base class record the choice, then installs this list's own comparison for the level.
// An index outside the sort levels goes no further than the base call. Nothing is sorted here;
// that takes a DoASort afterwards.
void TCollocateList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    TVMYoungerSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    // Wraps a key function and tells it whether the row is joined. That test runs at each
    // comparison, so later joins are picked up without setting the level again.
    auto integer = [this, index](auto key) {
        SetLevelComparison(index, C::ByInteger([key](const TVMBaseListObject& e, int32_t) {
                               const TCollocateEntry& r = collocRow(e);
                               return static_cast<int64_t>(key(r, joined(r)));
                           }));
    };
    if (ColumnPressed == kColWord) {
        if (!freverse_word) return SetLevelComparison(index, C::ByWord());
        return SetLevelComparison(
            index, C::ByCustom([this](const TVMBaseListObject& a, const TVMBaseListObject& b) {
                return CompareWordsReverse(a, b);
            }));
    }
    if (ColumnPressed == kColSearchWord)
        return SetLevelComparison(index, C::ByText([this](const TVMBaseListObject& e, int32_t) {
                                      return SearchWordColumnText(collocRow(e));
                                  }));
    if (ColumnPressed >= kColFirstStatistic && ColumnPressed <= kColLastStatistic) {
        // The message appears only when Toggle is set, so sort levels set up by code stay silent.
        // The comparison is installed either way.
        if (!fRelationshipsPresent && Toggle) {
            TDialogRequest r;
            r.text = Utf8ToU16(Collocate_texts::CollocateAssociationNotComputed);
            r.icon = TMsgIcon::Information;
            Vm_dialogs::Dialogs().Show(r);
        }
        const size_t s = static_cast<size_t>(ColumnPressed - kColFirstStatistic);
        return SetLevelComparison(
            index, C::ByFloat([s](const TVMBaseListObject& e, int32_t) {
                return static_cast<double>(collocRow(e).data.relationships[s]);
            }));
    }
    switch (ColumnPressed) {
        case kColTexts:
            return integer([](const TCollocateEntry& r, bool l) {
                return l ? r.data.lemma_n_texts : r.data.n_texts;
            });
        case kColTotal:
            return integer([](const TCollocateEntry& r, bool l) {
                return l ? r.data.lemma_total : r.data.total;
            });
        case kColLeft:
            return integer([](const TCollocateEntry& r, bool l) {
                return l ? r.data.lemma_left_total : r.data.left_total;
            });
        case kColRight:
            return integer([](const TCollocateEntry& r, bool l) {
                return l ? r.data.lemma_right_total : r.data.right_total;
            });
        default:
            break;
    }
    const int32_t span = ColToSpan(ColumnPressed, -1, true);
    if (span == kNoSpan) return;
    // Remembers the position column last chosen for sorting; it is saved with the list settings.
    CollocateSettings.Current_CollocFreqnum = ColumnPressed;
    // The offset is fixed when the level is set, so if the left span changes, Set1Sort has to be
    // called again for the comparison to read the right position.
    const size_t at = static_cast<size_t>(span - LeftSpan());
    integer([at](const TCollocateEntry& r, bool l) {
        const std::vector<int32_t>& f = l ? r.lemma_freqs : r.freqs;
        return at < f.size() ? f[at] : 0;
    });
}

void TCollocateList::SetSortSettingsToDefault(bool clearing) {
    TVMYoungerSister::SetSortSettingsToDefault(clearing);
    // Comes after the base call so that Total ends up as the main sort column.
    Set1Sort(0, kColTotal, false);
}

// Calls the base version of the reset on purpose: this class's own would put Total back at the
// first level. The direction is settled before DoASort, which runs over rows 0 to Count() - 1
// inclusive.
void TCollocateList::SetSortAlphAscending() {
    TVMYoungerSister::SetSortSettingsToDefault(false);
    Set1Sort(0, kColWord, false);
    ToggleMainSortAscendsUntilAscending();
    DoASort(kColWord, 0, Count() - 1);
}

void TCollocateList::CompleteResort() {
    const int32_t col = SortSettings().levels[0].column;
    DoASort(col, 0, Count() - 1);
}

// Called by each row that loads successfully. The flag is only ever switched on here, so one
// non-zero statistic in any row is enough; ReadFromStream clears it beforehand.
void TCollocateList::NoteRowRead(const TCollocateEntry& e) {
    fRead.Note(e.data.total);
    for (float f : e.data.relationships)
        if (f != 0) fRelationshipsPresent = true;
    if (e.data.single_statistic != 0) fRelationshipsPresent = true;
}

bool TCollocateList::SaveToStream(TVMStream& Stream) {
    try {
        // Rows are written in the newest layout, so a list loaded from an older version must raise
        // its number before anything is saved, or the rows would be read back with the wrong
        // layout.
        SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
        if (!TVMYoungerSister::SaveToStream(Stream)) return false;
        const TCollocateSettings& s = CollocateSettings;
        Stream.WriteBytes(s.setting_of_spans.data(), s.setting_of_spans.size());
        Stream.WriteInt32(s.Current_CollocFreqnum);
        Stream.WriteBool(s.current_has_set_column);
        Stream.WriteInt32(s.current_most_frequent);
        Stream.WriteBool(s.saved_relationships_computed);
        Stream.WriteBool(s.saved_relations_computed_before21_04_16);
        Stream.WriteByte(s.spare_setting_of_showing_percentage);
        // Two zero bytes that ReadFromStream reads and discards; both sides must keep them.
        Stream.WriteUInt16(0);
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

// Reads the base part with its rows, then the settings in the order SaveToStream wrote them. The
// settings go into a local copy and replace the current ones only after the span check, but a
// failure at that stage can leave the rows already loaded.
bool TCollocateList::ReadFromStream(TVMStream& Stream) {
    try {
        // Must be cleared before the base class reads, since the rows add to both of these through
        // NoteRowRead as they load.
        fRead.Clear();
        fRelationshipsPresent = false;
        if (!TVMYoungerSister::ReadFromStream(Stream)) return false;
        TCollocateSettings s;
        Stream.ReadExact(s.setting_of_spans.data(), s.setting_of_spans.size());
        s.Current_CollocFreqnum = Stream.ReadInt32();
        s.current_has_set_column = Stream.ReadBool();
        s.current_most_frequent = Stream.ReadInt32();
        s.saved_relationships_computed = Stream.ReadBool();
        s.saved_relations_computed_before21_04_16 = Stream.ReadBool();
        s.spare_setting_of_showing_percentage = Stream.ReadByte();
        Stream.ReadUInt16();
        // Keeps the centre inside the spans and each side within kWidestSpan; column mapping and
        // vector indexes are worked out from these two values.
        if (s.setting_of_spans[0] < 50 - kWidestSpan || s.setting_of_spans[0] > 50 ||
            s.setting_of_spans[1] < 50 || s.setting_of_spans[1] > 50 + kWidestSpan)
            Stream.Fail("collocate spans out of range");
        CollocateSettings = s;
        afterRead();
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

// Brings a freshly read list to its current form: older statistics first, then the relationship
// flag, then the headings. The order counts, because the headings are built and shown according to
// that flag.
void TCollocateList::afterRead() {
    TCollocateSettings& s = CollocateSettings;
    if (s.saved_relations_computed_before21_04_16 && old_statistic_number < kStatistics) {
        for (int32_t i = 0; i < Count(); ++i)
            if (TCollocateEntry* e = Row(i)) {
                // Older lists kept one statistic per row; it moves to the slot named by
                // old_statistic_number, where the column and sort code looks for it.
                e->data.relationships[old_statistic_number] = e->data.single_statistic;
                e->data.single_statistic = 0;
            }
        s.saved_relationships_computed = true;
    }
    if (s.saved_relationships_computed) fRelationshipsPresent = true;
    if (GetVersionNumber() <= kMinVersionWritten) {
        // One missing statistics column is enough to replace the whole heading set, hence the
        // break after the first.
        for (int32_t c = kColFirstStatistic; c <= kColLastStatistic; ++c)
            if (!GridHeadings().OfTrueColumn(c)) {
                SetGridHeadings(BaseGridHeadings(fRelationshipsPresent));
                break;
            }
    }
    // Worked out from the headings now in place and not from the stored flag, which may no longer
    // match them.
    s.current_has_set_column = PredefinedSetColumn() >= 0;
    // Comes last so that it applies equally to headings read from the stream and to those just
    // rebuilt.
    ShowRelationshipColumns(fRelationshipsPresent);
}
