/*
 * Reads the parameters once from left to right into a freshly reset record, trying "/log" first,
 * then the switches, then tool names. Most results only fill the record, but "/log" also changes
 * the global state of Vm_log at once. AcceptedLogFile guards that step by swapping an unsuitable
 * file for the default log.
 */
#include "shell/core/parameter_handling.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"

namespace {
namespace fs = std::filesystem;

std::string defaultLogFile() { return Velmor_paths::my_temp_path() + "VMlog.txt"; }

// Lower-cased first, so ".LOG" passes too. The lambda takes unsigned char because std::tolower is
// undefined for negative values.
bool hasLogExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".log" || ext == ".txt";
}

// Exactly two characters, so "-C" is a switch and "-log" is not. Two slashes or two backslashes
// are kept as ordinary parameters.
bool isSwitch(const std::string& p) {
    if (p.size() != 2 || p == "\\\\" || p == "//") return false;
    return p[0] == '-' || p[0] == '/' || p[0] == '\\';
}

// Case matters: "/c" sets no bit, yet it is still consumed as a switch. F and Y share one bit and
// the later one wins: "/F /Y" leaves 0x300, "/Y /F" leaves 0x100.
void applySwitch(char c, uint16_t& bits) {
    switch (c) {
        case 'C':
            bits |= kParmSwitchC;
            break;
        case 'F':
            bits |= kParmSwitchFOrY;
            bits &= static_cast<uint16_t>(~kParmSwitchY);
            break;
        case 'G':
            bits |= kParmSwitchG;
            break;
        case 'I':
            bits |= kParmSwitchI;
            break;
        case 'K':
            bits |= kParmSwitchK;
            break;
        case 'W':
            bits |= kParmSwitchW;
            break;
        case 'Y':
            bits |= kParmSwitchFOrY | kParmSwitchY;
            break;
        default:
            break;
    }
}

void startLogSection() {
    char when[32] = {};
    const std::time_t now = std::time(nullptr);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    Vm_log::AddToLog("\r\n" + std::string(50, '=') + "\r\n" + when);
}
}  // namespace

namespace Parameter_handling {
std::string AcceptedLogFile(const std::string& wanted) {
    std::error_code ec;
    const fs::path p(wanted);
    // symlink_status does not follow links, so a link is not a regular file and leads to the
    // default log even if it points to a ".txt" file.
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return defaultLogFile();
    if (!fs::exists(st)) return wanted;
    if (fs::is_regular_file(st) && hasLogExtension(p)) return wanted;
    return defaultLogFile();
}
}  // namespace Parameter_handling

void ParseCommandLine(const std::vector<std::string>& params, TVMParamsFound& found) {
    found = TVMParamsFound{};
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string& p = params[i];
        if (p.empty()) continue;
        if (p == "/log") {
            std::string file = defaultLogFile();
            // The next non-empty parameter is taken as the file whatever it looks like, so in
            // "/log /C" the "/C" is a file name and sets no switch.
            if (i + 1 < params.size() && !params[i + 1].empty())
                file = Parameter_handling::AcceptedLogFile(params[++i]);
            Vm_log::SetLogFilename(file);
            found.logfilename = file;
            found.parms_found |= kParmLog;
            Vm_log::global_keeping_log = true;
            // Comes after the file name and the logging flag are set, so that the heading belongs
            // to the new log.
            startLogSection();
            continue;
        }
        if (isSwitch(p)) {
            applySwitch(p[1], found.parms_found);
            continue;
        }
        // A match does not end the handling of the parameter: the tool's name is also added to
        // formatted_params below. If several tools are named, the last one stays in tool_wanted.
        for (uint8_t tool = 0; tool <= 17; ++tool) {
            if (p == My_types::ToolShortFilename(tool)) {
                found.tool_wanted = tool;
                found.parms_found |= kParmToolName;
                break;
            }
        }
        if (!found.formatted_params.empty()) found.formatted_params += ' ';
        found.formatted_params += p;
    }
}
