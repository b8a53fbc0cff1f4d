// The concordance holder's patterns.
#include <array>
#include <memory>

#include "concordance/pattern_tree.h"
#include "concordance/quindle_holder.h"
#include "platform/runtime/globals.h"
#include "platform/text/utf.h"

namespace {
const char* const _VMPatterns = "Patterns";

// Languages written right to left, by primary language id: Arabic, Hebrew, Urdu,
// Persian, Syriac, Divehi.
bool writesRightToLeft(uint32_t lcid) {
    // The low ten bits of a Windows locale id are the primary language, the rest is the region:
    // 0x0401 gives 0x01 and counts as right to left, 0x0409 gives 0x09 and does not.
    switch (lcid & 0x3FF) {
        case 0x01:
        case 0x0D:
        case 0x20:
        case 0x29:
        case 0x5A:
        case 0x65:
            return true;
        default:
            return false;
    }
}
}  // namespace

// Counts the words at each fixed position in a tree of its own, then sets the ranked columns side
// by side. Words in one row share a rank, not a line.
bool T_WholeQuindleHolder::ComputePatterns() {
    TPatternsList& list = *fPatternsList;
    list.ClearButNotGridHeadings();
    const int32_t lines = fConcordanceList->Count();
    // Leaves with the list emptied and Patterns_computed untouched.
    if (lines == 0) return false;
    CheckWhetherLMSRListNeeded();
    const bool stops = LMSRListNeeded(kStopListKind);
    list.right_to_left = writesRightToLeft(GetLCID());

    std::array<std::unique_ptr<TPatternTree>, kFixedPositions> trees;
    for (int32_t k = 0; k < kFixedPositions; ++k) {
        trees[static_cast<size_t>(k)] = std::make_unique<TPatternTree>(kFirstFixedPosition + k);
        TPatternTree& t = *trees[static_cast<size_t>(k)];
        t.fminimum_frequency = fSettings.Get<int16_t>(Conc_holder_settings::kCollocMinFrequency);
        t.fMinimum_length = fSettings.Get<uint8_t>(Conc_holder_settings::kCollocMinLength);
        t.Seed_Tree(GetLCID());
    }
    list.ReportProgressShortMessage(Utf8ToU16(_VMPatterns));

    std::u16string line;
    // Counting goes on at cancel state 1 and stops at 2; the rows are then built from the lines
    // counted so far.
    for (int32_t i = 0; i < lines && My_types_mini::global_cancel_state < 2; ++i) {
        My_kpsmall::MyYieldProcess();
        if (fConcordanceList->GetDeleted(i) || CopyLineForCounting(i, line) <= 0) continue;
        for (int32_t k = 0; k < kFixedPositions; ++k) {
            const std::u16string w = CountedWordAtSpanPosition(i, kFirstFixedPosition + k, nullptr);
            if (!w.empty()) trees[static_cast<size_t>(k)]->AddWord(w);
        }
    }

    size_t rows = 0;
    for (auto& t : trees) {
        // The empty std::function gives both branches one type and means that no stop list
        // applies.
        t->KeptInFrequencyOrder(stops ? [this](const std::u16string& w) { return InStoplist(w); }
                                      : std::function<bool(const std::u16string&)>());
        // The longest column sets the number of rows: with 3 words kept at one position and 1 at
        // another, 3 rows are made.
        rows = std::max(rows, t->fFreqList.size());
    }
    for (size_t r = 0; r < rows; ++r) {
        TPatternEntryRec rec;
        for (size_t k = 0; k < trees.size(); ++k) {
            const std::vector<TPatternTreeRec>& kept = trees[k]->fFreqList;
            // A shorter column leaves its cells in this row as the record initialised them.
            if (r >= kept.size()) continue;
            rec.words[k] = kept[r].w;
            rec.freqs[k] = kept[r].freq;
        }
        list.Add(std::make_unique<TPatternEntry>(&list, rec));
    }
    work_done.Patterns_computed = true;
    list.ReportProgressShortMessage(u"");
    return list.Count() > 0;
}
