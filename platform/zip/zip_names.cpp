#include "platform/zip/zip_names.h"

#include <cstdio>
#include <cstring>

namespace Zip_utils {

TZipNameParts SplitZipName(std::u16string_view fullName) {
    TZipNameParts parts;
    const size_t at = fullName.find(kZipSeparator);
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
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

std::string SafeBaseName(std::string_view name) {
    size_t start = name.size();
    while (start > 0 && !isSeparator(name[start - 1])) --start;
    if (start == 0 && name.size() >= 2 && name[1] == ':') start = 2;  // a drive letter
    std::string base;
    for (char c : name.substr(start))
        if (!isControl(static_cast<unsigned char>(c))) base += c;
    if (base == "." || base == "..") base.clear();
    return base;
}

}  // namespace Zip_utils
