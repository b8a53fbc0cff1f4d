/*
 * Keeps the clusters of a concordance as rows and supplies their values to the grid, the sorter
 * and the cloud, and to and from a stream. The rows hold the data; the list adds column headings,
 * sort comparisons and the version number that decides how a row is read. A row that has been read
 * reports its frequency back to its list, which keeps the range. Related clusters are stored with
 * tabs and turned into brackets only for display, so sorting and saving work on the stored form.
 */
#include "concordance/conc_cluster_list.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/list_framework/vm_pointer_string.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {
constexpr int32_t kCurrentVersion = TConcordanceClusterList::kMinVersionWritten;

// The cast is unchecked, so the sort comparisons that use it may only be given rows of this list's
// own entry class.
const TConcordanceClusterEntry& clusterRow(const TVMBaseListObject& e) {
    return static_cast<const TConcordanceClusterEntry&>(e);
}

TGridHeading heading(const char16_t* caption, int32_t column, int32_t width, uint8_t alignment) {
    TGridHeading h;
    h.caption = caption;
    h.true_column = column;
    h.width = width;
    h.alignment = alignment;
    return h;
}

// Empty pieces are dropped: "a,,b," gives "a" and "b". After a trailing comma the start equals the
// size, which the loop condition lets through; nothing is added and the search for a further comma
// ends the loop.
std::vector<std::u16string> splitItems(const std::u16string& s) {
    std::vector<std::u16string> items;
    size_t from = 0;
    while (from <= s.size()) {
        const size_t comma = s.find(u',', from);
        const size_t end = comma == std::u16string::npos ? s.size() : comma;
        if (end > from) items.push_back(s.substr(from, end - from));
        if (comma == std::u16string::npos) break;
        from = comma + 1;
    }
    return items;
}

// An empty text is refused, so an item ending in "()" does not pass as having a number.
bool allDigits(std::u16string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

// ---------------------------------------------------------------- row

void TConcordanceClusterEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    data = TClusterEntryRec{};
}

float TConcordanceClusterEntry::GetAValueAsSingle(int32_t rownum, int32_t ColNum) const {
    if (ColNum == TConcordanceClusterList::kColFreq) return static_cast<float>(data.frequency);
    if (ColNum == TConcordanceClusterList::kColLength)
        return static_cast<float>(data.cluster_length);
    return TVMBaseListObject::GetAValueAsSingle(rownum, ColNum);
}

std::u16string TConcordanceClusterEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    if (AColNum == TConcordanceClusterList::kColCluster) return data.line;
    if (AColNum == TConcordanceClusterList::kColRelated)
        return TConcordanceClusterList::RelatedAsShown(data.related_line);
    return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
}

void TConcordanceClusterEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                                const std::u16string& Value) {
    if (AColNum != TConcordanceClusterList::kColCluster)
        return TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
    data.line = Value;
    if (fList) fList->MarkEdited(AColNum);
}

