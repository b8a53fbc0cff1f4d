// TConcordanceList: the 31 sort kinds, their columns, the numbers of the grid's numeric
// columns and the count of a highlighted collocate.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "concordance/concordance_list.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/list_framework/vm_word_comparison.h"
#include "platform/settings/settings_records.h"

namespace {
namespace C = Conc_columns;
namespace K = Conc_sort_kinds;

// Byte offsets of tables of four int32 values in a line's extras, one value for each unit. Unit 2
// has its number at 12, its place at 28 and its end at 52.
constexpr size_t kNumbersAt = 4;     // the line's unit numbers in its extras
constexpr size_t kPlacesAt = 20;     // words of each unit before the hit
constexpr size_t kEndValuesAt = 44;  // running words at each unit's end
constexpr int32_t kUnits = 4;

// Null for a list object that isn't a concordance line. The comparisons below then use an empty
// text, 0 or kMissingValue.
const TQuindleEntryRec* recordOf(const TVMBaseListObject& e) {
    const auto* line = dynamic_cast<const TConcordanceEntry*>(&e);
    return line ? &line->fData : nullptr;
}

// The first unit's number stands for the whole block: if it isn't above 0, none of the unit
// figures are used.
bool hasStatistics(const TQuindleEntryRec& r) { return r.extras.Get<int32_t>(kNumbersAt) > 0; }

double unitNumber(const TQuindleEntryRec& r, int32_t unit) {
    if (!hasStatistics(r)) return kMissingValue;
    return r.extras.Get<int32_t>(kNumbersAt + 4 * static_cast<size_t>(unit));
}

// The hit's place in its unit: 1-based, or as a percentage of the unit's length with
// both counted from 0 (the first word 0, the last 100).
double unitPlace(const TQuindleEntryRec& r, int32_t unit, bool percent) {
    // The figure is kMissingValue, not 0, when it can't be known, since 0 is a real percentage
    // here.
    if (!hasStatistics(r)) return kMissingValue;
    const int32_t before = r.extras.Get<int32_t>(kPlacesAt + 4 * static_cast<size_t>(unit));
    if (!percent) return before + 1;
    const int32_t end = r.extras.Get<int32_t>(kEndValuesAt + 4 * static_cast<size_t>(unit));
    // Takes the words ahead of the unit from its end value. With word_num 105, before 4 and end
    // 110, the unit starts after word 100 and has 10 words, so the place is 5, or 100 * 4 / 9 =
    // 44.4 as a percentage.
    const int32_t length = end - (r.word_num - 1 - before);  // the unit's words
    if (end <= 0 || length <= before) return kMissingValue;  // its end is not known
    // A unit of one word has no distance to divide by, so its place is 0 per cent.
    return length > 1 ? 100.0 * before / (length - 1) : 0.0;
}

std::u16string firstContextWord(const TQuindleEntryRec& r) {
    if (!r.other_context_words || r.other_context_words->Count() == 0) return {};
    const TSortInfoRec s = r.other_context_words->Item(0);
    // start_position counts from the hit and may be negative, so the midpoint is added to reach an
    // index into conc_line. The check below turns an index outside the line into an empty word.
    const int32_t at = r.midpoint + s.start_position;
    if (at < 0 || s.coll_length <= 0 || at >= static_cast<int32_t>(r.conc_line.size())) return {};
    return r.conc_line.substr(static_cast<size_t>(at), static_cast<size_t>(s.coll_length));
}
}  // namespace

