/*
 * Keeps one row per linked key word, with its hits and the plot-list row numbers of the words
 * linked to it, and supplies the streaming, drawing and sorting of those rows. Linked words are
 * stored as numbers, so their text is looked up in the plot list whenever a cell is drawn or
 * column 4 is sorted. The plot list also governs reading: its reliability flag selects the row
 * layout, so it must be settled before the link list is read. If the numbers are unreliable, the
 * links are dropped after reading.
 */
#include "prominor_stuff/kw_links_list.h"

#include <climits>
#include <cstdlib>
#include <exception>

#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kw_list_helpers.h"
#include "prominor_stuff/kw_plot_list.h"

namespace {
constexpr TGrid_alternatives kGridKindLinks = 17;

// The cast is unchecked; it relies on the constructor naming TKWLinkEntry as the row class.
const TKWLinkEntry& linkRow(const TVMBaseListObject& e) {
    return static_cast<const TKWLinkEntry&>(e);
}

}  // namespace

// ---------------------------------------------------------------- rows

TKWLinkEntry::~TKWLinkEntry() = default;

void TKWLinkEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    data = TKWLink_entry_rec{};
}

// The word is the row's one piece of text; the links are numbers and need no conversion.
void TKWLinkEntry::ConvertEntryToUnicode(int32_t codePage) {
    data.w = Kw_list_helpers::ConvertedFromCodePage(data.w.View(), codePage);
}

std::u16string TKWLinkEntry::GetAWordAsString(int32_t, int32_t AColNum) const {
    return AColNum == TKWLinkList::kColWord ? data.w.Str() : std::u16string();
}

void TKWLinkEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) {
    if (AColNum != TKWLinkList::kColWord)
        return TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
    data.w = Value;
    if (fList) fList->MarkEdited(AColNum);
}

std::u16string_view TKWLinkEntry::MainWordAsPointer() const { return data.w.View(); }
int32_t TKWLinkEntry::MainWordLength() const { return data.w.Length(); }

// A row without a list counts as Unicode. Saving and reading both ask this, so the word is read
// back correctly if the list's text format is the same both times.
bool TKWLinkEntry::familyIsUnicode() const { return !fList || fList->IsTextFormatUnicode(); }

// The cast gives null for a row without a list and for a list of another class; in both cases the
// pair layout is assumed.
bool TKWLinkEntry::plotNumbersReliable() const {
    const auto* links = dynamic_cast<const TKWLinkList*>(fList);
    return !links || links->PlotNumbersReliable();
}

