// A small list of the program's kind for the tests: rows of a word and a number,
// columns 0 N, 1 word, 2 number, 3 a Set column. The stop pass's length hook adds a
// row's number at its word length, as the word list does.
#pragma once

#include <string>
#include <vector>

#include "foundation/lists/list_sisters.h"
#include "platform/stream/vm_stream.h"

// One row: a word and its number. Saving and loading both ask fList for the character width, so a
// row must have a list before it is streamed.
class TWordNumberRow : public TVMBaseListObject {
public:
    explicit TWordNumberRow(TVMBaseDataClass* list) : TVMBaseListObject(list) {}
    TWordNumberRow(TVMBaseDataClass* list, std::u16string_view w, int32_t n)
        : TVMBaseListObject(list), word(w), number(n) {}

    std::u16string_view MainWordAsPointer() const override { return word.View(); }
    int32_t MainWordFrequency() const override { return number; }
    // Only the word column is stored here. Any other column, the number's included, goes to the
    // base class, and number is left alone.
    void SetAWordAsString(int32_t row, int32_t col, const std::u16string& v) override {
        if (col != 1) return TVMBaseListObject::SetAWordAsString(row, col, v);
        word = v;
    }
    // Writes the word, then the number. ReadFromStream reads in the same order and with the same
    // width flag, so change the two together.
    bool SaveToStream(TVMStream& s) const override {
        My_filestreamu::WriteUnknownLengthPointer(s, word.View(), fList->IsTextFormatUnicode());
        s.WriteInt32(number);
        return true;
    }
    // Turns a stream error into false; other exceptions pass through. The word is assigned before
    // the number is read, so after a failure the row may already hold a new word.
    bool ReadFromStream(TVMStream& s) override {
        try {
            word = My_filestreamu::ReadUnknownLengthPointer(s, fList->IsTextFormatUnicode());
            number = s.ReadInt32();
            return true;
        } catch (const EStreamError&) {
            return false;
        }
    }

    TVMPointerString word;
    int32_t number = 0;
};

namespace Word_number_list {
constexpr int32_t kNumberCol = 2;
constexpr int32_t kSetCol = 3;
constexpr int32_t kVersion = 3;
constexpr int32_t kSignature = 0x564D0102;

inline TGridHeaderList Headings() {
    TGridHeaderList h;
    const char16_t* captions[] = {u"N", u"Word", u"Number", u"Set"};
    for (int32_t c = 0; c < 4; ++c) {
        TGridHeading g;
        g.caption = captions[c];
        // Captions sit in true column order, so this index must agree with kNumberCol and kSetCol.
        g.true_column = c;
        g.alignment = c == 1 ? 0 : 1;
        if (c == kSetCol) g.computed_kind = kColumnSet;
        h.Add(g);
    }
    return h;
}
}  // namespace Word_number_list

// The shared behaviour of the test lists, over either family base.
template <typename Base>
class TWordNumberListOf : public Base {
public:
    using Base::Base;

    // Base's constructors are inherited as they are, so each concrete list calls this from its own
    // constructor body.
    void SetUp() {
        this->SetVersionNumber(Word_number_list::kVersion);
        this->SetGridHeadings(Word_number_list::Headings());
        this->SetSortSettingsToDefault(true);
    }
    // A null row falls through to Base, as do the other columns.
    double NumericalData(int32_t col, int32_t row) override {
        if (col == Word_number_list::kNumberCol && Row(row)) return Row(row)->number;
        return Base::NumericalData(col, row);
    }
    // Starts from Base's record and overrides just the number cell, so that it carries the same
    // value as NumericalData.
    TGrid_data_rec DrawgridDataRec(int32_t col, int32_t row) override {
        TGrid_data_rec d = Base::DrawgridDataRec(col, row);
        if (col == Word_number_list::kNumberCol && Row(row)) {
            d.kind = TGridDatumKind::Number;
            d.is_number = true;
            d.number = Row(row)->number;
        }
        return d;
    }
    std::u16string GetWordFor(int32_t row) const {
        return Row(row) ? Row(row)->word.Str() : u"<null>";
    }
    // A row with MainWordLength 3 and number 5 adds 5 to slot 3. Lengths beyond the table are
    // dropped, and a negative length becomes huge in the cast and is dropped too.
    void AdjustStopListWordLengths(const TVMBaseListObject* e) override {
        const size_t len = static_cast<size_t>(e->MainWordLength());
        if (len < this->stoplist_word_lengths.size())
            this->stoplist_word_lengths[len] += e->MainWordFrequency();
    }

    int32_t AddRow(std::u16string_view w, int32_t n) {
        return this->Add(std::make_unique<TWordNumberRow>(this, w, n));
    }
    // The cast is unchecked, so the list must hold nothing but TWordNumberRow entries. A null
    // entry stays null, which callers test for.
    TWordNumberRow* Row(int32_t i) const { return static_cast<TWordNumberRow*>(this->Get(i)); }
    // Keeps one entry per row, with "<null>" for a missing one, so indexes match row numbers.
    std::vector<std::u16string> Words() const {
        std::vector<std::u16string> w;
        for (int32_t i = 0; i < this->Count(); ++i) w.push_back(GetWordFor(i));
        return w;
    }
    // Returns the first exact match, so a later duplicate is not found; -1 means none.
    int32_t RowOf(const std::u16string& w) const {
        for (int32_t i = 0; i < this->Count(); ++i)
            if (Row(i) && Row(i)->word.View() == w) return i;
        return -1;
    }
};

class TWordNumberList : public TWordNumberListOf<TVMEldestSister> {
public:
    explicit TWordNumberList(TVMBaseHolder* holder = nullptr,
                             TVelmorianList type = kListTypeWordlist)
        : TWordNumberListOf(holder, &EntryClassOf<TWordNumberRow>, Word_number_list::kSignature,
                            type, 6) {
        SetUp();
    }
};

template <typename Younger>
class TWordNumberYoungerOf : public TWordNumberListOf<Younger> {
public:
    // Passes null where TWordNumberList passes its holder, and hands the eldest list to Younger.
    explicit TWordNumberYoungerOf(TVMEldestSister* eldest)
        : TWordNumberListOf<Younger>(nullptr, eldest, &EntryClassOf<TWordNumberRow>,
                                     Word_number_list::kSignature, kListTypeStatistics, 6) {
        // The base depends on Younger, so the name is found only through this->.
        this->SetUp();
    }
};
using TWordNumberYounger = TWordNumberYoungerOf<TVMYoungerSister>;
using TWordNumberOverall = TWordNumberYoungerOf<TVMYoungerSister_W_Overall>;
