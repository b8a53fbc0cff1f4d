// TKWDBList: grid columns, headings, sorts, the cloud cursor and the settings details.
#include <unicode/ustring.h>

#include <cstdio>

#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_stuff/kw_list_helpers.h"
#include "prominor_stuff/kwdb_list.h"
#include "prominor_stuff/kwdb_texts.h"

namespace {
namespace T = Kwdb_texts;
using C = TSortComparison;

// Unchecked downcast: the sort comparisons below must be given TKWDBEntry rows and nothing else.
const TKWDBEntry& dbRow(const TVMBaseListObject& e) { return static_cast<const TKWDBEntry&>(e); }

// Lower-cases through ICU. The buffer has room for twice the length plus 4, because some
// characters grow when lowered; if ICU still reports a failure, such as too little room, the text
// comes back unchanged.
std::u16string lower(std::u16string_view s) {
    if (s.empty()) return {};
    std::u16string out(s.size() * 2 + 4, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = u_strToLower(out.data(), static_cast<int32_t>(out.size()), s.data(),
                                   static_cast<int32_t>(s.size()), "", &err);
    if (U_FAILURE(err)) return std::u16string(s);
    out.resize(static_cast<size_t>(n));
    return out;
}

// A row without an associates list counts as 0, so the grid cell and the sort keys need no null
// check of their own.
int32_t worthShowing(const TKWDBEntry& e) {
    TKWDBAssociateList* a = e.Associates();
    return a ? a->WorthShowingCount() : 0;
}

std::string decimals(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

template <typename... A>
std::u16string line(const char* fmt, const A&... args) {
    return Utf8ToU16(Vm_format::Format(fmt, args...));
}
}  // namespace

// The second argument of a heading is the column number that NumericalData, DrawgridDataRec and
// HeaderColumnToSortNeeded test for, so a column added here needs its case there too.
TGridHeaderList TKWDBList::BaseGridHeadings() {
    using Kw_list_helpers::Heading;
    TGridHeaderList h;
    h.Add(Heading(u"N", 0, 40, 1));
    h.Add(Heading(u"Key word", kColWord, 150, 0));
    h.Add(Heading(u"Texts", kColTexts, 60, 1));
    h.Add(Heading(u"% text files", kColTextsShare, 70, 1, 2));
    h.Add(Heading(u"Freq.", kColFreq, 70, 1));
    h.Add(Heading(u"Associates", kColAssociates, 70, 1));
    h.Add(Heading(u"Associates or clumps", kColClumps, 300, 0));
    TGridHeading set = Heading(u"Set", kColSet, 60, 0);
    set.computed_kind = kColumnSet;
    h.Add(set);
    return h;
}

// Gives the row's related clusters when the database has clumps, otherwise its associates worth
// showing. Items A, B and C come out as "c·b·a". A missing row, or one with nothing to show, gives
// an empty text.
std::u16string TKWDBList::ClumpsText(int32_t ARow) const {
    const TKWDBEntry* e = Row(ARow);
    if (!e) return {};
    std::vector<std::u16string> items;
    if (fSettings.has_clumps != 0) {
        for (const TVMStringItem& c : e->data().related_clusters.Items()) items.push_back(c.text);
    } else if (const TKWDBAssociateList* a = e->Associates()) {
        // The limit of 9 applies to the associates taken, not to those looked at: the loop passes
        // over weak ones until it has nine or the list ends.
        for (int32_t i = 0; i < a->Count() && items.size() < 9; ++i)
            if (a->IsWorthShowing(i)) items.push_back(a->Row(i)->MainWordOnly());
    }
    // Each item goes in front of what is there: the last one stands first.
    std::u16string text;
    for (const std::u16string& item : items)
        text = text.empty() ? lower(item) : lower(item) + u"\u00B7" + text;
    return text;
}

// Supplies the number behind a cell. The text columns return a plain 1, since DrawgridDataRec
// fills them with words, and columns past the standard ones keep the value of the base class.
double TKWDBList::NumericalData(int32_t ACol, int32_t ARow) {
    const double base = TVMEldestSister::NumericalData(ACol, ARow);
    const TKWDBEntry* e = Row(ARow);
    if (!e) return base;
    const TKWDB_entry_rec& d = e->data();
    switch (ACol) {
        case 0:
            return ARow + 1;
        case kColWord:
            return 1;
        case kColTexts:
            return d.n_files;
        case kColTextsShare: {
            // At least 1, so that a missing or empty statistics list cannot cause a division by
            // zero.
            const double texts = std::max(1, fStatsFileList ? fStatsFileList->Count() : 0);
            const double share = d.n_files / texts;
            // With 5 files out of 200 the share is 0.025, shown as 2.5 percent or as 25000 per
            // million. CheckedPPMFormatHeading tests the same setting, so heading and numbers stay
            // in one unit.
            return Velbuf::GetDisplayWordsPerMillion() != 0 ? share * 1e6 : share * 100;
        }
        case kColFreq:
            return d.overall_tokenfreq;
        case kColAssociates:
            return worthShowing(*e);
        case kColClumps:
            return 1;
        case kColSet:
            return base;
        default:
            return ACol < kStandardColumns ? 1 : base;
    }
}

// Adjusts the record the base class has built. Cells that are hidden, deleted or without a row are
// returned as the base made them.
TGrid_data_rec TKWDBList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = TVMEldestSister::DrawgridDataRec(ATrueCol, ARow);
    if (!Row(ARow) || !d.shown || d.deleted) return d;
    if (ATrueCol == kColWord || ATrueCol == kColClumps) {
        d.kind = TGridDatumKind::Text;
        d.is_number = false;
        d.word = ATrueCol == kColWord ? WordOfRow(ARow) : ClumpsText(ARow);
    } else if (d.kind == TGridDatumKind::Number) {
        Kw_list_helpers::SetNumberCell(d, d.number, ListType());
    }
    return d;
}

std::u16string TKWDBList::CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum) {
    std::u16string caption = TVMEldestSister::CheckedPPMFormatHeading(ATrueCol, datum);
    if (ATrueCol == kColTextsShare && Velbuf::GetDisplayWordsPerMillion() != 0)
        return u"PPM " + Utf8ToU16(T::_VMTextFiles);
    return caption;
}

