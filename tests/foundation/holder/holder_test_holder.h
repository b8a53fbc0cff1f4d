// A tiny tool holder for the holder tests: one small word list (rows of word and
// frequency; columns 0 N, 1 word, 2 frequency) and a tool part that writes the
// key-words settings, the colour block, the notes, the text settings and the list, in
// the order the key-words holder uses.
#pragma once

#include <string>
#include <vector>

#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/list_sisters.h"
#include "platform/stream/vm_stream.h"

// The notes' lines.
inline std::vector<std::u16string> NoteLines(const TMyStreamableStringlist& notes) {
    std::vector<std::u16string> v;
    for (const auto& item : notes.Items()) v.push_back(item.text);
    return v;
}

// A row of the test list. Saving and reading must keep the same order, word first and then
// frequency, because nothing in the stream marks which is which.
class TTinyEntry : public TVMBaseListObject {
public:
    explicit TTinyEntry(TVMBaseDataClass* list) : TVMBaseListObject(list) {}
    // The view points into word, so it holds only while the entry exists and word is unchanged.
    std::u16string_view MainWordAsPointer() const override { return word; }
    int32_t MainWordFrequency() const override { return freq; }
    bool SaveToStream(TVMStream& s) const override {
        WriteAString(s, word);
        s.WriteInt32(freq);
        return true;
    }
    bool ReadFromStream(TVMStream& s) override {
        try {
            word = ReadAString(s, 1000);
            freq = s.ReadInt32();
            return true;
        } catch (const EStreamError&) {
            // A stream error becomes a false result. The word may already have been replaced by
            // then, so a failed entry is not left as it was.
            return false;
        }
    }
    std::u16string word;
    int32_t freq = 0;
};

class TTinyList : public TVMEldestSister {
public:
    explicit TTinyList(TVMBaseHolder* holder)
        : TVMEldestSister(holder, &EntryClassOf<TTinyEntry>, 7, kListTypeWordlist, 0) {
        TGridHeaderList h;
        const char16_t* captions[] = {u"N", u"Word", u"Freq"};
        for (int32_t c = 0; c < 3; ++c) {
            TGridHeading g;
            g.caption = captions[c];
            g.true_column = c;
            h.Add(g);
        }
        SetGridHeadings(h);
        SetSortSettingsToDefault(true);
    }
    double NumericalData(int32_t col, int32_t row) override {
        // A row without an entry falls through to the base class. The cast relies on the list
        // holding only TTinyEntry rows, the class named in the constructor and made by AddWord.
        if (col == 2 && Get(row)) return static_cast<TTinyEntry*>(Get(row))->freq;
        return TVMEldestSister::NumericalData(col, row);
    }
    TGrid_data_rec DrawgridDataRec(int32_t col, int32_t row) override {
        // The base class fills the record first; the frequency column is then marked as a number,
        // with its value taken from NumericalData so that both agree.
        TGrid_data_rec d = TVMEldestSister::DrawgridDataRec(col, row);
        if (col == 2) {
            d.kind = TGridDatumKind::Number;
            d.is_number = true;
            d.number = NumericalData(col, row);
        }
        return d;
    }
    void AddWord(const std::u16string& w, int32_t f) {
        auto e = std::make_unique<TTinyEntry>(this);
        e->word = w;
        e->freq = f;
        // Ownership passes to the list here, so e must not be used afterwards.
        Add(std::move(e));
    }
};

class TTinyHolder : public TVelmorianholder {
public:
    explicit TTinyHolder(const TTextSettingsRec& ts = TTextSettingsRec{})
        : TVelmorianholder({}, {}, ts, nullptr, nullptr), list(this) {
        MainFile.list_type = kListTypeWordlist;
        // Called here because list now exists, and because a virtual call made in a base
        // constructor would not reach the override below.
        RegisterBaseLists();
    }
    void RegisterBaseLists() override {
        TVelmorianholder::RegisterBaseLists();
        VMBaseLists().Add(&list, OnGetCentreOfMainForm());
    }
    TVMEldestSister* EldestSister() override { return &list; }
    bool SaveToStream(TVMStream& s) override {
        // The count is set before the base class writes its part, so it is already up to date when
        // that part is saved.
        SetVelmorianHolderMainListCount(list.Count());
        if (!TVelmorianholder::SaveToStream(s)) return false;
        try {
            // The parts are written in a fixed order and the first failure stops the rest.
            if (!KWSettingsSaved(s, kw) || !SavedColours(s) || !SavedNotes(s)) return false;
            SavedTextSettings(s);
            return list.SaveToStream(s);
        } catch (const EStreamError&) {
            return false;
        }
    }
    // Reads the parts in exactly the order SaveToStream writes them. A part added to one method
    // must be added at the same place in the other, or everything after it is read from the wrong
    // position.
    bool ReadWholeFromStream(TVMStream& s) override {
        if (!TVelmorianholder::ReadWholeFromStream(s)) return false;
        if (!KWSettingsRead(s, kw) || !ReadColours(s) || !ReadNotes(s) || !ReadTextSettings(s) ||
            !list.ReadFromStream(s))
            return false;
        // Reached only when every part was read, so a partly read list is never reported as
        // complete.
        MainListEntriesRead();
        return true;
    }

    TTinyList list;
    TVM_prominor_settings_type32 kw{};
};