bool TKWLinkEntry::SaveToStream(TVMStream& Stream) const {
    try {
        // The minus sign tells a reader using the older layout that counts are present: 7 hits are
        // stored as -7 and come back as 7.
        Stream.WriteInt32(-std::abs(data.hits));
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.w.View(), familyIsUnicode());
        Stream.WriteInt32(static_cast<int32_t>(data.linked_words_info.size()));
        for (const TKWLinkEntryLinkedInfoRec& l : data.linked_words_info) {
            Stream.WriteInt32(l.link_wordtype_nums_1based);
            Stream.WriteInt32(l.freq);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TKWLinkEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // Filled apart from data, so a failure halfway through the links leaves the row as it was.
        TKWLink_entry_rec d;
        d.hits = Stream.ReadInt32();
        // Its absolute value is kept: the one int32 without one is damage.
        if (d.hits == INT32_MIN) Stream.Fail("link row hits " + std::to_string(d.hits));
        d.w = My_filestreamu::ReadUnknownLengthPointer(Stream, familyIsUnicode());
        const bool pairs = plotNumbersReliable();
        // With unreliable numbers, stored hits of -7 mean n numbers followed by n counts, and 7
        // means n numbers alone. With reliable numbers the sign has no say.
        const bool withCounts = pairs || d.hits < 0;
        // The argument is the size of one linked word in bytes: two int32 with a count, one
        // without.
        const int32_t n = Stream.ReadCount(withCounts ? 8 : 4);
        d.linked_words_info.resize(static_cast<size_t>(n));
        if (pairs) {
            for (TKWLinkEntryLinkedInfoRec& l : d.linked_words_info) {
                l.link_wordtype_nums_1based = Stream.ReadInt32();
                l.freq = Stream.ReadInt32();
            }
        } else {
            // Numbers and counts lie in separate blocks here, hence two passes. A row saved as
            // pairs with negative hits has the same length, 8 bytes per link, so reading it this
            // way still ends at the right place, though the values are mixed up.
            for (TKWLinkEntryLinkedInfoRec& l : d.linked_words_info)
                l.link_wordtype_nums_1based = Stream.ReadInt32();
            if (withCounts)
                for (TKWLinkEntryLinkedInfoRec& l : d.linked_words_info)
                    l.freq = Stream.ReadInt32();
        }
        // The sign can go only now, after it has helped to choose the layout.
        d.hits = std::abs(d.hits);
        data = std::move(d);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- list

TKWLinkList::TKWLinkList(TVMBaseHolder* APatrao, TVMEldestSister* AKWList, TKWPlotList* aPlots)
    : TVMYoungerSister(APatrao, AKWList, &EntryClassOf<TKWLinkEntry>,
                       My_types::CurrentSignature(My_types_mini::current_tool_var), kListTypeLinks,
                       kGridKindLinks),
      fPlots(aPlots) {
    SetGridHeadings(BaseGridHeadings());
    // Set1Sort may capture this list in a comparison, but the default sort on the word reads
    // nothing from the plot list.
    SetSortSettingsToDefault(true);
}

TKWLinkList::~TKWLinkList() = default;

TGridHeaderList TKWLinkList::BaseGridHeadings() {
    TGridHeaderList h;
    h.Add(Kw_list_helpers::Heading(u"N", 0, 40, 1));
    h.Add(Kw_list_helpers::Heading(u"Key word", kColWord, 150, 0));
    h.Add(Kw_list_helpers::Heading(u"No. of links", kColLinkedCount, 80, 1));
    h.Add(Kw_list_helpers::Heading(u"Hits", kColHits, 60, 1));
    h.Add(Kw_list_helpers::Heading(u"Links", kColLinkedWords, 400, 0));
    return h;
}

bool TKWLinkList::PlotNumbersReliable() const { return !fPlots || fPlots->reliable_Kwlink_numbers; }

TKWLink_entry_rec TKWLinkList::LinkData(int32_t ARow) const {
    const TKWLinkEntry* e = Row(ARow);
    return e ? e->data : TKWLink_entry_rec{};
}

// Numbers outside the plot list are skipped. With plot words cat, dog and fox, links 3, 9 and 1
// give "fox,cat".
std::u16string TKWLinkList::LinkedWordsText(int32_t ARow) const {
    const TKWLinkEntry* e = Row(ARow);
    std::u16string text;
    if (!e || !fPlots) return text;
    bool first = true;
    for (const TKWLinkEntryLinkedInfoRec& l : e->data.linked_words_info) {
        if (l.link_wordtype_nums_1based < 1 || l.link_wordtype_nums_1based > fPlots->Count())
            continue;
        // A flag, not the loop position, decides the comma, so a skipped first link leaves no
        // leading comma.
        if (!first) text += u',';
        first = false;
        text += fPlots->PlotWordAtRow(l.link_wordtype_nums_1based - 1);
    }
    return text;
}

// Gives the sort text for column 4. Just the first link is looked at: if its number is outside the
// plot list the text is empty, and later links are not tried.
std::u16string TKWLinkList::firstLinkedWord(const TKWLinkEntry& e) const {
    if (!fPlots || e.data.linked_words_info.empty()) return {};
    const int32_t n = e.data.linked_words_info.front().link_wordtype_nums_1based;
    return (n >= 1 && n <= fPlots->Count()) ? fPlots->PlotWordAtRow(n - 1) : std::u16string();
}

double TKWLinkList::NumericalData(int32_t ACol, int32_t ARow) {
    const TKWLinkEntry* e = Row(ARow);
    if (!e) return kMissingValue;
    switch (ACol) {
        case kColWord:
            return 1;
        case kColLinkedCount:
            // This is the stored number of links, including those LinkedWordsText would skip.
            return static_cast<double>(e->data.linked_words_info.size());
        case kColHits:
            return e->data.hits;
        case kColLinkedWords:
            return 1;
        default:
            return TVMYoungerSister::NumericalData(ACol, ARow);
    }
}

TGrid_data_rec TKWLinkList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = TVMYoungerSister::DrawgridDataRec(ATrueCol, ARow);
    if (!Row(ARow) || !d.shown || d.deleted) return d;
    // GetAWordAsString gives nothing for this column, so the framework's cell is turned into text
    // here and filled from the plot list.
    if (ATrueCol == kColLinkedWords) {
        d.kind = TGridDatumKind::Text;
        d.is_number = false;
        d.word = LinkedWordsText(ARow);
    } else if (d.kind == TGridDatumKind::Number) {
        Kw_list_helpers::SetNumberCell(d, d.number, ListType());
    }
    return d;
}

// Keys do not follow column order: column 2, the number of links, gives key 2, while column 3, the
// hits, gives key 1.
int32_t TKWLinkList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    if (IsASetColumnColumn(ATrueCol)) return kKeyCategory;
    switch (ATrueCol) {
        case kColWord:
            return kKeyWord;
        case kColLinkedCount:
            return kKeyLinkedCount;
        case kColHits:
            return kKeyHits;
        case kColLinkedWords:
            return kKeyFirstLinkedWord;
        default:
            return TVMYoungerSister::HeaderColumnToSortNeeded(level, ATrueCol);
    }
}

void TKWLinkList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // The framework's choice is made first and then replaced for the four columns below; calling
    // it last could undo them.
    TVMYoungerSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    switch (ColumnPressed) {
        case kColWord:
            Kw_list_helpers::SetWordSortLevel(*this, index);
            return;
        case kColLinkedCount:
            return SetLevelComparison(
                index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                    return static_cast<int64_t>(linkRow(e).data.linked_words_info.size());
                }));
        case kColHits:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return linkRow(e).data.hits;
                                      }));
        case kColLinkedWords:
            // The comparison captures this list, so it must not be used after the list is gone. It
            // looks words up as it compares, so a change in the plot list's words can leave the
            // rows out of order.
            return SetLevelComparison(index, C::ByText([this](const TVMBaseListObject& e, int32_t) {
                                          return firstLinkedWord(linkRow(e));
                                      }));
        default:
            return;  // the framework's comparison (Set columns by category)
    }
}

void TKWLinkList::SetSortSettingsToDefault(bool clearing) {
    TVMYoungerSister::SetSortSettingsToDefault(clearing);
    // This follows the framework's reset, which could otherwise replace the word as the main sort.
    Set1Sort(0, MainWordColumn(), false);
}

bool TKWLinkList::ReadFromStream(TVMStream& Stream) {
    const bool ok = TVMYoungerSister::ReadFromStream(Stream);
    // Without reliable numbers a link could name the wrong plot row, so the links are emptied
    // while word and hits stay; the number of links then shows 0. This also runs after a failed
    // read, covering rows already loaded, and the framework's result is returned unchanged.
    if (!PlotNumbersReliable())
        for (int32_t i = 0; i < Count(); ++i)
            if (TKWLinkEntry* e = Row(i)) e->data.linked_words_info.clear();
    return ok;
}
