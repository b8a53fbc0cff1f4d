/*
 * Merges the words of several lists into one ordered tree, one record per distinct word, and
 * copies records with a positive frequency to the caller's results list. InsertWord offers a
 * record; if the word is already there, Do_Found_Match merges the numbers through fPending, which
 * the two share. FillResults then walks the tree.
 */
#include "prominor_stuff/kw_excel_tree.h"

#include <memory>

namespace {
constexpr int32_t kSeedNumber = -10;
}  // namespace

TKWExcelTree::TKWExcelTree(TStringListWith2LongintRec* AResultsStringlist)
    : fResults(AResultsStringlist) {
    SetTreeInUnicode(true);
}

// Nodes are freed here while Do_Deleting still dispatches to this class; from the base destructor
// this override would no longer be reached.
TKWExcelTree::~TKWExcelTree() { FreeNodes(); }

int32_t TKWExcelTree::compare(const void* a, const void* b) {
    const int c =
        static_cast<const TKWExcelRec*>(a)->wd.compare(static_cast<const TKWExcelRec*>(b)->wd);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int32_t TKWExcelTree::Seed_Tree(uint32_t TheLCID) {
    int32_t added = 0;
    for (int32_t i = 0; i < kSeedCount; ++i) {
        auto seed = std::make_unique<TKWExcelRec>(
            TKWExcelRec{GetASeedW(i, TheLCID), kSeedNumber, kSeedNumber, kSeedNumber});
        if (Add_Seed(seed.release())) ++added;
    }
    return added;
}

void TKWExcelTree::Do_Found_Match(anything* node) {
    TKWExcelRec* existing = node->As<TKWExcelRec>();
    if (!existing || !fPending) return;
    existing->freq += fPending->freq;
    // Lists must arrive in rising order for n_files to hold: freq 5, last list 2, n_files 1 merged
    // with freq 3 from list 4 gives 8, 4 and 2; a repeat from list 4 raises freq alone.
    if (existing->filenum < fPending->filenum) {
        ++existing->n_files;
        existing->filenum = fPending->filenum;
    }
}

void TKWExcelTree::Do_Deleting(anything* node) { node->Take<TKWExcelRec>(); }

void TKWExcelTree::Do_In_Order_Freq(anything* node) {
    const TKWExcelRec* r = node->As<TKWExcelRec>();
    if (r && r->freq >= 1 && fResults) fResults->Add(r->wd, r->freq, r->n_files);
}

void TKWExcelTree::InsertWord(const std::u16string& wd, int32_t freq, int32_t filenum) {
    auto rec = std::make_unique<TKWExcelRec>(TKWExcelRec{wd, freq, filenum, 1});
    fPending = rec.get();
    const bool added = Add_One(rec.get());
    fPending = nullptr;
    // After a merge, rec keeps the offered record and frees it on return.
    if (added) rec.release();  // Do_Deleting takes it back
}

void TKWExcelTree::FillResults() {
    Traverse([this](anything* n) { Do_In_Order_Freq(n); });
}

const TKWExcelRec* TKWExcelTree::Find(const std::u16string& wd) {
    const TKWExcelRec probe{wd, 0, 0, 0};
    const anything* n = WhereIs(&probe);
    return n ? n->As<TKWExcelRec>() : nullptr;
}
