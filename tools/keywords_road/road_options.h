// The command line of keywords_road: what to compare, where to write, and the key-words
// settings that the run overrides.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct TOptions {
    std::string reference, batchZip, outDir;
    std::vector<std::string> texts;
    bool force = false;
    int32_t jobs = 0;  // worker processes; 0 one per core (see Worker_processes::WorkersFor)
    std::optional<float> maxP;
    std::optional<int32_t> minFreq, maxWanted;
    std::optional<bool> negatives;
};

// A wrong command line; an empty text asks for the usage only.
struct EUsage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

extern const char* const kUsage;

// THROWS: EUsage.
TOptions parse(int argc, char** argv);
