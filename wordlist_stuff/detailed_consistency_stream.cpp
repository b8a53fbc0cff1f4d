// TDetailedConsistencyList: the list stream and its rows'
// (docs/formats/detailed-consistency-list.md).
#include <algorithm>
#include <exception>

#include "platform/list_framework/vm_pointer_string.h"
#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/detailed_consistency.h"

namespace {
// Stores and restores a detailed-consistency table: the word-list count, the base list stream with
// its rows, the settings record, the tokens per word list and the relations list, in that order.
// The count leads because a row stores its frequencies without a length; reading_list_count hands
// it to the rows before the base class reads them. Rows and relation entries turn an exception
// into false, and the list also keeps a reason. Which sections are read, and in which row form,
// depends on the list's version number.
constexpr int32_t kLastVersionWithOldRows = 22;
// Version 22 lies in both ranges: its rows still have the old form, but the tokens are already
// there.
constexpr int32_t kFirstVersionWithTokens = 22;
// Version 10 has a relations list but no settings record, so these two limits must be tested
// separately.
constexpr int32_t kLastVersionWithoutSettings = 10;
constexpr int32_t kFirstVersionWithRelations = 10;
// A word list count beyond this cannot be real (each row would hold that many int32).
constexpr int32_t kMaxWordlists = 1 << 20;

// The count sizes a vector in every row, so it is checked before anything is allocated: -1 and
// 1048577 are refused, 0 is accepted as a table without word lists.
int32_t readListCount(TVMStream& s) {
    const int32_t n = s.ReadInt32();
    if (n < 0 || n > kMaxWordlists)
        s.Fail("word-list count " + std::to_string(n) + " is out of range");
    return n;
}
}  // namespace

