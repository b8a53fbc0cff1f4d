// TStringListWith2LongintRec: a list of texts, each with two int32 values (a word
// with its frequency and its number of texts, a search word with its index and count).
// Nothing of it is stored in a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TStringListWith2LongintRec {
public:
    struct TItem {
        std::u16string text;
        int32_t a = 0;  // the first value (the frequency SortOnFreq orders by)
        int32_t b = 0;  // the second value
    };

    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    void Add(std::u16string text, int32_t a, int32_t b) {
        fItems.push_back({std::move(text), a, b});
    }
    // REQUIRES: 0 <= i < Count().
    const TItem& Get(int32_t i) const { return fItems.at(static_cast<size_t>(i)); }
    void Clear() { fItems.clear(); }
    // Descending on the first value; equal values keep their order.
    void SortOnFreq();
    const std::vector<TItem>& Items() const { return fItems; }

private:
    std::vector<TItem> fItems;
};
