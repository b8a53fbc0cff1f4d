/*
 * Reads and writes the timeline that goes with a key-words database: a list of rows, one overall
 * row and the timeline settings. Rows keep most of their data as a raw byte record, with the word,
 * the period counts and the period scores beside it. Older streams are converted while reading,
 * and saving uses the current layout throughout. Entries report failure as false, and the list
 * turns that into a message in fStreamError.
 */
#include "prominor_stuff/kwdb_timeline_list.h"

#include <cstring>
#include <exception>

#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kwdb_list.h"

namespace {
constexpr TVelmorianList kListTypeDBTimeline = 6;
constexpr int32_t kOldRecordBytes = 109;
// From this version on, streams have the current record layout as well as the scores.
constexpr int32_t kScoresFromVersion = 22;
constexpr int32_t kSettingsFromVersion = 23;
// Not a multiple of 4, so the number is copied out with memcpy instead of being read through an
// int32_t pointer.
constexpr size_t kNPeriodsOffset = 25;
}  // namespace

int32_t TKWDBTimelineEntry::NPeriods() const {
    int32_t n;
    std::memcpy(&n, record.data() + kNPeriodsOffset, 4);
    return n;
}

bool TKWDBTimelineEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // An entry outside a list, like the overall row, has no version to ask for, so its owner
        // must set read_version before the call.
        const int32_t version = fList ? fList->GetVersionNumber() : read_version;
        std::array<uint8_t, kRecordBytes> r{};
        const int32_t n = Stream.ReadCount(8);
        if (version < kScoresFromVersion) {
            std::array<uint8_t, kOldRecordBytes> old{};
            Stream.ReadExact(old.data(), old.size());
            r[0] = old[0];
            // Old bytes 4 to 47 move to 1 to 44 and old byte 48 to 45; the rest is dropped and the
            // remaining new bytes stay zero. The number of periods thus comes from old byte 28 and
            // lands at offset 25.
            std::memcpy(r.data() + 1, old.data() + 4, 44);
            r[45] = old[48];
        } else {
            Stream.ReadExact(r.data(), r.size());
        }
        std::u16string w = ReadAString(Stream);
        // Checked before the vector is sized, so a damaged count fails here instead of causing a
        // huge allocation. The 64-bit product cannot overflow.
        Stream.Require(int64_t{n} * 8, "timeline period counts");
        std::vector<std::array<uint32_t, 2>> counts(static_cast<size_t>(n));
        for (auto& c : counts) {
            c[0] = Stream.ReadUInt32();
            c[1] = Stream.ReadUInt32();
        }
        std::vector<float> scores;
        if (version >= kScoresFromVersion) {
            int32_t periods;
            // Taken from the local record, because NPeriods would still look at the old one.
            std::memcpy(&periods, r.data() + kNPeriodsOffset, 4);
            // A negative number would become an enormous size in the resize below.
            if (periods < 0) Stream.Fail("timeline periods " + std::to_string(periods));
            Stream.Require(int64_t{periods} * 4, "timeline period scores");
            scores.resize(static_cast<size_t>(periods));
            for (float& s : scores) s = Stream.ReadSingle();
        }
        // The members change only once everything has been read, so a failed read leaves the entry
        // as it was.
        record = r;
        word = std::move(w);
        period_counts = std::move(counts);
        period_scores = std::move(scores);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TKWDBTimelineEntry::SaveToStream(TVMStream& Stream) const {
    try {
        Stream.WriteInt32(static_cast<int32_t>(period_counts.size()));
        Stream.WriteBytes(record.data(), record.size());
        WriteAString(Stream, word);
        for (const auto& c : period_counts) {
            Stream.WriteUInt32(c[0]);
            Stream.WriteUInt32(c[1]);
        }
        // The score block is sized by the record's n_periods.
        const int32_t periods = std::max(0, NPeriods());
        // Writes exactly as many scores as the reader will expect. With 5 periods and 3 scores,
        // two zeros follow; surplus scores are left out. Rows from streams older than the scores
        // are filled with zeros this way.
        for (int32_t i = 0; i < periods; ++i)
            Stream.WriteSingle(static_cast<size_t>(i) < period_scores.size()
                                   ? period_scores[static_cast<size_t>(i)]
                                   : 0.0f);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

TKWDBTimelineList::TKWDBTimelineList(TVMBaseHolder* APatrao, TKWDBList* AMainList)
    : TVMYoungerSister_W_Overall(APatrao, AMainList, &EntryClassOf<TKWDBTimelineEntry>,
                                 My_types::CurrentSignature(My_types_mini::current_tool_var),
                                 kListTypeDBTimeline, kGridKWDBTimeline),
      Overall_TimeLineEntry(std::make_unique<TKWDBTimelineEntry>(nullptr)) {
    SetVersionNumber(kKWDBTimelineVersion);
    // These settings stay in force when a stream older than version 23 is read, as it has none of
    // its own.
    Velbuf::GetTimeLineSettings(fTimeLine_Settings);
}

TKWDBTimelineList::~TKWDBTimelineList() = default;

bool TKWDBTimelineList::SaveToStream(TVMStream& Stream) {
    fStreamError.clear();
    // Entries are written in the current layout whatever the list's version, so the number must be
    // raised first: below 22 a reader would expect 109-byte records.
    if (GetVersionNumber() < kKWDBTimelineVersion) SetVersionNumber(kKWDBTimelineVersion);
    if (!TVMYoungerSister_W_Overall::SaveToStream(Stream)) {
        fStreamError = ListStreamError();
        return false;
    }
    try {
        if (!Overall_TimeLineEntry->SaveToStream(Stream)) {
            fStreamError = "timeline overall row not written";
            return false;
        }
        Stream.WriteBytes(fTimeLine_Settings.bytes.data(), fTimeLine_Settings.bytes.size());
        return true;
    } catch (const std::exception& e) {
        fStreamError = e.what();
        return false;
    }
}

bool TKWDBTimelineList::ReadFromStream(TVMStream& Stream) {
    fStreamError.clear();
    if (!TVMYoungerSister_W_Overall::ReadFromStream(Stream)) {
        fStreamError = ListStreamError();
        return false;
    }
    try {
        // Read into a new entry that replaces the present overall row at the end, so a failure
        // keeps the old row.
        auto overall = std::make_unique<TKWDBTimelineEntry>(nullptr);
        overall->read_version = GetVersionNumber();
        if (!overall->ReadFromStream(Stream)) Stream.Fail("timeline overall row");
        if (GetVersionNumber() >= kSettingsFromVersion)
            Stream.ReadExact(fTimeLine_Settings.bytes.data(), fTimeLine_Settings.bytes.size());
        Overall_TimeLineEntry = std::move(overall);
        return true;
    } catch (const std::exception& e) {
        fStreamError = e.what();
        return false;
    }
}
