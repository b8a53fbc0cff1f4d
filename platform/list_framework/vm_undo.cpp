// Undo and redo of mark changes. Every change of a row's deleted or matched mark is
// noted in a journal with the row's marks before it (once per row); an undo step made
// by AddItemsToUndoList takes the rows it names, with their marks before (from the
// journal) and after (now), and empties the journal. Steps refer to rows themselves,
// so they survive sorting; anything that frees or moves rows (Remove, Zap, Clear, Put,
// reading) drops the journal and both lists.
#include <unordered_map>

#include "platform/list_framework/vm_base_data_class.h"

void TVMBaseDataClass::clearJournal() {
    for (auto& [e, old] : fJournal) e->fMarks &= static_cast<uint16_t>(~kMarkJournalled);
    fJournal.clear();
}

void TVMBaseDataClass::ClearUndo() {
    fUndo.clear();
    fRedo.clear();
}

void TVMBaseDataClass::AddItemsToUndoList(int32_t kind, const T1LongintList& rows) {
    std::unordered_map<const TVMBaseListObject*, uint16_t> before;
    before.reserve(fJournal.size());
    for (const auto& [e, old] : fJournal) before.emplace(e, old);
    clearJournal();

    TUndoStep step{kind, {}};
    step.items.reserve(static_cast<size_t>(rows.Count()));
    for (int32_t r : rows.Items()) {
        TVMBaseListObject* e = Get(r);
        if (!e) continue;
        const auto it = before.find(e);
        const uint16_t after = e->fMarks;
        step.items.push_back({e, it == before.end() ? after : it->second, after});
    }
    if (step.items.empty()) return;
    fRedo.clear();
    fUndo.push_back(std::move(step));
    if (fUndo.size() > kMaxUndoSteps) fUndo.erase(fUndo.begin());
}

namespace {
uint16_t withUndoable(uint16_t now, uint16_t from) {
    return static_cast<uint16_t>((now & ~kUndoableMarks) | (from & kUndoableMarks));
}
}  // namespace

bool TVMBaseDataClass::Undo() {
    if (fUndo.empty()) return false;
    clearJournal();
    TUndoStep step = std::move(fUndo.back());
    fUndo.pop_back();
    for (TUndoItem& it : step.items) it.entry->fMarks = withUndoable(it.entry->fMarks, it.before);
    fRedo.push_back(std::move(step));
    fModified |= kModifiedMarks;
    return true;
}

bool TVMBaseDataClass::Redo() {
    if (fRedo.empty()) return false;
    clearJournal();
    TUndoStep step = std::move(fRedo.back());
    fRedo.pop_back();
    for (TUndoItem& it : step.items) it.entry->fMarks = withUndoable(it.entry->fMarks, it.after);
    fUndo.push_back(std::move(step));
    fModified |= kModifiedMarks;
    return true;
}
