// Rows, marks, categories, state and locale of TVMBaseDataClass. The virtual
// operations' base behaviour is in vm_base_virtuals.cpp; joins, sorting, finds, undo
// and streams have units of their own.
#include "platform/list_framework/vm_base_data_class.h"

#include <algorithm>
#include <stdexcept>

#include "platform/list_framework/vm_formula_state.h"
#include "platform/list_framework/vm_sister.h"

// Holds a list's rows together with the state that has to follow them: mark count, word order,
// undo data, current grid row and modified bits. A single row that leaves to be freed or handed
// out passes through forgetRow first, while freeAllRows resets the same state in bulk. Delete,
// match and not-for-saving marks go through changeMarks, which feeds the undo journal; mark levels
// are written directly and have their own counter. Adding or replacing a row, editing the main
// word or changing the comparison sets fWordOrder to 0, because finds bisect on that order. Taking
// rows out keeps it.
TVMBaseDataClass::TVMBaseDataClass(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                                   TGrid_alternatives AbaseGridKind, TVelmorianList AlistType,
                                   int32_t ASignature)
    : fPatrao(APatrao),
      fEntriesClass(TheEntriesClass),
      fGridKind(AbaseGridKind),
      fListType(AlistType),
      fSignature(ASignature),
      fWordComparison(MakeWordComparison(0)) {
    // Each level starts with a word comparison, so none is unset before Set1Sort installs the one
    // its column needs.
    for (int32_t l = 0; l < kSortLevels; ++l)
        fComparisons[static_cast<size_t>(l)] = TSortComparison::ByWord();
}

// Rows are freed without calling back into the (already destroyed) derived part.
TVMBaseDataClass::~TVMBaseDataClass() { freeAllRows(); }

// ---------------------------------------------------------------- rows

TVMBaseListObject* TVMBaseDataClass::Get(int32_t i) const {
    // Null has two meanings for callers: an index outside the list, or a slot inside it that Put
    // emptied.
    if (i < 0 || i >= Count()) return nullptr;
    return fRows[static_cast<size_t>(i)].get();
}

std::unique_ptr<TVMBaseListObject> TVMBaseDataClass::NewEntry() {
    if (!fEntriesClass) throw std::logic_error("list has no entry class");
    auto e = fEntriesClass(*this);
    if (!e) throw std::logic_error("entry class made no entry");
    // The row knows its list before it is added; Add and Put set the same pointer again for rows
    // that were made elsewhere.
    e->fList = this;
    return e;
}

// Appends at the end and answers the new index. The size is checked against INT32_MAX because
// Count() and all row indexes are int32_t. A row may arrive with a mark level already set, so it
// is counted here, just as forgetRow uncounts it on the way out.
int32_t TVMBaseDataClass::Add(std::unique_ptr<TVMBaseListObject> entry) {
    if (!entry) throw std::invalid_argument("Add needs an entry");
    if (fRows.size() >= static_cast<size_t>(INT32_MAX)) throw std::length_error("list is full");
    entry->fList = this;
    if (entry->MarkLevel() > 0) ++fMarkCount;
    fRows.push_back(std::move(entry));
    fWordOrder = 0;
    noteModified(kModifiedRows);
    AdjustEntryCount();
    return Count() - 1;
}

// The slot stays, so Count() is unchanged and AdjustEntryCount is not called. The old row is
// unlinked while it is still alive, since the assignment to slot frees it. With an index outside
// the list, the entry passed in is freed on return.
void TVMBaseDataClass::Put(int32_t i, std::unique_ptr<TVMBaseListObject> entry) {
    if (i < 0 || i >= Count()) return;
    auto& slot = fRows[static_cast<size_t>(i)];
    if (slot) forgetRow(*slot);
    if (entry) {
        entry->fList = this;
        if (entry->MarkLevel() > 0) ++fMarkCount;
    }
    slot = std::move(entry);
    fWordOrder = 0;
    noteModified(kModifiedRows);
}

// Ownership passes to the caller, and rows after i move down by one. The word order stays known,
// because taking one row out leaves the others in their order.
std::unique_ptr<TVMBaseListObject> TVMBaseDataClass::Extract(int32_t i) {
    if (i < 0 || i >= Count()) return nullptr;
    auto e = std::move(fRows[static_cast<size_t>(i)]);
    if (e) forgetRow(*e);
    fRows.erase(fRows.begin() + i);
    noteModified(kModifiedRows);
    AdjustEntryCount();
    return e;
}

// The row is freed once the list no longer refers to it.
void TVMBaseDataClass::Remove(int32_t index) { Extract(index); }

