// TIcuCollator: the ICU collation of one locale, named by a Windows-style locale id
// (LCID). Owns its two ICU collators (one that tells case apart, one that does not).
// Sort keys are made once per word so that a sort of many words compares bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TIcuCollator {
public:
    // The locale id 0 (none chosen): the system's collation (LC_ALL, LC_COLLATE or
    // LANG), or the root collation for "C", "POSIX" or none.
    static constexpr int32_t kSystemLocale = 0;
    // An id ICU does not know leaves the collator invalid (IsValid false).
    explicit TIcuCollator(int32_t lcid);
    ~TIcuCollator();
    TIcuCollator(const TIcuCollator&) = delete;
    TIcuCollator& operator=(const TIcuCollator&) = delete;

    bool IsValid() const;
    // The ICU locale name the id stands for ("en_US"); empty when invalid.
    const std::string& LocaleName() const { return fLocaleName; }

    // <0, 0 or >0. With caseSensitive false the words are compared ignoring case
    // (ICU secondary strength), otherwise at tertiary strength. Two words of ASCII
    // letters that differ ignoring case are ordered without ICU where the locale
    // orders such words as the root collation does (AsciiLettersAsRoot): the answer
    // is ICU's.
    // REQUIRES: IsValid().
    int Compare(std::u16string_view a, std::u16string_view b, bool caseSensitive) const;

    // Whether the locale's collation orders words of ASCII letters as the root
    // collation does (its letters untailored, each one collation element), checked
    // against ICU's tables once a thread.
    bool AsciiLettersAsRoot() const;

    // Appends the tertiary sort key of w: bytes ending with a single 0 and holding no
    // other 0, so that keys compared as byte strings follow Compare(.., true) and
    // concatenated keys compare component by component.
    // REQUIRES: IsValid().
    void AppendSortKey(std::u16string_view w, std::string& out) const;

    // The ICU locale name of a locale id; empty when ICU does not know it.
    static std::string LocaleNameOfLcid(int32_t lcid);
    // The locale the system's collation is taken from ("en_GB"; "root" for none).
    static std::string SystemLocaleName();

private:
    struct Rep;
    std::unique_ptr<Rep> fRep;
    std::string fLocaleName;
};
