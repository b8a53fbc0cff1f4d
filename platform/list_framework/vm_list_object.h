// TVMBaseListObject: one row of a list, holding one record of its list's kind (in a
// derived class). A row is one heap object: its record and strings, 16 bits of marks
// and a pointer to private data that only rows with joined forms or categories have.
// The list owns its rows; a row knows its list (not owned).
//
// Marks are read here and changed through the list (TVMBaseDataClass::SetDeleted, ...)
// so that the list can keep its undo journal and modified state.
// Private data stream: docs/formats/base-list.md ("Private data of a row").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TVMBaseDataClass;
class TVMBaseHolder;
class TVMStream;

constexpr uint16_t kMarkDeleted = 1u << 0;
constexpr uint16_t kMarkMatched = 1u << 1;
constexpr uint16_t kMarkHasJoined = 1u << 2;
constexpr uint16_t kMarkJoinedElsewhere = 1u << 3;
constexpr uint16_t kMarkNotForSaving = 1u << 4;
constexpr uint16_t kMarkCurrentGridRow = 1u << 5;
constexpr uint16_t kMarkJournalled = 1u << 6;  // the undo journal holds its old marks
constexpr int kMarkLevelShift = 8;             // bits 8 and 9: mark level 0, 1 or 2
constexpr uint16_t kMarkLevelMask = 3u << kMarkLevelShift;
// The marks an undo step restores, and those a row's private data keeps in a stream.
constexpr uint16_t kUndoableMarks = kMarkDeleted | kMarkMatched;
constexpr uint16_t kStoredMarks = kMarkDeleted | kMarkMatched;

class TVMBaseListObject;

// A form joined under a head row. While the form is still a row of the list the list
// owns it and `owned` is empty; once it is not (dropped by Zap(0), or read from a
// stream) the head owns it through `owned`.
struct TVMJoinedForm {
    TVMBaseListObject* form = nullptr;
    std::unique_ptr<TVMBaseListObject> owned;
};

// A category text of one Set column, with its colour (0 none).
struct TVMCategory {
    int32_t column = 0;
    uint32_t colour = 0;
    std::u16string text;
};

struct TVMPrivateListObject {
    std::vector<TVMJoinedForm> joins;
    TVMBaseListObject* joined_to = nullptr;  // the head, while joined elsewhere
    std::vector<TVMCategory> categories;
};

class TVMBaseListObject {
public:
    // AList may be null for a row made outside a list (tests, scratch copies).
    explicit TVMBaseListObject(TVMBaseDataClass* AList);
    virtual ~TVMBaseListObject();
    TVMBaseListObject(const TVMBaseListObject&) = delete;
    TVMBaseListObject& operator=(const TVMBaseListObject&) = delete;

