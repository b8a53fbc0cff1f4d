// Small shared types of the list framework: list types, grid kinds, file status,
// text formats, the missing value, the bits of a list's modified state, the
// growable int32 list (T1LongintList), a string list with one number per line
// (TVMStringList), a string list whose items own an int32 list
// (TStringlistWithIntegerList) and a word-cloud datum.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class TVMStream;

// The list types (0 to 48) and the grid kinds are numbers fixed by the program.
using TVelmorianList = uint8_t;
using TGrid_alternatives = uint8_t;
// The status of a text on disk as a grid cell shows it; 1 is "present".
using TVMFilestatus = uint8_t;

// The list type meaning "no list" (also of a page lookup outside the entries).
constexpr TVelmorianList kListTypeNone = 25;
constexpr TVelmorianList kListTypeWordlist = 0;
constexpr TVelmorianList kListTypeKeyWords = 1;
constexpr TVelmorianList kListTypeKWDatabase = 2;
constexpr TVelmorianList kListTypeDatabaseTimeline = 6;
constexpr TVelmorianList kListTypeConcordance = 10;
constexpr TVelmorianList kListTypePatterns = 14;  // rows are ranks, never re-sorted on reading
constexpr TVelmorianList kListTypePlot = 11;
constexpr TVelmorianList kListTypeAssociates = 15;
constexpr TVelmorianList kListTypeFilenames = 17;
constexpr TVelmorianList kListTypeLinks = 18;
constexpr TVelmorianList kListTypeStatistics = 19;
constexpr TVelmorianList kListTypeIndex = 23;
constexpr TVelmorianList kListTypeLinkClusters = 24;

constexpr TVMFilestatus kFileStatusPresent = 1;

// The text format of a list family: 4 is UTF-16; any other value is 8-bit.
constexpr int32_t kTextFormatAnsi = 0;
constexpr int32_t kTextFormatUnicode = 4;

// The number a cell shows as empty.
constexpr double kMissingValue = -999999.0;

// The 16-bit modified state: 0 unchanged, 1 only re-sorted, anything else changed.
constexpr uint16_t kModifiedResorted = 0x0001;
constexpr uint16_t kModifiedRows = 0x0002;      // rows added, removed or replaced
constexpr uint16_t kModifiedMarks = 0x0004;     // marks, joins or categories
constexpr uint16_t kModifiedTimeline = 0x0008;  // a timeline was computed
constexpr uint16_t kModifiedEdit = 0x0010;      // a cell was edited
constexpr uint16_t kModifiedColumns = 0x0080;   // a computed column was added

// A growable list of int32 (row indexes, mostly).
// Stream form (docs/formats/base-list.md): int32 count, then the values.
class T1LongintList {
public:
    T1LongintList() = default;
    T1LongintList(std::initializer_list<int32_t> v) : fItems(v) {}

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // REQUIRES: 0 <= i < Count().
    int32_t Get(int32_t i) const { return fItems.at(static_cast<size_t>(i)); }
    void Put(int32_t i, int32_t v) { fItems.at(static_cast<size_t>(i)) = v; }
    void Add(int32_t v) { fItems.push_back(v); }
    // REQUIRES: 0 <= i < Count().
    void Delete(int32_t i) {
        Get(i);
        fItems.erase(fItems.begin() + i);
    }
    void Clear() { fItems.clear(); }
    // The index of the first v, or -1.
    int32_t LongIndexOf(int32_t v) const {
        const auto it = std::find(fItems.begin(), fItems.end(), v);
        return it == fItems.end() ? -1 : static_cast<int32_t>(it - fItems.begin());
    }
    void Sort() { std::sort(fItems.begin(), fItems.end()); }
    const std::vector<int32_t>& Items() const { return fItems; }

    void SaveToStream(TVMStream& s) const;
    // False (list unchanged) on a short or damaged stream.
    bool ReadFromStream(TVMStream& s);

private:
    std::vector<int32_t> fItems;
};

// A list of texts, each with a number (the line's "object": a row index, a frequency).
struct TVMStringItem {
    std::u16string text;
    int64_t object = 0;
};

class TVMStringList {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    void Add(std::u16string text, int64_t object = 0) {
        fItems.push_back({std::move(text), object});
    }
    // REQUIRES: 0 <= i < Count().
    const std::u16string& Text(int32_t i) const { return fItems.at(static_cast<size_t>(i)).text; }
    int64_t Object(int32_t i) const { return fItems.at(static_cast<size_t>(i)).object; }
    void Clear() { fItems.clear(); }
    const std::vector<TVMStringItem>& Items() const { return fItems; }

private:
    std::vector<TVMStringItem> fItems;
};

// A string list whose items each own a T1LongintList (row indexes filed under a text).
class TStringlistWithIntegerList {
public:
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    // The index of the first item with text, or -1.
    int32_t IndexOf(const std::u16string& text) const {
        for (size_t i = 0; i < fItems.size(); ++i)
            if (fItems[i].text == text) return static_cast<int32_t>(i);
        return -1;
    }
    // A new item with an empty list; its index.
    int32_t Add(std::u16string text) {
        fItems.push_back({std::move(text), T1LongintList()});
        return Count() - 1;
    }
    // REQUIRES: 0 <= i < Count().
    const std::u16string& Text(int32_t i) const { return fItems.at(static_cast<size_t>(i)).text; }
    T1LongintList& List(int32_t i) { return fItems.at(static_cast<size_t>(i)).list; }
    const T1LongintList& List(int32_t i) const { return fItems.at(static_cast<size_t>(i)).list; }
    void Clear() { fItems.clear(); }

private:
    struct TItem {
        std::u16string text;
        T1LongintList list;
    };
    std::vector<TItem> fItems;
};

// One word of a word cloud: the word, its value and its rank (counted from 1).
struct TCloudDatum {
    std::u16string word;
    double value = 0;
    int32_t rank = 0;
};
