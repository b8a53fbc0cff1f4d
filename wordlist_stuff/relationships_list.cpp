// TRelationshipsList and TRelationshipEntry: rows, columns, sorts, thresholds, streams.
#include "wordlist_stuff/relationships_list.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

#include "foundation/holder/holder_settings.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist_indexer_texts.h"

namespace {
using Wdx = TRelationshipsList;

// The cast is unchecked. It holds because the constructor gives the base list the entry class of
// TRelationshipEntry, so rows handed to the sort comparisons have that type.
const TRelationshipEntry& relRow(const TVMBaseListObject& e) {
    return static_cast<const TRelationshipEntry&>(e);
}

// The statistic shown in columns 8 to 18.
constexpr int32_t kStatOfColumn[11] = {
    RelatSort_by_MI_score,  RelatSort_by_Z_score, RelatSort_by_MI3_score, RelatSort_by_LogL_score,
    RelatSort_by_T_score,   RelatSort_by_Dice,    RelatSort_by_LogRatio,  RelatSort_by_CondProbA,
    RelatSort_by_CondProbB, RelatSort_by_DeltaPA, RelatSort_by_DEltaPB};
// Indexed by statistic code, not by column: column 8 takes kStatOfColumn[0],
// RelatSort_by_MI_score, and that code picks the caption. The order here must follow the codes, or
// a heading would name another statistic than the one shown below it.
constexpr const char16_t* kStatCaption[11] = {
    u"Dice",  u"MI",          u"MI3",         u"Z",         u"Log_L",    u"T",
    u"Log_R", u"Cond_Prob_A", u"Cond_Prob_B", u"Delta_P_A", u"Delta_P_B"};
// Also in statistic code order. DetailsOfCurrentSettings reads it with an index running up to
// kStatistics, so that constant must not exceed the 11 names.
constexpr const char* kStatName[11] = {"Dice",
                                       "MI",
                                       "MI3",
                                       "Z score",
                                       "log likelihood",
                                       "T score",
                                       "log ratio",
                                       "conditional probability A",
                                       "conditional probability B",
                                       "delta P A",
                                       "delta P B"};

// The texts of the details and the status bar.
constexpr const char* _VMNumbersRemoved = "Numbers removed: %s";
constexpr const char* _VMTexts = "texts";
constexpr const char* _VMOmitIfWord1Word2 = "Omit if word 1 = word 2";
constexpr const char* _VMToLeftAndRight = "To left and right";
constexpr const char* _VMOnlyToTheRight = "Only to the right";
constexpr const char* _VMShowPairsBothWays = "Show pairs both ways";
constexpr const char* _VMMinimumFloatIs = "Minimum %s: %s";
constexpr const char* _VMXStrength = "%s strength";
constexpr const char* _VMJoint = "joint";

// The bounds guard for kStatOfColumn: callers subtract 8 after this test, which gives an index
// from 0 to 10.
bool isStatColumn(int32_t c) { return c >= 8 && c <= 18; }

// Number kind 0 gives a format without decimals, and other kinds give three. Text columns also
// pass 0, so the kind alone does not tell text from whole numbers.
TGridHeading heading(const char16_t* caption, int32_t column, int32_t width, uint8_t align,
                     uint8_t numberKind) {
    TGridHeading h;
    h.caption = caption;
    h.true_column = column;
    h.width = width;
    h.alignment = align;
    h.number_kind = numberKind;
    h.number_format = numberKind == 0 ? u"#,##0" : u"#,##0.000";
    return h;
}

// An integer with thousands separators (the "%0.n" form).
std::string grouped(int64_t v) {
    // The sign is taken off before the separators go in, so it does not count as a digit: -1234
    // becomes "1234", then "1,234", then "-1,234".
    std::string digits = std::to_string(v < 0 ? -v : v);
    // Works from the right, so an insertion does not move the places still to be filled. For
    // 1234567 the commas go in at 4 and then at 1, giving "1,234,567"; with three digits or fewer
    // the loop does not run.
    for (int64_t i = static_cast<int64_t>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return v < 0 ? "-" + digits : digits;
}

// The format must hold one conversion for a double. Output is cut at 63 characters, which leaves
// room for the closing null.
std::string realText(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}
}  // namespace

// ---------------------------------------------------------------- settings

int32_t TRelationshipSettings::i32(size_t at) const {
    // The settings are kept as a raw byte block, and memcpy reads a value at an offset whatever
    // its alignment. There is no range check: four bytes from the offset must lie inside the
    // block.
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

void TRelationshipSettings::SetI32(size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

int32_t TRelationshipSettings::Span() const {
    // Just the low 16 bits hold the span, so 0x00030004 gives 4. A stored 0 means the default of
    // 5, which keeps the result between 1 and 65535.
    const int32_t s = i32(16) & 0xFFFF;
    return s == 0 ? 5 : s;
}

// The floats lie one after another from byte 28, in statistic code order: number 2 is at 28 + 8 =
// 36. The index is not checked, and SetThreshold must keep to the same layout.
float TRelationshipSettings::Threshold(int32_t i) const {
    float v = 0;
    std::memcpy(&v, bytes.data() + 28 + 4 * static_cast<size_t>(i), 4);
    return v;
}

void TRelationshipSettings::SetThreshold(int32_t i, float v) {
    std::memcpy(bytes.data() + 28 + 4 * static_cast<size_t>(i), &v, 4);
}

// ---------------------------------------------------------------- rows

TRelationshipEntry::~TRelationshipEntry() = default;

void TRelationshipEntry::ZeroTheDataRec() {
    // The base class clears its own part first; the counts, statistics and both words are then
    // reset here, so a reused row carries nothing over from its former pair.
    TVMBaseListObject::ZeroTheDataRec();
    data = TMutualInfo_recFeb2016{};
    word1.Clear();
    word2.Clear();
}

float TRelationshipEntry::GetAValueAsSingle(int32_t ARowNum, int32_t AColNum) const {
    // The value comes from the list by row number, not from this object, so ARowNum must be this
    // entry's own row to get its figures. Note the swapped argument order. Without a list the
    // answer is 0. Counts above 16,777,216 can lose their last digits in a float.
    return fList ? static_cast<float>(fList->NumericalData(AColNum, ARowNum)) : 0.0f;
}

std::u16string TRelationshipEntry::MainWordOnly() const { return word1.Str(); }
// Gives a view, not a copy: word1 must stay alive and unchanged while the caller uses it.
std::u16string_view TRelationshipEntry::MainWordAsPointer() const { return word1.View(); }

// The two words come from this object and ARowNum plays no part in them. The category is looked up
// in the list by row number, and is empty for an entry without a list.
std::u16string TRelationshipEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    switch (AColNum) {
        case Wdx::kColWord1:
            return word1.Str();
        case Wdx::kColWord2:
            return word2.Str();
        case Wdx::kColCategory:
            return fList ? fList->GetACategoryString(ARowNum, fList->PredefinedSetColumn())
                         : std::u16string();
        default:
            return {};
    }
}

void TRelationshipEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                          const std::u16string& Value) {
    switch (AColNum) {
        case Wdx::kColWord1:
            word1 = Value;
            break;
        case Wdx::kColWord2:
            word2 = Value;
            break;
        case Wdx::kColCategory:
            if (fList) fList->SetACategoryString(ARowNum, fList->PredefinedSetColumn(), Value);
            break;
        default:
            // Leaves before MarkEdited, so the edit mark below is set for the two words and the
            // category, while other columns are left to the base class.
            return TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
    }
    if (fList) fList->MarkEdited(AColNum);
}

// Chooses the character format of the two words for both saving and reading, so the two directions
// must get the same answer for one stream. Without a list, or when the list throws, Unicode is
// taken.
bool TRelationshipEntry::familyIsUnicode() const {
    try {
        return !fList || fList->IsTextFormatUnicode();
    } catch (const std::exception&) {
        return true;
    }
}

bool TRelationshipEntry::SaveToStream(TVMStream& Stream) const {
    // One layout is written whatever the list's version number is, and ReadFromStream takes the
    // fields in this same order. An exception gives false, but what was written before it stays in
    // the stream.
    try {
        Stream.WriteInt32(data.n_files);
        Stream.WriteInt32(data.freq1);
        Stream.WriteInt32(data.freq2);
        Stream.WriteInt32(data.joint);
        Stream.WriteInt32(data.gap);
        for (const float s : data.stats) Stream.WriteSingle(s);
        Stream.WriteBytes(data.unused, sizeof data.unused);
        const bool u = familyIsUnicode();
        My_filestreamu::WriteUnknownLengthPointer(Stream, word1.View(), u);
        My_filestreamu::WriteUnknownLengthPointer(Stream, word2.View(), u);
        Stream.WriteUInt32(data.type1);
        Stream.WriteUInt32(data.type2);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TRelationshipEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // The version selects the row layout. An entry outside a list is read as a row of the
        // version now written.
        const int32_t version = fList ? fList->GetVersionNumber() : Wdx::kMinVersionWritten;
        // Fields are gathered in a local record and copied to the row at the end, so a read that
        // fails halfway leaves the row as it was.
        TMutualInfo_recFeb2016 d;
        if (version >= 16) {
            d.n_files = Stream.ReadInt32();
            d.freq1 = Stream.ReadInt32();
            d.freq2 = Stream.ReadInt32();
            d.joint = Stream.ReadInt32();
            d.gap = Stream.ReadInt32();
            for (float& s : d.stats) s = Stream.ReadSingle();
            Stream.ReadExact(d.unused, sizeof d.unused);
        } else if (version >= 4) {
            // 56 bytes: the five counts and the first nine statistics.
            d.n_files = Stream.ReadInt32();
            d.freq1 = Stream.ReadInt32();
            d.freq2 = Stream.ReadInt32();
            d.joint = Stream.ReadInt32();
            d.gap = Stream.ReadInt32();
            // Statistics from index 9 on are not in these rows and are not read. Reading more
            // would eat into the words that follow.
            for (int32_t i = 0; i < 9; ++i) d.stats[i] = Stream.ReadSingle();
        } else {
            // 12 bytes: the joint frequency and the two frequencies; before version 3
            // the joint frequency came last.
            const int32_t a = Stream.ReadInt32();
            const int32_t b = Stream.ReadInt32();
            const int32_t c = Stream.ReadInt32();
            if (version < 3) {
                // The same pair is 10, 20, 3 in a version 2 stream and 3, 10, 20 in version 3;
                // both give frequencies 10 and 20 and a joint frequency of 3.
                d.freq1 = a, d.freq2 = b, d.joint = c;
            } else {
                d.joint = a, d.freq1 = b, d.freq2 = c;
            }
        }
        const bool u = familyIsUnicode();
        std::u16string w1 = My_filestreamu::ReadUnknownLengthPointer(Stream, u);
        std::u16string w2 = My_filestreamu::ReadUnknownLengthPointer(Stream, u);
        // The type numbers stand after the words and were added at version 14, apart from the
        // change of the count block at 16. Versions 14 and 15 therefore have the shorter block and
        // the type numbers too.
        if (version >= 14) {
            d.type1 = Stream.ReadUInt32();
            d.type2 = Stream.ReadUInt32();
        }
        data = d;
        word1 = w1;
        word2 = w2;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- list

TRelationshipsList::TRelationshipsList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                                       TIndexHandler* anIndexHandler,
                                       const std::u16string& aSourceIndexFilename,
                                       const TRelationshipSettings& aSettings, int32_t signature,
                                       TVelmorianList ListType)
    : TVMYoungerSister(APatrao, AMainList, &EntryClassOf<TRelationshipEntry>, signature, ListType,
                       kGridKind),
      fIndexHandler(anIndexHandler),
      fSourceIndexFilename(aSourceIndexFilename),
      fSettings(aSettings) {
    // Set before any row is read or written, because rows ask the list for this number to choose
    // their layout.
    SetVersionNumber(kMinVersionWritten);
    SetGridHeadings(BaseGridHeadings());
    SetSortSettingsToDefault(true);
}

TRelationshipsList::~TRelationshipsList() = default;

TGridHeaderList TRelationshipsList::BaseGridHeadings() {
    TGridHeaderList h;
    h.Add(heading(u"N", 0, 40, 1, 0));
    h.Add(heading(u"Word 1", kColWord1, 120, 0, 0));
    h.Add(heading(u"Freq.", kColFreq1, 60, 1, 0));
    h.Add(heading(u"Word 2", kColWord2, 120, 0, 0));
    h.Add(heading(u"Freq.", kColFreq2, 60, 1, 0));
    h.Add(heading(u"Texts", kColTexts, 50, 1, 0));
    h.Add(heading(u"Gap", kColGap, 40, 1, 0));
    h.Add(heading(u"Joint", kColJoint, 50, 1, 0));
    // Captions are found through kStatOfColumn, the same table that supplies the values and the
    // sort codes, so heading, figure and sort of a column stay together when the table changes.
    for (int32_t c = 8; c <= 18; ++c)
        h.Add(heading(kStatCaption[kStatOfColumn[c - 8]], c, 70, 1, 3));
    TGridHeading set = heading(u"Set", kColCategory, 60, 0, 0);
    set.computed_kind = kColumnSet;
    h.Add(set);
    return h;
}

double TRelationshipsList::SortValue(const TMutualInfo_recFeb2016& r, int32_t aSort) {
    // Codes from 0 to kStatistics - 1 serve directly as indexes into stats, so the statistic sort
    // codes must stay equal to the places in that array. Word and category codes have no number
    // here and give 0.
    if (aSort >= 0 && aSort < TMutualInfo_recFeb2016::kStatistics) return r.stats[aSort];
    switch (aSort) {
        case RelatSort_by_freq1:
            return r.freq1;
        case RelatSort_by_freq2:
            return r.freq2;
        case RelatSort_by_n_files:
            return r.n_files;
        case RelatSort_by_gap:
            return r.gap;
        case RelatSort_by_joint:
            return r.joint;
        default:
            return 0;
    }
}

int32_t TRelationshipsList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    // Tested first, since columns 8 to 18 are not in the switch. Column 10, for instance, gives
    // kStatOfColumn[2], the MI3 score.
    if (isStatColumn(ATrueCol)) return kStatOfColumn[ATrueCol - 8];
    switch (ATrueCol) {
        // The row number column has no sort of its own and stands for word 1; SortAfterComputing
        // relies on this when it passes column 0.
        case 0:
        case kColWord1:
            return RelatSort_by_word1;
        case kColFreq1:
            return RelatSort_by_freq1;
        case kColWord2:
            return RelatSort_by_word2;
        case kColFreq2:
            return RelatSort_by_freq2;
        case kColTexts:
            return RelatSort_by_n_files;
        case kColGap:
            return RelatSort_by_gap;
        case kColJoint:
            return RelatSort_by_joint;
        case kColCategory:
            return RelatSort_by_category;
        default:
            return TVMYoungerSister::HeaderColumnToSortNeeded(level, ATrueCol);
    }
}

double TRelationshipsList::NumericalData(int32_t ACol, int32_t ARow) {
    const TRelationshipEntry* e = Row(ARow);
    // A row that is not there gives the missing value, not 0, so that it cannot be taken for a
    // real count. The text columns below do the same.
    if (!e) return kMissingValue;
    const TMutualInfo_recFeb2016& r = e->data;
    if (isStatColumn(ACol)) return r.stats[kStatOfColumn[ACol - 8]];
    switch (ACol) {
        case 0:
            // Row indexes start at 0, and the N column counts from 1.
            return ARow + 1;
        case kColFreq1:
            return r.freq1;
        case kColFreq2:
            return r.freq2;
        case kColTexts:
            return r.n_files;
        case kColGap:
            return r.gap;
        case kColJoint:
            return r.joint;
        case kColWord1:
        case kColWord2:
        case kColCategory:
            return kMissingValue;
        default:
            // Columns beyond the category column are extra ones whose values the framework parses;
            // other unknown columns count as missing.
            return ACol > kColCategory ? GetParsedValue(ACol, ARow) : kMissingValue;
    }
}

TGrid_data_rec TRelationshipsList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    // The base class decides first whether the cell is shown or deleted. In those cases, or with
    // no row, its record goes back unchanged.
    TGrid_data_rec d = TVMYoungerSister::DrawgridDataRec(ATrueCol, ARow);
    const TRelationshipEntry* e = Row(ARow);
    if (!e || !d.shown || d.deleted) return d;
    if (ATrueCol == kColWord1 || ATrueCol == kColWord2 || ATrueCol == kColCategory ||
        IsASetColumnColumn(ATrueCol)) {
        d.kind = TGridDatumKind::Text;
        d.is_number = false;
        // Category and set columns share one lookup and differ just in the column asked for. They
        // must be handled before NumericalData, which has no text to offer.
        d.word = ATrueCol == kColCategory || IsASetColumnColumn(ATrueCol)
                     ? GetACategoryString(
                           ARow, ATrueCol == kColCategory ? PredefinedSetColumn() : ATrueCol)
                     : e->GetAWordAsString(ARow, ATrueCol);
        return d;
    }
    const double v = NumericalData(ATrueCol, ARow);
    // Besides a missing value, two markers from the statistics mean that there is no usable
    // figure, and such cells are left empty instead of showing the marker as a number. Statistics
    // are stored as float, so the markers must survive the trip from double to float and back for
    // the comparison to match.
    if (v == kMissingValue || v == Maths_routines::kNoRelationshipValue ||
        v == Maths_routines::kDoesNotApply) {
        d.kind = TGridDatumKind::Empty;
        return d;
    }
    d.kind = TGridDatumKind::Number;
    d.is_number = true;
    d.number = v;
    d.number_kind = isStatColumn(ATrueCol) ? 3 : 0;
    // The statistic is rounded to a whole number to choose its colour, with halves going away from
    // zero: 2.5 is coloured as 3, although the cell still holds 2.5.
    if (Velbuf::GetShouldColourPercentages(ListType()) && isStatColumn(ATrueCol))
        d.text_colour =
            Velbuf::GetAPercentageColour(ListType(), static_cast<int32_t>(std::lround(v)));
    return d;
}

