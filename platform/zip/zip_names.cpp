/*
 * Splits and joins the full names of texts inside archives, recognises an archive by its first
 * bytes, and vets entry names for extraction. Splitting looks at the text first and asks the file
 * system only when several separators could fit. Entry names are examined byte by byte, with '/'
 * and '\' both as separators whatever the platform.
 */
#include "platform/zip/zip_names.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/text/utf.h"

namespace Zip_utils {

namespace {
// Only ASCII letters are folded, so "A.ZIP" matches without regard to the locale.
bool endsWithZip(std::u16string_view s) {
    if (s.size() < 4) return false;
    const std::u16string_view ext = s.substr(s.size() - 4);
    auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    };
    return ext[0] == u'.' && lower(ext[1]) == u'z' && lower(ext[2]) == u'i' &&
           lower(ext[3]) == u'p';
}

bool isRegularFile(std::u16string_view path) {
    struct stat st;
    return ::stat(U16ToPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The separator after the archive's own name: a '|' right after ".zip" (archives are
// chosen by that extension), so that a '|' in a folder or archive name before it does
// not count. Of several such, the first whose archive exists; with none, the first '|'.
size_t separatorOf(std::u16string_view fullName) {
    // In "a|b.zip|x.txt" the '|' at 1 follows "a" and is passed over; the one at 7 follows ".zip"
    // and is the only candidate.
    std::vector<size_t> candidates;
    for (size_t at = fullName.find(kZipSeparator); at != std::u16string_view::npos;
         at = fullName.find(kZipSeparator, at + 1))
        if (endsWithZip(fullName.substr(0, at))) candidates.push_back(at);
    if (candidates.empty()) return fullName.find(kZipSeparator);
    // "a.zip|b.zip|c" has candidates at 5 and 11: 5 wins if a.zip is a regular file, else 11 if
    // "a.zip|b.zip" is one, else 5 again.
    if (candidates.size() > 1)
        for (size_t at : candidates)
            if (isRegularFile(fullName.substr(0, at))) return at;
    return candidates.front();
}
}  // namespace

TZipNameParts SplitZipName(std::u16string_view fullName) {
    TZipNameParts parts;
    const size_t at = separatorOf(fullName);
    if (at == std::u16string_view::npos) {
        parts.entry = std::u16string(fullName);
        return parts;
    }
    parts.archive = std::u16string(fullName.substr(0, at));
    parts.entry = std::u16string(fullName.substr(at + 1));
    return parts;
}

std::u16string JoinZipName(std::u16string_view archive, std::u16string_view entry) {
    std::u16string s(archive);
    s += kZipSeparator;
    s += entry;
    return s;
}

bool IsZipEntryName(std::u16string_view fullName) {
    return fullName.find(kZipSeparator) != std::u16string_view::npos;
}

bool IsAZipFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    unsigned char head[4] = {};
    const size_t n = std::fread(head, 1, 4, f);
    std::fclose(f);
    if (n < 4 || head[0] != 'P' || head[1] != 'K') return false;
    return (head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6);
}

namespace {
bool isSeparator(char c) { return c == '/' || c == '\\'; }
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
}  // namespace

bool EntryNameRefused(std::string_view name) {
    if (name.empty() || isSeparator(name.front())) return true;
    if (name.size() >= 2 && name[1] == ':') return true;  // a drive letter
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        // Whole components are compared: "a/../b" is refused at its second one, while "a..b"
        // passes.
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::string SafeBaseName(std::string_view name) {
    size_t start = name.size();
    while (start > 0 && !isSeparator(name[start - 1])) --start;
    // Applies only when no separator was found: "C:x" gives "x".
    if (start == 0 && name.size() >= 2 && name[1] == ':') start = 2;  // a drive letter
    std::string base;
    for (char c : name.substr(start))
        if (!isControl(static_cast<unsigned char>(c))) base += c;
    // Tested after the control characters are gone, since two dots with one between them become
    // ".." only then.
    if (base == "." || base == "..") base.clear();
    return base;
}

}  // namespace Zip_utils