// Turns a clicked column into a sort kind. The line column can stand for many kinds, so it takes
// the one already chosen for the level; columns not known here go to the base class.
int32_t TConcordanceList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    if (ATrueCol == C::kLine) return SortKindOfLevel(level);
    if (IsASetColumnColumn(ATrueCol) || ATrueCol == C::kSet) return K::kSetText;
    switch (ATrueCol) {
        case C::kTagContext:
            // Two kinds share this column. The level stays on distance if that was chosen before
            // and otherwise sorts by the context's text.
            return fLevelKinds[static_cast<size_t>(std::clamp(level, 0, 2))] ==
                           K::kTagContextDistance
                       ? K::kTagContextDistance
                       : K::kTagContext;
        case C::kWordNumber:
            return K::kWordNumber;
        case C::kFile:
            return K::kFilename;
        case C::kDate:
            return K::kDate;
        case C::kPercent:
            return K::kPercent;
        case C::kDefaultSort:
            return 6;
        case C::kMeanRank:
            return K::kMeanRank;
        case C::kHighlight:
            return K::kHighlightCount;
        case C::kWholeLine:
            return K::kWholeLine;
        case C::kBytePosition:
            return K::kBytePosition;
        default:
            break;
    }
    // The columns and the kinds of this block have to be in the same order, because one is turned
    // into the other by its distance from kSentence.
    if (ATrueCol >= C::kSentence && ATrueCol <= C::kSectionPosition)
        return K::kSentence + ATrueCol - C::kSentence;
    return TVMEldestSister::HeaderColumnToSortNeeded(level, ATrueCol);
}

// The way back from a kind to its column. All the kinds up to kContextWord share the line column,
// so the column alone doesn't tell which of them was meant. -1 means that a kind has no column,
// and Set1Sort tests for it.
int32_t TConcordanceList::HeaderColumnFromConcSort(int32_t kind) {
    if (kind >= 0 && kind <= K::kContextWord) return C::kLine;
    if (kind >= K::kSentence && kind <= K::kSectionPosition)
        return C::kSentence + kind - K::kSentence;
    switch (kind) {
        case K::kSetText:
            return C::kSet;
        case K::kFilename:
            return C::kFile;
        case K::kDate:
            return C::kDate;
        case K::kTagContext:
        case K::kTagContextDistance:
            return C::kTagContext;
        case K::kPercent:
            return C::kPercent;
        case K::kWordNumber:
            return C::kWordNumber;
        case K::kMeanRank:
            return C::kMeanRank;
        case K::kHighlightCount:
            return C::kHighlight;
        case K::kWholeLine:
            return C::kWholeLine;
        case K::kBytePosition:
            return C::kBytePosition;
        default:
            return -1;
    }
}

// A kind asked for through Set3ConcSorts comes first, then the one in the settings, then the
// default for the level. A level outside 0 to 2 gets the first default.
int32_t TConcordanceList::SortKindOfLevel(int32_t level) const {
    if (level < 0 || level >= 3) return 6;
    const int32_t asked = fLevelKinds[static_cast<size_t>(level)];
    if (asked >= 0) return asked;
    if (fConcSettings) {
        const int32_t k = fConcSettings->Get<uint8_t>(Conc_list_settings::kSortKinds +
                                                      static_cast<size_t>(level));
        // The stored byte is unsigned, so only the upper limit needs a test. A value too high
        // falls through to the default.
        if (k < K::kCount) return k;
    }
    return 6 + level;  // R1, R2, R3
}

bool TConcordanceList::CaseSensitiveSort() const {
    return fConcSettings &&
           fConcSettings->Get<uint8_t>(Conc_list_settings::kCaseSensitiveSort) != 0;
}

// The base class goes first, because the kind is then read from the level's settings and the
// comparison put in by the base is replaced by one made for concordance lines.
void TConcordanceList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    TVMEldestSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    const int32_t kind = SortSettings().levels[static_cast<size_t>(index)].kind;
    // Column 0 (the row numbers) and columns of no kind keep the base's comparison.
    if (ColumnPressed == 0 || HeaderColumnFromConcSort(kind) == -1) return;
    SetLevelComparison(index, comparisonForKind(kind));
}