bool TDetailedConsistencyEntry::SaveToStream(TVMStream& Stream) const {
    try {
        const auto* list = static_cast<const TDetailedConsistencyList*>(fList);
        // The list's count decides how many frequencies are written, since the reader relies on
        // that count alone. With 3 word lists and freqs {5, 2} the row writes 5, 2, 0; surplus
        // values are left out. A row without a list writes what it holds.
        const int32_t n = list ? list->WordlistCount() : static_cast<int32_t>(data.freqs.size());
        Stream.WriteInt16(data.most_frequent_column);
        Stream.WriteBool(data.is_current_grid_row);
        Stream.WriteByte(data.spares);
        Stream.WriteInt32(data.lemma_count);
        Stream.WriteInt32(data.n_wlist_files);
        Stream.WriteInt32(data.row_total);
        for (int32_t c = 0; c < n; ++c)
            Stream.WriteInt32(static_cast<size_t>(c) < data.freqs.size()
                                  ? data.freqs[static_cast<size_t>(c)]
                                  : 0);
        // The text form follows the owning list and must be the same on reading; without a list it
        // is Unicode on both sides.
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.w.View(),
                                                  !fList || fList->IsTextFormatUnicode());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TDetailedConsistencyEntry::ReadFromStream(TVMStream& Stream) {
    try {
        auto* list = static_cast<TDetailedConsistencyList*>(fList);
        const int32_t version =
            fList ? fList->GetVersionNumber() : TDetailedConsistencyList::kMinVersionWritten;
        // WordlistCount() cannot be used here: the settings come after the rows in the stream, so
        // it still tells the count from before the read.
        const int32_t n = list ? list->reading_list_count : 0;
        // Everything is read into a local record, so a row that fails halfway keeps its former
        // data and leaves the list's frequency range alone.
        TDetailedConsistency_rec_Jan2020 d;
        d.most_frequent_column = Stream.ReadInt16();
        // Both branches consume two bytes, so the later fields sit at the same offsets in either
        // form. Old rows keep the defaults false and 0.
        if (version <= kLastVersionWithOldRows) {
            Stream.ReadUInt16();  // not read in the old form
        } else {
            d.is_current_grid_row = Stream.ReadBool();
            d.spares = Stream.ReadByte();
        }
        d.lemma_count = Stream.ReadInt32();
        d.n_wlist_files = Stream.ReadInt32();
        d.row_total = Stream.ReadInt32();
        // Checked before the resize, so a damaged count ends in a failed read instead of a large
        // allocation.
        if (Stream.Remaining() < int64_t(n) * 4) Stream.Fail("row frequencies beyond the stream");
        d.freqs.resize(static_cast<size_t>(n));
        for (auto& f : d.freqs) f = Stream.ReadInt32();
        d.w = My_filestreamu::ReadUnknownLengthPointer(Stream,
                                                       !fList || fList->IsTextFormatUnicode());
        data = std::move(d);
        // Each row widens the list's range; this works only because the list resets both limits
        // before its rows are read.
        if (list) {
            for (int32_t f : data.freqs) {
                list->lowest_single_freq = std::min(list->lowest_single_freq, f);
                list->highest_single_freq = std::max(list->highest_single_freq, f);
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TDetailedConsistencyRelationsEntry::SaveToStream(TVMStream& Stream) const {
    try {
        Stream.WriteSingle(dcr_data.relation);
        Stream.WriteInt32(dcr_data.word_type_matches);
        Stream.WriteInt32(dcr_data.file1_Total);
        Stream.WriteInt32(dcr_data.file2_total);
        WriteAString(Stream, dcr_data.file1_name);
        WriteAString(Stream, dcr_data.file2_name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Mirrors the field order of SaveToStream. The entry changes only after both names have been read.
bool TDetailedConsistencyRelationsEntry::ReadFromStream(TVMStream& Stream) {
    try {
        TInterFileRelation r;
        r.relation = Stream.ReadSingle();
        r.word_type_matches = Stream.ReadInt32();
        r.file1_Total = Stream.ReadInt32();
        r.file2_total = Stream.ReadInt32();
        r.file1_name = ReadAString(Stream);
        r.file2_name = ReadAString(Stream);
        dcr_data = std::move(r);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TDetailedConsistencyList::SaveToStream(TVMStream& Stream) {
    SetLastError({});
    try {
        // Rows are written in the newest form whatever the list's age, so the version must be
        // raised before the base stream goes out: 10 becomes 23, 25 stays. The list keeps the
        // raised number afterwards.
        SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
        const int32_t n = WordlistCount();
        Stream.WriteInt32(n);
        if (!TVMEldestSister::SaveToStream(Stream)) return false;
        // The last 4 of the 60 bytes live in memory only.
        Stream.WriteBytes(DetConsistSettings.bytes.data(), TDetConsistSettings::kStoredSize);
        // Exactly n values are written, because the reader expects n; a list without a known token
        // count gets 0.
        for (int32_t c = 0; c < n; ++c)
            Stream.WriteInt32(
                static_cast<size_t>(c) < tokens.size() ? tokens[static_cast<size_t>(c)] : 0);
        if (!fDetailedConsistencyRelationsList->SaveToStream(Stream)) {
            SetLastError("the relations list did not write itself");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

bool TDetailedConsistencyList::ReadFromStream(TVMStream& Stream) {
    SetLastError({});
    // Copies for undoing a failure that comes after the rows. The former rows are not kept: such a
    // failure leaves an empty list with its old settings and tokens.
    const TDetConsistSettings oldSettings = DetConsistSettings;
    const std::vector<int32_t> oldTokens = tokens;
    try {
        const int32_t n = readListCount(Stream);
        reading_list_count = n;
        // Must precede the base read, during which the rows update both limits.
        lowest_single_freq = INT32_MAX;
        highest_single_freq = 0;
        if (!TVMEldestSister::ReadFromStream(Stream)) return false;
        const int32_t version = GetVersionNumber();
        // Starting from the current settings keeps the 4 unstored bytes, and keeps all but the
        // count when the version has no settings record.
        TDetConsistSettings s = DetConsistSettings;
        if (version > kLastVersionWithoutSettings) {
            Stream.ReadExact(s.bytes.data(), TDetConsistSettings::kStoredSize);
            // The count that sized the rows and the settings' count must agree.
            if (s.Get(TDetConsistSettings::kListCount) != n)
                Stream.Fail("the settings name " +
                            std::to_string(s.Get(TDetConsistSettings::kListCount)) +
                            " word lists, the rows " + std::to_string(n));
        }
        // Needed for versions without a settings record; for the others the count already equals
        // n.
        s.Set(TDetConsistSettings::kListCount, n);
        std::vector<int32_t> toks(static_cast<size_t>(n), 0);
        if (version >= kFirstVersionWithTokens) {
            if (Stream.Remaining() < int64_t(n) * 4) Stream.Fail("tokens beyond the stream");
            for (auto& t : toks) t = Stream.ReadInt32();
        }
        DetConsistSettings = s;
        tokens = std::move(toks);
        // Settings and tokens have been replaced by now, so a failure here has to put them back as
        // well as clear the rows.
        if (version >= kFirstVersionWithRelations &&
            !fDetailedConsistencyRelationsList->ReadFromStream(Stream)) {
            SetLastError("the relations list is short or damaged: " +
                         fDetailedConsistencyRelationsList->LastError());
            Clear();
            DetConsistSettings = oldSettings;
            tokens = oldTokens;
            return false;
        }
        fDetailedConsistencyRelationsList->square_n = n;
        // Column totals are not in the stream. They get the new width and are marked as not
        // computed before FinalUpdate works on the rows.
        Column_totals.assign(static_cast<size_t>(n), 0);
        has_col_totals = false;
        FinalUpdate(n);
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        Clear();
        DetConsistSettings = oldSettings;
        tokens = oldTokens;
        return false;
    }
}
