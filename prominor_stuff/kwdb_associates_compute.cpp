// TKWDBList: the associates of every row (the pair loop) and the related clusters.
#include <algorithm>
#include <cmath>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "prominor_stuff/kwdb_list.h"

namespace {
TProgressClass* progress() { return Velmor_minimal_progress::Progress(); }

int32_t percentOf(int64_t done, int64_t total) {
    return static_cast<int32_t>(done * 100 / std::max<int64_t>(1, total));
}

bool cancelled() { return My_types_mini::global_cancel_state >= 2; }

// w stands in v as a whole word: bounded by the ends of v or by spaces.
bool holdsAsWord(const std::u16string& v, const std::u16string& w) {
    // A v of the same length as w is refused too, so a word is not its own cluster. With v "the
    // cat sat" and w "cat" the hit is at p = 4, with spaces at 3 and 7, and counts; in
    // "concatenate" the hit has a letter on both sides and does not.
    if (w.empty() || v.size() <= w.size()) return false;
    // A hit without boundaries does not end the search: in "cats cat" the one at 0 fails on the
    // "s", and the next, at 5, succeeds.
    for (size_t p = v.find(w); p != std::u16string::npos; p = v.find(w, p + 1)) {
        const bool startOk = p == 0 || v[p - 1] == u' ';
        const size_t end = p + w.size();
        const bool endOk = end == v.size() || v[end] == u' ';
        if (startOk && endOk) return true;
    }
    return false;
}

// Sorts an associates list on the strength, strongest first, and cuts it to max rows.
void sortAndCut(TKWDBAssociateList& l, int32_t max) {
    l.Pack();
    l.SetCapacity(l.Count());
    if (l.Count() > 1) {
        l.SetSortSettingsToDefault(false);
        l.SetSortAscending(0, false);
        l.DoASort(TKWDBAssociateList::kColStrength, 0, l.Count() - 1);
        // Removal runs from the end, so the indexes still to be visited do not shift: 5 entries
        // with max 3 lose 4, then 3, and keep the strongest three.
        for (int32_t i = l.Count() - 1; i >= std::max(0, max); --i) l.Remove(i);
    }
    l.worth_displaying = -1;
}
}  // namespace

namespace {
// A's associates list gets B: the shared texts (ascending) and the strength.
void addAssociate(TKWDBEntry& A, const TKWDBEntry& B, std::vector<int32_t> shared, float strength) {
    TKWDBAssociateList* l = A.Associates();
    if (shared.empty() || !l) return;
    // Taken before shared is moved into the record. The record names B by its word number rather
    // than its row, so later sorts of the database leave it correct.
    const int32_t k = static_cast<int32_t>(shared.size());
    l->Add(std::make_unique<TKWDBAssociateEntry>(
        l, TKWDBAssociate_rec{B.data().base_word_entry_number, k, strength, std::move(shared)}));
}

// The texts of a row that count: its first n_files text numbers.
size_t textsCounted(const TKWDB_entry_rec& d) {
    return std::min(d.KWDB_file_numbers_1Based.size(), static_cast<size_t>(std::max(0, d.n_files)));
}
}  // namespace

int32_t FindInSortedIntegers(int32_t value, int32_t n, const std::vector<int32_t>& numbers) {
    // Binary search in the first n numbers, which must ascend; n is cut to the vector's size. With
    // {2, 5, 9} and n = 2, the value 5 gives 1 while 9 gives -1, being outside the searched part.
    if (n < 1 || numbers.empty()) return -1;
    const auto end = numbers.begin() + std::min<size_t>(static_cast<size_t>(n), numbers.size());
    const auto it = std::lower_bound(numbers.begin(), end, value);
    return it != end && *it == value ? static_cast<int32_t>(it - numbers.begin()) : -1;
}