std::u16string TRelationshipsList::GetStatusbarDataAsString(int32_t, int32_t ARow) {
    const TRelationshipEntry* e = Row(ARow);
    // With no such row the text of the last valid row is returned again. The column plays no part
    // in the result.
    if (!e) return fStatusBarText;
    using Vm_format::Format;
    const TMutualInfo_recFeb2016& r = e->data;
    std::string s = Format("%s (%s), ", e->word1.Str(), grouped(r.freq1));
    s += Format("%s, (%s), ", e->word2.Str(), grouped(r.freq2));
    s += std::string(_VMJoint) + " = " + grouped(r.joint) + ". ";
    s += "(" + Format(Wordlist_indexer_texts::_VMNManyX, r.n_files, _VMTexts) + ")";
    fStatusBarText = Utf8ToU16(s);
    return fStatusBarText;
}

void TRelationshipsList::Remove(int32_t index) {
    // The slot is set to null first, so the base class finds no entry there when it takes the slot
    // out. An index out of range skips this step and goes straight to the base class.
    if (index >= 0 && index < Count()) Put(index, nullptr);
    TVMYoungerSister::Remove(index);
}

void TRelationshipsList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // The base class goes first because it sets up the level; the comparisons below then replace
    // its choice. In the other order its choice would stand. Category and unknown codes keep what
    // it set.
    TVMYoungerSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    const int32_t code = HeaderColumnToSortNeeded(index, ColumnPressed);
    switch (code) {
        case RelatSort_by_word1:
            return SetLevelComparison(index, C::ByWord());
        case RelatSort_by_word2:
            return SetLevelComparison(index, C::ByText([](const TVMBaseListObject& e, int32_t) {
                                          return relRow(e).word2.Str();
                                      }));
        case RelatSort_by_category:
            return;  // the framework's category comparison
        case RelatSort_by_freq1:
        case RelatSort_by_freq2:
        case RelatSort_by_n_files:
        case RelatSort_by_gap:
        case RelatSort_by_joint:
            return SetLevelComparison(
                index, C::ByInteger([code](const TVMBaseListObject& e, int32_t) {
                    return static_cast<int64_t>(SortValue(relRow(e).data, code));
                }));
        default:
            if (code >= 0 && code < TMutualInfo_recFeb2016::kStatistics)
                return SetLevelComparison(index,
                                          C::ByFloat([code](const TVMBaseListObject& e, int32_t) {
                                              return double(relRow(e).data.stats[code]);
                                          }));
            return;
    }
}