// Builds the comparison for one kind. Some of the functions returned hold this list's pointer, so
// they must not be used after the list is gone. The three helpers wrap a key taken from the line's
// record as text, integer or float.
TSortComparison TConcordanceList::comparisonForKind(int32_t kind) {
    using Rec = const TQuindleEntryRec&;
    auto text = [this](auto key) {
        if (!CaseSensitiveSort())
            return TSortComparison::ByText([key](const TVMBaseListObject& e, int32_t) {
                // Folded first: the collation key alone keeps case at its last level.
                const TQuindleEntryRec* r = recordOf(e);
                return r ? FoldedWord(key(*r)) : std::u16string();
            });
        // Case counts: the finer order of the word comparison, pair by pair, over the
        // keys drawn once per row (a sort installs its levels afresh just before).
        auto keys =
            std::make_shared<std::unordered_map<const TVMBaseListObject*, std::u16string>>();
        keys->reserve(static_cast<size_t>(Count()));
        // Keys are stored by the address of the line, not by its row. The map is shared by all
        // copies of the comparison and is a snapshot, so a later change to a line's text doesn't
        // reach it.
        for (int32_t i = 0; i < Count(); ++i)
            if (const TConcordanceEntry* line = Line(i)) keys->emplace(line, key(line->fData));
        return TSortComparison::ByCustom(
            [this, key, keys](const TVMBaseListObject& a, const TVMBaseListObject& b) {
                const auto ia = keys->find(&a);
                const auto ib = keys->find(&b);
                if (ia != keys->end() && ib != keys->end())
                    return WordComparison().Compare(ia->second, ib->second, true);
                // Reached when either object had no key stored, for instance a line added after
                // the comparison was made. Both keys are then worked out afresh.
                const TQuindleEntryRec* ra = recordOf(a);
                const TQuindleEntryRec* rb = recordOf(b);
                return WordComparison().Compare(ra ? key(*ra) : std::u16string(),
                                                rb ? key(*rb) : std::u16string(), true);
            });
    };
    auto integer = [](auto key) {
        return TSortComparison::ByInteger([key](const TVMBaseListObject& e, int32_t) -> int64_t {
            const TQuindleEntryRec* r = recordOf(e);
            return r ? key(*r) : 0;
        });
    };
    auto real = [](auto key) {
        return TSortComparison::ByFloat([key](const TVMBaseListObject& e, int32_t) -> double {
            const TQuindleEntryRec* r = recordOf(e);
            return r ? key(*r) : kMissingValue;
        });
    };
    if (kind >= 0 && kind <= K::kLastSpanKind) {
        const int32_t position = K::SpanPosition(kind);
        return text([position](Rec r) { return RawWordOfLine(r, position); });
    }
    if (kind >= K::kSentence && kind <= K::kSectionPosition) {
        // Kinds come in pairs for each unit, first the number and then the place. An offset of 5
        // from kSentence gives unit 2 and its place.
        const int32_t unit = (kind - K::kSentence) / 2;
        if ((kind - K::kSentence) % 2 == 0)
            return real([unit](Rec r) { return unitNumber(r, unit); });
        // The setting is copied into the comparison. After a change to show_unit_places_as_percent
        // the sort has to be set again before it follows the new choice.
        const bool percent = show_unit_places_as_percent;
        return real([unit, percent](Rec r) { return unitPlace(r, unit, percent); });
    }
    switch (kind) {
        case K::kContextWord:
            return text([](Rec r) { return firstContextWord(r); });
        case K::kSetText: {
            // The predefined Set column's text, else the line's own (column 2).
            const int32_t set =
                PredefinedSetColumn() >= 0 ? PredefinedSetColumn() : Conc_columns::kSet;
            // Reads the category from the list object itself and needs no concordance record.
            return TSortComparison::ByText(
                [set](const TVMBaseListObject& e, int32_t) { return e.GetCategory(set); });
        }
        case K::kFilename:
            return TSortComparison::ByText([this](const TVMBaseListObject& e, int32_t) {
                const TQuindleEntryRec* r = recordOf(e);
                return r ? LineFilename(r->filenum_1_based_original) : std::u16string();
            });
        case K::kDate:
            return real([](Rec r) { return r.textfile_date; });
        case K::kTagContext:
            return TSortComparison::ByText([](const TVMBaseListObject& e, int32_t) {
                const TQuindleEntryRec* r = recordOf(e);
                return r && r->tagfile_tag_context ? *r->tagfile_tag_context : std::u16string();
            });
        case K::kTagContextDistance:
            return integer([](Rec r) { return r.tag_context_distance_from_SW; });
        case K::kPercent:
            return real([](Rec r) { return r.percent_of_file; });
        case K::kWordNumber:
            return integer([](Rec r) { return r.word_num; });
        case K::kMeanRank:
            return integer([](Rec r) { return r.concordance_line_mean_word_rank; });
        case K::kHighlightCount:
            // The count is kept by row, so the row must still hold the object being compared. If
            // it doesn't, 0 is returned instead of another line's count.
            return TSortComparison::ByInteger([this](const TVMBaseListObject& e, int32_t row) {
                return Get(row) == &e ? HighlightCollocateCount(row) : 0;
            });
        case K::kWholeLine:
            return TSortComparison::ByText([](const TVMBaseListObject& e, int32_t) {
                const TQuindleEntryRec* r = recordOf(e);
                return r ? r->conc_line : std::u16string();
            });
        case K::kBytePosition:
            return integer([](Rec r) { return r.byte_position; });
        default:
            return TSortComparison::ByWord();
    }
}