// nA and nB are the text counts of the two words, k the texts they share. Their order matters:
// procedures 7 and 8 start from one count or the other, and 9 and 10 are one measure with the
// words swapped, so callers have to keep to one convention.
float TKWDBList::AssociationStrength(int32_t nA, int32_t nB, int32_t k) const {
    using namespace Maths_routines;
    const int32_t N = database_total_text_files;
    double v = 0;
    switch (fSettings.associate_procedure) {
        case 0:
            v = Dice_Coefficient(k, nA, nB);
            break;
        case 1:
            v = SpecificMutualInformation(nA, nB, k, N);
            break;
        case 2:
            v = MI3(nA, nB, k, N);
            break;
        case 3:
            v = Z_Score(nA, nB, k, N);
            break;
        case 4:
            v = LogLikelihoodScore(nA, nB, k, N);
            break;
        case 5:
            v = T_Score(nA, nB, k, N);
            break;
        case 6:
            v = Log_Ratio(nA, nB, k, N);
            break;
        case 7:
            v = ConditionalProbability(nA, k);
            break;
        case 8:
            v = ConditionalProbability(nB, k);
            break;
        case 9:
            v = DeltaP_Gries(k, nA, nB, N);
            break;
        case 10:
            v = DeltaP_Gries(k, nB, nA, N);
            break;
        default:
            v = 0;
            break;
    }
    // Turning infinite and undefined results into kDoesNotApply keeps NaN, which no sort can
    // place, out of the strengths.
    return std::isfinite(v) ? static_cast<float>(v) : static_cast<float>(kDoesNotApply);
}

// Handles a single pair and fills both lists, with this row as the first word of the measure. It
// relies on b's text numbers ascending, for the binary search and for the quick test against
// bFirst.
void TKWDBEntry::ComputeAssociateMatchesIn(TKWDBEntry& Another) {
    TKWDBList* db = database();
    const TKWDB_entry_rec& a = fdata;
    const TKWDB_entry_rec& b = Another.data();
    if (!db) return;
    if (a.n_files <= 0 || b.n_files <= 0 || b.KWDB_file_numbers_1Based.empty()) return;
    const int32_t bFirst = b.KWDB_file_numbers_1Based.front();
    std::vector<int32_t> shared;
    for (size_t k = 0; k < textsCounted(a); ++k) {
        const int32_t t = a.KWDB_file_numbers_1Based[k];
        if (t >= bFirst && FindInSortedIntegers(t, b.n_files, b.KWDB_file_numbers_1Based) >= 0)
            shared.push_back(t);
    }
    if (shared.empty()) return;
    const float strength =
        db->AssociationStrength(a.n_files, b.n_files, static_cast<int32_t>(shared.size()));
    addAssociate(Another, *this, shared, strength);
    addAssociate(*this, Another, std::move(shared), strength);
}

