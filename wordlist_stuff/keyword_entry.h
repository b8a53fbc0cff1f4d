// TKeyWordEntry: one row of a key-word list. It holds one TKeyword_entry_rec and owns
// the word, prefix, suffix and lemma string list that the record's four pointer fields
// point at (the row keeps them pointing at its own members).
// Row stream: docs/formats/keyword-list-stream.md ("Rows").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/list_framework/work_vm_base.h"
#include "platform/runtime/keyword_rec.h"
#include "platform/runtime/streamable_stringlist.h"

class TKeyWordList;

class TKeyWordEntry : public TVMBaseListObject {
public:
    // A blank row (the entry class for reading); AParent may be null.
    explicit TKeyWordEntry(TVMBaseDataClass* AParent);
    // A row holding the record d: the values it points at (word, affixes, lemma
    // strings; null pointers give empty ones) are copied into the row.
    TKeyWordEntry(TVMBaseDataClass* AParent, const TKeyword_entry_rec& d);
    // The same with the word and affixes given as texts (d's pointers are not read).
    TKeyWordEntry(TVMBaseDataClass* AParent, const TKeyword_entry_rec& d, std::u16string word,
                  std::u16string prefix = {}, std::u16string suffix = {});
    ~TKeyWordEntry() override;

    // The record; its pointers point at this row's strings and string list.
    const TKeyword_entry_rec& data() const { return fdata; }
    // The 44 stored bytes (the pointers are kept).
    void SetValues(const TKeyword_entry_rec& d);
    TMyStreamableStringlist& LemmaStrings() { return *fLemmaStrings; }
    const TMyStreamableStringlist& LemmaStrings() const { return *fLemmaStrings; }
    void SetWord(std::u16string w) { fWord = std::move(w); }
    void SetPrefix(std::u16string p) { fPrefix = std::move(p); }
    void SetSuffix(std::u16string s) { fSuffix = std::move(s); }

    // ---- the framework's row operations, in slot order ----
    // The framework's zeroing, then the record (the strings become empty).
    void ZeroTheDataRec() override;
    // Word, suffix and prefix, read as bytes of code page cp, become UTF-16.
    void ConvertEntryToUnicode(int32_t cp) override;
    std::u16string MainWordOnly() const override { return fWord; }
    std::u16string MainWordPrefix() const override { return fPrefix; }
    std::u16string MainWordSuffix() const override { return fSuffix; }
    // Column 1 the word, 2 freq, 4 n_texts, 5 ref_freq, 12 the category text; any
    // other column the framework's answer.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // Column 1 the word, 2 freq (a text that is no number changes nothing), 12 the
    // category of the list's predefined Set column; others the framework's.
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    // Column 1 only; other columns give "" or change nothing.
    std::u16string GetAPrefixAsString(int32_t ColNum) const override;
    void SetAPrefixAsString(int32_t rownum, int32_t ColNum, const std::u16string& Value) override;
    std::u16string GetASuffixAsString(int32_t ColNum) const override;
    void SetASuffixAsString(int32_t rownum, int32_t ColNum, const std::u16string& Value) override;
    // By the list's version (docs/formats/keyword-list-stream.md). False on a short or
    // damaged stream; the row is then unchanged.
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override { return fWord; }
    int32_t MainNTexts() const override { return fdata.n_texts; }
    int32_t MainWordFrequency() const override { return fdata.freq; }

private:
    void pointAtOwnStrings();
    bool listIsUnicode() const;

    TKeyword_entry_rec fdata;
    std::unique_ptr<TMyStreamableStringlist> fLemmaStrings;
    std::u16string fWord;
    std::u16string fPrefix;
    std::u16string fSuffix;
};
