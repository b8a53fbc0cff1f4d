// Whole concordance runs of T_WholeQuindleHolder: merging with another concordance and
// keeping the two text lists in step with the lines.
#include <algorithm>
#include <string>
#include <vector>

#include "concordance/quindle_holder.h"
#include "platform/runtime/search_word_items.h"

namespace {
// The full name of a line's text; "" when the list does not know it.
std::u16string textOfLine(const TQuindleFilenamelist& files, const TQuindleEntryRec& r) {
    return r.filenum_1_based_original > 0
               ? files.FullFilename(r.filenum_1_based_original - 1, true)
               : std::u16string();
}
}  // namespace

bool T_WholeQuindleHolder::MergeWith(TVelmorianholder& AnotherBase,
                                     const std::u16string& AnothersFilename) {
    auto* other = dynamic_cast<T_WholeQuindleHolder*>(&AnotherBase);
    if (!other || other == this) return false;
    TConcordanceList& mine = *fConcordanceList;
    TConcordanceList& theirs = *other->fConcordanceList;

    // Each line's text and search word by name, before any number changes.
    std::vector<std::u16string> ownTexts;
    for (int32_t i = 0; i < mine.Count(); ++i)
        ownTexts.push_back(textOfLine(*fTextFilesWithSearchWord, mine.Line(i)->fData));
    MergeRecords.Clear();
    for (int32_t i = 0; i < theirs.Count(); ++i) {
        TQuindleEntryRec& r = theirs.Line(i)->fData;
        r.merge_num = i + 1;
        const int32_t sw = r.sw_number;
        MergeRecords.Add({r.merge_num, textOfLine(*other->fTextFilesWithSearchWord, r),
                          sw >= 0 && sw < other->fSWs->Count() ? other->fSWs->TypedWord(sw)
                                                               : std::u16string()});
    }
    const int32_t before = mine.Count();
    if (!mine.MergeWith(theirs)) return false;
    if (!fTextFilesWithSearchWord->MergeWith(*other->fTextFilesWithSearchWord)) return false;

    // One numbering for the merged texts: each text's number is its row.
    TQuindleFilenamelist& files = *fTextFilesWithSearchWord;
    for (int32_t row = 0; row < files.Count(); ++row) files.SetOriginalFilenumber(row);
    files.EnsureOrderTableAllocated();
    files.OriginalFilenumbersKnown = true;
    auto numberOf = [&files](const std::u16string& name) {
        return name.empty() ? -1 : files.IndexOfAFilename(name, false);
    };
    for (int32_t i = 0; i < before; ++i) {
        const int32_t row = numberOf(ownTexts[static_cast<size_t>(i)]);
        if (row >= 0) mine.Line(i)->fData.filenum_1_based_original = row + 1;
    }
    for (int32_t i = 0; i < other->fSWs->Count(); ++i)
        if (fSWs->IndexOfTypedWord(other->fSWs->TypedWord(i)) < 0)
            fSWs->Add(other->fSWs->Get(i));
    for (int32_t i = before; i < mine.Count(); ++i) {
        TQuindleEntryRec& r = mine.Line(i)->fData;
        const int32_t at = MergeRecords.IndexOfN(r.merge_num);
        if (at < 0) continue;
        const TConcEntryMergeRec& rec = MergeRecords.Item(at);
        const int32_t row = numberOf(rec.full_filename);
        if (row >= 0) r.filenum_1_based_original = row + 1;
        r.sw_number = fSWs->IndexOfTypedWord(rec.search_word);
    }
    mine.SetSearchWordsToSeek(fSWs->Count());
    for (int32_t i = 0; i < mine.Count(); ++i) {
        const int32_t sw = mine.Line(i)->fData.sw_number;
        if (sw >= 0) mine.IncrementFoundCounter(sw);
    }

    fSettings.Set<int32_t>(Conc_holder_settings::kRunningWords,
                           runningWords() + other->runningWords());
    SetVelmorianHolderMainListCount(mine.Count());
    CheckBothTextFileListsUptoDate();
    return TVelmorianholder::MergeWith(*other, AnothersFilename);
}

void T_WholeQuindleHolder::CheckBothTextFileListsUptoDate() {
    TQuindleFilenamelist& files = *fTextFilesWithSearchWord;
    std::vector<int32_t> hits(static_cast<size_t>(files.Count()), 0);
    for (int32_t i = 0; i < files.Count(); ++i) {
        files.Entry(i)->SetStillInConcordance(false);
        files.Entry(i)->SetHits(0);
    }
    for (int32_t i = 0; i < fConcordanceList->Count(); ++i) {
        const int32_t n = fConcordanceList->Line(i)->fData.filenum_1_based_original;
        const int32_t row = n > 0 ? files.RowOf(n - 1, true) : -1;
        if (row < 0) continue;
        files.Entry(row)->SetStillInConcordance(true);
        ++hits[static_cast<size_t>(row)];
    }
    for (int32_t row = files.Count() - 1; row >= 0; --row) {
        if (hits[static_cast<size_t>(row)] > 0) {
            files.Entry(row)->SetHits(hits[static_cast<size_t>(row)]);
            continue;
        }
        const std::u16string name = files.Entry(row)->FullFilename();
        if (fTextFilesWithoutSearchWord->IndexOfAFilename(name) < 0) {
            TUnusedFileRec r;
            r.filename = name;
            fTextFilesWithoutSearchWord->Add(r);
        }
        files.Remove(row);
    }
    files.DoAlphabeticalAscendingSort();
    files.EnsureOrderTableAllocated();
}