void TKWDBList::ComputeAllAssociates(int32_t total_texts) {
    GetSettingsFromTEXTBUF();
    fSettings.has_clumps = 0;
    if (TProgressClass* p = progress()) p->ClearBarsOnly();
    const int32_t rows = Count();
    for (int32_t i = 0; i < rows; ++i) {
        TKWDBEntry* e = Row(i);
        if (!e || !e->Associates()) continue;
        TKWDBAssociateList& l = *e->Associates();
        // No room is reserved up front: with many rows that would cost more than the
        // lists will hold; each list is shrunk to its count once filled.
        l.ClearButNotGridHeadings();
        l.fpatraoList = this;
        l.worth_displaying = -1;
        if (i % 256 == 0)
            if (TProgressClass* p = progress()) p->ThisPercent(percentOf(i, rows));
    }
    // The order has to be settled before the index below is built, since rowsOfText and shared
    // work with row positions. It also fixes which word of a pair is the earlier one, and so the
    // direction of its strength.
    SetSortAlphAscending();
    if (rows > 0) DoASort(MainWordColumn(), 0, rows - 1);

    // Decides only which rows show their word as a progress message: 1000 texts give 5, while 100
    // texts are lifted to the minimum of 2.
    const int32_t threshold =
        std::max(2, static_cast<int32_t>(std::nearbyint(static_cast<double>(total_texts) / 200)));
    // The rows of each text, ascending. Each row in turn meets the rows it shares a text
    // with, earlier rows first, as comparing every pair once would give them to it; a
    // pair's strength is the one the earlier row computes. Only the row's own list is
    // filled, and it is cut before the next row's, so memory stays with the cut lists.
    int32_t maxText = 0;
    for (int32_t r = 0; r < rows; ++r)
        if (const TKWDBEntry* e = Row(r))
            for (size_t k = 0; k < textsCounted(e->data()); ++k)
                maxText = std::max(maxText, e->data().KWDB_file_numbers_1Based[k]);
    std::vector<std::vector<int32_t>> rowsOfText(static_cast<size_t>(maxText) + 1);
    for (int32_t r = 0; r < rows; ++r)
        if (const TKWDBEntry* e = Row(r))
            for (size_t k = 0; k < textsCounted(e->data()); ++k)
                if (const int32_t t = e->data().KWDB_file_numbers_1Based[k]; t >= 0)
                    rowsOfText[static_cast<size_t>(t)].push_back(r);
    // One reusable vector per row: an empty shared[r] means that r has not yet been met for the
    // current row. This works only if each one used is emptied again before the next row starts.
    std::vector<std::vector<int32_t>> shared(static_cast<size_t>(rows));
    std::vector<int32_t> partners;

    int32_t done = 0;  // rows whose lists are complete
    for (int32_t i = 0; i < rows && !cancelled(); ++i) {
        My_kpsmall::MyYieldProcess();
        TKWDBEntry* a = Row(i);
        if (!a) {
            // A null row counts as complete, so done keeps step with the row index.
            ++done;
            continue;
        }
        if (TProgressClass* p = progress()) {
            if (i % 256 == 0) p->OverallPercent(percentOf(i, rows));
            if (a->data().n_files > threshold) p->ProgressLongMessage(a->MainWordOnly());
        }
        partners.clear();
        for (size_t k = 0; k < textsCounted(a->data()); ++k) {
            const int32_t t = a->data().KWDB_file_numbers_1Based[k];
            if (t < 0) continue;
            for (int32_t r : rowsOfText[static_cast<size_t>(t)]) {
                if (r == i) continue;
                std::vector<int32_t>& s = shared[static_cast<size_t>(r)];
                if (s.empty()) partners.push_back(r);
                s.push_back(t);
            }
        }
        // Partners are found in text order, so this restores row order. If row 1 has texts 3 and
        // 7, row 4 has 3 and row 0 has 7, they are met as 4, 0 and handled as 0, 4.
        std::sort(partners.begin(), partners.end());
        bool stopped = false;
        for (int32_t e : partners) {
            std::vector<int32_t>& s = shared[static_cast<size_t>(e)];
            if (!stopped && e > i) {
                My_kpsmall::MyYieldProcess();
                stopped = cancelled();
            }
            if (!stopped) {
                const TKWDBEntry& b = *Row(e);
                // The earlier row is the first word whichever list is being filled. For rows 2 and
                // 5 both passes send row 2's count first, so the two lists agree on the strength
                // even in procedures that depend on direction.
                const int32_t nFirst = e < i ? b.data().n_files : a->data().n_files;
                const int32_t nSecond = e < i ? a->data().n_files : b.data().n_files;
                const float strength =
                    AssociationStrength(nFirst, nSecond, static_cast<int32_t>(s.size()));
                addAssociate(*a, b, std::move(s), strength);
            }
            // Needed after the move as well, because a moved-from vector has no guaranteed
            // content.
            s.clear();
        }
        // Leaves before the cut and the increment, so row i is among those cleared below.
        if (stopped) break;
        if (a->Associates()) sortAndCut(*a->Associates(), fSettings.max_associates);
        ++done;
    }
    // A cancelled run keeps the rows it finished; the others get no partial lists.
    for (int32_t i = done; i < rows; ++i)
        if (TKWDBEntry* e = Row(i); e && e->Associates()) {
            e->Associates()->ClearButNotGridHeadings();
            e->Associates()->worth_displaying = -1;
        }

    Set1Sort(0, kColTexts, false);
    SetSortAscending(0, false);
    SortSettings().level_count = 1;
    if (rows > 0) DoASort(kColTexts, 0, rows - 1);
    if (TProgressClass* p = progress()) p->ClearBarsOnly();
}

void TKWDBList::ComputeRelatedClusters() {
    // Counts pairs, not rows. With the words "cat", "black cat" and "cat flap", the first row gets
    // two clusters, the others none, and the total is 2.
    fSettings.related_clusters_total = 0;
    const int32_t rows = Count();
    for (int32_t b = 0; b < rows; ++b) {
        if (TProgressClass* p = progress()) p->OverallPercent(percentOf(b, rows));
        TKWDBEntry* eb = Row(b);
        if (!eb) continue;
        eb->data().related_clusters.Clear();
        const std::u16string w = eb->MainWordOnly();
        // Each word is compared with the others, so the work grows with the square of the row
        // count.
        for (int32_t d = 0; d < rows; ++d) {
            if (d == b) continue;
            if (d % 256 == 0) My_kpsmall::MyYieldProcess();
            const TKWDBEntry* ed = Row(d);
            if (!ed) continue;
            std::u16string v = ed->MainWordOnly();
            if (!holdsAsWord(v, w)) continue;
            eb->data().related_clusters.Add(std::move(v));
            ++fSettings.related_clusters_total;
        }
    }
    fSettings.has_clumps = fSettings.related_clusters_total > 0 ? 1 : 0;
}
