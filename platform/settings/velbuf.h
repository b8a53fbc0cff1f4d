// The shared settings library: one in-process store of the settings records and
// values of every tool, kept in a file under the user's config folder.
// File layout: docs/file-formats.md ("Settings file").
//
// Records are held whole as bytes of their stated sizes; a missing or damaged
// file gives the defaults of the record table. The window registry and the
// progress record live only in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/globals.h"
#include "platform/settings/settings_records.h"

class TSettingsLibrary {
public:
    // An empty path keeps the settings in memory only.
    explicit TSettingsLibrary(std::string path = {});

    // Loads the file; false (and the defaults) when it is missing or damaged.
    bool Load();
    // Writes the file atomically; false when it cannot be written.
    bool Save() const;
    const std::string& Path() const { return fPath; }
    void SetAllDefaults();

    // A record by name and tool, filled with its default when not stored yet.
    // Throws std::invalid_argument for a name missing from the record table.
    void GetRecord(const std::string& name, int tool, void* out, size_t size) const;
    void SetRecord(const std::string& name, int tool, const void* in, size_t size);

    int64_t GetInt(const std::string& key, int64_t fallback = 0) const;
    void SetInt(const std::string& key, int64_t v);
    std::u16string GetText(const std::string& key, const std::u16string& fallback = {}) const;
    void SetText(const std::string& key, const std::u16string& v);

    // Persisting after each change; off while a batch of changes is made.
    void SetAutoSave(bool on) { fAutoSave = on; }

private:
    using Value = std::variant<int64_t, std::u16string>;
    void changed() const;

    std::string fPath;
    bool fAutoSave = true;
    std::map<std::pair<std::string, int>, std::vector<uint8_t>> fRecords;
    std::map<std::string, Value> fValues;
};

// The program-wide store and the library's exported functions.
namespace Velbuf {
TSettingsLibrary& Library();
// Replaces the program-wide store (tests give one of their own).
void SetLibrary(std::unique_ptr<TSettingsLibrary> lib);
// $XDG_CONFIG_HOME/prominor/settings.dat (or ~/.config/...).
std::string DefaultSettingsPath();

// Sharing set-up: loads the user's settings for the tool.
void SetupVelbufSharing(uint8_t tool);
void SetAllDefaults();

// Tool windows.
TWindowId GetShellWnd();
bool GetVMShellInitialised();
void SetShellWnd(TWindowId w, bool initialised);  // the controller's side
void SetNewWnd(uint8_t tool, TWindowId w);
void SetActiveMainToolWindow(uint8_t tool, TWindowId w);
void SetActiveChildToolWindow(uint8_t tool, TWindowId w);
void UnSetWnd(uint8_t tool, TWindowId w);
TWindowId GetToolWnd(uint8_t tool);
TWindowId GetActiveMainToolWindow();
TWindowId GetActiveChildToolWindow();

// Progress window.
TWindowId GetProgressWnd();
void SetProgressWnd(TWindowId w);
void SetProgressParams(const void* record832);
void GetProgressParams(void* record832);

// Records.
void GetTextSettings(TTextSettingsRec& r);
void SetTextSettings(const TTextSettingsRec& r);
void GetProminorSettings(uint8_t tool, TProminorSettingsBytes& r);
void SetProminorSettings(uint8_t tool, const TProminorSettingsBytes& r);
void SetProminorSettingsMaxWanted(uint8_t tool, int32_t maxWanted);
void GetProminorDatabaseSettings(TKeyWordDatabaseSettingsBytes& r);
void SetProminorDatabaseSettings(const TKeyWordDatabaseSettingsBytes& r);
void GetWordlistSettings(TWordlistSettingsRec& r);
void GetWordlistIndexSettings(TWordlistIndexSettingsRec& r);
void SetWordlistIndexSettings(const TWordlistIndexSettingsRec& r);
void GetConcSaveRec(TConcSettingsBytes& r);
void SetConcSaveRec(const TConcSettingsBytes& r);
void GetTimeLineSettings(TTimeLineSettingsRec& r);
void SetTimeLineSettings(const TTimeLineSettingsRec& r);
void GetTimeLineOrPlotSortPreferences(TTimeLineOrPlotSortPrefsRec& r);
void SetTimeLineOrPlotSortPreferences(const TTimeLineOrPlotSortPrefsRec& r);
void GetRulerPlotWordCloudFeatures(TRulerPlotWordCloudFeaturesRec& r);
void GetPrinterPrefs(TPrinterPrefsRec& r);
void SetPrinterPrefs(const TPrinterPrefsRec& r);
TLemmaListSettingsRec GetLemmaListSettings(uint8_t tool);
void GetMatchListSettings(uint8_t tool, TMatchListSettingsRec& r);
TStopListSettingsRec GetStopListSettings(uint8_t tool);
// The export choices of the last Save As (the fixed part of the export record).
void GetExportSettings(TExportSettingsRec& r);
void SetExportSettings(const TExportSettingsRec& r);
bool GetFastMinimalProcessing(uint8_t tool);
void SetFastMinimalProcessing(uint8_t tool, bool on);

// Display and menus.
int32_t GetDisplayWordsPerMillion();
void SetDisplayWordsPerMillion(int32_t mode);
bool GetShouldColourPercentages(int32_t listType);
uint32_t GetAPercentageColour(int32_t listType, int32_t value);
bool GetMenuItemChecked(int32_t number);
void SetMenuItemChecked(int32_t number, bool checked);

// Folders and names.
std::u16string GetDefaultFolder(uint8_t tool);
std::u16string GetUserReadWriteFolder();
std::u16string GetTempZipFolder();
void SetTempZipFolder(const std::u16string& folder);
std::u16string GetLastOpenedFolder(uint8_t tool);
void SetLastOpenedFolder(uint8_t tool, const std::u16string& folder);
std::u16string GetLastMainToolFileName();
void SetLastMainToolFileName(const std::u16string& name);
std::u16string GetMyTempFilename();
void SetMyTempFilename(const std::u16string& name);

// Log and help.
bool GetLogging();
void SetLogging(bool on);
std::u16string GetTheLogFilename();
void SetTheLogFilename(const std::u16string& name);
std::u16string GetHelpfilename();
int32_t GetVMHelpAccessMode();
}  // namespace Velbuf