void TRelationshipsList::SetSortSettingsToDefault(bool clearing) {
    TVMYoungerSister::SetSortSettingsToDefault(clearing);
    // Three levels: word 1, then column 8 (the MI score), then the number of texts.
    Set3Sorts(kColWord1, 8, kColTexts);
}

// Sorts twice, and the second sort's keys decide the final order: word 1 (through column 0), then
// joint frequency, then the frequency of word 2. Those settings also stay in force afterwards. An
// empty list passes the range 0 to -1.
void TRelationshipsList::SortAfterComputing() {
    SetSortSettingsToDefault(false);
    SortThem(0, Count() - 1);
    Set3Sorts(0, kColJoint, kColFreq2);
    SortThem(0, Count() - 1);
}

void TRelationshipsList::CompleteResort(int32_t newLCID, int32_t ATrueCol) {
    // Both the holder and the list get the new language before the sort starts, so that words are
    // not ordered by the old one. A list without a holder sets just its own.
    if (TVMBaseHolder* h = Patrao()) h->SetLCID(static_cast<uint32_t>(newLCID));
    SetLCID(newLCID);
    TProgressClass* p = Velmor_minimal_progress::Progress();
    if (p && Count() > 2048) {
        std::u16string language;
        // Just a TVelmorianholder has text settings to name the language; with another holder the
        // brackets in the message stay empty.
        if (const auto* h = dynamic_cast<const TVelmorianholder*>(Patrao()))
            language = Holder_text_settings::LanguageName(h->TextSettings());
        p->ProgressShortMessage(u"Sorting (" + language + u")");
    }
    // Changes the first sort level alone; the second and third keep their former columns and still
    // settle ties.
    Set1Sort(0, ATrueCol, false);
    SortThem(0, Count() - 1);
    if (p) p->ClearBarsOnly();
}

