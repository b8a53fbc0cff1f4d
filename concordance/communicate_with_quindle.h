// The request file that asks the suite's concordancer for a concordance, and its
// reading: TTellQuindleList (the request: source texts, one TQuindleInfoClass per
// search word), with the context words (TContextWideStringList) and the jumps
// (TQuindleJumpToList) of each search word.
// Stored layout: docs/formats/request-file.md. The file lives in the private
// temporary folder and is written as a new file that then replaces the old one.
//
// Ownership: the request owns its items, each item owns its two lists; the source-text
// list is owned only when handed over with TakeSourceTexts or read from a file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_reading/inter_tool_list.h"

class TVMStream;
class TVMBaseHolder;
class TVMEldestSister;
class TVMFileDetails;
class TSharedChosenFilesClass;
struct TTextSettingsRec;

constexpr uint8_t kToolConcordancer = 1;
// The controller code that tells the concordancer a request is waiting.
constexpr uint32_t kControllerCodeConcordanceRequest = 50;
// instances_to_find: no limit.
constexpr int32_t kNoInstanceLimit = 0x7FFFFFFF;

// One jump, stored whole (8 bytes).
struct TQuindleJumpTo {
    int32_t file_number = 0;     // a row of the request's source-text list
    uint32_t byte_position = 0;  // of the hit in that text
};
static_assert(sizeof(TQuindleJumpTo) == 8);

#pragma pack(push, 1)
struct TQuindleInclusionsRec {
    int32_t context_exact_gap = 0;
    std::array<int16_t, 2> context_hors{};  // left, right: concordance settings byte 1704
    std::array<uint8_t, 16> spares{};
    int32_t version_numero = 0;
    uint8_t called_by = 0;  // 1: the source list is a concordance source-file list
    uint8_t pad29 = 0;
    char16_t drive_letter = 0;
    std::array<uint8_t, 3> spareB{};
    bool free_stats = false;
    bool include_context_words = false;
    bool include_stats = false;
    bool include_jumps = false;
    uint8_t pad39 = 0;
};

// The stored part of one search word (36 bytes).
struct TQuindleInfoFixed {
    int32_t tag_number1Based = 0;
    std::array<uint8_t, 20> spares{};
    std::array<uint8_t, 3> spares_b{};
    bool case_sensitively = false;
    int32_t instances_to_find = 0;
    int32_t n_texts_to_get = 0;
};
#pragma pack(pop)
static_assert(sizeof(TQuindleInclusionsRec) == 40);
static_assert(offsetof(TQuindleInclusionsRec, version_numero) == 24);
static_assert(offsetof(TQuindleInclusionsRec, called_by) == 28);
static_assert(offsetof(TQuindleInclusionsRec, drive_letter) == 30);
static_assert(offsetof(TQuindleInclusionsRec, free_stats) == 35);
static_assert(offsetof(TQuindleInclusionsRec, include_jumps) == 38);
static_assert(sizeof(TQuindleInfoFixed) == 36);
static_assert(offsetof(TQuindleInfoFixed, case_sensitively) == 27);
static_assert(offsetof(TQuindleInfoFixed, instances_to_find) == 28);
static_assert(offsetof(TQuindleInfoFixed, n_texts_to_get) == 32);

class TContextWideStringList {
public:
    std::vector<std::u16string> Strings;
    // int32 count, then each string.
    bool SaveToStream(TVMStream& s) const;
    // Adds the strings read; false at the first failure (count or string).
    bool ReadFromStream(TVMStream& s);
};

class TQuindleJumpToHolder {
public:
    TQuindleJumpToHolder() = default;  // CreateBlank
    explicit TQuindleJumpToHolder(const TQuindleJumpTo& jump) : data(jump) {}
    bool SaveToStream(TVMStream& s) const;
    bool ReadFromStream(TVMStream& s);
    TQuindleJumpTo data;
};

class TQuindleJumpToList {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    const TQuindleJumpTo& Item(int32_t i) const { return fItems.at(static_cast<size_t>(i))->data; }
    void Add(const TQuindleJumpTo& jump);
    void Clear() { fItems.clear(); }
    // int32 count, then the jumps; two or more are sorted first by byte position alone
    // (unsigned), whatever their text.
    bool SaveToStream(TVMStream& s);
    // Adds one holder per jump read; false at the first short read.
    bool ReadFromStream(TVMStream& s);
    // The distinct file numbers in first-seen order.
    std::vector<int32_t> Filenumbers() const;

private:
    std::vector<std::unique_ptr<TQuindleJumpToHolder>> fItems;
};

