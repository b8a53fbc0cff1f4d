/*
 * Turns the command line into a TOptions, or throws EUsage, which main answers with the usage text
 * before any work starts. parse goes through the arguments once and checks values as it meets
 * them; a repeated option keeps its last value. What is required is tested after the loop, so
 * options and texts may come in any order.
 */
#include "road_options.h"

#include <cerrno>
#include <cstdlib>

// The ranges named here are enforced in parse, so the two must be changed together.
const char* const kUsage =
    "Usage: keywords_road --reference REF.lst --out DIR [options] TEXT.lst...\n"
    "\n"
    "Computes the key words of each text word list against the reference word list and\n"
    "saves them as DIR/<name>.kws with their export DIR/<name>.txt (UTF-16, every column).\n"
    "  --reference REF.lst   the reference word list (made from a large corpus)\n"
    "  --out DIR             the folder for the results (made when missing)\n"
    "  --batch ZIP           also zip the results of all the texts into ZIP\n"
    "  --max-p P             key when the p value is at most P (above 0, at most 1)\n"
    "  --min-freq N          a word must occur at least N times (1 to 32767)\n"
    "  --max-wanted N        keep at most N key words per text\n"
    "  --negatives yes|no    keep or leave out the negative key words\n"
    "  --jobs N              share the texts among N processes (1 to 16; by default one\n"
    "                        per core, for batches of 16 texts or more; 1 for none)\n"
    "  --force               replace results that exist already (never a word list or\n"
    "                        a text the run reads)\n"
    "  -h, --help            this text\n"
    "The four settings options override the key-words settings for this run only\n"
    "(velmorian-settings changes them for good). Exit status: 0 done, 1 a text, the\n"
    "reference or an output failed, 2 wrong command line, 130 or 143 stopped by a signal.\n";

namespace {

// The whole string must be a number: "12x" is refused because end stops at the x. errno is cleared
// first, since strtoll sets it on overflow but does not reset it on success.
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
        // Moves i on to the value, so the loop does not take it for an option or a text.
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
        else if (a == "--jobs")
            o.jobs = static_cast<int32_t>(wholeNumber(a, value(), 1, 16));
        else if (a == "--force")
            o.force = true;
        else if (a == "--max-p") {
            const std::string v = value();
            char* end = nullptr;
            const float p = std::strtof(v.c_str(), &end);
            // Written as a negated "in range" so that "nan", which strtof accepts, is refused too:
            // its comparisons are false.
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
            throw EUsage("");  // the usage, asked for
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
