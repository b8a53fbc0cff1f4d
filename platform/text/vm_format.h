// Formats the runtime's texts: each %s or %d takes the next argument in turn;
// "%%" is a percent sign. Arguments are UTF-8 or UTF-16 strings or integers.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Vm_format {
using Arg = std::variant<std::string, std::u16string, int64_t>;
std::string FormatArgs(const std::string& fmt, const std::vector<Arg>& args);

inline Arg toArg(const std::string& s) { return s; }
inline Arg toArg(const char* s) { return std::string(s); }
inline Arg toArg(const std::u16string& s) { return s; }
inline Arg toArg(int v) { return static_cast<int64_t>(v); }
inline Arg toArg(long v) { return static_cast<int64_t>(v); }
inline Arg toArg(long long v) { return static_cast<int64_t>(v); }
inline Arg toArg(unsigned v) { return static_cast<int64_t>(v); }

template <typename... A>
std::string Format(const std::string& fmt, const A&... args) {
    std::vector<Arg> v;
    (v.push_back(toArg(args)), ...);
    return FormatArgs(fmt, v);
}

}  // namespace Vm_format
