#include "road_options.h"

#include <cerrno>
#include <cstdlib>

const char* const kUsage =
    "usage: keywords_road --reference REF.lst [--batch ZIP] --out DIR [--force]\n"
    "                     [--max-p P] [--min-freq N] [--max-wanted N] [--negatives yes|no]\n"
    "                     TEXT.lst...\n";

namespace {

int64_t wholeNumber(const std::string& opt, const std::string& v, int64_t lo, int64_t hi) {
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0' || errno != 0 || n < lo || n > hi)
        throw EUsage(opt + ": a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + " is wanted, not \"" + v + "\"");
    return n;
}

}  // namespace

TOptions parse(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw EUsage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--reference")
            o.reference = value();
        else if (a == "--batch")
            o.batchZip = value();
        else if (a == "--out")
            o.outDir = value();
        else if (a == "--force")
            o.force = true;
        else if (a == "--max-p") {
            const std::string v = value();
            char* end = nullptr;
            const float p = std::strtof(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(p > 0.0f && p <= 1.0f))
                throw EUsage("--max-p: a p value above 0 and at most 1 is wanted, not \"" + v +
                             "\"");
            o.maxP = p;
        } else if (a == "--min-freq")
            o.minFreq = static_cast<int32_t>(wholeNumber(a, value(), 1, INT16_MAX));
        else if (a == "--max-wanted")
            o.maxWanted = static_cast<int32_t>(wholeNumber(a, value(), 1, INT32_MAX));
        else if (a == "--negatives") {
            const std::string v = value();
            if (v != "yes" && v != "no") throw EUsage("--negatives: yes or no, not \"" + v + "\"");
            o.negatives = v == "yes";
        } else if (a == "--help" || a == "-h")
            throw EUsage("");
        else if (a.rfind("--", 0) == 0)
            throw EUsage("unknown option " + a);
        else
            o.texts.push_back(a);
    }
    if (o.reference.empty()) throw EUsage("--reference is missing");
    if (o.outDir.empty()) throw EUsage("--out is missing");
    if (o.texts.empty()) throw EUsage("no text word list given");
    return o;
}
