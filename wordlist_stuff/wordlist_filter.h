// TWordlistUserFilter: the user filter library of word lists, loaded from the absolute
// path of the local settings (Wordlist_tree_settings::GetUserFilterLibrary) and called
// once per word type through the C interface of wordlist_filter_api.h.
// The library and its interface: docs/wordlist-filter.md.
//
// Owns the library handle; the library is closed when the filter is freed.
// Single-threaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wordlist_stuff/wordlist_filter_api.h"

class TWordlistUserFilter {
public:
    // What the filter made of one word.
    enum class TOutcome { Drop, Keep, Changed };

    ~TWordlistUserFilter();
    TWordlistUserFilter(const TWordlistUserFilter&) = delete;
    TWordlistUserFilter& operator=(const TWordlistUserFilter&) = delete;

    // The filter of the local settings: null when none is wanted or it cannot be used
    // (the reason goes to the log).
    static std::unique_ptr<TWordlistUserFilter> FromLocalSettings();
    // The library at path. Null, with the reason in *why, unless the path is absolute,
    // names a regular file, loads, exports WordlistChangeWord and (when it exports
    // WordlistFilterApiVersion) answers version 1.
    static std::unique_ptr<TWordlistUserFilter> Load(const std::string& path, std::string* why);

    // A UTF-16 word. Changed puts the new word in *changed.
    TOutcome ChangeWord(std::u16string_view word, uint32_t lcid, std::u16string* changed);
    // An 8-bit word (bytes of the locale's code page).
    TOutcome ChangeWord(std::string_view word, uint32_t lcid, std::string* changed);

private:
    struct TLibraryCloser {
        void operator()(void* handle) const;
    };
    TWordlistUserFilter(std::unique_ptr<void, TLibraryCloser> library, WordlistChangeWordFn fn);
    TOutcome call(const void* word, int32_t len, uint32_t lcid, int32_t format, void* out,
                  int32_t capacity, int32_t* outLen);

    std::unique_ptr<void, TLibraryCloser> fLibrary;
    WordlistChangeWordFn fChangeWord;
    std::vector<char16_t> fOut16;
    std::vector<char> fOut8;
};
