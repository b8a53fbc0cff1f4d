/*
 * Keeps link clusters as rows of text and frequency, and supplies the reading, saving, drawing and
 * sorting that the list framework asks for. Comparisons are chosen in Set1Sort, which the default
 * and alphabetical settings both go through. Two static helpers work apart from the rows: one
 * builds cluster text from two words and their distance, the other turns such text into a
 * concordance search word.
 */
#include "prominor_stuff/kw_link_clusters_list.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "prominor_stuff/kw_list_helpers.h"

namespace {
constexpr TGrid_alternatives kGridKindLinkClusters = 14;

// The cast is unchecked; it holds because the constructor names TKWLinkClusterEntry as the list's
// row class.
const TKWLinkClusterEntry& clusterRow(const TVMBaseListObject& e) {
    return static_cast<const TKWLinkClusterEntry&>(e);
}

}  // namespace

// ---------------------------------------------------------------- rows

void TKWLinkClusterEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    data = TKWLinkClusterRec{};
}

// The frequency has no text here; NumericalData supplies it.
std::u16string TKWLinkClusterEntry::GetAWordAsString(int32_t, int32_t AColNum) const {
    return AColNum == TKWClusterList::kColCluster ? data.cluster.Str() : std::u16string();
}

void TKWLinkClusterEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                           const std::u16string& Value) {
    if (AColNum != TKWClusterList::kColCluster)
        return TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
    data.cluster = Value;
    // A row that belongs to no list has nothing to mark as edited.
    if (fList) fList->MarkEdited(AColNum);
}

std::u16string_view TKWLinkClusterEntry::MainWordAsPointer() const { return data.cluster.View(); }
int32_t TKWLinkClusterEntry::MainWordLength() const { return data.cluster.Length(); }

// ReadFromStream takes the fields in this same order, so the two must change together.
bool TKWLinkClusterEntry::SaveToStream(TVMStream& Stream) const {
    try {
        WriteAString(Stream, data.cluster.Str());
        Stream.WriteInt32(data.freq);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TKWLinkClusterEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // Reading into a local record leaves data untouched if the stream fails between the
        // cluster and its frequency.
        TKWLinkClusterRec d;
        d.cluster = ReadAString(Stream);
        d.freq = Stream.ReadInt32();
        data = std::move(d);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- list

TKWClusterList::TKWClusterList(TVMBaseHolder* APatrao, TVMEldestSister* AKWList)
    : TVMYoungerSister(APatrao, AKWList, &EntryClassOf<TKWLinkClusterEntry>,
                       My_types::CurrentSignature(My_types_mini::current_tool_var),
                       kListTypeLinkClusters, kGridKindLinkClusters) {
    SetGridHeadings(BaseGridHeadings());
    // Inside the constructor this virtual call resolves to this class's version, so level 0 starts
    // on the cluster.
    SetSortSettingsToDefault(true);
}

TKWClusterList::~TKWClusterList() = default;

TGridHeaderList TKWClusterList::BaseGridHeadings() {
    TGridHeaderList h;
    h.Add(Kw_list_helpers::Heading(u"N", 0, 40, 1));
    h.Add(Kw_list_helpers::Heading(u"Cluster", kColCluster, 250, 0));
    h.Add(Kw_list_helpers::Heading(u"Freq.", kColFreq, 60, 1));
    return h;
}

TKWLinkClusterRec TKWClusterList::ClusterData(int32_t ARow) const {
    const TKWLinkClusterEntry* e = Row(ARow);
    return e ? e->data : TKWLinkClusterRec{};
}

double TKWClusterList::NumericalData(int32_t ACol, int32_t ARow) {
    const TKWLinkClusterEntry* e = Row(ARow);
    if (!e) return kMissingValue;
    switch (ACol) {
        case kColCluster:
            // For a text column an existing row yields 1, whatever its cluster says.
            return 1;
        case kColFreq:
            return e->data.freq;
        default:
            return TVMYoungerSister::NumericalData(ACol, ARow);
    }
}

TGrid_data_rec TKWClusterList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    TGrid_data_rec d = TVMYoungerSister::DrawgridDataRec(ATrueCol, ARow);
    // Hidden, deleted and non-number cells keep what the framework put in them.
    if (Row(ARow) && d.shown && !d.deleted && d.kind == TGridDatumKind::Number)
        Kw_list_helpers::SetNumberCell(d, d.number, ListType());
    return d;
}

// Sort keys are not column numbers: column 1 gives key 0 and column 2 gives key 1.
int32_t TKWClusterList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    if (IsASetColumnColumn(ATrueCol)) return kKeyCategory;
    if (ATrueCol == kColCluster) return kKeyCluster;
    if (ATrueCol == kColFreq) return kKeyFreq;
    return TVMYoungerSister::HeaderColumnToSortNeeded(level, ATrueCol);
}

