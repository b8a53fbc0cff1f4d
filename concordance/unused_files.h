// TUnusedFileList: the texts of a concordance in which no search word was found, with
// their date and running words; TConcEntryMergeRecList: the merge records that let a
// merged concordance find the text and search word of each line it took over.
// Stored form: docs/formats/concordance-line.md ("Texts without hits").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TVMStream;

// 56 bytes, stored whole.
struct TUnusedFileRecOLd {
    double Juliandate = 0;
    int32_t wordcount = 0;
    std::array<uint8_t, 44> spare{};
    bool operator==(const TUnusedFileRecOLd&) const = default;
};
static_assert(sizeof(TUnusedFileRecOLd) == 56);

struct TUnusedFileRec {
    TUnusedFileRecOLd old;
    std::u16string filename;
    bool operator==(const TUnusedFileRec&) const = default;
};

class TUnusedFileList {
public:
    static constexpr int32_t kEmptyList = 0x7FFFFFFF;

    TUnusedFileList() { Clear(); }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    void Add(const TUnusedFileRec& r) { fItems.push_back(r); }
    // Version := max(version, 1); records freed.
    void Clear();
    // Zeroed beyond the end.
    TUnusedFileRec Item(int32_t i) const;
    // Case-insensitive; -1 none.
    int32_t IndexOfAFilename(const std::u16string& fname) const;
    void SortAlphabetically();

    // The file names are UTF-16 whatever use_Unicode says (the stored form has one).
    bool SaveToStream(TVMStream& s, bool use_Unicode) const;
    // False, list unchanged, on a short or damaged stream.
    bool ReadFromStream(TVMStream& s, bool use_Unicode);

    int32_t version_num = 0;

private:
    std::vector<TUnusedFileRec> fItems;
};

struct TConcEntryMergeRec {
    int32_t merge_num = 0;
    std::u16string full_filename;
    std::u16string search_word;
};

class TConcEntryMergeRecList {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    void Add(TConcEntryMergeRec r) { fItems.push_back(std::move(r)); }
    void Clear() { fItems.clear(); }
    const TConcEntryMergeRec& Item(int32_t i) const { return fItems.at(static_cast<size_t>(i)); }
    // The index of the record whose merge_num is n, -1 none.
    int32_t IndexOfN(int32_t n) const;

private:
    std::vector<TConcEntryMergeRec> fItems;
};

// Compares two texts without regard to case (full case folding).
int CompareTextNoCase(std::u16string_view a, std::u16string_view b);