    // ---- virtual operations, in slot order ----
    virtual bool IsCurrentGridRow() const;
    virtual void SetCurrentGridRow(bool on);
    // Zeroes the row's record. Base: nothing (the marks, joins and categories are the
    // list's to change).
    virtual void ZeroTheDataRec();
    // Base: converts nothing. Rows holding 8-bit strings convert them from codePage.
    virtual void ConvertEntryToUnicode(int32_t codePage);
    // Base: the same main word, prefix and suffix.
    virtual bool IsDuplicateOf(const TVMBaseListObject& other) const;
    virtual int32_t FrequencyNum() const;  // base: MainWordFrequency()
    // Base: the list's NumericalData of data row rownum (NumericalDataOfDataRow).
    virtual float GetAValueAsSingle(int32_t rownum, int32_t ColNum) const;
    virtual float GetDispersion() const;  // base: 0
    // The j-th form joined under this row, or null.
    virtual TVMBaseListObject* JoinedWordDatum(int32_t j) const;
    // Base: the main word becomes the category of the list's predefined Set column;
    // false when the list has none.
    virtual bool MainWordCopiedToSetColumn();
    virtual std::u16string MainWordOnly() const;  // base: MainWordAsPointer()
    virtual std::u16string MainWordPrefix() const;
    virtual std::u16string MainWordSuffix() const;
    // Base: column 0 the row number (ARowNum + 1), the main word column the main word,
    // a Set column its category, any other column the list's number of data row ARowNum
    // (NumericalDataOfDataRow) as text.
    virtual std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const;
    // Base: prefix, word and suffix for the main word column, else GetAWordAsString.
    virtual std::u16string GetAWordPlusAffixesAsString(int32_t ARowNum, int32_t AColNum) const;
    // Base: a Set column takes Value as its category (the list is marked edited); other
    // columns change nothing. A row class that edits a cell calls fList->MarkEdited.
    virtual void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value);
    virtual std::u16string GetAPrefixAsString(int32_t ColNum) const;
    virtual void SetAPrefixAsString(int32_t rownum, int32_t ColNum, const std::u16string& Value);
    virtual std::u16string GetASuffixAsString(int32_t ColNum) const;
    virtual void SetASuffixAsString(int32_t rownum, int32_t ColNum, const std::u16string& Value);
    // The row's own stream (its record and strings). Base: nothing, true.
    virtual bool ReadFromStream(TVMStream& Stream);
    virtual bool SaveToStream(TVMStream& Stream) const;
    virtual int32_t ThisListsConcordanceMidpoint() const;  // base: -1
    // The main word's characters, valid while the row is unchanged. Every row class with
    // a main word overrides this: the word sort and the finds read it.
    virtual std::u16string_view MainWordAsPointer() const;
    virtual int32_t ThisListsMainWordColumn() const;  // base: the list's MainWordColumn()
    virtual int32_t MainNTexts() const;               // base: 0
    virtual int32_t MainWordFrequency() const;        // base: 0
    // Base: the length of prefix, word and suffix joined.
    virtual int32_t MainWordLength() const;

    // ---- marks (read; the list changes them) ----
    uint16_t Marks() const { return fMarks; }
    bool Deleted() const { return (fMarks & kMarkDeleted) != 0; }
    bool Matched() const { return (fMarks & kMarkMatched) != 0; }
    bool JoinedElsewhere() const { return (fMarks & kMarkJoinedElsewhere) != 0; }
    bool NotForSaving() const { return (fMarks & kMarkNotForSaving) != 0; }
    int32_t MarkLevel() const { return (fMarks & kMarkLevelMask) >> kMarkLevelShift; }

    // ---- joins ----
    bool HasJoined() const { return (fMarks & kMarkHasJoined) != 0; }
    // The forms joined under this row; null when none.
    const std::vector<TVMJoinedForm>* OwnJoinlist() const;
    int32_t JoinCount() const;
    // The head this row is joined under, or null.
    TVMBaseListObject* JoinedTo() const { return fPrivate ? fPrivate->joined_to : nullptr; }
    // Joins form (a row of the same list, owned by the list) under this row.
    // REQUIRES: form is not this row and not joined elsewhere.
    void JoinFrom(TVMBaseListObject* form);
    // Adds a form this row owns (one that is not a row: read from a stream).
    void AddPrivateJoinInstance(std::unique_ptr<TVMBaseListObject> form);
    TVMPrivateListObject& EnsurePrivateObjExists();
    bool PrivateObjExists() const { return fPrivate != nullptr; }

    // ---- categories of Set columns ----
    std::u16string GetCategory(int32_t column) const;
    uint32_t GetCategoryColour(int32_t column) const;
    // An empty text with colour 0 removes the category.
    void SetCategory(int32_t column, const std::u16string& text, uint32_t colour);
    bool HasCategories() const { return fPrivate && !fPrivate->categories.empty(); }

    // ---- private data in streams ----
    // Whether the row has marks or categories that its private data keeps.
    bool HasPrivateDataToSave() const;
    void SavePrivateToStream(TVMStream& Stream) const;
    // Throws EStreamError on a short or damaged stream.
    void ReadPrivateFromStream(TVMStream& Stream);

    TVMBaseDataClass* List() const { return fList; }
    TVMBaseHolder* Holder() const;

protected:
    TVMBaseDataClass* fList;

private:
    friend class TVMBaseDataClass;
    void dropEmptyPrivate();

    uint16_t fMarks = 0;
    std::unique_ptr<TVMPrivateListObject> fPrivate;
};

// The entry class of a list: makes a blank row for the list (to read into).
using TVMListObjectClass = std::unique_ptr<TVMBaseListObject> (*)(TVMBaseDataClass& AList);

template <typename TEntry>
std::unique_ptr<TVMBaseListObject> EntryClassOf(TVMBaseDataClass& AList) {
    return std::make_unique<TEntry>(&AList);
}