// The journal, the undo and redo steps, fCurrentGridRow and fBasePivot hold plain pointers to
// rows, so they are emptied before the rows are freed. The virtual AdjustEntryCount is left to the
// callers because the destructor also comes through here.
void TVMBaseDataClass::freeAllRows() {
    clearJournal();
    fUndo.clear();
    fRedo.clear();
    fCurrentGridRow = nullptr;
    fBasePivot = nullptr;
    fMarkCount = 0;
    // Every row goes, so no row is told about the others.
    fRows.clear();
    fWordOrder = 0;
}

void TVMBaseDataClass::Clear() {
    freeAllRows();
    fHeadings.Clear();
    noteModified(kModifiedRows);
    AdjustEntryCount();
}

void TVMBaseDataClass::ClearButNotGridHeadings() {
    freeAllRows();
    noteModified(kModifiedRows);
    AdjustEntryCount();
}

// Empty slots have no marks, joins or undo items, so they are erased without forgetRow. The list
// counts as modified only when a slot went.
void TVMBaseDataClass::Pack() {
    const auto old = fRows.size();
    fRows.erase(std::remove(fRows.begin(), fRows.end(), nullptr), fRows.end());
    if (fRows.size() != old) {
        noteModified(kModifiedRows);
        AdjustEntryCount();
    }
}

// Compacts the rows in place in one pass: i reads, out writes and never passes i. Empty slots are
// dropped too but not counted. For example, with kZapDeleted the slots A, empty, B (deleted), C
// become A, C: out ends at 2 and the result is 1.
int32_t TVMBaseDataClass::Zap(TVMZapKind kind) {
    clearJournal();
    ClearUndo();
    int32_t dropped = 0;
    size_t out = 0;
    for (size_t i = 0; i < fRows.size(); ++i) {
        // The row is held in a local while it is decided on, so writing to fRows[out] is correct
        // even when out equals i.
        std::unique_ptr<TVMBaseListObject> slot = std::move(fRows[i]);
        if (!slot) continue;
        const bool drop = kind == kZapDeleted ? slot->Deleted() : slot->JoinedElsewhere();
        if (!drop) {
            fRows[out++] = std::move(slot);
            continue;
        }
        ++dropped;
        if (kind == kZapJoinedElsewhere) {
            // The head keeps the form it holds.
            for (TVMJoinedForm& j : slot->JoinedTo()->fPrivate->joins)
                if (j.form == slot.get()) j.owned = std::move(slot);
            // Handing the row over empties slot. A slot that is still full means the head does not
            // list this row, although the row names it as its head.
            if (slot) throw std::logic_error("joined row missing from its head");
        } else {
            forgetRow(*slot);
        }
    }
    fRows.resize(out);
    if (dropped > 0) {
        noteModified(kModifiedRows);
        AdjustEntryCount();
    }
    return dropped;
}

void TVMBaseDataClass::SetCapacity(int32_t n) {
    if (n > 0) fRows.reserve(static_cast<size_t>(n));
}

// A joined form that is still a row of the list is counted by the outer loop; only a form owned by
// its head adds to the inner count. With 3 rows, one joined under another, the total is 3, and it
// is still 3 after Zap(kZapJoinedElsewhere) leaves 2 rows and 1 owned form. The sum is capped at
// INT32_MAX.
int32_t TVMBaseDataClass::TotalRowCount() const {
    int64_t n = 0;
    for (const auto& r : fRows) {
        if (!r) continue;
        ++n;
        if (const auto* joins = r->OwnJoinlist())
            for (const TVMJoinedForm& j : *joins)
                if (j.owned) ++n;
    }
    return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX));
}

// Each row is compared with the last row kept, not with the slot before it, so an empty slot does
// not end a run of duplicates. For example a, a, empty, a, b becomes a, empty, b and the result is
// 2. Empty slots stay in place.
int32_t TVMBaseDataClass::RemoveDuplicates() {
    clearJournal();
    ClearUndo();
    int32_t removed = 0;
    size_t out = 0;
    TVMBaseListObject* kept = nullptr;
    for (size_t i = 0; i < fRows.size(); ++i) {
        std::unique_ptr<TVMBaseListObject> slot = std::move(fRows[i]);
        if (slot && kept && slot->IsDuplicateOf(*kept)) {
            forgetRow(*slot);
            ++removed;
            continue;
        }
        if (slot) kept = slot.get();
        fRows[out++] = std::move(slot);
    }
    fRows.resize(out);
    if (removed > 0) {
        noteModified(kModifiedRows);
        AdjustEntryCount();
    }
    return removed;
}