// The field order must match ReadFromStream. Length and related text are written whatever the
// list's version, which is why the list raises its version to 11 before saving. A row without a
// list writes Unicode text.
bool TConcordanceClusterEntry::SaveToStream(TVMStream& Stream) const {
    const bool unicode = !fList || fList->IsTextFormatUnicode();
    try {
        Stream.WriteInt32(data.frequency);
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.line, unicode);
        Stream.WriteInt32(data.cluster_length);
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.related_line, unicode);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A row without a list is read as Unicode in the current version, matching what SaveToStream
// writes for it.
bool TConcordanceClusterEntry::ReadFromStream(TVMStream& Stream) {
    const bool unicode = !fList || fList->IsTextFormatUnicode();
    const int32_t v = fList ? fList->GetVersionNumber() : kCurrentVersion;
    try {
        // Reading goes into a local record, so a stream that fails halfway leaves the row's old
        // data untouched.
        TClusterEntryRec d;
        d.frequency = Stream.ReadInt32();
        d.line = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
        // Rows of older lists stop after the text. Their length stays 0 until the list's
        // ReadFromStream computes it once the rows are in.
        if (v >= 11) {
            d.cluster_length = Stream.ReadInt32();
            d.related_line = TConcordanceClusterList::RelatedRewritten(
                My_filestreamu::ReadUnknownLengthPointer(Stream, unicode));
        }
        data = std::move(d);
        // Reached only when the whole row was read, so a broken row does not affect the frequency
        // range.
        if (auto* list = dynamic_cast<TConcordanceClusterList*>(fList))
            list->NoteFrequencyRead(data.frequency);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- list

TConcordanceClusterList::TConcordanceClusterList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                                                 int32_t signature)
    : TVMYoungerSister(APatrao, AMainList, &EntryClassOf<TConcordanceClusterEntry>, signature,
                       kListTypeConcClusters, kGridKindConcClusters) {
    SetVersionNumber(kMinVersionWritten);
    SetGridHeadings(BaseGridHeadings());
    SetSortSettingsToDefault(true);
}

TConcordanceClusterList::~TConcordanceClusterList() = default;

TGridHeaderList TConcordanceClusterList::BaseGridHeadings() {
    TGridHeaderList h;
    h.Add(heading(u"N", 0, 40, 1));
    h.Add(heading(u"Cluster", kColCluster, 200, 0));
    h.Add(heading(u"Freq.", kColFreq, 60, 1));
    TGridHeading set = heading(u"Set", kColSet, 40, 0);
    set.computed_kind = kColumnSet;
    h.Add(std::move(set));
    h.Add(heading(u"Length", kColLength, 50, 1));
    h.Add(heading(u"Related", kColRelated, 300, 0));
    return h;
}

// The first tab of an item divides text from number: "of the\t12,in the\t5" is shown as "of
// the(12),in the(5)". An item without a tab is shown as it is.
std::u16string TConcordanceClusterList::RelatedAsShown(const std::u16string& related) {
    std::u16string out;
    for (const std::u16string& item : splitItems(related)) {
        if (!out.empty()) out += u',';
        const size_t tab = item.find(u'\t');
        if (tab == std::u16string::npos)
            out += item;
        else
            out += item.substr(0, tab) + u'(' + item.substr(tab + 1) + u')';
    }
    return out;
}

// One tab anywhere marks the whole text as already in the new form, and it is returned unchanged.
// Otherwise "of the (12),in the" becomes "of the\t12,in the": the first item's bracket is at 7 of
// 11 characters, so 11 - 7 - 2 = 2 digits are taken and the space before the bracket is trimmed.
std::u16string TConcordanceClusterList::RelatedRewritten(const std::u16string& related) {
    if (related.find(u'\t') != std::u16string::npos) return related;
    std::u16string out;
    for (const std::u16string& item : splitItems(related)) {
        if (!out.empty()) out += u',';
        const size_t open = item.rfind(u'(');
        // The order of the tests matters: the closing bracket and the opening one must both be
        // known to exist before the length between them is computed, or the subtraction could wrap
        // round. Searching from the end means that in "a (b) (3)" only the 3 is taken as the
        // number.
        if (item.empty() || item.back() != u')' || open == std::u16string::npos ||
            !allDigits(std::u16string_view(item).substr(open + 1, item.size() - open - 2))) {
            out += item;
            continue;
        }
        std::u16string text = item.substr(0, open);
        while (!text.empty() && text.back() == u' ') text.pop_back();
        out += text + u'\t' + item.substr(open + 1, item.size() - open - 2);
    }
    return out;
}

TClusterEntryRec TConcordanceClusterList::ClusterData(int32_t ARow) const {
    const TConcordanceClusterEntry* e = Row(ARow);
    return e ? e->data : TClusterEntryRec{};
}

// Trimming keeps outer spaces from counting: " in the end " has two inner spaces and gets 3. An
// empty text gets 1.
void TConcordanceClusterList::SetClusterLengths() {
    for (int32_t i = 0; i < Count(); ++i)
        if (TConcordanceClusterEntry* e = Row(i)) {
            const std::u16string_view t = TrimmedView(e->data.line);
            e->data.cluster_length = 1 + static_cast<int32_t>(std::count(t.begin(), t.end(), u' '));
        }
}

double TConcordanceClusterList::NumericalData(int32_t ACol, int32_t ARow) {
    const TConcordanceClusterEntry* e = Row(ARow);
    if (!e) return kMissingValue;
    if (ACol == kColFreq) return e->data.frequency;
    if (ACol == kColLength) return e->data.cluster_length;
    // The text columns answer with the missing value here and are not passed on to the base.
    if (ACol == kColCluster || ACol == kColRelated) return kMissingValue;
    return TVMYoungerSister::NumericalData(ACol, ARow);
}

TGrid_data_rec TConcordanceClusterList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = TVMYoungerSister::DrawgridDataRec(ATrueCol, ARow);
    const TConcordanceClusterEntry* e = Row(ARow);
    // Only a cell the base has marked as shown is replaced, so its decision to hide a cell stands.
    if (e && d.shown && ATrueCol == kColRelated) {
        d.kind = TGridDatumKind::Text;
        d.word = RelatedAsShown(e->data.related_line);
    }
    return d;
}