TMutualInfo_recFeb2016 TRelationshipsList::MIData(int32_t index) const {
    const TRelationshipEntry* e = Row(index);
    // Returns a copy, so changing it does not touch the row. A row that is not there gives a fresh
    // record.
    return e ? e->data : TMutualInfo_recFeb2016{};
}

bool TRelationshipsList::RelationshipPassesThresholds(TMutualInfo_recFeb2016& rec,
                                                      int32_t total_tokens) const {
    const int32_t span = fSettings.Span();
    const Maths_routines::SpanPair pair{span, span};
    bool any = false;
    bool all = true;
    for (int32_t i = 0; i < TMutualInfo_recFeb2016::kStatistics; ++i) {
        // The statistics are written into the caller's record as a side effect, and the loop does
        // not stop early even when the answer is settled, so a pair that is kept has its full set.
        // The test uses the stored float, the same figure that is later shown.
        rec.stats[i] = static_cast<float>(Maths_routines::RelationshipComputation(
            i, rec.joint, rec.freq1, rec.freq2, total_tokens, pair));
        // A value equal to the threshold passes; one that is not a number fails, since the
        // comparison is then false.
        const bool passes = rec.stats[i] >= fSettings.Threshold(i);
        any = any || passes;
        all = all && passes;
    }
    // If one statistic is 3.0 against a threshold of 3.0 and another is 1.0 against 2.0, the pair
    // is kept when one passing statistic is enough and dropped when all must pass.
    return fSettings.AnyThreshold() ? any : all;
}

