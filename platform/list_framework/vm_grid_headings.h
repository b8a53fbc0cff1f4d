// TGridHeaderList: the column headings of a list in display order. Each heading names
// the list's true column it shows, so grid column g shows true column
// Get(g).true_column (hidden headings keep their grid column at no width).
// Stream form: docs/formats/base-list.md ("Grid headings").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TVMStream;

// What kind of column a heading stands for.
constexpr int8_t kColumnStandard = -1;   // a column of the list type
constexpr int8_t kColumnFunction = 0;    // computed from other columns by a formula
constexpr int8_t kColumnSet = 1;         // a Set column: a category text per row
constexpr int8_t kColumnRelEntropy = 2;  // relative entropy of the lemma forms

struct TGridHeading {
    std::u16string caption;
    int32_t true_column = 0;
    int32_t width = 80;  // pixels
    bool visible = true;
    int8_t computed_kind = kColumnStandard;
    uint8_t alignment = 0;         // 0 left, 1 right, 2 centre
    uint8_t number_kind = 0;       // 0 integer, 1 to 4 that many decimals
    bool sort_ascending = false;   // the direction the heading shows after a sort
    std::u16string formula;        // for kColumnFunction
    std::u16string number_format;  // the spreadsheet format of the column ("#,##0")

    bool IsSetColumn() const { return computed_kind == kColumnSet; }
    bool operator==(const TGridHeading&) const = default;
};

class TGridHeaderList {
public:
    int32_t Count() const { return static_cast<int32_t>(fHeadings.size()); }
    // REQUIRES: 0 <= i < Count().
    const TGridHeading& Get(int32_t i) const { return fHeadings.at(static_cast<size_t>(i)); }
    TGridHeading& Get(int32_t i) { return fHeadings.at(static_cast<size_t>(i)); }
    void Add(TGridHeading h) { fHeadings.push_back(std::move(h)); }
    void Delete(int32_t i);
    void Clear() { fHeadings.clear(); }

    // The display index of the heading that shows true column c, or -1.
    int32_t IndexOfTrueColumn(int32_t c) const;
    // The heading of true column c, or null.
    const TGridHeading* OfTrueColumn(int32_t c) const;
    TGridHeading* OfTrueColumn(int32_t c);

    bool DatesTimesRounded() const { return fDatesTimesRounded; }
    void SetDatesTimesRounded(bool on) { fDatesTimesRounded = on; }

    const std::vector<TGridHeading>& Items() const { return fHeadings; }
    bool operator==(const TGridHeaderList&) const = default;

    void SaveToStream(TVMStream& s) const;
    // Throws EStreamError on a short or damaged stream; the list is then unchanged.
    void ReadFromStream(TVMStream& s);

private:
    std::vector<TGridHeading> fHeadings;
    bool fDatesTimesRounded = false;
};