// Hands out one row per call, starting from cloud_position. The cursor moves on even when there is
// no row, in which case the caller gets a default datum. Ranks are 1-based: position 0 gives rank
// 1.
TCloudDatum TKWDBList::GetNextCloudDatum() {
    const int32_t i = cloud_position++;
    const TKWDBEntry* e = Row(i);
    if (!e) return TCloudDatum{};
    TCloudDatum d;
    d.word = e->MainWordOnly();
    d.value = e->data().overall_tokenfreq;
    d.rank = i + 1;
    return d;
}

// Maps a column to the sort key that setKeyComparison understands. The level plays no part in the
// choice. Columns without a key of their own, such as the row number, fall back to the word.
int32_t TKWDBList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    if (ATrueCol >= kStandardColumns) return IsASetColumnColumn(ATrueCol) ? kKeyCategory : kKeyWord;
    switch (ATrueCol) {
        case kColWord:
            return SortSettings().word_sort_mode == 1 ? kKeyReversedWord : kKeyWord;
        case kColTexts:
        case kColTextsShare:
            return kKeyTexts;
        case kColFreq:
            return kKeyFreq;
        case kColAssociates:
            return kKeyAssociates;
        case kColClumps:
            return kKeyClumps;
        default:
            (void)level;
            return kKeyWord;
    }
}

// The base call comes first because GetSortKind is read after it to pick the comparison. An index
// outside the sort levels still reaches the base but gets no comparison here.
void TKWDBList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    TVMEldestSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    setKeyComparison(index, GetSortKind(index));
}