// One search word of a request, in memory.
struct TQuindleInfoRec {
    TQuindleInfoFixed fixed;
    // The three strings of the grid row's data record; the second is the word.
    std::array<std::u16string, 3> word_details;
    std::unique_ptr<TContextWideStringList> context_words;
    std::unique_ptr<TQuindleJumpToList> jumplist;
};

class TTellQuindleList;

class TQuindleInfoClass : public TInterToolListObj {
public:
    // Takes over the record with its lists (empty ones are made for those missing).
    TQuindleInfoClass(TQuindleInfoRec record, TBaseInterToolList* owner);
    // CreateBlank: a zeroed record with empty lists.
    explicit TQuindleInfoClass(TBaseInterToolList* owner);

    void ClearLists();
    // The 36 bytes, the context words and the jumps as the owner's flags say, then the
    // three strings; true only when every part was written.
    bool SaveToStream(TVMStream& s);
    bool ReadFromStream(TVMStream& s);

    TQuindleInfoRec rec;

private:
    const TQuindleInclusionsRec& inclusions() const;
};

class TTellQuindleList : public TBaseInterToolList {
public:
    TTellQuindleList(uint8_t AcreateTool, uint8_t AuseTool);
    ~TTellQuindleList() override;

    // Frees every item with its lists.
    void Clear() override;
    // "<creating tool>_<using tool>.tell_quindle".
    std::string TempFilename() const override;

    TQuindleInfoClass* Item(int32_t i) const;
    void AddItem(TQuindleInfoRec record);

    // A list that stays the caller's (may be null), or one the request owns from now.
    void SetSourceTexts(TVMEldestSister* list);
    void TakeSourceTexts(std::unique_ptr<TVMEldestSister> list);
    TVMEldestSister* TellQuindleStats() const { return fStats; }
    // Zeroes the record and takes the context horizons from the concordance settings.
    void ResetInclusions();

    // -1 without a source-text list. The count of texts still in place when all are
    // there (and there is one at least); 0 after telling the user none were found; when
    // some are missing the user chooses between 0 (cancel) and the count found.
    int32_t CheckWhetherAllFilesExist();
    // The chosen texts (made for the creating tool) that the request names: every row
    // of the source-text list without jumps, or, with jumps, every jump of every item;
    // each text's jumps sorted at the end. Empty without a source-text list.
    std::unique_ptr<TVMFileDetails> OtherToolRequestFiles(bool restrictTo3LetterExtensions = false);
    // The same for one jump list, in list order, without the final sort.
    std::unique_ptr<TVMFileDetails> SubSetOfOtherToolRequestFiles(
        const TQuindleJumpToList& aJumplist, bool restrictTo3LetterExtensions = false);
    // Adds source row `row` to chosen (nothing for a row outside the list): a text
    // not yet there is added (with the position as its first jump when jumpWanted and
    // the position is not -1); a text already there gets the position appended.
    void AddRequestedFileJump(TSharedChosenFilesClass& chosen, int32_t row, int32_t bytePosition,
                              bool jumpWanted);

    TQuindleInclusionsRec inclusions;

protected:
    std::unique_ptr<TInterToolListObj> CreateBlank() override;
    bool ReadPreliminaries(TVMStream& s) override;
    bool ReadAnItem(TVMStream& s, int32_t index) override;
    bool SavedPreliminaries(TVMStream& s) override;
    bool SavedAnItem(TVMStream& s, int32_t index) override;

private:
    std::unique_ptr<TVMFileDetails> newChosenTexts(bool restrictTo3LetterExtensions) const;

    std::unique_ptr<TVMBaseHolder> fCreateToolHolder;
    std::unique_ptr<TVMEldestSister> fOwnedStats;
    TVMEldestSister* fStats = nullptr;
};

namespace Communicate_with_quindle {
// The 40 bytes of the record, field by field; reading refuses a flag byte above 1 and
// a version it does not know (anything but 0).
void WriteInclusions(TVMStream& s, const TQuindleInclusionsRec& r);
TQuindleInclusionsRec ReadInclusions(TVMStream& s);
// Writes the request to its file and, when that succeeded, stores textSettings (when
// given) in the settings library and sends the controller code that tells the
// concordancer. False (nothing stored or sent) when the request has no item or the
// file cannot be written.
bool SendRequest(TTellQuindleList& request, const TTextSettingsRec* textSettings);
}  // namespace Communicate_with_quindle
