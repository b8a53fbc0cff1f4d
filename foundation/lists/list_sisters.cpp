// The list families: eldest and younger sisters, and the younger sister with an
// overall row.
#include "foundation/lists/list_sisters.h"

#include <algorithm>
#include <stdexcept>

// Sets up the list families, in which the eldest sister holds the text format and younger sisters
// ask her for it on each call, so a change in hers shows in them at once. The variant with an
// overall row shifts grid rows against list rows, and its two conversions both take that shift
// from OverallCount.
TVMEldestSister::TVMEldestSister(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                                 int32_t ASignature, TVelmorianList AlistType,
                                 TGrid_alternatives AbaseGridKind)
    : TVMBaseLemmaMatchCapableList(APatrao, TheEntriesClass, AbaseGridKind, AlistType, ASignature) {
}

TVMEldestSister::~TVMEldestSister() = default;

int32_t TVMEldestSister::GetTextFormat() const { return StoredTextFormat(); }

TVMYoungerSister::TVMYoungerSister(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                                   TVMListObjectClass TheEntriesClass, int32_t ASignature,
                                   TVelmorianList AlistType, TGrid_alternatives AbaseGridKind)
    : TVMBaseLemmaMatchCapableList(APatrao, TheEntriesClass, AbaseGridKind, AlistType, ASignature),
      fElderSister(AMainList),
      fHasElderSister(AMainList != nullptr) {}

TVMYoungerSister::~TVMYoungerSister() = default;

int32_t TVMYoungerSister::GetTextFormat() const {
    // The pointer is not owned, so the eldest must outlive any call that gets past this test.
    if (!fHasElderSister || !fElderSister)
        throw std::logic_error(
            "Assertion failed: a younger sister has no eldest sister (work_base)");
    return fElderSister->GetTextFormat();
}

TVMYoungerSister_W_Overall::~TVMYoungerSister_W_Overall() = default;

int32_t TVMYoungerSister_W_Overall::OverallCount(TGrid_alternatives AGridKind) {
    // A single row gets no overall row from this rule; the parent class then decides.
    if (Count() >= 2) return 1;
    return TVMYoungerSister::OverallCount(AGridKind);
}

int32_t TVMYoungerSister_W_Overall::Converted_Freq_Overall(int32_t i,
                                                           TGrid_alternatives window_type) {
    // With an overall row, grid rows 0 and 1 both give data row 0, and grid row 2 gives 1.
    return std::max(0, i - OverallCount(window_type));
}

int32_t TVMYoungerSister_W_Overall::ListRowOfGridRow(int32_t ARow) {
    const int32_t overall = OverallCount(GridKind());
    // Unlike Converted_Freq_Overall, the overall row is told apart here: with 3 entries, grid row
    // 0 gives -1, rows 1 to 3 give 0 to 2, and row 4 gives -1.
    if (ARow < overall) return -1;
    const int32_t row = ARow - overall;
    return row < Count() ? row : -1;
}
