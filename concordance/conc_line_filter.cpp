/*
 * Decides which concordance lines stay by asking a function in a shared library the user names.
 * FromLocalSettings reads the two stored settings and hands the path to Load, which checks the
 * file, opens it and looks up its functions. A refusal at any step ends in a null filter and a
 * logged reason. KeepsLine then passes each line through the function pointer found at load.
 */
#include "concordance/conc_line_filter.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <string>

#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"

namespace {
constexpr const char* kFilterWantedKey = "Concordance.UserFilterWanted";
constexpr const char* kFilterLibraryKey = "Concordance.UserFilterLibrary";
}  // namespace

namespace Conc_filter_settings {
bool GetUserFilterWanted() { return Velbuf::Library().GetInt(kFilterWantedKey, 0) != 0; }
void SetUserFilterWanted(bool on) { Velbuf::Library().SetInt(kFilterWantedKey, on ? 1 : 0); }
std::u16string GetUserFilterLibrary() { return Velbuf::Library().GetText(kFilterLibraryKey); }
void SetUserFilterLibrary(const std::u16string& path) {
    Velbuf::Library().SetText(kFilterLibraryKey, path);
}
}  // namespace Conc_filter_settings

void TConcLineUserFilter::TLibraryCloser::operator()(void* handle) const {
    if (handle) dlclose(handle);
}

TConcLineUserFilter::TConcLineUserFilter(std::unique_ptr<void, TLibraryCloser> library,
                                         HandleConcordanceLineFn fn)
    : fLibrary(std::move(library)), fHandle(fn) {}

TConcLineUserFilter::~TConcLineUserFilter() = default;

std::unique_ptr<TConcLineUserFilter> TConcLineUserFilter::FromLocalSettings() {
    if (!Conc_filter_settings::GetUserFilterWanted()) return nullptr;
    const std::string path = U16ToUtf8(Conc_filter_settings::GetUserFilterLibrary());
    std::string why;
    auto filter = Load(path, &why);
    if (!filter) Vm_log::AddToLog("Concordance user filter not used: " + why);
    return filter;
}

std::unique_ptr<TConcLineUserFilter> TConcLineUserFilter::Load(const std::string& path,
                                                               std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = path + ": " + reason;
        return std::unique_ptr<TConcLineUserFilter>();
    };
    // dlopen searches the system's library directories for a name without a slash, so such names
    // are refused first.
    if (path.empty() || path[0] != '/') return refuse("not an absolute path");
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return refuse("no such file");
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    // RTLD_NOW resolves the library's functions here, so a missing one is refused now and not met
    // in the middle of a run. From here on, every refusal also closes the library as lib goes out
    // of scope.
    std::unique_ptr<void, TLibraryCloser> lib(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!lib) {
        const char* e = dlerror();
        return refuse(e ? e : "cannot be loaded");
    }
    auto fn = reinterpret_cast<HandleConcordanceLineFn>(dlsym(lib.get(), "HandleConcordanceLine"));
    if (!fn) return refuse("exports no HandleConcordanceLine");
    auto version = reinterpret_cast<ConcordanceFilterApiVersionFn>(
        dlsym(lib.get(), "ConcordanceFilterApiVersion"));
    // A library without the version function passes; only a differing answer is refused.
    if (version && version() != CONC_FILTER_API_VERSION)
        return refuse("written for another version of the interface");
    return std::unique_ptr<TConcLineUserFilter>(new TConcLineUserFilter(std::move(lib), fn));
}

bool TConcLineUserFilter::KeepsLine(std::u16string_view line, bool wide, int32_t midpoint,
                                    int32_t hitLength, int32_t bytePosition, int32_t holderField,
                                    const std::string& filename) {
    if (line.empty()) return false;
    std::string bytes;
    const void* text = line.data();
    if (!wide) {
        bytes.reserve(line.size());
        // Keeps the low byte of each unit, so U+00E9 is passed as 0xE9. One unit stays one byte,
        // which lets the length, midpoint and hitLength serve both formats unchanged.
        for (char16_t c : line) bytes.push_back(static_cast<char>(c & 0xFF));
        text = bytes.data();
    }
    try {
        return fHandle(text, static_cast<int32_t>(line.size()), midpoint, hitLength, bytePosition,
                       holderField, wide ? CONC_FILTER_UTF16 : CONC_FILTER_8BIT,
                       filename.c_str()) != CONC_FILTER_DROP;
    } catch (...) {
        return false;  // a filter that fails drops the line
    }
}
