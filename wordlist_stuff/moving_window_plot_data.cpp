// TMovingWindowPlotDataHolder and the ".plotdata" stream.
#include "wordlist_stuff/moving_window_plot_data.h"

#include <algorithm>
#include <exception>

#include "platform/stream/vm_stream.h"

namespace {
// Stores the element count as an int32 and then the values, so an empty array takes just a count
// of 0. readArray depends on this layout.
void writeArray(TVMStream& s, const std::vector<float>& a) {
    s.WriteInt32(static_cast<int32_t>(a.size()));
    for (const float v : a) s.WriteSingle(v);
}

// An array stored with a count below 1 leaves `into` as it was.
void readArray(TVMStream& s, std::vector<float>& into) {
    const int32_t n = s.ReadInt32();
    if (n < 1) return;
    // Compared before the vector is allocated, so the count is held against the bytes really left:
    // 1000 floats need 4000. The product is taken in 64 bits because a large count times 4 would
    // overflow an int32.
    if (int64_t{n} * 4 > s.Remaining()) s.Fail("array count " + std::to_string(n));
    // Filled apart and moved in at the end, so a read that throws halfway leaves `into` with its
    // old values.
    std::vector<float> a(static_cast<size_t>(n));
    for (float& v : a) v = s.ReadSingle();
    into = std::move(a);
}
}  // namespace

TMovingWindowPlotDataHolder::TMovingWindowPlotDataHolder(int32_t aWindow_size, int32_t aPlannedRuns)
    : PlannedRuns(aPlannedRuns), window_size(aWindow_size) {
    const size_t runs = static_cast<size_t>(std::max(aPlannedRuns, 0));
    Windows.resize(runs);
    OverlapValues.resize(runs);
    OverlapSD.assign(runs, 0.0f);
    OverlapMean.assign(runs, 0.0f);
    // A Dice coefficient lies between 0 and 1. Starting the maximum at -1 and the minimum at 2
    // lets the first value compared replace both.
    OverlapMax.assign(runs, -1.0f);
    OverlapMin.assign(runs, 2.0f);
}

void TMovingWindowPlotDataHolder::AddAWindow(int32_t start_wordnum, int32_t run_number) {
    // The negative test has to come before the cast, which would turn -1 into a huge index. A run
    // outside the range is ignored.
    if (run_number < 0 || size_t(run_number) >= Windows.size()) return;
    TMovingWindowRec w;
    w.Window_started = start_wordnum;
    Windows[size_t(run_number)].push_back(std::move(w));
    // Both lists of a run grow together. After three windows there are three slots, and slot 2
    // waits for a fourth window.
    OverlapValues[size_t(run_number)].push_back(0.0f);
}

// The order of the writes is the file format, and ReadPlotDataFromStream must follow it step by
// step. The windows and their words are not stored.
bool TMovingWindowPlotDataHolder::SavePlotDataToStream(TVMStream& s) const {
    try {
        s.WriteInt32(PlannedRuns);
        s.WriteInt32(window_size);
        s.WriteInt32(Total_Tokens);
        s.WriteSingle(mean_section_near_overlaps);
        s.WriteSingle(mean_section_far_overlaps);
        s.WriteSingle(sd_section_near_overlaps);
        s.WriteSingle(sd_section_far_overlaps);
        writeArray(s, OverlapSD);
        writeArray(s, OverlapMean);
        writeArray(s, OverlapMax);
        writeArray(s, OverlapMin);
        // No run count is written here. The reader takes PlannedRuns from the head of the stream
        // as the number of arrays to expect.
        for (const std::vector<float>& run : OverlapValues) writeArray(s, run);
        s.WriteInt32(static_cast<int32_t>(Sections_Info.size()));
        for (const auto& [name, token] : Sections_Info) {
            WriteAString(s, name);
            s.WriteInt32(token);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Fields are assigned as they arrive, so a false result can leave the holder partly overwritten.
bool TMovingWindowPlotDataHolder::ReadPlotDataFromStream(TVMStream& s) {
    try {
        PlannedRuns = s.ReadInt32();
        window_size = s.ReadInt32();
        Total_Tokens = s.ReadInt32();
        mean_section_near_overlaps = s.ReadSingle();
        mean_section_far_overlaps = s.ReadSingle();
        sd_section_near_overlaps = s.ReadSingle();
        sd_section_far_overlaps = s.ReadSingle();
        readArray(s, OverlapSD);
        readArray(s, OverlapMean);
        readArray(s, OverlapMax);
        readArray(s, OverlapMin);
        // Each run stores at least its 4-byte count, so 10 runs need 40 bytes or more. This bounds
        // the resize below.
        if (PlannedRuns < 0 || int64_t{PlannedRuns} * 4 > s.Remaining())
            s.Fail("planned runs " + std::to_string(PlannedRuns));
        OverlapValues.resize(static_cast<size_t>(PlannedRuns));
        for (std::vector<float>& run : OverlapValues) readArray(s, run);
        Sections_Info.clear();
        const int32_t n = s.ReadCount(8);
        // The sections are read to their end; a short one stops the list there.
        try {
            for (int32_t i = 0; i < n; ++i) {
                std::u16string name = ReadAString(s);
                const int32_t token = s.ReadInt32();
                // Reached only after both parts were read, so a section cut short leaves no half
                // entry.
                Sections_Info.emplace_back(std::move(name), token);
            }
        } catch (const std::exception&) {
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
