// TVMSister: the list class every list of the program derives from (through the list
// families). It adds the text format of the family (abstract: the eldest sister answers
// its own, a younger sister its eldest's), finds by word, merging and Unicode
// conversion.
//
// Find_Word has three overloads; a derived list that overrides one should bring the
// others in with `using TVMSister::Find_Word;`.
#pragma once

#include "platform/list_framework/vm_base_data_class.h"

class TVMSister : public TVMBaseDataClass {
public:
    TVMSister(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass,
              TGrid_alternatives AbaseGridKind, TVelmorianList AlistType, int32_t ASignature);
    ~TVMSister() override;

    // ======== virtual operations, in slot order ========
    // A new row of the list's entry class with w in the main word column; its index.
    virtual int32_t AddABlankEntryWithMainWord(const std::u16string& w);
    // The reversed main words in the list's word order.
    virtual int CompareWordsReverse(const TVMBaseListObject& a, const TVMBaseListObject& b);
    // The text format of the list family; 4 means UTF-16.
    virtual int32_t GetTextFormat() const = 0;
    // Every row and joined form converts its strings from codePage; the list becomes
    // UTF-16.
    virtual void ConvertEntriesToUnicode(int32_t codePage);
    virtual TVMStringList DetailsOfCurrentSettings();  // base: no lines
    // Whether Another can be merged into this list: another list (not this one) of the
    // same list type whose family has the same text format.
    virtual bool DonePreMergeChecks(TVMSister& Another);
    // The first row from from_row on that Find_PosWordStr accepts, or -1.
    virtual int32_t Find_PosWord(const std::u16string& w, bool case_sensitively, bool at_start,
                                 bool at_end, bool is_number, int32_t from_row);
    // By the list's case flag (case_sensitive); see Find_WordStr.
    virtual int32_t Find_Word(const std::u16string& w);
    virtual int32_t Find_Word(const std::u16string& w, const std::u16string& prefix,
                              const std::u16string& suffix);
    virtual int32_t Find_Word(const std::u16string& w, const std::u16string& prefix,
                              const std::u16string& suffix, int32_t start);
    // Base: after DonePreMergeChecks, moves every row of Another whose word, prefix and
    // suffix this list lacks into this list (rows found stay in Another), packs Another
    // and sorts this list alphabetically ascending. The result is DonePreMergeChecks'.
    virtual bool MergeWith(TVMSister& Another);
    // The list's own text format becomes 4 (on) or 8-bit (off).
    virtual void SetUnicode(bool on);
};
