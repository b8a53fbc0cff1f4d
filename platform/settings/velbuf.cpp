#include "platform/settings/velbuf.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/settings/settings_defaults.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {

constexpr char kMagic[8] = {'P', 'R', 'M', 'S', 'E', 'T', '0', '1'};

// The window registry and the progress record: memory only, never saved.
struct TWindowRegistry {
    TWindowId shell = 0;
    bool shellInitialised = false;
    TWindowId progress = 0;
    TWindowId activeMain = 0;
    TWindowId activeChild = 0;
    std::map<uint8_t, TWindowId> tools;
    std::vector<uint8_t> progressParams = std::vector<uint8_t>(832, 0);
};

TWindowRegistry& registry() {
    static TWindowRegistry r;
    return r;
}

std::unique_ptr<TSettingsLibrary>& libraryPtr() {
    static std::unique_ptr<TSettingsLibrary> lib = std::make_unique<TSettingsLibrary>();
    return lib;
}

}  // namespace

TSettingsLibrary::TSettingsLibrary(std::string path) : fPath(std::move(path)) {}

void TSettingsLibrary::SetAllDefaults() {
    fRecords.clear();
    fValues.clear();
    changed();
}

bool TSettingsLibrary::Load() {
    fRecords.clear();
    fValues.clear();
    if (fPath.empty()) return false;
    std::error_code ec;
    if (!std::filesystem::exists(fPath, ec)) return false;
    try {
        TVMMemoryStream s(ReadWholeFile(fPath));
        s.fName = fPath;
        char magic[8];
        s.ReadExact(magic, 8);
        if (std::memcmp(magic, kMagic, 8) != 0) s.Fail("not a settings file");
        decltype(fRecords) records;
        decltype(fValues) values;
        const int32_t nRecords = s.ReadCount(12);
        for (int32_t i = 0; i < nRecords; ++i) {
            const std::string name = U16ToUtf8(ReadAString(s, 256));
            const int32_t tool = s.ReadInt32();
            const TSettingsRecordInfo* info = FindSettingsRecord(name);
            const int32_t size = s.ReadCount(1, 1 << 20);
            std::vector<uint8_t> bytes = s.ReadBytes(static_cast<size_t>(size));
            // A record whose size no longer matches the table is dropped for its default.
            if (info && bytes.size() == info->size) records[{name, tool}] = std::move(bytes);
        }
        const int32_t nValues = s.ReadCount(5);
        for (int32_t i = 0; i < nValues; ++i) {
            const std::string key = U16ToUtf8(ReadAString(s, 256));
            const uint8_t kind = s.ReadByte();
            if (kind == 0) {
                values[key] = s.ReadInt64();
            } else if (kind == 1) {
                values[key] = ReadAString(s, 1 << 16);
            } else {
                s.Fail("unknown value kind");
            }
        }
        if (s.Remaining() != 0) s.Fail("trailing bytes");
        fRecords = std::move(records);
        fValues = std::move(values);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TSettingsLibrary::Save() const {
    if (fPath.empty()) return true;
    try {
        std::filesystem::create_directories(std::filesystem::path(fPath).parent_path());
        TVMMemoryStream s;
        s.WriteBytes(kMagic, 8);
        s.WriteInt32(static_cast<int32_t>(fRecords.size()));
        for (const auto& [key, bytes] : fRecords) {
            WriteAString(s, Utf8ToU16(key.first));
            s.WriteInt32(key.second);
            s.WriteInt32(static_cast<int32_t>(bytes.size()));
            s.WriteBytes(bytes.data(), bytes.size());
        }
        s.WriteInt32(static_cast<int32_t>(fValues.size()));
        for (const auto& [key, v] : fValues) {
            WriteAString(s, Utf8ToU16(key));
            if (const auto* i = std::get_if<int64_t>(&v)) {
                s.WriteByte(0);
                s.WriteInt64(*i);
            } else {
                s.WriteByte(1);
                WriteAString(s, std::get<std::u16string>(v));
            }
        }
        WriteWholeFileAtomically(fPath, s.Data().data(), s.Data().size());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TSettingsLibrary::changed() const {
    if (fAutoSave) Save();
}

void TSettingsLibrary::GetRecord(const std::string& name, int tool, void* out, size_t size) const {
    const TSettingsRecordInfo* info = FindSettingsRecord(name);
    if (!info || info->size != size) throw std::invalid_argument("unknown settings record " + name);
    auto it = fRecords.find({name, tool});
    if (it != fRecords.end()) {
        std::memcpy(out, it->second.data(), size);
        return;
    }
    std::memset(out, 0, size);
    if (info->fillDefaults) info->fillDefaults(static_cast<uint8_t*>(out), tool);
}

void TSettingsLibrary::SetRecord(const std::string& name, int tool, const void* in, size_t size) {
    const TSettingsRecordInfo* info = FindSettingsRecord(name);
    if (!info || info->size != size) throw std::invalid_argument("unknown settings record " + name);
    const auto* p = static_cast<const uint8_t*>(in);
    fRecords[{name, tool}] = std::vector<uint8_t>(p, p + size);
    changed();
}

int64_t TSettingsLibrary::GetInt(const std::string& key, int64_t fallback) const {
    auto it = fValues.find(key);
    if (it == fValues.end()) return DefaultSettingsInt(key, fallback);
    if (const auto* i = std::get_if<int64_t>(&it->second)) return *i;
    return fallback;
}

void TSettingsLibrary::SetInt(const std::string& key, int64_t v) {
    fValues[key] = v;
    changed();
}

std::u16string TSettingsLibrary::GetText(const std::string& key, const std::u16string& fallback) const {
    auto it = fValues.find(key);
    if (it == fValues.end()) return DefaultSettingsText(key, fallback);
    if (const auto* t = std::get_if<std::u16string>(&it->second)) return *t;
    return fallback;
}

void TSettingsLibrary::SetText(const std::string& key, const std::u16string& v) {
    fValues[key] = v;
    changed();
}

namespace Velbuf {

namespace {
std::string toolKey(const char* name, int n) { return std::string(name) + "." + std::to_string(n); }

template <typename R>
void getRec(const char* name, int tool, R& r) {
    Library().GetRecord(name, tool, r.bytes.data(), R::kSize);
}
template <typename R>
void setRec(const char* name, int tool, const R& r) {
    Library().SetRecord(name, tool, r.bytes.data(), R::kSize);
}
}  // namespace

TSettingsLibrary& Library() { return *libraryPtr(); }
void SetLibrary(std::unique_ptr<TSettingsLibrary> lib) { libraryPtr() = std::move(lib); }

std::string DefaultSettingsPath() {
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) {
        base = x;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.config";
    } else {
        base = "/tmp";
    }
    return base + "/prominor/settings.dat";
}

void SetupVelbufSharing(uint8_t tool) {
    My_types::SetCurrentTool(tool);
    auto lib = std::make_unique<TSettingsLibrary>(DefaultSettingsPath());
    lib->Load();
    SetLibrary(std::move(lib));
}

void SetAllDefaults() { Library().SetAllDefaults(); }

TWindowId GetShellWnd() { return registry().shell; }
bool GetVMShellInitialised() { return registry().shellInitialised; }
void SetShellWnd(TWindowId w, bool initialised) {
    registry().shell = w;
    registry().shellInitialised = w != 0 && initialised;
}
void SetNewWnd(uint8_t tool, TWindowId w) { registry().tools[tool] = w; }
void SetActiveMainToolWindow(uint8_t, TWindowId w) { registry().activeMain = w; }
void SetActiveChildToolWindow(uint8_t, TWindowId w) { registry().activeChild = w; }
void UnSetWnd(uint8_t tool, TWindowId w) {
    auto it = registry().tools.find(tool);
    if (it != registry().tools.end() && it->second == w) registry().tools.erase(it);
    if (registry().activeMain == w) registry().activeMain = 0;
}
TWindowId GetToolWnd(uint8_t tool) {
    auto it = registry().tools.find(tool);
    return it == registry().tools.end() ? 0 : it->second;
}
TWindowId GetActiveMainToolWindow() { return registry().activeMain; }
TWindowId GetActiveChildToolWindow() { return registry().activeChild; }

TWindowId GetProgressWnd() { return registry().progress; }
void SetProgressWnd(TWindowId w) { registry().progress = w; }
void SetProgressParams(const void* record832) {
    std::memcpy(registry().progressParams.data(), record832, 832);
}
void GetProgressParams(void* record832) {
    std::memcpy(record832, registry().progressParams.data(), 832);
}

void GetTextSettings(TTextSettingsRec& r) { getRec("TextSettings", 0, r); }
void SetTextSettings(const TTextSettingsRec& r) { setRec("TextSettings", 0, r); }
void GetProminorSettings(uint8_t tool, TProminorSettingsBytes& r) { getRec("ProminorSettings", tool, r); }
void SetProminorSettings(uint8_t tool, const TProminorSettingsBytes& r) {
    setRec("ProminorSettings", tool, r);
}
void SetProminorSettingsMaxWanted(uint8_t tool, int32_t maxWanted) {
    TProminorSettingsBytes r;
    GetProminorSettings(tool, r);
    r.Set<int32_t>(kProminorSettingsMaxWantedOffset, maxWanted);
    SetProminorSettings(tool, r);
}
void GetProminorDatabaseSettings(TKeyWordDatabaseSettingsBytes& r) { getRec("ProminorDatabaseSettings", 0, r); }
void SetProminorDatabaseSettings(const TKeyWordDatabaseSettingsBytes& r) {
    setRec("ProminorDatabaseSettings", 0, r);
}
void GetWordlistSettings(TWordlistSettingsRec& r) { getRec("WordlistSettings", 0, r); }
void GetWordlistIndexSettings(TWordlistIndexSettingsRec& r) {
    getRec("WordlistIndexSettings", 0, r);
}
void SetWordlistIndexSettings(const TWordlistIndexSettingsRec& r) {
    setRec("WordlistIndexSettings", 0, r);
}
void GetConcSaveRec(TConcSettingsBytes& r) { getRec("ConcSaveRec", 0, r); }
void SetConcSaveRec(const TConcSettingsBytes& r) { setRec("ConcSaveRec", 0, r); }
void GetTimeLineSettings(TTimeLineSettingsRec& r) { getRec("TimeLineSettings", 0, r); }
void SetTimeLineSettings(const TTimeLineSettingsRec& r) { setRec("TimeLineSettings", 0, r); }
void GetTimeLineOrPlotSortPreferences(TTimeLineOrPlotSortPrefsRec& r) { getRec("TimeLineOrPlotSort", 0, r); }
void SetTimeLineOrPlotSortPreferences(const TTimeLineOrPlotSortPrefsRec& r) {
    setRec("TimeLineOrPlotSort", 0, r);
}
void GetRulerPlotWordCloudFeatures(TRulerPlotWordCloudFeaturesRec& r) { getRec("RulerPlotWordCloud", 0, r); }
void GetPrinterPrefs(TPrinterPrefsRec& r) { getRec("PrinterPrefs", 0, r); }
void SetPrinterPrefs(const TPrinterPrefsRec& r) { setRec("PrinterPrefs", 0, r); }
TLemmaListSettingsRec GetLemmaListSettings(uint8_t tool) {
    TLemmaListSettingsRec r;
    getRec("LemmaListSettings", tool, r);
    return r;
}
void GetMatchListSettings(uint8_t tool, TMatchListSettingsRec& r) { getRec("MatchListSettings", tool, r); }
TStopListSettingsRec GetStopListSettings(uint8_t tool) {
    TStopListSettingsRec r;
    getRec("StopListSettings", tool, r);
    return r;
}
void GetExportSettings(TExportSettingsRec& r) { getRec("ExportSettings", 0, r); }
void SetExportSettings(const TExportSettingsRec& r) { setRec("ExportSettings", 0, r); }
bool GetFastMinimalProcessing(uint8_t tool) { return Library().GetInt(toolKey("FastMinimal", tool)) != 0; }
void SetFastMinimalProcessing(uint8_t tool, bool on) { Library().SetInt(toolKey("FastMinimal", tool), on); }

int32_t GetDisplayWordsPerMillion() { return static_cast<int32_t>(Library().GetInt("DisplayWordsPerMillion")); }
void SetDisplayWordsPerMillion(int32_t mode) { Library().SetInt("DisplayWordsPerMillion", mode); }
bool GetShouldColourPercentages(int32_t listType) {
    return Library().GetInt(toolKey("ColourPercentages", listType)) != 0;
}
uint32_t GetAPercentageColour(int32_t, int32_t value) { return PercentageColour(value); }
bool GetMenuItemChecked(int32_t number) { return Library().GetInt(toolKey("MenuChecked", number)) != 0; }
void SetMenuItemChecked(int32_t number, bool checked) {
    Library().SetInt(toolKey("MenuChecked", number), checked);
}

std::u16string GetDefaultFolder(uint8_t tool) { return Library().GetText(toolKey("DefaultFolder", tool)); }
std::u16string GetUserReadWriteFolder() { return Library().GetText("UserReadWriteFolder"); }
std::u16string GetTempZipFolder() { return Library().GetText("TempZipFolder"); }
void SetTempZipFolder(const std::u16string& f) { Library().SetText("TempZipFolder", f); }
std::u16string GetLastOpenedFolder(uint8_t tool) { return Library().GetText(toolKey("LastOpenedFolder", tool)); }
void SetLastOpenedFolder(uint8_t tool, const std::u16string& f) {
    Library().SetText(toolKey("LastOpenedFolder", tool), f);
}
std::u16string GetLastMainToolFileName() { return Library().GetText("LastMainToolFileName"); }
void SetLastMainToolFileName(const std::u16string& n) { Library().SetText("LastMainToolFileName", n); }
std::u16string GetMyTempFilename() { return Library().GetText("MyTempFilename"); }
void SetMyTempFilename(const std::u16string& n) { Library().SetText("MyTempFilename", n); }

bool GetLogging() { return Library().GetInt("Logging") != 0; }
void SetLogging(bool on) { Library().SetInt("Logging", on); }
std::u16string GetTheLogFilename() { return Library().GetText("LogFilename"); }
void SetTheLogFilename(const std::u16string& n) { Library().SetText("LogFilename", n); }
std::u16string GetHelpfilename() { return Library().GetText("Helpfilename"); }
int32_t GetVMHelpAccessMode() { return static_cast<int32_t>(Library().GetInt("HelpAccessMode")); }

}  // namespace Velbuf
