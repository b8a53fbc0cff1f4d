// The shared settings library: one in-process store of the settings records and
// values of every tool, kept in a file under the user's config folder.
// File layout and handling: docs/formats/settings-file.md.
//
// Records are held whole as bytes of their stated sizes; a missing or damaged
// file gives the defaults of the record table (a damaged file is kept aside as a
// backup). A save locks the file, reads it again and writes what is there with
// this store's own changes over it, so that two programs lose neither's change.
// Without a home folder the store lives in memory only. The window registry and
// the progress record live only in memory.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/globals.h"
#include "platform/settings/settings_records.h"

class TSettingsLibrary {
public:
    // An empty path keeps the settings in memory only.
    explicit TSettingsLibrary(std::string path = {});

    // Loads the file; false (and the defaults) when it is missing or damaged. A
    // damaged file is renamed to "<path>.damaged-<date>-<time>" and the user told once.
    bool Load();
    // Under the file's lock: reads the file again, puts this store's changes since the
    // last load or save over what it holds, writes the result atomically and keeps it
    // as the store's contents. False (reason in LastError()) when it cannot be written.
    bool Save();
    const std::string& Path() const { return fPath; }
    const std::string& LastError() const { return fLastError; }
    // Every record and value back to its default (for every program, at the next save).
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
    using TRecordKey = std::pair<std::string, int>;
    struct TContents {
        std::map<TRecordKey, std::vector<uint8_t>> records;
        std::map<std::string, Value> values;
    };
    enum class TReadOutcome { Read, Missing, Damaged };
    TReadOutcome readFile(TContents& out, std::string& why) const;
    void keepDamagedFile(const std::string& why);
    bool writeMerged();
    void changed();

    std::string fPath;
    bool fAutoSave = true;
    TContents fContents;
    // What this store changed since the file was last read or written.
    std::set<TRecordKey> fChangedRecords;
    std::set<std::string> fChangedValues;
    bool fResetAll = false;
    std::string fLastError;
    bool fSaveFailureTold = false;
    bool fDamageTold = false;
};

// The program-wide store and the library's exported functions.
namespace Velbuf {
TSettingsLibrary& Library();
// A whole-number value of the program-wide store by its key (its default when unset).
inline int64_t GetIntValue(const std::string& key, int64_t fallback = 0) {
    return Library().GetInt(key, fallback);
}
inline void SetIntValue(const std::string& key, int64_t v) { Library().SetInt(key, v); }
// Replaces the program-wide store (tests give one of their own).
void SetLibrary(std::unique_ptr<TSettingsLibrary> lib);
// $XDG_CONFIG_HOME/prominor/settings.dat (or $HOME/.config/...); only absolute
// folders count. Empty when neither is set: there is no shared fallback.
std::string DefaultSettingsPath();

// Sharing set-up: loads the user's settings for the tool; without a home folder the
// settings stay in memory (and the user is told once).
void SetupVelbufSharing(uint8_t tool);

// What the store has to tell the user (a damaged file kept aside, a save that
// failed, no home folder), each once. They are logged when they arise and wait
// here until the window shows them; a failed save while the program runs is shown
// at once through the dialogs port.
const std::vector<std::u16string>& PendingNotices();
void ShowPendingNotices();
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
// The key-words settings record: Get/SetProminorSettings in prominor_settings.h.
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
