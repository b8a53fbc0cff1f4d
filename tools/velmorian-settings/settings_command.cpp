/*
 * Turns a parsed command line into reads or changes of a settings library, driven by the settings
 * table, so that no setting is named in the logic here. RunSettingsCommand picks the command and
 * decides whether an unreadable file matters. The handlers check their arguments, work on the
 * library in memory and return an exit status. A change reaches the disk through one explicit save
 * at the end, which is why set can refuse a whole command line without undoing anything. Text
 * asked for goes to out, complaints go to err.
 */
#include "settings_command.h"

#include <algorithm>

#include "platform/settings/setting_fields.h"
#include "platform/settings/velbuf.h"

using namespace Setting_fields;

namespace {

// Returns the exit status, so a caller can print and leave in one statement.
int usage(std::FILE* err, const std::string& what) {
    std::fprintf(err, "velmorian-settings: %s\n\n%s", what.c_str(), SettingsToolUsage().c_str());
    return kSettingsExitUsage;
}

// Status 1 without the usage text: the command line was understood but could not be carried out.
// set also calls it for its message alone and drops the result.
int failed(std::FILE* err, const std::string& what) {
    std::fprintf(err, "velmorian-settings: %s\n", what.c_str());
    return kSettingsExitFailed;
}

bool knownGroup(const std::string& g) {
    const std::vector<std::string> groups = SettingGroups();
    return std::find(groups.begin(), groups.end(), g) != groups.end();
}

std::string groupList() {
    std::string s;
    for (const std::string& g : SettingGroups()) s += (s.empty() ? "" : ", ") + g;
    return s;
}

// args[0] is the command word itself, so two arguments mean one group was named.
int show(const std::vector<std::string>& args, const TSettingsLibrary& lib, std::FILE* out,
         std::FILE* err) {
    if (args.size() > 2) return usage(err, "show takes at most one group");
    const std::string group = args.size() == 2 ? args[1] : "";
    if (!group.empty() && !knownGroup(group))
        return usage(err, "no group " + group + " (groups: " + groupList() + ")");
    std::string last;
    for (const TSettingField& f : SettingFields()) {
        if (!group.empty() && f.group != group) continue;
        // A heading is printed whenever the group differs from the previous field's, so the fields
        // of a group must stand together in the table; a scattered group would get its heading
        // again.
        if (f.group != last) {
            std::fprintf(out, "%s[%s]\n", last.empty() ? "" : "\n", f.group.c_str());
            last = f.group;
        }
        const std::string line = f.name + " = " + SettingValueText(f, lib);
        // Pads to 44 columns to line the captions up; a longer setting is not cut, it pushes its
        // caption to the right.
        std::fprintf(out, "%-44s # %s\n", line.c_str(), f.caption.c_str());
    }
    return kSettingsExitDone;
}

// After a failed save the library in memory still holds the new values; the message speaks of the
// file.
bool save(TSettingsLibrary& lib, std::FILE* err) {
    if (lib.Save()) return true;
    failed(err, "cannot write the settings file " + lib.Path() + "; nothing was changed");
    return false;
}

// Works in two passes: the first checks and collects, the second applies. lib is untouched until
// every argument has passed.
int set(const std::vector<std::string>& args, TSettingsLibrary& lib, std::FILE* err) {
    if (args.size() < 2) return usage(err, "set needs at least one NAME=VALUE");
    struct TChange {
        const TSettingField* field;
        std::string value;
    };
    std::vector<TChange> changes;
    int refused = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const size_t eq = a.find('=');
        // The first '=' splits, so "a=b=c" is the name "a" with the value "b=c", while "=5" has no
        // name and is refused.
        if (eq == std::string::npos || eq == 0) {
            failed(err, "\"" + a + "\": NAME=VALUE is wanted");
            // Goes on after a refusal, so one run reports every bad argument.
            ++refused;
            continue;
        }
        const std::string name = a.substr(0, eq);
        const TSettingField* f = FindSettingField(name);
        if (!f) {
            failed(err, "no setting " + name + " (velmorian-settings show lists them)");
            ++refused;
            continue;
        }
        std::string reason;
        if (!CheckSettingText(*f, a.substr(eq + 1), reason)) {
            failed(err, reason);
            ++refused;
            continue;
        }
        changes.push_back({f, a.substr(eq + 1)});
    }
    if (refused > 0) return failed(err, "nothing was changed");
    for (const TChange& c : changes) {
        // The reason is not looked at because the same text passed CheckSettingText above. Changes
        // are applied in the order given.
        std::string reason;
        SetSettingFromText(*c.field, c.value, lib, reason);
    }
    return save(lib, err) ? kSettingsExitDone : kSettingsExitFailed;
}

int reset(const std::vector<std::string>& args, TSettingsLibrary& lib, std::FILE* err) {
    if (args.size() > 2) return usage(err, "reset takes at most one group");
    const std::string group = args.size() == 2 ? args[1] : "";
    if (!group.empty() && !knownGroup(group))
        return usage(err, "no group " + group + " (groups: " + groupList() + ")");
    ResetSettingGroup(group, lib);
    return save(lib, err) ? kSettingsExitDone : kSettingsExitFailed;
}

}  // namespace

int RunSettingsCommand(const std::vector<std::string>& args, TSettingsLibrary& lib, bool readable,
                       std::FILE* out, std::FILE* err) {
    if (args.empty()) return usage(err, "give a command");
    const std::string& command = args[0];
    if (command == "-h" || command == "--help" || command == "help") {
        std::fputs(SettingsToolUsage().c_str(), out);
        return kSettingsExitDone;
    }
    if (command == "show") {
        if (!readable)
            std::fprintf(err, "velmorian-settings: %s cannot be read; the defaults are shown\n",
                         lib.Path().c_str());
        return show(args, lib, out, err);
    }
    // Tested before readable, so a mistyped command gets status 2 and the usage even when the
    // settings file is damaged.
    if (command != "set" && command != "reset") return usage(err, "unknown command " + command);
    if (!readable)
        return failed(err, lib.Path() +
                               " cannot be read; it is left as it is (move it away to start "
                               "again from the defaults)");
    // With automatic saving off, save() is the one place where the handlers write the file.
    lib.SetAutoSave(false);
    return command == "set" ? set(args, lib, err) : reset(args, lib, err);
}

// The group names come from the settings table, so the help follows the table without an edit
// here.
std::string SettingsToolUsage() {
    return "Usage:\n"
           "  velmorian-settings show [GROUP]          every setting with its value\n"
           "  velmorian-settings set NAME=VALUE...     change settings (all or none)\n"
           "  velmorian-settings reset [GROUP]         back to the defaults\n"
           "\n"
           "Groups: " +
           groupList() +
           ".\n"
           "Names, meanings and defaults: docs/settings.md. Examples:\n"
           "  velmorian-settings set text.code-page=1251 text.locale=ru_RU\n"
           "  velmorian-settings set keywords.max-p=0.000001 keywords.min-freq=3\n"
           "The settings file is $XDG_CONFIG_HOME/prominor/settings.dat (or\n"
           "~/.config/prominor/settings.dat). Exit status: 0 done, 1 refused or failed,\n"
           "2 wrong command line.\n";
}
