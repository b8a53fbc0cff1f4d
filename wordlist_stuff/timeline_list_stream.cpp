// TVMTimelineList: the list stream (docs/formats/timeline-list.md).
#include <algorithm>
#include <exception>

#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/timeline_list.h"

namespace {
// A stream of version 22 lies between these two limits: its rows keep the period scores they were
// read with, but no settings record follows the overall row.
constexpr int32_t kLastVersionWithoutScores = 21;
constexpr int32_t kFirstVersionWithSettings = 23;
}  // namespace

bool TVMTimelineList::SaveToStream(TVMStream& Stream) {
    SetLastError({});
    try {
        // The version is raised before anything is written, so the version and the layout agree
        // from the first byte. A list that already has a higher version keeps it.
        SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
        if (!TVMYoungerSister_W_Overall::SaveToStream(Stream)) return false;
        if (!Overall_TimeLineEntry->SaveToStream(Stream)) {
            SetLastError("the overall timeline row did not write itself");
            return false;
        }
        // The record goes out as raw bytes of fixed size, with no length before it. ReadFromStream
        // takes the parts in the same order (the base part, the overall row, this record), so a
        // change to one must be made in both.
        Stream.WriteBytes(fTimeLine_Settings.bytes.data(), TTimeLineSettingsRec::kSize);
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

void TVMTimelineList::recomputePeriods() {
    using namespace Juliandateroutines;
    // Clearing first means that a list without two usable dates ends with no periods, not with
    // those of an earlier range.
    truedatearr.clear();
    if (!IsTimelineDate(earliest_valid) || !IsTimelineDate(latest)) return;
    truedatearr = ComputedAllPeriodsTrue(TrueDateOfDate(earliest_valid), TrueDateOfDate(latest),
                                         DisplayBasis());
}

bool TVMTimelineList::ReadFromStream(TVMStream& Stream) {
    SetLastError({});
    Juliandateroutines::dates_untrustworthy = false;
    try {
        if (!TVMYoungerSister_W_Overall::ReadFromStream(Stream)) return false;
        const int32_t version = GetVersionNumber();
        // The row is read into a new object and put in place only when complete, so a damaged row
        // leaves the former overall row standing.
        auto overall = std::make_unique<TTimeLineEntry>(this);
        if (!overall->ReadFromStream(Stream)) {
            SetLastError("the overall timeline row is short or damaged (offset " +
                         std::to_string(Stream.Position()) + ")");
            return false;
        }
        Overall_TimeLineEntry = std::move(overall);
        if (version <= kLastVersionWithoutScores) {
            for (int32_t i = 0; i < Count(); ++i)
                if (TTimeLineEntry* e = Row(i)) e->ComputePeriodScores();
            Overall_TimeLineEntry->ComputePeriodScores();
        }
        // The work is done on a copy, so an exception while the record is read leaves
        // fTimeLine_Settings as it was.
        TTimeLineSettingsRec s = fTimeLine_Settings;
        if (version < kFirstVersionWithSettings) {
            // An older stream can give only the display basis, taken from the first row, and only
            // when the list has none yet. The other settings stay as they were.
            if (DisplayBasis() == kBasisUndefined && Count() > 0 && Row(0) &&
                Row(0)->data.display_basis != kBasisUndefined)
                s.Set<uint8_t>(TTimeLineSettingsRec::kDisplayBasis, Row(0)->data.display_basis);
        } else {
            Stream.ReadExact(s.bytes.data(), TTimeLineSettingsRec::kSize);
        }
        SetTimeLineSettings(s);
        earliest_valid = Overall_TimeLineEntry->data.start_date;
        latest = Overall_TimeLineEntry->data.end_date;
        // The periods depend on both dates and on DisplayBasis(), so they are made after the
        // settings and the dates are in place.
        recomputePeriods();
        Velbuf::SetTimeLineSettings(fTimeLine_Settings);
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}
