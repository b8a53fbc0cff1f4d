// A small list on the framework for the tests: rows of (word, prefix, suffix,
// frequency, texts), columns 0 N, 1 word, 2 frequency, 3 texts (a negative number
// reads as not a number), 4 a Set column; column 5 (no heading) sorts by word length.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/list_framework/work_vm_base.h"
#include "platform/stream/vm_stream.h"

// A row that owns its three strings. Its list, reached through fList, decides whether they are
// stored as Unicode or 8-bit, so the list's flag must be right before a row is saved or read.
class TTestEntry : public TVMBaseListObject {
public:
    explicit TTestEntry(TVMBaseDataClass* list) : TVMBaseListObject(list) {}
    TTestEntry(TVMBaseDataClass* list, std::u16string_view w, int32_t f, int32_t t = 1)
        : TVMBaseListObject(list), word(w), freq(f), texts(t) {}

    std::u16string_view MainWordAsPointer() const override { return word.View(); }
    std::u16string MainWordPrefix() const override { return prefix.Str(); }
    std::u16string MainWordSuffix() const override { return suffix.Str(); }
    int32_t MainWordFrequency() const override { return freq; }
    int32_t MainNTexts() const override { return texts; }
    void SetAWordAsString(int32_t row, int32_t col, const std::u16string& v) override {
        // Only the word can be set here, and other columns go to the base. The list is told of the
        // edit after the new word is in place.
        if (col != 1) return TVMBaseListObject::SetAWordAsString(row, col, v);
        word = v;
        fList->MarkEdited(col);
    }
    // Order and widths must match ReadFromStream: two 32-bit numbers, then word, prefix and
    // suffix. The damage cases of the stream tests also count on the word's length starting 8
    // bytes into the row.
    bool SaveToStream(TVMStream& s) const override {
        const bool u = fList->IsTextFormatUnicode();
        s.WriteInt32(freq);
        s.WriteInt32(texts);
        My_filestreamu::WriteUnknownLengthPointer(s, word.View(), u);
        My_filestreamu::WriteUnknownLengthPointer(s, prefix.View(), u);
        My_filestreamu::WriteUnknownLengthPointer(s, suffix.View(), u);
        return true;
    }
    bool ReadFromStream(TVMStream& s) override {
        // A stream error is turned into false. Fields read before it keep their new values, so a
        // row that failed may be half filled and is not to be used.
        try {
            const bool u = fList->IsTextFormatUnicode();
            freq = s.ReadInt32();
            texts = s.ReadInt32();
            word = My_filestreamu::ReadUnknownLengthPointer(s, u);
            prefix = My_filestreamu::ReadUnknownLengthPointer(s, u);
            suffix = My_filestreamu::ReadUnknownLengthPointer(s, u);
            return true;
        } catch (const EStreamError&) {
            return false;
        }
    }

    TVMPointerString word, prefix, suffix;
    int32_t freq = 0;
    int32_t texts = 0;
};

// The list the tests share. It gives the frequency and length columns comparisons of their own,
// and leaves other columns to the base.
class TTestList : public TVMSister {
public:
    static constexpr int32_t kFreqCol = 2;
    static constexpr int32_t kTextsCol = 3;
    static constexpr int32_t kSetCol = 4;
    static constexpr int32_t kLengthCol = 5;

    TTestList() : TVMSister(nullptr, &EntryClassOf<TTestEntry>, 6, kListTypeWordlist, 7) {
        TGridHeaderList h;
        const char16_t* captions[] = {u"N", u"Word", u"Freq", u"Texts", u"Set"};
        // Stops before kLengthCol, which gets no heading and serves only as a sort key.
        for (int32_t c = 0; c < 5; ++c) {
            TGridHeading g;
            g.caption = captions[c];
            g.true_column = c;
            if (c == kSetCol) g.computed_kind = kColumnSet;
            h.Add(g);
        }
        SetGridHeadings(h);
        SetSortSettingsToDefault(true);
    }

    int32_t GetTextFormat() const override { return StoredTextFormat(); }

    // A negative count of texts gives NaN, so tests can place a value that is not a number in a
    // numeric column. A missing row falls through to the base.
    double NumericalData(int32_t col, int32_t row) override {
        const auto* e = Row(row);
        if (e && col == kFreqCol) return e->freq;
        if (e && col == kTextsCol) return e->texts < 0 ? std::nan("") : e->texts;
        return TVMSister::NumericalData(col, row);
    }

    void Set1Sort(int32_t index, int32_t col, bool toggle) override {
        // The base call comes first; the two special columns then put their own comparison on the
        // level.
        TVMSister::Set1Sort(index, col, toggle);
        if (col == kFreqCol)
            SetLevelComparison(index,
                               TSortComparison::ByInteger([](const TVMBaseListObject& e, int32_t) {
                                   // The cast holds only while the rows of this list are
                                   // TTestEntry objects, as AddRow makes them.
                                   return static_cast<const TTestEntry&>(e).freq;
                               }));
        // The comparison captures this, so it must not be used after the list is gone.
        if (col == kLengthCol)
            SetLevelComparison(index, TSortComparison::ByCustom([this](const TVMBaseListObject& a,
                                                                       const TVMBaseListObject& b) {
                                   return CompareWordsByLength(a, b);
                               }));
    }

    // The list takes ownership, while the row keeps a plain pointer back to it.
    int32_t AddRow(std::u16string_view w, int32_t freq, int32_t texts = 1) {
        return Add(std::make_unique<TTestEntry>(this, w, freq, texts));
    }
    TTestEntry* Row(int32_t i) const { return static_cast<TTestEntry*>(Get(i)); }
    std::vector<std::u16string> Words() const {
        std::vector<std::u16string> w;
        // An empty slot shows as a word of its own, so that later positions do not shift.
        for (int32_t i = 0; i < Count(); ++i) w.push_back(Row(i) ? Row(i)->word.Str() : u"<null>");
        return w;
    }
};