// The -1 for the third kind ends the loop in Set3ConcSorts after two levels at most.
void TConcordanceList::Set2ConcSorts(int32_t one, int32_t two, int32_t max_sort) {
    Set3ConcSorts(one, two, -1, max_sort);
}

// Sets up to max_sort levels, and tries the first even when max_sort is 0 or less. An unusable
// first kind leaves the present sort as it was.
void TConcordanceList::Set3ConcSorts(int32_t one, int32_t two, int32_t three, int32_t max_sort) {
    const std::array<int32_t, 3> kinds = {one, two, three};
    int32_t levels = 0;
    for (int32_t l = 0; l < 3 && l < std::max(max_sort, 1); ++l) {
        const int32_t k = kinds[static_cast<size_t>(l)];
        // Levels must follow on without gaps, so the first unusable kind ends the list. With kinds
        // 7, -1 and 8 only the 7 is used.
        if (k < 0 || k >= K::kCount) break;
        // Stored before Set1Sort is called, because the column passed there can stand for several
        // kinds and HeaderColumnToSortNeeded looks here to tell them apart.
        fLevelKinds[static_cast<size_t>(l)] = k;
        Set1Sort(l, HeaderColumnFromConcSort(k), false);
        levels = l + 1;
    }
    // Set after the loop so that levels left from an earlier, longer sort no longer count.
    if (levels > 0) SortSettings().level_count = levels;
}

void TConcordanceList::DoASort(int32_t ATrueCol, int32_t start, int32_t finish) {
    // Counts kept from an earlier highlight would otherwise be used as sort keys. Clearing them
    // makes each line count again for the present HighlightRec.
    ClearHighlightCounts();
    TVMEldestSister::DoASort(ATrueCol, start, finish);
}

void TConcordanceList::ClearHighlightCounts() {
    for (int32_t i = 0; i < Count(); ++i)
        if (TConcordanceEntry* line = Line(i)) line->fhighlightnumAndPos = {};
}

