/*
 * Loads a user's shared library after checking its path, file and exports, then passes words to it
 * and turns its answers into drop, keep or changed. Loading refuses at the first failed check with
 * a reason, and a filter object exists only once all of them pass. Both word forms, UTF-16 and
 * 8-bit, go through one call routine that checks the answer and length before anything is copied
 * out. The output buffers belong to the object and are reused between calls.
 */
#include "wordlist_stuff/wordlist_filter.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/wordlist_tree_settings.h"

namespace {
constexpr int32_t kMinOutCapacity = 256;

// Room for four times the word, at least 256 and at most 1048576 units: 10 units get 256, 100 get
// 400. The upper limit also keeps the cast to int32_t in range.
int32_t capacityFor(size_t len) {
    const size_t want = std::max<size_t>(kMinOutCapacity, 4 * len);
    return static_cast<int32_t>(std::min<size_t>(want, 1 << 20));
}

// Nobody but the user (or root) may be able to change what is loaded: the file and
// every folder above it belong to the user or root and no group or other user can
// write them, but for a folder with the sticky bit (as /tmp), in which others cannot
// rename or remove what is the user's. Answers "" when they are safe, else why not.
std::string untrustedReason(const std::string& resolved) {
    // The effective user id counts, since file access is decided by it.
    const uid_t me = ::geteuid();
    std::string at = resolved;
    for (;;) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0) return at + ": cannot be checked";
        if (st.st_uid != me && st.st_uid != 0) return at + " belongs to another user";
        // The sticky bit excuses only folders above the file; the file itself must pass the write
        // test whatever its mode bits.
        const bool sharedButSticky =
            S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0 && at != resolved;
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !sharedButSticky)
            return at + " can be changed by other users";
        // This test follows the checks, so the root folder is examined too before the walk ends.
        if (at == "/") return "";
        const size_t slash = at.rfind('/');
        // The walk goes from "/home/u/f.so" to "/home/u", "/home" and "/". A slash at index 0
        // needs its own case, because substr(0, 0) would give an empty path and the loop would
        // miss its end.
        at = slash == 0 ? std::string("/") : at.substr(0, slash);
    }
}
}  // namespace

void TWordlistUserFilter::TLibraryCloser::operator()(void* handle) const {
    if (handle) dlclose(handle);
}

// Taking the handle along with the function keeps the library loaded as long as the pointer into
// it can be called.
TWordlistUserFilter::TWordlistUserFilter(std::unique_ptr<void, TLibraryCloser> library,
                                         WordlistChangeWordFn fn)
    : fLibrary(std::move(library)), fChangeWord(fn) {}

TWordlistUserFilter::~TWordlistUserFilter() = default;

std::unique_ptr<TWordlistUserFilter> TWordlistUserFilter::FromLocalSettings() {
    // A filter that is not wanted gives null without a log line; only a failed load is logged.
    if (!Wordlist_tree_settings::GetUserFilterWanted()) return nullptr;
    const std::string path = U16ToUtf8(Wordlist_tree_settings::GetUserFilterLibrary());
    std::string why;
    auto filter = Load(path, &why);
    if (!filter) Vm_log::AddToLog("User filter not used: " + why);
    return filter;
}

std::unique_ptr<TWordlistUserFilter> TWordlistUserFilter::Load(const std::string& path,
                                                               std::string* why) {
    // Every refusal goes through here, so the reason always starts with the path as given, and why
    // may be null.
    auto refuse = [&](const std::string& reason) {
        if (why) *why = path + ": " + reason;
        return std::unique_ptr<TWordlistUserFilter>();
    };
    if (path.empty() || path[0] != '/') return refuse("not an absolute path");
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return refuse("no such file");
    if (!S_ISREG(st.st_mode)) return refuse("not a regular file");
    // The checks and the load go to the file itself, not through links.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return refuse("cannot be resolved");
    const std::string resolved = real.get();
    if (const std::string why = untrustedReason(resolved); !why.empty())
        return refuse("not loaded: " + why);
    // RTLD_NOW makes unresolved functions fail here instead of in the middle of a word list, and
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
    std::unique_ptr<void, TLibraryCloser> lib(dlopen(resolved.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!lib) {
        const char* e = dlerror();
        return refuse(e ? e : "cannot be loaded");
    }
    auto fn = reinterpret_cast<WordlistChangeWordFn>(dlsym(lib.get(), "WordlistChangeWord"));
    // From here on, each refusal also closes the library, because lib still owns the handle.
    if (!fn) return refuse("exports no WordlistChangeWord");
    auto version =
        reinterpret_cast<WordlistFilterApiVersionFn>(dlsym(lib.get(), "WordlistFilterApiVersion"));
    // A library that does not export the version function is accepted as it is.
    if (version && version() != WORDLIST_FILTER_API_VERSION) {
        return refuse("written for another version of the interface");
    }
    // The constructor is private, so std::make_unique cannot be used.
    return std::unique_ptr<TWordlistUserFilter>(new TWordlistUserFilter(std::move(lib), fn));
}

TWordlistUserFilter::TOutcome TWordlistUserFilter::call(const void* word, int32_t len,
                                                        uint32_t lcid, int32_t format, void* out,
                                                        int32_t capacity, int32_t* outLen) {
    int32_t answer;
    try {
        answer = fChangeWord(word, len, lcid, format, out, capacity, outLen);
    } catch (...) {
        return TOutcome::Drop;  // a filter that fails gives nothing
    }
    // Keep is decided before outLen is looked at, so a length left there has no effect.
    if (answer == WORDLIST_FILTER_KEEP) return TOutcome::Keep;
    if (answer != WORDLIST_FILTER_CHANGED) return TOutcome::Drop;
    // The callers copy outLen units, so it must lie within 1 to capacity; with a capacity of 256,
    // both 0 and 300 drop the word.
    if (*outLen <= 0 || *outLen > capacity) return TOutcome::Drop;
    return TOutcome::Changed;
}

TWordlistUserFilter::TOutcome TWordlistUserFilter::ChangeWord(std::u16string_view word,
                                                              uint32_t lcid,
                                                              std::u16string* changed) {
    if (word.empty()) return TOutcome::Drop;
    const int32_t capacity = capacityFor(word.size());
    fOut16.assign(static_cast<size_t>(capacity), 0);
    // Starting at 0 means that a filter answering "changed" without setting a length drops the
    // word.
    int32_t outLen = 0;
    const TOutcome o = call(word.data(), static_cast<int32_t>(word.size()), lcid,
                            WORDLIST_FILTER_UTF16, fOut16.data(), capacity, &outLen);
    // *changed is written only for Changed; after Keep or Drop it still holds what the caller had
    // in it.
    if (o == TOutcome::Changed) changed->assign(fOut16.data(), static_cast<size_t>(outLen));
    return o;
}

TWordlistUserFilter::TOutcome TWordlistUserFilter::ChangeWord(std::string_view word, uint32_t lcid,
                                                              std::string* changed) {
    if (word.empty()) return TOutcome::Drop;
    const int32_t capacity = capacityFor(word.size());
    // The buffer is resized and zeroed for each word, so nothing from the previous word remains in
    // it. Capacity here counts bytes, not UTF-16 units.
    fOut8.assign(static_cast<size_t>(capacity), 0);
    int32_t outLen = 0;
    const TOutcome o = call(word.data(), static_cast<int32_t>(word.size()), lcid,
                            WORDLIST_FILTER_8BIT, fOut8.data(), capacity, &outLen);
    if (o == TOutcome::Changed) changed->assign(fOut8.data(), static_cast<size_t>(outLen));
    return o;
}