// Must run while e is still alive, since it reads the row's marks and joins. Undo steps point at
// rows directly, so losing one row discards the whole undo and redo history, not just the steps
// that name it.
void TVMBaseDataClass::forgetRow(TVMBaseListObject& e) {
    if (&e == fCurrentGridRow) fCurrentGridRow = nullptr;
    if (&e == fBasePivot) fBasePivot = nullptr;
    if (!fJournal.empty()) clearJournal();
    if (!fUndo.empty() || !fRedo.empty()) ClearUndo();
    if (e.MarkLevel() > 0) --fMarkCount;
    detachJoins(e);
}

// ---------------------------------------------------------------- marks

void TVMBaseDataClass::changeMarks(TVMBaseListObject& e, uint16_t marks) {
    const uint16_t old = e.fMarks;
    // The journalled bit is taken from the row and not from the caller, so a caller cannot set or
    // clear it by accident.
    marks = static_cast<uint16_t>((marks & ~kMarkJournalled) | (old & kMarkJournalled));
    if (marks == old) return;
    // Only the first undoable change of a row in an open step is journalled, with the marks from
    // before it. If a row is deleted and then matched in one step, the journal holds one entry
    // with neither mark set.
    if (fUndoStepOpen && ((old ^ marks) & kUndoableMarks) != 0 && (old & kMarkJournalled) == 0) {
        fJournal.emplace_back(&e, old);
        marks |= kMarkJournalled;
    }
    e.fMarks = marks;
    noteModified(kModifiedMarks);
}

bool TVMBaseDataClass::GetDeleted(int32_t i) const {
    const auto* e = Get(i);
    return e && e->Deleted();
}

void TVMBaseDataClass::SetDeleted(int32_t i, bool on) {
    if (auto* e = Get(i))
        changeMarks(*e, on ? (e->fMarks | kMarkDeleted) : (e->fMarks & ~kMarkDeleted));
}

void TVMBaseDataClass::DeleteARange(const T1LongintList& rows, bool deleting) {
    if (deleting) {
        for (int32_t r : rows.Items()) SetDeleted(r, true);
        return;
    }
    // Keeping only the given rows needs a decision for every row. With 5 rows and the list {1, 3},
    // rows 0, 2 and 4 become deleted and 1 and 3 undeleted. Indexes outside the list are ignored,
    // so an empty list marks every row deleted.
    std::vector<bool> keep(fRows.size(), false);
    for (int32_t r : rows.Items())
        if (r >= 0 && r < Count()) keep[static_cast<size_t>(r)] = true;
    for (int32_t i = 0; i < Count(); ++i) SetDeleted(i, !keep[static_cast<size_t>(i)]);
}

bool TVMBaseDataClass::GetMatched(int32_t i) const {
    const auto* e = Get(i);
    return e && e->Matched();
}

void TVMBaseDataClass::SetMatched(int32_t i, bool on) {
    if (auto* e = Get(i))
        changeMarks(*e, on ? (e->fMarks | kMarkMatched) : (e->fMarks & ~kMarkMatched));
}

void TVMBaseDataClass::MatchARange(const T1LongintList& rows, bool matched) {
    for (int32_t r : rows.Items()) SetMatched(r, matched);
}

// Clears through SetMatched, so the changes are journalled when an undo step is open.
int32_t TVMBaseDataClass::UnmatchAll() {
    int32_t n = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        if (GetMatched(i)) {
            SetMatched(i, false);
            ++n;
        }
    }
    return n;
}

int32_t TVMBaseDataClass::CopiedMatchesToSetColumn(const T1LongintList& rows) {
    int32_t n = 0;
    for (int32_t r : rows.Items())
        if (auto* e = Get(r); e && e->MainWordCopiedToSetColumn()) ++n;
    if (n > 0) noteModified(kModifiedMarks);
    return n;
}

bool TVMBaseDataClass::GetNotForSaving(int32_t i) const {
    // Get answers null both outside the list and for an empty slot, so the range is tested first:
    // outside gives false, an empty slot gives true because it has nothing to save.
    if (i < 0 || i >= Count()) return false;
    const auto* e = Get(i);
    return !e || e->NotForSaving() || e->JoinedElsewhere();
}

void TVMBaseDataClass::SetNotForSaving(int32_t i, bool on) {
    if (auto* e = Get(i))
        changeMarks(*e, on ? (e->fMarks | kMarkNotForSaving) : (e->fMarks & ~kMarkNotForSaving));
}

