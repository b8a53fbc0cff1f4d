// TKWDBEntry: one row of a key-words database: a word (by its index in the database's
// BaseWords), the texts it is a key word of, with its frequency in each, its related
// clusters and its associates list (owned).
// Row stream: docs/formats/kdb-file.md ("Rows").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "prominor_stuff/kwdb_associates.h"

class TKWDBEntry : public TVMBaseListObject {
public:
    // A blank row (the entry class for reading): an empty associates list on the list's
    // holder when AParent is a database.
    explicit TKWDBEntry(TVMBaseDataClass* AParent);
    // A row on AParent holding d, with a new empty associates list (d.associates is not
    // read).
    TKWDBEntry(TVMBaseDataClass* AParent, TKWDB_entry_rec d);
    ~TKWDBEntry() override;

    const TKWDB_entry_rec& data() const { return fdata; }
    TKWDB_entry_rec& data() { return fdata; }
    TKWDBAssociateList* Associates() const { return fAssociates.get(); }

    // ---- virtual operations supplied, in slot order ----
    void ZeroTheDataRec() override;  // the base's, then the record (an empty associates list)
    std::u16string MainWordOnly() const override;
    // Column 1 the word, 7 the category text; others the base's.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    // Column 1 replaces the word in BaseWords; 7 sets the category.
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    // By the list's version: the 12 bytes; n_files text numbers; from 11 the related
    // clusters; from 12 (n_files > 0) the frequencies; the associates list. False on a
    // short or damaged stream; the row is then zero.
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override;
    int32_t MainWordLength() const override;
    int32_t MainNTexts() const override { return fdata.n_files; }
    int32_t MainWordFrequency() const override { return fdata.overall_tokenfreq; }

private:
    TKWDBList* database() const;
    void newAssociates();

    TKWDB_entry_rec fdata;
    std::unique_ptr<TKWDBAssociateList> fAssociates;
};