void TKWDBList::setKeyComparison(int32_t index, int32_t key) {
    switch (key) {
        case kKeyWord: {
            // Case is ignored; reversed words on a descending main sort.
            TKWDBList* self = this;
            // The lambda holds a bare pointer to the list, so the comparison must not outlive it.
            // The sort settings are read at every comparison, so a later change of direction
            // counts without installing the comparison again.
            SetLevelComparison(
                index, C::ByCustom([self](const TVMBaseListObject& a, const TVMBaseListObject& b) {
                    const int r = self->WordComparison().Compare(a.MainWordAsPointer(),
                                                                 b.MainWordAsPointer(), false);
                    const TVMSortSettings& s = self->SortSettings();
                    return s.reversed_words && !s.levels[0].ascending ? -r : r;
                }));
            // A word key on a deeper level leaves this flag alone.
            if (index == 0) SortSettings().main_sort_alphabetical = true;
            return;
        }
        case kKeyTexts:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return dbRow(e).data().n_files;
                                      }));
        case kKeyFreq:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return dbRow(e).data().overall_tokenfreq;
                                      }));
        case kKeyAssociates:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return worthShowing(dbRow(e));
                                      }));
        // Sorts by the number of items behind ClumpsText, from the same source. The count is not
        // cut to nine: a row with 20 associates worth showing ranks as 20.
        case kKeyClumps: {
            TKWDBList* self = this;
            return SetLevelComparison(
                index, C::ByInteger([self](const TVMBaseListObject& e, int32_t) -> int64_t {
                    if (self->fSettings.has_clumps != 0)
                        return dbRow(e).data().related_clusters.Count();
                    return worthShowing(dbRow(e));
                }));
        }
        case kKeyReversedWord:
            return SetLevelComparison(index, C::ByText([](const TVMBaseListObject& e, int32_t) {
                                          return ComputeReversedBaseWord(e.MainWordAsPointer());
                                      }));
        default:
            return;  // categories: the framework's comparison
    }
}

// The word sort is set after the base defaults, and through Set1Sort, so that the first level also
// gets this list's own comparison.
void TKWDBList::SetSortSettingsToDefault(bool clearing) {
    TVMEldestSister::SetSortSettingsToDefault(clearing);
    Set1Sort(0, kColWord, false);
}

// The direction is settled last, once the main word column is in place as the first sort level.
void TKWDBList::SetSortAlphAscending() {
    SetSortSettingsToDefault(false);
    SetMainSortAlphabetical();
    Set1Sort(0, MainWordColumn(), false);
    ToggleMainSortAscendsUntilAscending();
}

// Adds the database settings below the lines of the base class. Arguments must follow the order of
// the %s marks: the name of the setting, then its value.
TVMStringList TKWDBList::DetailsOfCurrentSettings() {
    TVMStringList lines = TVMEldestSister::DetailsOfCurrentSettings();
    const TKeyWord_Database_settings& s = fSettings;
    lines.Add(line(T::_VMDatabaseNTotalFiles, database_total_text_files));
    // A fixed text: no stored setting is consulted for this line.
    lines.Add(line(T::_VMNegativeKWsExcludedIs, T::_VMTrue));
    lines.Add(line(T::_VMMinimumXIs, T::_VMTextsForDatabase, s.min_texts));
    lines.Add(line(T::_VMMinimumXIs, T::_VMKWSPerText, s.min_KWs_per_text));
    lines.Add(line(T::_VMAssociateProcedure, T::RelationshipAsString(s.associate_procedure)));
    lines.Add(line(T::_VMMinimumXIs, T::_VMAssociateTexts, s.min_associate_texts));
    lines.Add(line(T::_VMMaximumXIs, T::_VMAssociates, s.max_associates));
    lines.Add(line(T::_VMMinimumFloatIs, T::_VMAssociateStrength, decimals(s.min_strength)));
    return lines;
}