// Each call continues from the row after the last one given. At the end a default datum is
// returned and the position goes back to 0, so a pass must be run to its end for the next to start
// at the first row.
TCloudDatum TConcordanceClusterList::GetNextCloudDatum() {
    TCloudDatum d;
    while (fCloudRow < Count()) {
        const TConcordanceClusterEntry* e = Row(fCloudRow++);
        if (!e || e->Deleted()) continue;
        d.word = e->data.line;
        d.value = e->data.frequency;
        // The position has already moved on, so this is the row number counted from 1. Deleted
        // rows still count: with row 1 deleted, rows 0 and 2 get ranks 1 and 3.
        d.rank = fCloudRow;
        return d;
    }
    fCloudRow = 0;
    return d;
}

int32_t TConcordanceClusterList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    if (ATrueCol == kColCluster || ATrueCol == kColRelated) return kSortKindWord;
    if (ATrueCol == kColFreq || ATrueCol == kColLength) return kSortKindNumber;
    return TVMYoungerSister::HeaderColumnToSortNeeded(level, ATrueCol);
}

void TConcordanceClusterList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // The base goes first because the sort direction is read below and the comparison set here
    // must replace the base's.
    TVMYoungerSister::Set1Sort(index, ColumnPressed, Toggle);
    if (index < 0 || index >= kSortLevels) return;
    using C = TSortComparison;
    switch (ColumnPressed) {
        case kColCluster:
            // The choice is made now, not while sorting: after a change of freverse_word this must
            // be called again for it to take effect. The comparison holds a pointer to this list
            // and must not outlive it.
            if (freverse_word && !GetSortAscending(index))
                return SetLevelComparison(index, C::ByCustom([this](const TVMBaseListObject& a,
                                                                    const TVMBaseListObject& b) {
                                              return CompareWordsReverse(a, b);
                                          }));
            return SetLevelComparison(index, C::ByWord());
        case kColFreq:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return clusterRow(e).data.frequency;
                                      }));
        case kColLength:
            return SetLevelComparison(index, C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                          return clusterRow(e).data.cluster_length;
                                      }));
        case kColRelated:
            return SetLevelComparison(index, C::ByText([](const TVMBaseListObject& e, int32_t) {
                                          return clusterRow(e).data.related_line;
                                      }));
        default:
            return;  // Set columns: the base's category comparison
    }
}

void TConcordanceClusterList::SetSortSettingsToDefault(bool clearing) {
    TVMYoungerSister::SetSortSettingsToDefault(clearing);
    // Comes after the base's defaults, which would otherwise replace the cluster column as first
    // key.
    Set1Sort(0, kColCluster, false);
}

void TConcordanceClusterList::NoteFrequencyRead(int32_t f) { fRead.Note(f); }

bool TConcordanceClusterList::SaveToStream(TVMStream& Stream) {
    // A higher version number is kept; a lower one is raised, because the rows are written with
    // the fields of version 11.
    SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
    return TVMYoungerSister::SaveToStream(Stream);
}

bool TConcordanceClusterList::ReadFromStream(TVMStream& Stream) {
    // Must precede the base's reading, during which the rows note their frequencies; clearing
    // later would lose the new range.
    fRead.Clear();
    if (!TVMYoungerSister::ReadFromStream(Stream)) return false;
    if (GetVersionNumber() <= 10) SetClusterLengths();
    return true;
}
