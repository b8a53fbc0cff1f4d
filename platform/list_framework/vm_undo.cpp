// Undo and redo of mark changes. A change that is to be undone is made between
// StartUndoStep and AddItemsToUndoList: while a step is open every change of a row's
// deleted or matched mark is noted in a journal with the row's marks before it (once
// per row), and AddItemsToUndoList takes the rows it names, with their marks before
// (from the journal) and after (now), and closes the step. Changes made while no step
// is open (a pass that records none, a direct SetDeleted) are in no step. Undo and redo
// set only the marks the step changed. Steps refer to rows themselves, so they survive
// sorting; anything that frees or moves rows (Remove, Zap, Clear, Put, reading) drops
// the journal and both lists.
#include <unordered_map>

#include "platform/list_framework/vm_base_data_class.h"

void TVMBaseDataClass::clearJournal() {
    for (auto& [e, old] : fJournal) e->fMarks &= static_cast<uint16_t>(~kMarkJournalled);
    fJournal.clear();
}

void TVMBaseDataClass::StartUndoStep() {
    clearJournal();
    fUndoStepOpen = true;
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
    fUndoStepOpen = false;

    TUndoStep step{kind, {}};
    step.items.reserve(static_cast<size_t>(rows.Count()));
    for (int32_t r : rows.Items()) {
        TVMBaseListObject* e = Get(r);
        if (!e) continue;
        const auto it = before.find(e);
        const uint16_t after = e->fMarks;
        // A row the step did not change has nothing to undo.
        if (it == before.end() || ((it->second ^ after) & kUndoableMarks) == 0) continue;
        step.items.push_back({e, it->second, after});
    }
    if (step.items.empty()) return;
    fRedo.clear();
    fUndo.push_back(std::move(step));
    if (fUndo.size() > kMaxUndoSteps) fUndo.erase(fUndo.begin());
    tellUndoHandler();
}

void TVMBaseDataClass::tellUndoHandler() {
    if (!undo_handler) return;
    undo_handler(u"", false, static_cast<int>(fUndo.size()));
    undo_handler(u"", true, static_cast<int>(fRedo.size()));
}

namespace {
// now with the marks the step changed (between before and after) taken from `from`.
uint16_t withStepMarks(uint16_t now, uint16_t before, uint16_t after, uint16_t from) {
    const uint16_t changed = static_cast<uint16_t>((before ^ after) & kUndoableMarks);
    return static_cast<uint16_t>((now & ~changed) | (from & changed));
}
}  // namespace

bool TVMBaseDataClass::Undo() {
    if (fUndo.empty()) return false;
    clearJournal();
    fUndoStepOpen = false;
    TUndoStep step = std::move(fUndo.back());
    fUndo.pop_back();
    for (TUndoItem& it : step.items)
        it.entry->fMarks = withStepMarks(it.entry->fMarks, it.before, it.after, it.before);
    fRedo.push_back(std::move(step));
    noteModified(kModifiedMarks);
    tellUndoHandler();
    return true;
}

bool TVMBaseDataClass::Redo() {
    if (fRedo.empty()) return false;
    clearJournal();
    fUndoStepOpen = false;
    TUndoStep step = std::move(fRedo.back());
    fRedo.pop_back();
    for (TUndoItem& it : step.items)
        it.entry->fMarks = withStepMarks(it.entry->fMarks, it.before, it.after, it.after);
    fUndo.push_back(std::move(step));
    noteModified(kModifiedMarks);
    tellUndoHandler();
    return true;
}
