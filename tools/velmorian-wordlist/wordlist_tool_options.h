// The command line of velmorian-wordlist.
#pragma once

#include <string>
#include <vector>

struct TWordlistToolOptions {
    enum class Mode { None, OneList, EachText };
    Mode mode = Mode::None;
    std::string output;      // the .lst file (OneList) or the folder of lists (EachText)
    std::string exportText;  // "" none; a file (OneList) or a folder (EachText)
    std::string mask = "*.txt";
    bool subFolders = true;
    bool force = false;
    bool quiet = false;
    bool help = false;
    int jobs = 0;  // --each: worker processes; 0 one per core (Worker_processes::WorkersFor)
    std::vector<std::string> inputs;  // texts, folders and zip archives
};

// Fills options from argv; false with `error` set when the command line is wrong.
bool ParseWordlistToolOptions(int argc, char** argv, TWordlistToolOptions& options,
                              std::string& error);

// The usage text.
std::string WordlistToolUsage();