void TKWClusterList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    // The framework goes first, so columns not handled below keep the comparison it chose, while
    // the cluster and frequency columns replace it.
    TVMYoungerSister::Set1Sort(index, ColumnPressed, Toggle);
    // An index outside the sort levels must not reach the level setters below.
    if (index < 0 || index >= kSortLevels) return;
    if (ColumnPressed == kColCluster) {
        Kw_list_helpers::SetWordSortLevel(*this, index);
    } else if (ColumnPressed == kColFreq) {
        SetLevelComparison(index,
                           TSortComparison::ByInteger([](const TVMBaseListObject& e, int32_t) {
                               return clusterRow(e).data.freq;
                           }));
    }
}

void TKWClusterList::SetSortSettingsToDefault(bool clearing) {
    TVMYoungerSister::SetSortSettingsToDefault(clearing);
    Set1Sort(0, MainWordColumn(), false);
}

void TKWClusterList::SetSortAlphAscending() {
    SetSortSettingsToDefault(false);
    Set1Sort(0, MainWordColumn(), false);
    // The direction is settled before DoASort is called, so that the rows are sorted with it.
    ToggleMainSortAscendsUntilAscending();
    DoASort(MainWordColumn(), 0, Count() - 1);
}

std::u16string TKWClusterList::ClusterFormattedByDistance(const std::u16string& chunk1,
                                                          const std::u16string& chunk2,
                                                          int32_t distance) {
    if (distance == 1) return chunk1 + u' ' + chunk2;
    // Distance 4 puts 4 - 1 = 3 full stops between the brackets. The max matters for a distance of
    // 0 or less: a negative count cast to size_t would become enormous, whereas here the brackets
    // are left empty.
    return chunk1 + u" [" + std::u16string(static_cast<size_t>(std::max(0, distance - 1)), u'.') +
           u"] " + chunk2;
}

// Traced with "a [..] b": open is 1 and close is 5, the two stops between them each add " * ", and
// the resulting "a *  * b" is reduced to "a * * b".
std::u16string TKWClusterList::ClusterAsConcordanceSW(const std::u16string& cluster) {
    const size_t open = cluster.find(u" [");
    if (open == std::u16string::npos) return cluster;
    const size_t close = cluster.find(u"] ", open + 2);
    if (close == std::u16string::npos) return cluster;
    std::u16string sw = Trimmed(std::u16string_view(cluster).substr(0, open));
    const auto dots = std::count(cluster.begin() + static_cast<std::ptrdiff_t>(open + 2),
                                 cluster.begin() + static_cast<std::ptrdiff_t>(close), u'.');
    for (std::ptrdiff_t i = 0; i < dots; ++i) sw += u" * ";
    sw += cluster.substr(close + 2);
    // The search resumes at p, not after it, so a run of three spaces also shrinks to one.
    for (size_t p = sw.find(u"  "); p != std::u16string::npos; p = sw.find(u"  ", p))
        sw.erase(p, 1);
    return sw;
}
