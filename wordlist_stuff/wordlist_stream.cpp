// TVMWordList: the word-list stream (docs/formats/wordlist-stream.md): a spare byte,
// the row count and the frequency order, then the list stream of the family.
#include <exception>
#include <string>

#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/wordlist.h"

bool TVMWordList::SaveToStream(TVMStream& Stream) {
    try {
        if (GetVersionNumber() < kStreamVersion) SetVersionNumber(kStreamVersion);
        rebuildFreqNumsIfStale();
        Stream.WriteByte(0);  // spare
        Stream.WriteInt32(Count());
        for (int32_t i : fFreqNums) Stream.WriteInt32(i);
        return TVMEldestSister::SaveToStream(Stream);
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

// A stored frequency order is taken only when it holds every row index once; any
// other order is made again from the rows.
bool TVMWordList::installStoredFreqNums(const std::vector<int32_t>& order) {
    const size_t n = static_cast<size_t>(Count());
    if (order.size() != n) return false;
    std::vector<bool> seen(n, false);
    for (int32_t i : order) {
        if (i < 0 || static_cast<size_t>(i) >= n || seen[static_cast<size_t>(i)]) return false;
        seen[static_cast<size_t>(i)] = true;
    }
    fFreqNums = order;
    fFreqNumsStale = false;
    frequency_order_ready = true;
    return true;
}

void TVMWordList::markHasDispersionFromRow(float dispersion) {
    if (dispersion != 0 && ListType() == kListTypeWordlist)
        StoredListInfo().SetHasDispersionData(true);
}

// Lists that do not say whether they hold words or affixes: the rows tell.
void TVMWordList::scanRowsForStoredInfo() {
    TStoredListInfoHolder& info = StoredListInfo();
    for (int32_t i = 0; i < Count(); ++i) {
        const TWordlistEntry* e = WordlistEntry(i);
        if (!e) continue;
        const std::u16string_view w = e->data.w.View();
        if (w.find(u' ') != std::u16string_view::npos) info.SetBasedOnClusters(true);
        if (!w.empty()) info.SetHasWords(true);
        if (!e->data.prefixo.Empty() || !e->data.suffixo.Empty()) {
            info.SetHasAffixes(true);
            break;
        }
        if (info.HasWords() && info.HasAffixes()) break;
    }
}

bool TVMWordList::ReadFromStream(TVMStream& Stream) {
    std::vector<int32_t> order;
    try {
        StoredListInfo().SetHasDispersionData(false);
        Stream.ReadByte();  // spare
        const int32_t n = Stream.ReadCount(sizeof(int32_t));
        order.resize(static_cast<size_t>(n));
        for (int32_t& i : order) i = Stream.ReadInt32();
    } catch (const std::exception&) {
        return false;
    }
    ResetFrequencyRange(INT32_MAX, 0);
    const bool ok = TVMEldestSister::ReadFromStream(Stream);
    if (FamilyTextFormat() == kTextFormatUnicode) SetTextFormat(kTextFormatUnicode);
    if (ok && static_cast<size_t>(Count()) != order.size()) {
        DoAlphabeticalAscendingSort();
    } else if (!SortSettings().saved_order && ok) {
        // The family's reader sorted the rows: the order it made stands.
    } else if (!ok || !installStoredFreqNums(order)) {
        DoAnyFreqSorting();
    }
    if (ok) {
        TStoredListInfoHolder& info = StoredListInfo();
        if (!info.HasDispersionData()) info.SetSomeDataFieldsMissing(true);
        if (GetVersionNumber() < kStreamVersion || (!info.HasAffixes() && !info.HasWords()))
            scanRowsForStoredInfo();
        if (info.HasAffixes())
            if (IWordlistHolderLink* link = HolderLink()) link->SwitchOnWordlistTagTreatment();
    }
    ClearModified();
    return ok;
}
