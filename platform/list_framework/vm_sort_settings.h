// TVMSortSettings: the sort block of a list, kept whole (104 bytes) in list streams.
// Layout: docs/formats/sort-block.md.
// TSortComparison: how the rows of one sort level compare; a list installs one per
// level (TVMBaseDataClass::SetLevelComparison, usually from its Set1Sort). The sort
// draws each row's key once and then orders the keys; a custom comparison is called
// per pair and is the slow path.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class TVMStream;
class TVMBaseListObject;

constexpr int32_t kSortLevels = 3;
constexpr size_t kSortBlockSize = 104;

struct TVMSortLevel {
    int16_t column = -1;  // the true column sorted on; -1 none
    int16_t kind = 0;     // the list's sort kind for that column (HeaderColumnToSortNeeded)
    bool ascending = true;
    bool operator==(const TVMSortLevel&) const = default;
};

struct TVMSortSettings {
    int32_t last_sorted_column = -1;    // the last true column DoASort was given
    int32_t word_sort_mode = 0;         // the list's word-sort mode (0 alphabetical)
    int32_t sorted_extra_column = -1;   // the extra column whose numbers are sorted
    int32_t level_count = 0;            // levels in use, 0 to 3 (0: never set)
    bool whole_list_ascending = false;  // the whole list is in ascending word order
    bool saved_order = false;           // the rows were written in their sorted order
    bool main_sort_alphabetical = false;
    bool compare_prefixes = false;
    bool compare_suffixes = false;
    bool reversed_words = false;  // the list's reversed-word flag
    int32_t lcid = 0;             // the locale of the last word sort
    std::array<TVMSortLevel, kSortLevels> levels{};

    bool operator==(const TVMSortSettings&) const = default;

    std::array<uint8_t, kSortBlockSize> ToBytes() const;
    // Throws std::invalid_argument on a level count outside 0..3.
    static TVMSortSettings FromBytes(const std::array<uint8_t, kSortBlockSize>& b);

    void SaveToStream(TVMStream& s) const;
    // Throws EStreamError on a short stream or a level count outside 0..3.
    static TVMSortSettings ReadFromStream(TVMStream& s);
};

// The comparison of one sort level. Keys are drawn from a row and its current index.
struct TSortComparison {
    enum class TKeyKind : uint8_t {
        Word,     // the main word (MainWordAsPointer) in the list's word order, then
                  // prefix and suffix when the sort block allows comparing them
        Text,     // a text drawn from the row, in the list's word order
        Integer,  // a 64-bit integer drawn from the row
        Float,    // a real drawn from the row (a NaN sorts first)
        Custom,   // a comparison of two rows, called per pair
    };
    using TTextKey = std::function<std::u16string(const TVMBaseListObject&, int32_t row)>;
    using TIntegerKey = std::function<int64_t(const TVMBaseListObject&, int32_t row)>;
    using TFloatKey = std::function<double(const TVMBaseListObject&, int32_t row)>;
    using TCompare = std::function<int(const TVMBaseListObject&, const TVMBaseListObject&)>;

    TKeyKind kind = TKeyKind::Word;
    TTextKey text;
    TIntegerKey integer;
    TFloatKey real;
    TCompare compare;

    static TSortComparison ByWord() { return {}; }
    static TSortComparison ByText(TTextKey k) {
        TSortComparison c;
        c.kind = TKeyKind::Text;
        c.text = std::move(k);
        return c;
    }
    static TSortComparison ByInteger(TIntegerKey k) {
        TSortComparison c;
        c.kind = TKeyKind::Integer;
        c.integer = std::move(k);
        return c;
    }
    static TSortComparison ByFloat(TFloatKey k) {
        TSortComparison c;
        c.kind = TKeyKind::Float;
        c.real = std::move(k);
        return c;
    }
    static TSortComparison ByCustom(TCompare f) {
        TSortComparison c;
        c.kind = TKeyKind::Custom;
        c.compare = std::move(f);
        return c;
    }
};