// Passes the present colour back in, so that changing the text does not lose it.
void TVMBaseDataClass::SetACategoryString(int32_t i, int32_t ATrueCol, const std::u16string& text) {
    if (auto* e = Get(i)) SetACategoryAndColour(i, ATrueCol, text, e->GetCategoryColour(ATrueCol));
}

std::u16string TVMBaseDataClass::GetACategoryString(int32_t i, int32_t ATrueCol) const {
    const auto* e = Get(i);
    return e ? e->GetCategory(ATrueCol) : std::u16string();
}

void TVMBaseDataClass::SetACategoryAndColour(int32_t i, int32_t ATrueCol,
                                             const std::u16string& text, uint32_t colour) {
    if (auto* e = Get(i)) {
        e->SetCategory(ATrueCol, text, colour);
        noteModified(kModifiedMarks);
    }
}

uint32_t TVMBaseDataClass::GetACategoryColour(int32_t i, int32_t ATrueCol) const {
    const auto* e = Get(i);
    return e ? e->GetCategoryColour(ATrueCol) : 0;
}

void TVMBaseDataClass::ClearCategories(int32_t ATrueCol) {
    for (auto& r : fRows)
        if (r && r->HasCategories()) r->SetCategory(ATrueCol, u"", 0);
    noteModified(kModifiedMarks);
}

void TVMBaseDataClass::ClearColourCategoryColours() {
    for (auto& r : fRows) {
        if (!r || !r->HasCategories()) continue;
        // Works on a copy, because SetCategory is called on the same row whose categories are
        // being walked.
        const std::vector<TVMCategory> cats = r->fPrivate->categories;
        for (const TVMCategory& c : cats) r->SetCategory(c.column, c.text, 0);
    }
    noteModified(kModifiedMarks);
}

int32_t TVMBaseDataClass::PredefinedSetColumn() const {
    for (const TGridHeading& h : fHeadings.Items())
        if (h.IsSetColumn()) return h.true_column;
    return -1;
}

// fMarkCount counts marked rows, not levels, so only a change to or from 0 moves it: going from 1
// to 2 leaves it alone, and a level of 5 is taken as 2. The bits are written without changeMarks,
// so a mark level is neither journalled for undo nor noted as a modification.
void TVMBaseDataClass::SetMarcacao(int32_t i, int32_t level) {
    auto* e = Get(i);
    if (!e) return;
    level = std::clamp(level, 0, 2);
    const int32_t old = e->MarkLevel();
    if (old > 0 && level == 0) --fMarkCount;
    if (old == 0 && level > 0) ++fMarkCount;
    e->fMarks = static_cast<uint16_t>((e->fMarks & ~kMarkLevelMask) | (level << kMarkLevelShift));
}

int32_t TVMBaseDataClass::GetMarcacao(int32_t i) const {
    const auto* e = Get(i);
    return e ? e->MarkLevel() : 0;
}

void TVMBaseDataClass::ClearMarcacao() {
    for (auto& r : fRows)
        if (r) r->fMarks &= static_cast<uint16_t>(~kMarkLevelMask);
    fMarkCount = 0;
}

// The old row is reached through the stored pointer and not by index, so its flag is cleared even
// if rows have shifted since. forgetRow nulls that pointer when the row leaves.
void TVMBaseDataClass::SetCurrentGridRow(int32_t i) {
    if (fCurrentGridRow) fCurrentGridRow->SetCurrentGridRow(false);
    fCurrentGridRow = Get(i);
    if (fCurrentGridRow) fCurrentGridRow->SetCurrentGridRow(true);
}

void TVMBaseDataClass::MarkEdited(int32_t ATrueCol) {
    noteModified(kModifiedEdit);
    if (ATrueCol == MainWordColumn()) fWordOrder = 0;
}

// ---------------------------------------------------------------- locale and format

void TVMBaseDataClass::SetLCID(int32_t lcid) {
    if (lcid == fLCID) return;
    fLCID = lcid;
    fWordComparison = MakeWordComparison(lcid);
    fWordOrder = 0;
}

// The rows may be out of order under the new comparison, so finds must scan until the next word
// sort.
void TVMBaseDataClass::SetWordComparison(std::unique_ptr<IWordComparison> c) {
    if (!c) throw std::invalid_argument("a list needs a word comparison");
    fWordComparison = std::move(c);
    fWordOrder = 0;
}

int32_t TVMBaseDataClass::FamilyTextFormat() const {
    return fSisterSelf ? fSisterSelf->GetTextFormat() : fTextFormat;
}