// Counts how often the highlighted collocate stands in the line's span, notes the positions in a
// bit set and keeps both with the line. A null line gives 0.
int32_t TConcordanceList::HighlightCollocateCount(int32_t row) {
    TConcordanceEntry* line = Line(row);
    if (!line) return 0;
    TConcordanceEntry::THighlightNumAndPos& h = line->fhighlightnumAndPos;
    // A number of 0 or more is taken as already counted. After HighlightRec changes,
    // ClearHighlightCounts has to run or the old count is returned.
    if (h.Highlight_number >= 0) return h.Highlight_number;
    h = {};
    int32_t n = 0;
    const TQuindleEntryRec& r = line->fData;
    auto look = [&](int32_t p) {
        if (p < 0 || p >= kSpanPositions) return;
        if (WordComparison().Compare(RawWordOfLine(r, p), HighlightRec.colloc_w, false) != 0)
            return;
        // An empty position is no word, so it isn't counted even if the comparison finds it equal
        // to the collocate.
        if (RawWordOfLine(r, p).empty()) return;
        ++n;
        // One bit for each position, eight to a byte: position 10 sets bit 2 of byte 1.
        h.Highlight_span_pos_set[static_cast<size_t>(p / 8)] |= static_cast<uint8_t>(1u << (p % 8));
    };
    if (!HighlightRec.colloc_w.empty()) {
        // The value 101 searches the span on both sides instead of a single position. The loops
        // stop short of the node and start again after it, so the search word isn't counted as its
        // own collocate. With only_left and only_right both set, neither loop runs.
        if (HighlightRec.span_pos == 101) {
            if (!HighlightRec.only_right)
                for (int32_t p = LeftmostSpanPosition(r); p < kNodePosition; ++p) look(p);
            if (!HighlightRec.only_left)
                for (int32_t p = kNodePosition + 1; p <= RightmostSpanPosition(r); ++p) look(p);
        } else {
            look(HighlightRec.span_pos);
        }
    }
    // Stored even when it is 0, so a line without the collocate isn't searched again.
    h.Highlight_number = n;
    return n;
}

// Uses the same helpers as the sort, so the figure given for a cell is the one the row is ordered
// by. File and date lie inside the column range but go to the base class, as do rows without a
// line.
double TConcordanceList::NumericalData(int32_t ACol, int32_t ARow) {
    const TConcordanceEntry* line = Line(ARow);
    if (!line || ACol < C::kWordNumber || ACol > C::kPercent || ACol == C::kFile ||
        ACol == C::kDate)
        return TVMEldestSister::NumericalData(ACol, ARow);
    const TQuindleEntryRec& r = line->fData;
    if (ACol == C::kWordNumber) return r.word_num;
    if (ACol == C::kPercent) return r.percent_of_file;
    const int32_t unit = (ACol - C::kSentence) / 2;
    // Keeps a column beyond the four units from reading past their tables in the extras.
    if (unit >= kUnits) return kMissingValue;
    if ((ACol - C::kSentence) % 2 == 0) return unitNumber(r, unit);
    return unitPlace(r, unit, show_unit_places_as_percent);
}

double TConcordanceList::TextualDateAndTime(int32_t index) {
    const TConcordanceEntry* line = Line(index);
    // A line that belongs to no text in the list has no date, and 0 stands for that.
    if (!line || line->fData.filenum_1_based_original <= 0) return 0;
    return line->fData.textfile_date;
}

// A mean rank of 0 or less counts as unknown. One such line is enough for true, and an empty list
// gives false.
bool TConcordanceList::AnyUnknownAverageWordFrequency() const {
    for (int32_t i = 0; i < Count(); ++i)
        if (const TConcordanceEntry* line = Line(i))
            if (line->fData.concordance_line_mean_word_rank <= 0) return true;
    return false;
}

