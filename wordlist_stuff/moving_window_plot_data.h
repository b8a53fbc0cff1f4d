// The data of a moving window over a text index: per run, its windows (each with its
// distinct words and frequencies and the words it shares with the window before) and
// the overlap of each window with the one before; the section starts met in run 0 and
// the near/far section statistics. Stored as the ".plotdata" file:
// docs/formats/moving-window-files.md.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TVMStream;

struct TWordNumAndFreq {
    uint32_t word_number = 0;
    int32_t freq = 0;
};

// One window.
struct TMovingWindowRec {
    std::vector<TWordNumAndFreq> wordnums;  // sorted on word_number
    int32_t window_ended = -1;              // token index of its last word
    int32_t Window_started = 0;             // token index of its first word
    std::vector<uint32_t> overlap_wordnumbers;
    std::u16string sections;  // the section names met, joined by "-"
    std::u16string last_few_words;
    std::u16string first_few_words;
};

class TMovingWindowPlotDataHolder {
public:
    // Runs of 0 or less hold no run.
    TMovingWindowPlotDataHolder(int32_t aWindow_size, int32_t aPlannedRuns);

    // A window starting at start_wordnum appended to the run, with one more overlap slot.
    void AddAWindow(int32_t start_wordnum, int32_t run_number);
    // False when a part could not be written.
    bool SavePlotDataToStream(TVMStream& Stream) const;
    // Reads the same back; an array stored with a count below 1 is left as it was; the
    // sections are read to their end. True when the section count came.
    bool ReadPlotDataFromStream(TVMStream& Stream);

    std::vector<std::vector<TMovingWindowRec>> Windows;
    float sd_section_near_overlaps = 0;
    float sd_section_far_overlaps = 0;
    float mean_section_near_overlaps = 0;
    float mean_section_far_overlaps = 0;
    int32_t Total_Tokens = 0;
    int32_t PlannedRuns = 0;
    int32_t window_size = 0;
    // Section name and its token index.
    std::vector<std::pair<std::u16string, int32_t>> Sections_Info;
    std::vector<std::vector<float>> OverlapValues;  // entry k: window k + 1 with window k
    std::vector<float> OverlapSD, OverlapMean, OverlapMax, OverlapMin;
};
