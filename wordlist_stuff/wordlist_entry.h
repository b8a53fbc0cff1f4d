// TWordlistEntry: one row of a word list (TVMWordList): a word type with its
// frequency, number of texts and dispersion, and its prefix and suffix (tags shown
// as affixes; empty when none). The row owns its record and the record's strings.
// Stored form of a row: docs/formats/wordlist-stream.md ("A row").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/list_framework/vm_block_pool.h"
#include "platform/list_framework/work_vm_base.h"

class TVMWordList;

// The record of one row: three numbers, then three strings. In a stream the numbers
// take 12 bytes (fewer for old versions) and each string is written on its own.
struct TWordlist_entry_rec {
    int32_t n_texts = 0;
    int32_t freq = 0;
    float dispersion = 0;  // 0 when none was computed
    TVMPointerString w;
    TVMPointerString prefixo;
    TVMPointerString suffixo;
};

// The numbers of a row in a stream: n_texts, freq (int32 each), dispersion (Single).
constexpr size_t kWordlistNumbersSize = 12;
// Before version 22 the dispersion is not stored.
constexpr size_t kWordlistOldNumbersSize = 8;

class TWordlistEntry : public TVMBaseListObject {
public:
    // A blank row (the list's entry class makes these to read into).
    explicit TWordlistEntry(TVMBaseDataClass* AList);
    // Takes over the record and its strings. AParent may be null (a scratch row).
    TWordlistEntry(TVMWordList* AParent, TWordlist_entry_rec d);

    TWordlist_entry_rec data;

    // Rows are made and freed by the thousand, a list at a time: their blocks are kept
    // for reuse (Vm_block_pool).
    static void* operator new(size_t bytes) { return Vm_block_pool::Take(bytes); }
    static void operator delete(void* block, size_t bytes) noexcept {
        Vm_block_pool::Give(block, bytes);
    }

    // A head's frequency counts the forms it holds (no longer rows: handed to it by an
    // adjusting lemma pass, a merge or a file), never the forms that are still rows.
    // The total of the forms it holds, and its frequency without them.
    int64_t HeldFormsFrequency() const;
    int64_t OwnFrequency() const { return data.freq - HeldFormsFrequency(); }
    // The total of all its forms, held or still rows.
    int64_t JoinedFormsFrequency() const;

    // Column 1 the word, 2 the frequency, 4 the number of texts, 8 the category of the
    // list's set column; any other column the base's. In the frequency window the row
    // number is first mapped through the list's frequency order.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // Column 1 replaces the word (the list is marked edited), 2 and 4 take an integer
    // (a text that is no integer leaves the value), 8 the set column's category.
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    std::u16string GetAPrefixAsString(int32_t ColNum) const override;
    void SetAPrefixAsString(int32_t rownum, int32_t ColNum, const std::u16string& Value) override;
    std::u16string GetASuffixAsString(int32_t ColNum) const override;
    void SetASuffixAsString(int32_t rownum, int32_t ColNum, const std::u16string& Value) override;
    // Column 1: prefix, word and suffix joined; otherwise GetAWordAsString.
    std::u16string GetAWordPlusAffixesAsString(int32_t ARowNum, int32_t AColNum) const override;

    std::u16string MainWordOnly() const override { return data.w.Str(); }
    std::u16string MainWordPrefix() const override { return data.prefixo.Str(); }
    std::u16string MainWordSuffix() const override { return data.suffixo.Str(); }
    std::u16string_view MainWordAsPointer() const override { return data.w.View(); }
    int32_t MainWordFrequency() const override { return data.freq; }
    int32_t MainNTexts() const override { return data.n_texts; }
    int32_t MainWordLength() const override {
        return data.prefixo.Length() + data.w.Length() + data.suffixo.Length();
    }
    float GetDispersion() const override { return data.dispersion; }
    // The record zeroed: numbers 0, strings empty.
    void ZeroTheDataRec() override;
    // The three strings, held as 8-bit units, converted from codePage.
    void ConvertEntryToUnicode(int32_t codePage) override;

    // Writes the 12 bytes of numbers and the three strings in the family's format.
    bool SaveToStream(TVMStream& Stream) const override;
    // Reads by the list's version: up to 21 the first 8 bytes (dispersion 0), from 22
    // all 12; from 11 the three strings, up to 10 only the word (empty affixes). An
    // absent string reads as empty. In a word list a non-zero dispersion marks the
    // list (type 0) as having dispersion data, and the list's lowest and highest
    // frequency take the row's. False on a short or damaged stream; the row keeps
    // what it had then.
    bool ReadFromStream(TVMStream& Stream) override;

private:
    TVMWordList* wordList() const;
};
