// TConcLineUserFilter: the user filter library of concordance lines, loaded only from
// the absolute path of the local settings (never from a results file) and called once
// per candidate line through the C interface of conc_line_filter_api.h.
// The library and its interface: docs/concordance-processor.md.
//
// Owns the library handle; the library is closed when the filter is freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "concordance/conc_line_filter_api.h"

namespace Conc_filter_settings {
bool GetUserFilterWanted();
void SetUserFilterWanted(bool on);
std::u16string GetUserFilterLibrary();
void SetUserFilterLibrary(const std::u16string& path);
}  // namespace Conc_filter_settings

class TConcLineUserFilter {
public:
    ~TConcLineUserFilter();
    TConcLineUserFilter(const TConcLineUserFilter&) = delete;
    TConcLineUserFilter& operator=(const TConcLineUserFilter&) = delete;

    // The filter of the local settings: null when none is wanted or it cannot be used
    // (the reason goes to the log).
    static std::unique_ptr<TConcLineUserFilter> FromLocalSettings();
    // The library at path. Null, with the reason in *why, unless the path is absolute,
    // names a regular file, loads, exports HandleConcordanceLine and (when it exports
    // ConcordanceFilterApiVersion) answers version 1.
    static std::unique_ptr<TConcLineUserFilter> Load(const std::string& path, std::string* why);

    // Whether the line is kept; an empty line, a zero answer or a failure drops it.
    // line holds 16-bit units when wide, else one byte per unit.
    bool KeepsLine(std::u16string_view line, bool wide, int32_t midpoint, int32_t hitLength,
                   int32_t bytePosition, int32_t holderField, const std::string& filename);

private:
    struct TLibraryCloser {
        void operator()(void* handle) const;
    };
    TConcLineUserFilter(std::unique_ptr<void, TLibraryCloser> library, HandleConcordanceLineFn fn);

    std::unique_ptr<void, TLibraryCloser> fLibrary;
    HandleConcordanceLineFn fHandle;
};
