// TMovingWindow, the index handler's ComputeMovingWindow and the holder's
// MakeAndSaveMovingWindow.
#include "wordlist_stuff/moving_window.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <unordered_set>

#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_indexer.h"

namespace {
constexpr const char* _VMMinX = "Minimum %s";
constexpr const char* _VMMaxX = "Maximum %s";
constexpr const char* _VMMeanX = "Mean %s";
constexpr const char* _VMSDX = "SD %s";
constexpr const char* _VMOverlap = "overlap";
constexpr size_t kChunk = 120;
constexpr int32_t kEdgeWords = 10;

std::u16string u(const std::string& s) { return Utf8ToU16(s); }

std::string fmt3(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%1.3f", v);
    return b;
}

// Commas go in from the right, so the positions still to come are not shifted: 1234567 becomes
// 1234,567 and then 1,234,567. The sign is set aside first, so that it is not counted as a digit.
std::string grouped(int64_t v) {
    std::string d = std::to_string(v < 0 ? -v : v);
    for (int64_t i = static_cast<int64_t>(d.size()) - 3; i > 0; i -= 3)
        d.insert(static_cast<size_t>(i), ",");
    return v < 0 ? "-" + d : d;
}

// Lower case can be longer than the source (İ becomes two units), hence the double room. If ICU
// reports an error, the text comes back unchanged.
std::u16string lower(const std::u16string& s) {
    std::u16string out(s.size() * 2 + 1, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = u_strToLower(
        reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
        reinterpret_cast<const UChar*>(s.data()), static_cast<int32_t>(s.size()), "", &err);
    if (U_FAILURE(err)) return s;
    out.resize(static_cast<size_t>(n));
    return out;
}

// The mean and sample SD of values; kDoesNotApply where they cannot be computed.
void meanAndSD(const std::vector<float>& v, float& mean, float& sd) {
    const double na = Maths_routines::kDoesNotApply;
    if (v.empty()) {
        mean = sd = static_cast<float>(na);
        return;
    }
    double sum = 0;
    for (const float x : v) sum += x;
    const double m = sum / double(v.size());
    mean = static_cast<float>(m);
    // One value has a mean but no sample SD, because the divisor below would be 0. For 0.2 and 0.4
    // the mean is 0.3, the squares add up to 0.02, and the SD is the root of 0.02 / 1, about
    // 0.141.
    if (v.size() < 2) {
        sd = static_cast<float>(na);
        return;
    }
    double sq = 0;
    for (const float x : v) sq += (x - m) * (x - m);
    sd = static_cast<float>(std::sqrt(sq / double(v.size() - 1)));
}

// Comma-separated, cut into chunks of kChunk characters joined by tabs.
std::u16string chunked(const std::vector<std::u16string>& items) {
    std::u16string all;
    for (size_t i = 0; i < items.size(); ++i) all += (i ? u"," : u"") + items[i];
    std::u16string out;
    // The cut goes by position alone, so it can fall inside a word: 250 units give pieces of 120,
    // 120 and 10.
    for (size_t i = 0; i < all.size(); i += kChunk)
        out += (i ? u"\t" : u"") + all.substr(i, kChunk);
    return out;
}
}  // namespace

// ======== TMovingWindow ========

TMovingWindow::TMovingWindow(int32_t aWindowSize, int32_t aPlannedRuns,
                             TGetAWordAsString aGetAWordFunct)
    : PlotDataHolder(std::make_unique<TMovingWindowPlotDataHolder>(
          aWindowSize, aWindowSize > 0 ? aPlannedRuns : 0)),
      fGetAWordAsString(std::move(aGetAWordFunct)),
      fWindowSize(aWindowSize) {}

// The window now being filled in a run, or null if the run number is out of range or the run has
// no window. The pointer leads into the run's own container, so it must not be kept while windows
// are added or removed.
TMovingWindowRec* TMovingWindow::lastWindow(int32_t run) {
    if (run < 0 || run >= NumberOfWindows()) return nullptr;
    auto& w = PlotDataHolder->Windows[size_t(run)];
    return w.empty() ? nullptr : &w.back();
}

void TMovingWindow::AddANewWindow(int32_t start_wordnum, int32_t run_number) {
    PlotDataHolder->AddAWindow(start_wordnum, run_number);
}

// Counts one occurrence in the run's current window. The entries stay sorted by word number with
// one entry per word, which the binary search in IsWordInWindow relies on: the numbers 7, 3, 7
// leave (3, 1) and (7, 2).
void TMovingWindow::AddANumber(uint32_t num, int32_t run) {
    TMovingWindowRec* w = lastWindow(run);
    if (!w) return;
    auto at =
        std::lower_bound(w->wordnums.begin(), w->wordnums.end(), num,
                         [](const TWordNumAndFreq& e, uint32_t n) { return e.word_number < n; });
    if (at != w->wordnums.end() && at->word_number == num) {
        ++at->freq;
    } else {
        w->wordnums.insert(at, {num, 1});
    }
}

// Applies to the run's newest window, so it has to be called before AddANewWindow opens the next
// one.
void TMovingWindow::DeclareWindowEndInfo(int32_t run, int32_t AEnded,
                                         const std::u16string& previous_sections,
                                         const std::u16string& previous_starting_words,
                                         const std::u16string& previous_closing_words) {
    TMovingWindowRec* w = lastWindow(run);
    if (!w) return;
    w->window_ended = AEnded;
    w->sections = previous_sections;
    w->first_few_words = previous_starting_words;
    w->last_few_words = previous_closing_words;
}

// Drops the words seen fewer than min_freq times in the current window; a minimum of 1 drops
// nothing. Call it only when the window is full, as a word's count may still grow until then. The
// remaining entries keep their order.
void TMovingWindow::FilterLowFreqItems(int32_t min_freq, int32_t run) {
    if (TMovingWindowRec* w = lastWindow(run))
        std::erase_if(w->wordnums,
                      [min_freq](const TWordNumAndFreq& e) { return e.freq < min_freq; });
}

// grammar_words must be sorted in ascending order, or the binary search will miss words.
void TMovingWindow::FilterGrammarItems(int32_t run, const std::vector<uint32_t>& grammar_words) {
    if (TMovingWindowRec* w = lastWindow(run))
        std::erase_if(w->wordnums, [&](const TWordNumAndFreq& e) {
            return std::binary_search(grammar_words.begin(), grammar_words.end(), e.word_number);
        });
}

bool TMovingWindow::IsWordInWindow(uint32_t word, int32_t window, int32_t run) const {
    if (window < 0 || run < 0 || run >= NumberOfWindows()) return false;
    const auto& ws = PlotDataHolder->Windows[size_t(run)];
    if (size_t(window) >= ws.size()) return false;
    const auto& n = ws[size_t(window)].wordnums;
    // Only the word number is compared, so the 0 given as the frequency of the sought entry plays
    // no part.
    return std::binary_search(n.begin(), n.end(), TWordNumAndFreq{word, 0},
                              [](const TWordNumAndFreq& a, const TWordNumAndFreq& b) {
                                  return a.word_number < b.word_number;
                              });
}

// Looks in the list made by ComputeOverlapCoefficientWithPrevious, so the answer is false for a
// run's first window and for a window not yet compared.
bool TMovingWindow::IsOverlapWord(int32_t window_num, int32_t run, uint32_t c) const {
    if (window_num < 0 || run < 0 || run >= NumberOfWindows()) return false;
    const auto& ws = PlotDataHolder->Windows[size_t(run)];
    if (size_t(window_num) >= ws.size()) return false;
    const auto& o = ws[size_t(window_num)].overlap_wordnumbers;
    return std::find(o.begin(), o.end(), c) != o.end();
}

// Compares the run's newest window k with window k - 1 and stores the result in slot k - 1, so
// slot 0 belongs to the second window. Both windows must have been filtered first, because the
// sizes passed on are those of the remaining word lists. By the usual Dice formula, 10 shared
// words in lists of 40 and 60 give 2 * 10 / 100 = 0.2.
void TMovingWindow::ComputeOverlapCoefficientWithPrevious(int32_t run, bool islastwindow) {
    if (run < 0 || run >= NumberOfWindows()) return;
    auto& ws = PlotDataHolder->Windows[size_t(run)];
    if (ws.size() < 2) return;
    const int32_t k = static_cast<int32_t>(ws.size()) - 1;
    TMovingWindowRec& last = ws.back();
    last.overlap_wordnumbers.clear();
    for (const TWordNumAndFreq& e : last.wordnums)
        if (IsWordInWindow(e.word_number, k - 1, run))
            last.overlap_wordnumbers.push_back(e.word_number);
    float overlap =
        Maths_routines::Dice_Coefficient(static_cast<int32_t>(last.overlap_wordnumbers.size()),
                                         static_cast<int32_t>(last.wordnums.size()),
                                         static_cast<int32_t>(ws[size_t(k - 1)].wordnums.size()));
    std::vector<float>& values = PlotDataHolder->OverlapValues[size_t(run)];
    // A closing window may be short and share nothing by its size alone; it then repeats the value
    // before it. That needs a third window at least: with k = 2, slot 1 takes over slot 0.
    if (islastwindow && overlap == 0 && k >= 2) overlap = values[size_t(k - 2)];
    values[size_t(k - 1)] = overlap;
    float& mx = PlotDataHolder->OverlapMax[size_t(run)];
    float& mn = PlotDataHolder->OverlapMin[size_t(run)];
    mx = std::max(mx, overlap);
    mn = std::min(mn, overlap);
}

// Each window has a slot but the first has no predecessor, so the last slot holds no overlap and
// is dropped: 5 windows leave 4 values. Call this once per run, after its last window is closed,
// since a second call would remove a real value.
void TMovingWindow::ComputeMeanAndSD(int32_t run) {
    if (run < 0 || run >= NumberOfWindows()) return;
    std::vector<float>& values = PlotDataHolder->OverlapValues[size_t(run)];
    if (!values.empty()) values.pop_back();
    meanAndSD(values, PlotDataHolder->OverlapMean[size_t(run)],
              PlotDataHolder->OverlapSD[size_t(run)]);
}

// Divides the overlaps of all runs into those of windows that start or end near a section start
// and the rest, and stores mean and SD for each group. Near means within a tenth of the window
// size: with 1000 tokens, a section at token 2050 is near the window that starts at 2000, being 50
// away.
void TMovingWindow::ComputeTTest() {
    TMovingWindowPlotDataHolder& d = *PlotDataHolder;
    const int32_t nearBy = d.window_size / 10;
    std::vector<float> nearV, farV;
    for (size_t run = 0; run < d.Windows.size(); ++run) {
        const auto& ws = d.Windows[run];
        const auto& values = d.OverlapValues[run];
        // Starts at 1 because the first window has no overlap. The second test is needed because
        // ComputeMeanAndSD has already shortened values.
        for (size_t k = 1; k < ws.size() && k - 1 < values.size(); ++k) {
            bool isNear = false;
            for (const auto& [name, token] : d.Sections_Info) {
                if (std::abs(token - ws[k].Window_started) <= nearBy ||
                    std::abs(token - ws[k].window_ended) <= nearBy)
                    isNear = true;
            }
            (isNear ? nearV : farV).push_back(values[k - 1]);
        }
    }
    meanAndSD(nearV, d.mean_section_near_overlaps, d.sd_section_near_overlaps);
    meanAndSD(farV, d.mean_section_far_overlaps, d.sd_section_far_overlaps);
}

// Keeps the first position given for a name; later calls with the same name change nothing.
void TMovingWindow::TryToAddSection(const std::u16string& nome, int32_t word_number) {
    auto& s = PlotDataHolder->Sections_Info;
    for (const auto& e : s)
        if (e.first == nome) return;
    s.emplace_back(nome, word_number);
}

// Neither run nor n is checked here, so the caller must pass a window that exists.
std::u16string TMovingWindow::WindowResultsAsText(int32_t run, int32_t n, int32_t this_count,
                                                  int32_t previous_count) const {
    const TMovingWindowRec& w = PlotDataHolder->Windows[size_t(run)][size_t(n)];
    const auto& values = PlotDataHolder->OverlapValues[size_t(run)];
    // The first window has no window before it: it shows 0.
    const float overlap = n >= 1 && size_t(n - 1) < values.size() ? values[size_t(n - 1)] : 0.0f;
    // Positions are kept from 0 and shown from 1: a window over tokens 0 to 999 reads "words
    // 1-1,000".
    std::u16string s =
        u("run " + std::to_string(run + 1) + ", window " + std::to_string(n + 1) + ", words " +
          grouped(int64_t{w.Window_started} + 1) + "-" + grouped(int64_t{w.window_ended} + 1));
    s += u("\r\n\t(" + std::to_string(w.overlap_wordnumbers.size()) + " matches, this: " +
           std::to_string(this_count) + ", last: " + std::to_string(previous_count) + ")");
    s += u("\r\n\tDice coefficient of overlap: " + fmt3(overlap));
    s += u"\r\n\t" + w.sections + u"\t..." + w.first_few_words + u"......" + w.last_few_words +
         u"...";
    return s;
}

// Lists either the words shared with the window before or all the others, as overlaps asks, with
// the commonest first. An item looks like "cat(5)", where 5 is the count in this window.
std::u16string TMovingWindow::wordsText(const TMovingWindowRec& w, bool overlaps) const {
    std::vector<TWordNumAndFreq> words;
    for (const TWordNumAndFreq& e : w.wordnums) {
        const bool isOverlap = std::find(w.overlap_wordnumbers.begin(), w.overlap_wordnumbers.end(),
                                         e.word_number) != w.overlap_wordnumbers.end();
        if (isOverlap == overlaps) words.push_back(e);
    }
    // The entries arrive in word-number order, and the stable sort keeps that order among equal
    // frequencies, so the report comes out the same each time.
    std::stable_sort(
        words.begin(), words.end(),
        [](const TWordNumAndFreq& a, const TWordNumAndFreq& b) { return a.freq > b.freq; });
    std::vector<std::u16string> items;
    for (const TWordNumAndFreq& e : words) {
        const std::u16string word = fGetAWordAsString ? fGetAWordAsString(e.word_number) : u"";
        items.push_back(lower(word) + u"(" + u(std::to_string(e.freq)) + u")");
    }
    return chunked(items);
}

std::u16string TMovingWindow::ReportText() const {
    const TMovingWindowPlotDataHolder& d = *PlotDataHolder;
    std::u16string out;
    auto line = [&out](const std::u16string& s) { out += s + u"\r\n"; };
    line(u"FOR EXCEL");
    // The table ends with the shortest run, so that v[i] exists in every column. Without runs the
    // count must be 0, because the loop below would not lower SIZE_MAX.
    size_t rows = d.OverlapValues.empty() ? 0 : SIZE_MAX;
    for (const auto& v : d.OverlapValues) rows = std::min(rows, v.size());
    for (size_t i = 0; i < rows; ++i) {
        bool any = false;
        std::u16string l = u(std::to_string(i + 1));
        for (const auto& v : d.OverlapValues) {
            l += u"\t" + u(fmt3(v[i]));
            any = any || v[i] > 0;
        }
        // A row without an overlap above 0 is left out, but the numbering goes on, so the first
        // column still matches the slot.
        if (any) line(l);
    }
    line(u"");
    if (!d.Sections_Info.empty()) {
        line(u"SECTION\tWord #\tWindow #");
        for (const auto& [name, token] : d.Sections_Info) {
            // The window number is that of the first run, which starts at token 0: token 2500 with
            // windows of 1000 gives 2500 / 1000 + 1 = 3.
            line(name + u"\t" + u(std::to_string(token)) + u"\t" +
                 u(std::to_string(d.window_size > 0 ? token / d.window_size + 1 : 0)));
        }
        line(u"");
        line(u("Mean near overlaps " + fmt3(d.mean_section_near_overlaps) + " (sd " +
               fmt3(d.sd_section_near_overlaps) + ")\r\nMean far overlaps " +
               fmt3(d.mean_section_far_overlaps) + " (sd " + fmt3(d.sd_section_far_overlaps) +
               ")"));
        line(u"");
    }
    line(u"");
    line(u"DETAILS");
    for (size_t run = 0; run < d.Windows.size(); ++run) {
        const std::string r = std::to_string(run + 1);
        line(u("********** Run " + r + " *****************"));
        auto stat = [](const char* f, float v) {
            std::string s = f;
            // The format has to contain %s, because replace throws when find returns npos.
            s.replace(s.find("%s"), 2, _VMOverlap);
            return s + ": " + fmt3(v);
        };
        line(u(stat(_VMMinX, d.OverlapMin[run]) + "\r\n" + stat(_VMMaxX, d.OverlapMax[run]) +
               "\r\n" + stat(_VMMeanX, d.OverlapMean[run]) + "\r\n" +
               stat(_VMSDX, d.OverlapSD[run])));
        const auto& ws = d.Windows[run];
        for (size_t k = 0; k < ws.size(); ++k) {
            // -1 marks the first window, which has none before it, as distinct from a previous
            // window left with 0 words.
            const int32_t previous = k == 0 ? -1 : static_cast<int32_t>(ws[k - 1].wordnums.size());
            line(WindowResultsAsText(static_cast<int32_t>(run), static_cast<int32_t>(k),
                                     static_cast<int32_t>(ws[k].wordnums.size()), previous));
            line(u"OVERLAPS: " + wordsText(ws[k], true));
            line(u"OTHER: " + wordsText(ws[k], false));
        }
        line(u("********** END OF Run " + r + " *****************"));
    }
    return out;
}

// Saves the plot data first and the report second. An exception from either ends as false, and by
// then the plot file may already have been committed.
bool TMovingWindow::SaveToFiles(const TMovingWindowFNamesRec& fnames) const {
    try {
        {
            TAtomicFileWriter plot(U16ToUtf8(fnames.PlotFName));
            if (!PlotDataHolder->SavePlotDataToStream(plot.Stream())) return false;
            plot.Commit();
        }
        const std::u16string text = ReportText();
        TAtomicFileWriter w(U16ToUtf8(fnames.TXTFName));
        // The byte order mark tells readers that UTF-16 follows, and in which byte order.
        w.Stream().WriteUInt16(0xFEFF);
        for (const char16_t c : text) w.Stream().WriteUInt16(c);
        w.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ======== the index handler's side ========

std::unique_ptr<TMovingWindow> TIndexHandler::ComputeMovingWindow(int32_t aWindowSize,
                                                                  int32_t aPlannedRuns) {
    // The raw pointer is captured by the word lookup of the result, so the returned object must
    // not be used for its report after the type tree is gone.
    TTypeIndexTree* types = TypeIndexTree.get();
    auto mw = std::make_unique<TMovingWindow>(
        aWindowSize, aPlannedRuns, [types](uint32_t n) { return types->WordOfNumber(n); });
    // Unusable input gives a result with no runs instead of null, so callers need no null check.
    // The test also keeps the division by aPlannedRuns below from meeting 0.
    if (aWindowSize <= 0 || aPlannedRuns <= 0 || !TypesReadyForWalking()) {
        mw->PlotDataHolder = std::make_unique<TMovingWindowPlotDataHolder>(aWindowSize, 0);
        return mw;
    }
    const int32_t minFreq = static_cast<int32_t>(Velbuf::GetIntValue("MovingWindowMinFreq", 1));
    types->BuildWordsInNumberOrder();
    // The grammar words that occur, by number.
    const std::unordered_set<std::u16string> grammar(types->GrammarWordList.begin(),
                                                     types->GrammarWordList.end());
    // Built anew at each call, since GrammarWordList may have changed. Words that do not occur in
    // the index simply get no number.
    types->grammar_word_numbers.clear();
    types->EachInNumberOrder([&](const TIndexTypeRec& r) {
        if (grammar.count(r.w) != 0) types->grammar_word_numbers.push_back(r.word_type_num);
    });
    // FilterGrammarItems searches this list by bisection and needs it in ascending order.
    std::sort(types->grammar_word_numbers.begin(), types->grammar_word_numbers.end());
    const int64_t last = fTokenFileStream->TokenEntries;
    mw->SetTotalTokens(static_cast<int32_t>(std::min<int64_t>(last, INT32_MAX)));
    const std::vector<int64_t>& starts = fMarkupSectionStarts;
    // Joins the words from one token to another, both included. Positions before the first token
    // or past the last are passed over, so callers may ask for e - kEdgeWords near the start.
    auto edgeWords = [&](int64_t from, int64_t to) {
        std::u16string s;
        for (int64_t i = std::max<int64_t>(0, from); i <= to && i < last; ++i) {
            const uint32_t t =
                Index_marks::TypeRecWithoutTextMarker(fTokenFileStream->ReadTypeNumberAt(i));
            s += (s.empty() ? u"" : u" ") + lower(types->WordOfNumber(t));
        }
        return s;
    };
    // The runs are shifted against each other by this step: windows of 1000 in 4 runs start at
    // tokens 0, 250, 500 and 750.
    const int32_t step = aWindowSize / aPlannedRuns;
    std::vector<TTokensFileRec> recs;
    for (int32_t run = 0; run < aPlannedRuns; ++run) {
        const int64_t offset = int64_t{run} * step;
        int64_t windowStart = offset;
        mw->AddANewWindow(static_cast<int32_t>(offset), run);
        int32_t n = 0;
        std::u16string sectionText;
        int64_t lastSection = -1;
        // Section starts are byte positions within their own text: they are taken in
        // order, and a text's starts end where the positions no longer grow.
        size_t p = 0;
        bool takenInText = false;
        int32_t text = -1;
        // The order matters: both filters go before the overlap, which must see only the words
        // that stay. The lambda reads windowStart and sectionText by reference, so call it before
        // they are set for the next window.
        auto closeWindow = [&](int64_t e, bool isLast) {
            mw->FilterLowFreqItems(minFreq, run);
            mw->FilterGrammarItems(run, types->grammar_word_numbers);
            mw->ComputeOverlapCoefficientWithPrevious(run, isLast);
            lastSection = -1;
            mw->DeclareWindowEndInfo(run, static_cast<int32_t>(e), sectionText,
                                     edgeWords(windowStart, std::min(windowStart + kEdgeWords, e)),
                                     edgeWords(e - kEdgeWords, e));
        };
        // Records are read in blocks of up to 4096, so 10000 tokens come as 4096, 4096 and 1808.
        // The count n runs on across blocks, and a window may span several of them.
        for (int64_t w = offset; w < last; w += 4096) {
            const int32_t howMany = static_cast<int32_t>(std::min<int64_t>(4096, last - w));
            if (!fTokenFileStream->ReadSeveralTextOrderRecs(w, howMany, recs)) break;
            for (int32_t i = 0; i < howMany; ++i) {
                const TTokensFileRec& r = recs[size_t(i)];
                const int64_t token = w + i;
                if (!starts.empty()) {
                    if (r.file_number != text) {
                        // Passes over the starts of the text just left that no token reached. With
                        // starts 0, 500, 900, 0, 300 and p at 1, it moves on to 3, because 0 is
                        // not greater than 900. If nothing was taken in that text, p stays where
                        // it is.
                        if (takenInText)
                            while (p < starts.size() && p > 0 && starts[p] > starts[p - 1]) ++p;
                        text = r.file_number;
                        takenInText = false;
                    }
                    int64_t section = -1;
                    // Takes all starts up to this token; if several are due at once, the last one
                    // counts. The growth test stops at the next text's starts: in 0, 500, 900, 0,
                    // 300 the second 0 would otherwise be taken while still in the first text.
                    while (p < starts.size() && starts[p] <= r.file_byte_position &&
                           (!takenInText || p == 0 || starts[p] > starts[p - 1])) {
                        section = static_cast<int64_t>(p++);
                        takenInText = true;
                    }
                    if (section >= 0 && section != lastSection) {
                        // The name is the start's place in the whole list, counted from 1, so
                        // index 3 is section "4". A window with several sections shows them
                        // joined, as in "2-3".
                        const std::u16string name = u(std::to_string(section + 1));
                        sectionText += (sectionText.empty() ? u"" : u"-") + name;
                        // Only the first run reads from token 0; later runs skip the opening
                        // tokens and could meet a section at a later position.
                        if (run == 0) mw->TryToAddSection(name, static_cast<int32_t>(token));
                        lastSection = section;
                    }
                }
                // Uses the same form of the number as edgeWords, so counting and word lookup go by
                // the same types.
                mw->AddANumber(Index_marks::TypeRecWithoutTextMarker(r.word_type_number), run);
                if (++n == aWindowSize) {
                    // The full window is closed before windowStart moves on. The next one is
                    // opened at once, even if no token follows; that case is settled after the
                    // loop.
                    closeWindow(token, false);
                    windowStart = token + 1;
                    mw->AddANewWindow(static_cast<int32_t>(windowStart), run);
                    sectionText.clear();
                    n = 0;
                }
            }
        }
        // Tokens left over form a shorter last window, which ends at the final token.
        if (n > 0) {
            closeWindow(last - 1, true);
        } else {
            // No empty trailing window: it leaves the run with its slot, and the window
            // before it is the run's last.
            auto& ws = mw->PlotDataHolder->Windows[size_t(run)];
            auto& values = mw->PlotDataHolder->OverlapValues[size_t(run)];
            if (!ws.empty()) {
                ws.pop_back();
                values.pop_back();
            }
            const size_t k = ws.size();
            // Repeats the rule for a closing window without overlap, since this window was closed
            // before it was known to be the last. With k windows its overlap is in slot k - 2, and
            // k must be at least 3 for slot k - 3 to exist.
            if (k >= 3 && values[k - 2] == 0) values[k - 2] = values[k - 3];
        }
        // Follows the removal above, so that the one slot it drops is the unused one of the last
        // remaining window.
        mw->ComputeMeanAndSD(run);
    }
    // Pools the overlaps of all runs, so it has to wait until each of them is finished.
    mw->ComputeTTest();
    return mw;
}

// ======== the holder's side ========

TMovingWindowFNamesRec T_WholeWordlistHolder::MakeAndSaveMovingWindow(int32_t AWindowSize,
                                                                      int32_t APlannedRuns) {
    // Stays empty unless both files were saved, which is how the caller learns the outcome.
    TMovingWindowFNamesRec names;
    if (!fIndexHandler) return names;
    TTypeIndexTree& types = *fIndexHandler->TypeIndexTree;
    types.GrammarWordList.clear();
    const TVMWordList* main = GetWordList(MainListType());
    const int64_t wanted = Velbuf::GetIntValue("MovingWindowGrammarWords", 50);
    // Keeps the setting within the list: 50 wanted from a list of 30 gives 30, and a negative
    // setting gives 0, so no grammar words are filtered out.
    const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, main->Count()));
    // The words are taken from the top of the main list in its present order. They must be in
    // place before ComputeMovingWindow, which turns them into numbers.
    for (int32_t i = 0; i < n; ++i)
        if (const TVMBaseListObject* e = main->Get(i))
            types.GrammarWordList.push_back(e->MainWordOnly());
    std::unique_ptr<TMovingWindow> mw =
        fIndexHandler->ComputeMovingWindow(AWindowSize, APlannedRuns);
    // The count is the bound for run numbers, so a result with no run or only one writes no files.
    if (mw->NumberOfWindows() > 1) {
        std::u16string base = OpenedFilename;
        const size_t slash = base.find_last_of(u'/');
        const size_t dot = base.find_last_of(u'.');
        // Cuts the extension only if the dot belongs to the file name: "/a/list.x" gives
        // "/a/list_moving_window.txt", while "/a.b/list" keeps its folder whole.
        if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
            base.resize(dot);
        base += u"_moving_window";
        const TMovingWindowFNamesRec target{base + u".txt", base + u".plotdata"};
        if (mw->SaveToFiles(target)) names = target;
    }
    return names;
}
