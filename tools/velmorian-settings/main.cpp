// velmorian-settings: shows and changes the settings the programs read (text, tags, word
// lists, key words, links, plots, exports), in place of the suite's settings dialogs.
// Usage: SettingsToolUsage() (settings_command.h); names: docs/settings.md.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings/velbuf.h"
#include "settings_command.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        TSettingsLibrary lib(Velbuf::DefaultSettingsPath());
        std::error_code ec;
        const bool present = std::filesystem::exists(lib.Path(), ec);
        const bool readable = lib.Load() || !present;
        return RunSettingsCommand(args, lib, readable, stdout, stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmorian-settings: %s\n", e.what());
        return kSettingsExitFailed;
    }
}