TVMStringList TRelationshipsList::DetailsOfCurrentSettings() {
    using namespace Wordlist_indexer_texts;
    using Vm_format::Format;
    // The base class lines come first and the lines for this list are added after them. The texts
    // are built as UTF-8 and turned into UTF-16 by the helper below.
    TVMStringList lines = TVMYoungerSister::DetailsOfCurrentSettings();
    auto add = [&lines](const std::string& s) { lines.Add(Utf8ToU16(s)); };
    const TRelationshipSettings& s = fSettings;
    add(Format(_VMNumbersRemoved, s.NumbersRemoved() ? "True" : "False"));
    add(Format(_VMMinimumXIs, _VMFrequency, s.MinJointFreq()));
    add(Format(_VMMinimumXIs, _VMTexts, s.MinTexts()));
    TWordlistIndexSettingsRec index;
    Velbuf::GetWordlistIndexSettings(index);
    add(Format(_VMMaximumFloatIs, _VMWorkingPercent,
               realText("%1.2f", index.Get<float>(3244 + 8))));
    if (s.OmitSameWord()) add(_VMOmitIfWord1Word2);
    add(s.LeftAndRight() ? _VMToLeftAndRight : _VMOnlyToTheRight);
    // The reverse of the first line added above: with numbers removed, that one says True and this
    // one says False.
    add(Format(_VMIncludingXY, _VMNumbers, s.NumbersRemoved() ? "False" : "True"));
    if (s.BothWays()) add(_VMShowPairsBothWays);
    // A level above 5 has no name in the table and is shown under the name of level 0.
    add(Format(_VMStopAt, kStopAtNames[s.StopAt() <= 5 ? s.StopAt() : 0]));
    for (int32_t i = 0; i < TMutualInfo_recFeb2016::kStatistics; ++i)
        add(Format(_VMMinimumFloatIs, Format(_VMXStrength, kStatName[i]),
                   realText("%1.3f", s.Threshold(i))));
    return lines;
}

