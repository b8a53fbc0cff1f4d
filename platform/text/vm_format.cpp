/*
 * Expands a format text in one pass from left to right, taking arguments by position. The type
 * held in the argument, not the letter after the percent sign, decides how it is written.
 */
#include "platform/text/vm_format.h"

#include "platform/text/utf.h"

namespace Vm_format {
std::string FormatArgs(const std::string& fmt, const std::vector<Arg>& args) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        // A percent sign that ends the text is copied as it is.
        if (fmt[i] != '%' || i + 1 >= fmt.size()) {
            out.push_back(fmt[i]);
            continue;
        }
        const char k = fmt[i + 1];
        if (k == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        // Only the percent sign is copied here; the next turn copies the letter.
        if (k != 's' && k != 'd') {
            out.push_back(fmt[i]);
            continue;
        }
        ++i;
        // A placeholder with no argument left yields nothing, and surplus arguments are ignored.
        if (next >= args.size()) continue;
        const Arg& a = args[next++];
        if (const auto* s = std::get_if<std::string>(&a)) {
            out += *s;
        } else if (const auto* w = std::get_if<std::u16string>(&a)) {
            out += U16ToUtf8(*w);
        } else {
            out += std::to_string(std::get<int64_t>(a));
        }
    }
    return out;
}
}  // namespace Vm_format
