// What velmorian-settings does, apart from finding the user's settings file: the
// commands show, set and reset over the settings table (platform/settings/setting_fields.h),
// against a settings library the caller loaded. Usage: SettingsToolUsage().
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class TSettingsLibrary;

constexpr int kSettingsExitDone = 0;
constexpr int kSettingsExitFailed = 1;
constexpr int kSettingsExitUsage = 2;

// Runs one command (args without the program name). Output goes to out, messages to err.
// set checks every NAME=VALUE before it changes anything; set and reset save lib and
// report a failed save. readable is false when lib's file exists but could not be read:
// then set and reset refuse, so that a damaged file is not replaced by defaults.
int RunSettingsCommand(const std::vector<std::string>& args, TSettingsLibrary& lib, bool readable,
                       std::FILE* out, std::FILE* err);

std::string SettingsToolUsage();
