/*
 * Builds list-wide operations on the base list's rows: adding a row for a word, searching,
 * converting text and merging. Find_Word passes the list's own case flag to Find_WordStr, while
 * Find_PosWord tries the rows one by one. Conversion and merging alter the rows first and then
 * deal with the word order, the former by invalidating it and the latter by sorting again.
 */
#include "platform/list_framework/vm_sister.h"

#include <algorithm>

TVMSister::TVMSister(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
                     TGrid_alternatives AbaseGridKind, TVelmorianList AlistType, int32_t ASignature)
    : TVMBaseDataClass(APatrao, TheEntriesClass, AbaseGridKind, AlistType, ASignature) {
    fSisterSelf = this;
}

TVMSister::~TVMSister() { fSisterSelf = nullptr; }

int32_t TVMSister::AddABlankEntryWithMainWord(const std::u16string& w) {
    std::unique_ptr<TVMBaseListObject> e = NewEntry();
    // The row is not in the list yet, so its word is set under the index it will get when
    // appended.
    const int32_t row = Count();
    e->SetAWordAsString(row, MainWordColumn(), w);
    return Add(std::move(e));
}

int TVMSister::CompareWordsReverse(const TVMBaseListObject& a, const TVMBaseListObject& b) {
    return WordComparison().Compare(ComputeReversedBaseWord(a.MainWordAsPointer()),
                                    ComputeReversedBaseWord(b.MainWordAsPointer()), true);
}

void TVMSister::ConvertEntriesToUnicode(int32_t codePage) {
    for (int32_t i = 0; i < Count(); ++i) {
        TVMBaseListObject* e = Get(i);
        if (!e) continue;
        e->ConvertEntryToUnicode(codePage);
        // Joined forms the row does not own are passed over; only owned ones are converted along
        // with it.
        if (const auto* joins = e->OwnJoinlist())
            for (const TVMJoinedForm& j : *joins)
                if (j.owned) j.form->ConvertEntryToUnicode(codePage);
    }
    SetUnicode(true);
    // Converted text may compare differently from the 8-bit units, so an order known before no
    // longer counts.
    invalidateWordOrder();
    SetModifiedFlag(kModifiedEdit);
}

TVMStringList TVMSister::DetailsOfCurrentSettings() { return {}; }

bool TVMSister::DonePreMergeChecks(TVMSister& Another) {
    return &Another != this && Another.ListType() == ListType() &&
           Another.IsTextFormatUnicode() == IsTextFormatUnicode();
}

int32_t TVMSister::Find_PosWord(const std::u16string& w, bool case_sensitively, bool at_start,
                                bool at_end, bool is_number, int32_t from_row) {
    // A negative from_row starts at row 0, and one past the end finds nothing. Find_PosWordStr
    // takes at_end before at_start, the reverse of this method.
    for (int32_t i = std::max(from_row, 0); i < Count(); ++i)
        if (Find_PosWordStr(w, case_sensitively, i, is_number, at_end, at_start)) return i;
    return -1;
}

int32_t TVMSister::Find_Word(const std::u16string& w) { return Find_WordStr(w, case_sensitive); }

int32_t TVMSister::Find_Word(const std::u16string& w, const std::u16string& prefix,
                             const std::u16string& suffix) {
    return Find_WordStr(w, prefix, suffix, case_sensitive, 0);
}

int32_t TVMSister::Find_Word(const std::u16string& w, const std::u16string& prefix,
                             const std::u16string& suffix, int32_t start) {
    return Find_WordStr(w, prefix, suffix, case_sensitive, start);
}

bool TVMSister::MergeWith(TVMSister& Another) {
    if (!DonePreMergeChecks(Another)) return false;
    // Searches see only the rows this list had before the merge.
    DoAlphabeticalAscendingSort();
    std::vector<std::unique_ptr<TVMBaseListObject>> moving;
    for (int32_t i = 0; i < Another.Count(); ++i) {
        const TVMBaseListObject* e = Another.Get(i);
        if (!e || e->JoinedElsewhere()) continue;
        // Only this list is searched, not the rows already picked: merging b, c, c into a, b
        // leaves b behind and moves both c rows.
        if (Find_WordStr(e->MainWordAsPointer(), e->MainWordPrefix(), e->MainWordSuffix(),
                         case_sensitive) >= 0)
            continue;
        auto& slot = Another.fRows[static_cast<size_t>(i)];
        // forgetRow needs the row while its slot still holds it; the move then leaves a null slot
        // for Pack to remove.
        Another.forgetRow(*slot);
        moving.push_back(std::move(slot));
    }
    Another.Pack();
    for (auto& e : moving) Add(std::move(e));
    DoAlphabeticalAscendingSort();
    return true;
}

void TVMSister::SetUnicode(bool on) { SetTextFormat(on ? kTextFormatUnicode : kTextFormatAnsi); }
