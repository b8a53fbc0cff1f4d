// The program's command line turned into the record the start-up steps act on.
// "/log [FILE]" switches logging on; two-character switches set bits; every other
// parameter is a file to open or a tool's short name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Bits of TVMParamsFound::parms_found.
constexpr uint16_t kParmLog = 0x1;
constexpr uint16_t kParmToolName = 0x4;
constexpr uint16_t kParmSwitchC = 0x8;
constexpr uint16_t kParmSwitchK = 0x10;
constexpr uint16_t kParmSwitchW = 0x20;
constexpr uint16_t kParmSwitchI = 0x40;
constexpr uint16_t kParmSwitchG = 0x80;
constexpr uint16_t kParmSwitchFOrY = 0x100;
constexpr uint16_t kParmSwitchY = 0x200;

constexpr uint8_t kNoToolWanted = 17;

struct TVMParamsFound {
    // Every parameter that is neither "/log" (with its file) nor a switch, joined by
    // single blanks in their order (UTF-8).
    std::string formatted_params;
    // The log file in force after "/log".
    std::string logfilename;
    uint16_t parms_found = 0;
    uint8_t tool_wanted = kNoToolWanted;
};

namespace Parameter_handling {
// The log file "/log FILE" may use: FILE when it does not exist yet or is a regular
// file named ".log" or ".txt"; otherwise (a results file, a folder) the default log,
// "VMlog.txt" in the private temporary folder.
std::string AcceptedLogFile(const std::string& wanted);
}  // namespace Parameter_handling

// Parses the parameters after the program's name; never fails. "/log" sets the log
// file, switches logging on and starts a new section in the log.
void ParseCommandLine(const std::vector<std::string>& params, TVMParamsFound& found);
