// IWordComparison: how a list orders and finds its words. A list owns one; by default
// it is made from the list's locale id (MakeWordComparison): an ICU collation for a
// known locale or for none chosen, else the ordinal comparison of case-folded text.
//
// The contract every implementation keeps, which the sort and the finds rely on:
// - Compare(a, b, false) ignores case; Compare(a, b, true) is a finer order, so that
//   words equal ignoring case are neighbours in either order.
// - AppendSortKey appends a key whose byte order (shorter first on a common prefix)
//   agrees with Compare(.., false): different keys for words that differ ignoring
//   case, and the key ends in a way that makes concatenated keys compare part by part.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class IWordComparison {
public:
    virtual ~IWordComparison() = default;
    virtual int Compare(std::u16string_view a, std::u16string_view b, bool caseSensitive) const = 0;
    virtual void AppendSortKey(std::u16string_view w, std::string& out) const = 0;
};

// Code-unit order of the simple case folding (ICU u_foldCase), ties broken by the
// unfolded units when case counts. Key: each folded unit's value plus one in the
// UTF-8 byte pattern (never a 0 byte), then a 0 byte.
class TOrdinalWordComparison : public IWordComparison {
public:
    int Compare(std::u16string_view a, std::u16string_view b, bool caseSensitive) const override;
    void AppendSortKey(std::u16string_view w, std::string& out) const override;
};

class TIcuCollator;

// The ICU collation of a locale (platform/text/collation.h).
class TLocaleWordComparison : public IWordComparison {
public:
    // REQUIRES: collator->IsValid().
    explicit TLocaleWordComparison(std::unique_ptr<TIcuCollator> collator);
    ~TLocaleWordComparison() override;
    int Compare(std::u16string_view a, std::u16string_view b, bool caseSensitive) const override;
    void AppendSortKey(std::u16string_view w, std::string& out) const override;

private:
    std::unique_ptr<TIcuCollator> fCollator;
};

// The comparison for a locale id: 0 (no locale chosen) gives the system's collation
// (or the root collation; TIcuCollator::kSystemLocale); an id ICU does not know gives
// the ordinal comparison.
std::unique_ptr<IWordComparison> MakeWordComparison(int32_t lcid);

// The simple case folding of a word.
std::u16string FoldedWord(std::u16string_view w);
