// TMovingWindow: how much the vocabulary of consecutive stretches of an indexed text set
// overlaps. The tokens are cut into windows of a fixed number of running words; each
// window keeps its distinct words (rare words and grammar words left out) and is
// compared with the window before by the Dice coefficient. Several runs start at
// staggered offsets. Owns its plot data. Filled by TIndexHandler::ComputeMovingWindow;
// saved as a UTF-16 text report and a ".plotdata" file (docs/formats/moving-window-files.md).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wordlist_stuff/moving_window_plot_data.h"

struct TMovingWindowFNamesRec {
    std::u16string TXTFName;
    std::u16string PlotFName;
};

class TMovingWindow {
public:
    using TGetAWordAsString = std::function<std::u16string(uint32_t type_number)>;

    TMovingWindow(int32_t aWindowSize, int32_t aPlannedRuns, TGetAWordAsString aGetAWordFunct);

    void AddANewWindow(int32_t start_wordnum, int32_t run_number);
    // Counts word number num in the run's last window.
    void AddANumber(uint32_t num, int32_t run);
    void DeclareWindowEndInfo(int32_t run, int32_t AEnded, const std::u16string& previous_sections,
                              const std::u16string& previous_starting_words,
                              const std::u16string& previous_closing_words);
    void FilterLowFreqItems(int32_t min_freq, int32_t run);
    // REQUIRES: grammar_words sorted ascending.
    void FilterGrammarItems(int32_t run, const std::vector<uint32_t>& grammar_words);
    // The overlap of the run's last window with the one before (nothing with fewer
    // than 2 windows); a last window whose overlap is 0 takes the one before it.
    void ComputeOverlapCoefficientWithPrevious(int32_t run, bool islastwindow);
    // Drops the run's last overlap slot (its last window's, never filled), then the
    // mean and sample SD of the rest; kDoesNotApply when they cannot be computed.
    void ComputeMeanAndSD(int32_t run);
    // Near and far section means and SDs over every window that has an overlap value.
    void ComputeTTest();
    bool IsOverlapWord(int32_t window_num, int32_t run, uint32_t c) const;
    bool IsWordInWindow(uint32_t word, int32_t window, int32_t run) const;
    // Adds a section with its token index unless the name is there already.
    void TryToAddSection(const std::u16string& nome, int32_t word_number);
    // The number of runs held.
    int32_t NumberOfWindows() const { return static_cast<int32_t>(PlotDataHolder->Windows.size()); }
    std::u16string WindowResultsAsText(int32_t run, int32_t n, int32_t this_count,
                                       int32_t previous_count) const;
    void WindowResultsAsXLText() {}
    // The plot data, then (only when that succeeded) the report. False on failure.
    bool SaveToFiles(const TMovingWindowFNamesRec& fnames) const;
    // The report as text.
    std::u16string ReportText() const;

    int32_t TotalTokens() const { return PlotDataHolder->Total_Tokens; }
    void SetTotalTokens(int32_t n) { PlotDataHolder->Total_Tokens = n; }
    int32_t WindowSize() const { return fWindowSize; }

    std::unique_ptr<TMovingWindowPlotDataHolder> PlotDataHolder;
    TGetAWordAsString fGetAWordAsString;

private:
    TMovingWindowRec* lastWindow(int32_t run);
    std::u16string wordsText(const TMovingWindowRec& w, bool overlaps) const;

    int32_t fWindowSize;
};