// ---------------------------------------------------------------- streams

bool TRelationshipsList::SaveToStream(TVMStream& Stream) {
    try {
        // A list read from an older stream still carries its old number, but its rows are written
        // in the newest layout. The number is raised before anything is written, or a later read
        // would choose the wrong layout.
        SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
        Stream.WriteUInt32(kMagic);
        WriteAString(Stream, fSourceIndexFilename);
        return TVMYoungerSister::SaveToStream(Stream);
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

bool TRelationshipsList::ReadFromStream(TVMStream& Stream) {
    try {
        const int64_t start = Stream.Position();
        uint8_t b[4];
        Stream.ReadExact(b, 4);
        std::u16string name;
        // Tells three openings apart by the third and fourth bytes. A bare file name with a length
        // byte shows its drive here: "C:\a.x" starts with 6, 'C', ':', '\', so the stream goes
        // back to read the length byte again.
        if ((b[2] == ':' || b[2] == '\\') && b[3] == '\\') {
            Stream.Seek(start);
            const uint8_t n = Stream.ReadByte();
            const std::vector<uint8_t> bytes = Stream.ReadBytes(n);
            // Widens each byte to one UTF-16 unit without a code page conversion.
            name.assign(bytes.begin(), bytes.end());
        } else if (b[2] != 0 || b[3] != 0) {
            // Puts the bytes together lowest first. For a saved list to reach this branch, the
            // upper two bytes of kMagic must not both be zero, nor look like the path test above.
            const uint32_t magic =
                uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
            if (magic != kMagic) Stream.Fail("MutualInfoList.readfromstream");
            name = ReadAString(Stream);
        } else {
            // No magic number in this form: the four bytes already belong to the name, so the
            // stream returns to the start before the string is read.
            Stream.Seek(start);
            name = ReadAString(Stream);
        }
        if (!TVMYoungerSister::ReadFromStream(Stream)) return false;
        // The name is taken over after the base class has read its part, so a failed read leaves
        // the former file name in place.
        fSourceIndexFilename = name;
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}
