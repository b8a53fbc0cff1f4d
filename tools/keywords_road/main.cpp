// keywords_road: the key words of text word lists against a reference word list.
//
//   keywords_road --reference REF.lst [--batch ZIP] --out DIR [--force]
//                 [--max-p P] [--min-freq N] [--max-wanted N] [--negatives yes|no]
//                 TEXT.lst...
//
// The user's key-words settings are used; the options override them for this run only
// (nothing is written back). Nothing is overwritten without --force, and no word list or
// text the run reads ever is. Exit status: 0 done, 1 a text, the reference or an output
// failed, 2 bad arguments, 128 + the signal's number when a signal stopped it.
#include <cstdio>
#include <exception>

#include "road.h"
#include "road_options.h"

int main(int argc, char** argv) {
    TOptions options;
    try {
        options = parse(argc, argv);
    } catch (const EUsage& e) {
        if (!*e.what()) {  // --help
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "keywords_road: %s\n\n", e.what());
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        return RunRoad(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keywords_road: %s\n", e.what());
        return 1;
    }
}
