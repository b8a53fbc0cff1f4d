/*
 * Reads the command line into a TWordlistToolOptions in one pass from left to right, then checks
 * the line as a whole. For the long options that carry a value, is() recognises the bare name or
 * name=value, and takeValue then fetches the value and may move the loop on by one argument. The
 * first mistake ends the parse with error set, and the fields filled before it keep their new
 * values. The usage text is written out by hand and not built from the parser.
 */
#include "wordlist_tool_options.h"

#include <cstdlib>
#include <cstring>

namespace {
// The value of an option that takes one, from "--name=value" or the next argument.
bool takeValue(int argc, char** argv, int& i, const char* arg, size_t nameLength,
               std::string& value, std::string& error) {
    // nameLength must be the length of the option's name within arg, so that this looks at the
    // character just after it: index 6 for "--each=lists".
    if (arg[nameLength] == '=') {
        value = arg + nameLength + 1;
    } else if (i + 1 < argc) {
        // Moves the caller's loop index too, so the value is not read again as an input. It is
        // taken even when it begins with "-".
        value = argv[++i];
    } else {
        error = std::string(arg, nameLength) + " needs a value";
        return false;
    }
    // Catches "--mask=" as well as an empty argument after the name.
    if (value.empty()) {
        error = std::string(arg, nameLength) + " needs a value";
        return false;
    }
    return true;
}

// Whether arg is the option `name`, alone or as "name=value".
bool is(const char* arg, const char* name) {
    const size_t n = std::strlen(name);
    // The character after the name must end it, so "--eachone" is not taken for "--each". Reading
    // arg[n] is in bounds because the first n characters have matched.
    return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}
}  // namespace

bool ParseWordlistToolOptions(int argc, char** argv, TWordlistToolOptions& o, std::string& error) {
    using Mode = TWordlistToolOptions::Mode;
    bool onlyInputs = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // A lone "-" counts as an input, and after "--" so does everything, which lets a text
        // whose name begins with "-" be named.
        if (onlyInputs || a[0] != '-' || a[1] == '\0') {
            o.inputs.emplace_back(a);
            continue;
        }
        std::string value;
        if (std::strcmp(a, "--") == 0) {
            onlyInputs = true;
        } else if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0) {
            o.help = true;
        } else if (std::strcmp(a, "-o") == 0 || is(a, "--output") || is(a, "--each")) {
            const bool each = is(a, "--each");
            const size_t n =
                std::strcmp(a, "-o") == 0 ? 2 : std::strlen(each ? "--each" : "--output");
            if (!takeValue(argc, argv, i, a, n, value, error)) return false;
            const Mode m = each ? Mode::EachText : Mode::OneList;
            // The mode doubles as the record that an output was given, so a second -o is refused
            // just like -o together with --each.
            if (o.mode != Mode::None) {
                error = "give either -o or --each, once";
                return false;
            }
            o.mode = m;
            o.output = value;
        } else if (is(a, "--export-text")) {
            if (!takeValue(argc, argv, i, a, std::strlen("--export-text"), value, error))
                return false;
            o.exportText = value;
        } else if (is(a, "--mask")) {
            if (!takeValue(argc, argv, i, a, std::strlen("--mask"), value, error)) return false;
            o.mask = value;
        } else if (is(a, "--jobs")) {
            if (!takeValue(argc, argv, i, a, std::strlen("--jobs"), value, error)) return false;
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // "4x" stops strtol at the "x", "abc" gives 0, and a number too large for long comes
            // back as the largest long, so each of them is refused here.
            if (*end != '\0' || n < 1 || n > 16) {
                error = "--jobs: a whole number from 1 to 16 is wanted, not \"" + value + "\"";
                return false;
            }
            o.jobs = static_cast<int>(n);
        } else if (std::strcmp(a, "--no-subfolders") == 0) {
            o.subFolders = false;
        } else if (std::strcmp(a, "--force") == 0 || std::strcmp(a, "-f") == 0) {
            o.force = true;
        } else if (std::strcmp(a, "--quiet") == 0 || std::strcmp(a, "-q") == 0) {
            o.quiet = true;
        } else {
            error = std::string("unknown option ") + a;
            return false;
        }
    }
    // Help needs neither an output nor an input, but it is looked at after the loop, so "--help
    // --bogus" still fails on the unknown option.
    if (o.help) return true;
    if (o.mode == Mode::None) {
        error = "give -o OUT.lst (one list of all the texts) or --each OUTDIR (one list per text)";
        return false;
    }
    if (o.inputs.empty()) {
        error = "name at least one text, folder or zip archive";
        return false;
    }
    return true;
}

// The limits 1 to 16 and the default mask "*.txt" are repeated here as plain text; a change in the
// parser or in TWordlistToolOptions has to be made here too.
std::string WordlistToolUsage() {
    return "Usage:\n"
           "  velmorian-wordlist -o OUT.lst [options] TEXT_OR_FOLDER_OR_ZIP...\n"
           "  velmorian-wordlist --each OUTDIR [options] TEXT_OR_FOLDER_OR_ZIP...\n"
           "\n"
           "Makes word-list files (.lst) from plain texts with the current text settings.\n"
           "  -o, --output FILE   one word list of all the texts (e.g. a reference list)\n"
           "  --each DIR          one word list per text, named <text name>.lst, in DIR\n"
           "  --export-text PATH  also the list as tab-separated text (UTF-16, all columns,\n"
           "                      headings first): a file with -o, a folder with --each\n"
           "                      (one <text name>.txt per list)\n"
           "  --mask MASKS        texts to take from folders and zip archives, e.g.\n"
           "                      \"*.txt;*.htm\" (default \"*.txt\"); a text named on the\n"
           "                      command line is always taken\n"
           "  --jobs N            with --each, share the texts among N processes (1 to 16;\n"
           "                      by default one per core for 16 texts or more; 1 for none)\n"
           "  --no-subfolders     do not look into the folders' sub-folders\n"
           "  -f, --force         replace files that exist already\n"
           "  -q, --quiet         no progress line\n"
           "  -h, --help          this text\n"
           "Progress shows on stderr when it is a terminal. Exit status: 0 done, 1 failed,\n"
           "2 wrong command line.\n";
}