void TConcordanceList::CopySearchWordHitsToSetColumn() {
    for (int32_t i = 0; i < Count(); ++i) {
        TConcordanceEntry* line = Line(i);
        if (!line) continue;
        const TQuindleEntryRec& r = line->fData;
        const int32_t size = static_cast<int32_t>(r.conc_line.size());
        // Both ends are held inside the line, since substr throws if the start lies beyond the
        // end. With midpoint 60, a hit of 5 characters and a line of 62, the text copied is the
        // last 2 characters.
        const int32_t from = std::clamp<int32_t>(r.midpoint, 0, size);
        const int32_t to = std::clamp(from + r.hit_characters, from, size);
        // Overwrites the line's own set text, also on deleted lines and where the hit comes out
        // empty.
        line->SetAWordAsString(
            i, C::kSet,
            r.conc_line.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
    }
}

// Keeps the first line of each group of duplicates in the present row order and marks the later
// ones deleted. Nothing is removed, so row numbers stay good throughout. Returns how many were
// newly marked.
int32_t TConcordanceList::MarkDuplicateLinesDeleted(
    const std::function<void(int32_t percent)>& progress) {
    // Lines that can be duplicates share the midpoint and the text IsDuplicateOf
    // compares (the whole line when short, else 500 characters from midpoint - 250).
    std::unordered_map<size_t, std::vector<int32_t>> kept;
    const int32_t n = Count();
    int32_t marked = 0;
    for (int32_t i = 0; i < n; ++i) {
        // Reports once in 1024 rows to keep the callback cheap. The product is taken in 64 bits,
        // as i * 100 would overflow an int32_t from about 21 million rows. n can't be 0 inside the
        // loop.
        if (progress && i % 1024 == 0) progress(static_cast<int32_t>(int64_t{i} * 100 / n));
        const TConcordanceEntry* line = Line(i);
        // Lines already deleted are neither counted nor kept for comparison, so a live line isn't
        // marked as the copy of a deleted one.
        if (!line || GetDeleted(i)) continue;
        const TQuindleEntryRec& r = line->fData;
        const size_t from = static_cast<size_t>(std::max(0, r.midpoint - 250));
        std::u16string_view compared(r.conc_line);
        // With midpoint 400 the window starts at 150. A line of 700 characters has 550 left, so
        // 150 to 649 are hashed; one of 600 has 450 left and is hashed whole.
        const bool whole = from >= compared.size() || compared.size() - from < 500;
        compared = whole ? compared : compared.substr(from, 500);
        // The key just narrows the search, and lines that differ may share one. It must never
        // differ for two lines that IsDuplicateOf calls equal, so a change to what that method
        // compares has to be made here too.
        const size_t key = std::hash<std::u16string_view>{}(compared)*31 +
                           static_cast<size_t>(static_cast<uint16_t>(r.midpoint)) * 2 + whole;
        std::vector<int32_t>& same = kept[key];
        // IsDuplicateOf has the last word, so two lines with the same key by chance are both kept.
        // Comparing within one key's rows avoids testing each line against all the others.
        const bool duplicate = std::any_of(
            same.begin(), same.end(), [&](int32_t k) { return line->IsDuplicateOf(*Line(k)); });
        if (duplicate) {
            SetDeleted(i, true);
            ++marked;
        } else {
            // Kept lines alone are stored, so a third copy is compared with the first and not with
            // the second.
            same.push_back(i);
        }
    }
    if (progress) progress(100);
    return marked;
}

// Passes the stored tags on to each line that has tag positions; lines without them are skipped.
void TConcordanceList::ChangeTagColours(const std::vector<TStoredTagRec>& stored) {
    for (int32_t i = 0; i < Count(); ++i)
        if (TConcordanceEntry* line = Line(i))
            if (line->fData.tag_positions_in_line)
                line->fData.tag_positions_in_line->ChangeColoursTo(stored);
}

// Looks at the word at the node position of each line, not at its context, and gives the first row
// that matches or -1. Deleted lines aren't skipped.
int32_t TConcordanceList::Find_Word(const std::u16string& w) {
    for (int32_t i = 0; i < Count(); ++i) {
        const TConcordanceEntry* line = Line(i);
        if (line && WordComparison().Compare(RawWordOfLine(line->fData, kNodePosition), w,
                                             case_sensitive) == 0)
            return i;
    }
    return -1;
}

void TConcordanceList::CompleteResort(int32_t newLCID, int32_t TrueCol) {
    // The language is set before the sort so that the rows are ordered under the new one. For an
    // empty list the last row passed on is -1.
    SetLCID(newLCID);
    DoASort(TrueCol, 0, Count() - 1);
}
