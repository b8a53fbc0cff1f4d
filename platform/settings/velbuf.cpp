/*
 * Keeps the settings in memory and in one file that several running programs may share. A read
 * takes the stored entry or a default; a write changes memory, notes the key as changed and, with
 * auto save on, merges the changed keys into the file under a lock. The Velbuf functions are
 * mostly thin typed calls on the current library, which SetupVelbufSharing replaces with one
 * loaded from the user's settings path. Window ids and progress bytes are held apart from it, in
 * memory.
 */
#include "platform/settings/velbuf.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/runtime/dialogs.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/prominor_settings.h"
#include "platform/settings/settings_defaults.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {

// The first eight bytes of the file. A file that begins otherwise counts as damaged and is moved
// aside, so a change here makes existing settings files unreadable.
constexpr char kMagic[8] = {'P', 'R', 'M', 'S', 'E', 'T', '0', '1'};

// The window registry and the progress record: memory only, never saved.
struct TWindowRegistry {
    // Zero means no window, here and in the other ids.
    TWindowId shell = 0;
    bool shellInitialised = false;
    TWindowId progress = 0;
    TWindowId activeMain = 0;
    TWindowId activeChild = 0;
    std::map<uint8_t, TWindowId> tools;
    std::vector<uint8_t> progressParams = std::vector<uint8_t>(832, 0);
};

// Built on the first call, so it can be used whatever the order in which other static objects are
// set up.
TWindowRegistry& registry() {
    static TWindowRegistry r;
    return r;
}

std::unique_ptr<TSettingsLibrary>& libraryPtr() {
    // Starts with a default-constructed library, so Library() has something to return before
    // SetupVelbufSharing has run.
    static std::unique_ptr<TSettingsLibrary> lib = std::make_unique<TSettingsLibrary>();
    return lib;
}

std::string absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    // A relative path counts as unset, since it would mean another place with each working
    // directory.
    return v && v[0] == '/' ? std::string(v) : std::string();
}

// What the store has to tell the user, until the window shows it.
struct TNotices {
    std::vector<std::u16string> pending;
    // Set once the missing home folder has been reported; later setups still log it but no longer
    // queue it for the user.
    bool noHomeTold = false;
};
TNotices& notices() {
    static TNotices n;
    return n;
}

// Logs the text and, when toUser, keeps it for the user.
void tell(const std::string& text, bool toUser) {
    Vm_log::AddToLog(text);
    if (toUser) notices().pending.push_back(Utf8ToU16(text));
}

}  // namespace

TSettingsLibrary::TSettingsLibrary(std::string path) : fPath(std::move(path)) {}

void TSettingsLibrary::SetAllDefaults() {
    fContents = TContents();
    fChangedRecords.clear();
    fChangedValues.clear();
    // Without this flag the next save would merge the old entries back in from the file.
    fResetAll = true;
    changed();
}

// Parses into a local object and hands it over at the very end, so out is untouched unless the
// outcome is Read. Exceptions raised on the way become Damaged, with their text in why.
TSettingsLibrary::TReadOutcome TSettingsLibrary::readFile(TContents& out, std::string& why) const {
    std::vector<uint8_t> bytes;
    try {
        struct stat st;
        // lstat does not follow links, so a symbolic link under this name is seen as itself and
        // fails the regular-file test below.
        if (::lstat(fPath.c_str(), &st) != 0) return TReadOutcome::Missing;
        if (!S_ISREG(st.st_mode)) {
            why = fPath + ": not a regular file";
            return TReadOutcome::Damaged;
        }
        if (st.st_size == 0) return TReadOutcome::Missing;  // nothing to lose
        bytes = ReadWholeFile(fPath);
    } catch (const std::exception& e) {
        why = e.what();
        return TReadOutcome::Damaged;
    }
    try {
        TVMMemoryStream s(std::move(bytes));
        s.fName = fPath;
        char magic[8];
        s.ReadExact(magic, 8);
        if (std::memcmp(magic, kMagic, 8) != 0) s.Fail("not a settings file");
        TContents c;
        const int32_t nRecords = s.ReadCount(12);
        for (int32_t i = 0; i < nRecords; ++i) {
            const std::string name = U16ToUtf8(ReadAString(s, 256));
            const int32_t tool = s.ReadInt32();
            // An unknown name gives null, but its size and bytes are still read so that the stream
            // stands at the next record.
            const TSettingsRecordInfo* info = FindSettingsRecord(name);
            const int32_t size = s.ReadCount(1, 1 << 20);
            std::vector<uint8_t> record = s.ReadBytes(static_cast<size_t>(size));
            // A record whose size no longer matches the table is dropped for its default.
            if (info && record.size() == info->size) c.records[{name, tool}] = std::move(record);
        }
        const int32_t nValues = s.ReadCount(5);
        for (int32_t i = 0; i < nValues; ++i) {
            const std::string key = U16ToUtf8(ReadAString(s, 256));
            const uint8_t kind = s.ReadByte();
            // The kind byte tells which type follows: 0 an int64, 1 a text. writeMerged writes the
            // same two, and a new kind has to be added in both places.
            if (kind == 0) {
                c.values[key] = s.ReadInt64();
            } else if (kind == 1) {
                c.values[key] = ReadAString(s, 1 << 16);
            } else {
                s.Fail("unknown value kind");
            }
        }
        // Leftover bytes mean that the counts and the data disagree, so nothing from the file is
        // used.
        if (s.Remaining() != 0) s.Fail("trailing bytes");
        out = std::move(c);
        return TReadOutcome::Read;
    } catch (const std::exception& e) {
        why = e.what();
        return TReadOutcome::Damaged;
    }
}

// The damaged file goes aside under a name of its own, so that the next save (of this
// or another program) cannot write over what it still holds.
void TSettingsLibrary::keepDamagedFile(const std::string& why) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string backup = fPath + ".damaged-" + stamp;
    struct stat st;
    // Two files set aside within one second would get the same name, and rename would replace the
    // first. A number is therefore added, "-2", then "-3", until the name is free.
    for (int n = 2; ::lstat(backup.c_str(), &st) == 0; ++n)
        backup = fPath + ".damaged-" + stamp + "-" + std::to_string(n);
    // The first damage met by this library is shown to the user; later ones are only logged.
    const bool toUser = !fDamageTold;
    fDamageTold = true;
    if (::rename(fPath.c_str(), backup.c_str()) == 0) {
        tell("The settings file " + fPath + " is damaged (" + why +
                 "): the default settings are used, and the damaged file is kept as " + backup +
                 ".",
             toUser);
    } else {
        tell("The settings file " + fPath + " is damaged (" + why +
                 ") and could not be kept aside (" + std::strerror(errno) +
                 "): the default settings are used.",
             toUser);
    }
}

// Drops unsaved changes along with the old contents. True means a file was read; with an empty
// path, a missing file or a damaged one the library stays empty, so reads give defaults.
bool TSettingsLibrary::Load() {
    fContents = TContents();
    fChangedRecords.clear();
    fChangedValues.clear();
    fResetAll = false;
    if (fPath.empty()) return false;
    std::string why;
    TContents c;
    switch (readFile(c, why)) {
        case TReadOutcome::Read:
            fContents = std::move(c);
            return true;
        case TReadOutcome::Missing:
            return false;
        case TReadOutcome::Damaged:
            keepDamagedFile(why);
            return false;
    }
    return false;
}

// Reads the file again, lays this library's changed keys over it and writes the result whole. It
// throws on failure with the change sets still filled, so a later save tries the same changes
// again.
bool TSettingsLibrary::writeMerged() {
    const std::string folder = std::filesystem::path(fPath).parent_path().string();
    // A folder that already exists is the normal case. Any other failure, such as a missing
    // parent, goes on to create_directories, which makes the whole chain.
    if (!folder.empty() && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);  // missing parents
        if (ec) throw std::runtime_error(folder + ": cannot make the folder: " + ec.message());
        ::chmod(folder.c_str(), 0700);
    }
    // One writer at a time: the lock lives in a file of its own beside the settings.
    const std::string lockPath = fPath + ".lock";
    // The settings file could not carry the lock itself, because keepDamagedFile may rename it and
    // the lock would go with it. O_CLOEXEC keeps a program started from this one from inheriting
    // the descriptor, and with it the lock.
    const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0) throw std::runtime_error(lockPath + ": cannot open: " + std::strerror(errno));
    // Declared before the steps that can throw, so the lock is released on every way out of the
    // function.
    struct TUnlock {
        int fd;
        ~TUnlock() { ::close(fd); }  // closing releases the lock
    } unlock{lock};
    // Waits until the other holder is done. A signal can break the wait with EINTR, and only then
    // is it tried again.
    while (::flock(lock, LOCK_EX) != 0)
        if (errno != EINTR)
            throw std::runtime_error(lockPath + ": cannot lock: " + std::strerror(errno));

    TContents merged;
    // The file is read under the lock and fContents is not used as the base, since another program
    // may have saved after this one loaded. After a reset the file is skipped, so its old entries
    // disappear.
    if (!fResetAll) {
        std::string why;
        if (readFile(merged, why) == TReadOutcome::Damaged) {
            keepDamagedFile(why);
            merged = TContents();
        }
    }
    // Only keys changed here replace those in the file. If another program saved
    // "DisplayWordsPerMillion" while this one changed "Logging", both survive; if both changed the
    // same key, the later save wins.
    for (const TRecordKey& k : fChangedRecords) {
        auto it = fContents.records.find(k);
        if (it != fContents.records.end()) merged.records[k] = it->second;
    }
    for (const std::string& k : fChangedValues) {
        auto it = fContents.values.find(k);
        if (it != fContents.values.end()) merged.values[k] = it->second;
    }

    TVMMemoryStream s;
    s.WriteBytes(kMagic, 8);
    // The order from here on must mirror readFile: the record count, then name, tool, size and
    // bytes for each; the value count, then key, kind and value for each.
    s.WriteInt32(static_cast<int32_t>(merged.records.size()));
    for (const auto& [key, bytes] : merged.records) {
        WriteAString(s, Utf8ToU16(key.first));
        s.WriteInt32(key.second);
        s.WriteInt32(static_cast<int32_t>(bytes.size()));
        s.WriteBytes(bytes.data(), bytes.size());
    }
    s.WriteInt32(static_cast<int32_t>(merged.values.size()));
    for (const auto& [key, v] : merged.values) {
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
    // Memory takes over the merged result, so settings that other programs saved become visible
    // here too. The change sets are cleared only now that the write has succeeded.
    fContents = std::move(merged);
    fChangedRecords.clear();
    fChangedValues.clear();
    fResetAll = false;
    return true;
}

bool TSettingsLibrary::Save() {
    // Without a path the library lives in memory only. That counts as success, so changed() gives
    // no warning.
    if (fPath.empty()) return true;
    try {
        writeMerged();
        fLastError.clear();
        // A success arms the warning again, so a new failure later on is told once more.
        fSaveFailureTold = false;
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}

void TSettingsLibrary::changed() {
    // With auto save off, the change just waits in the change sets for a later Save.
    if (!fAutoSave || Save()) return;
    // Told once until a save succeeds again; the change stays in memory.
    if (fSaveFailureTold) return;
    // Set before the message is shown: if another setting changes while the dialog is open and
    // also fails to save, the test above returns instead of opening a second dialog.
    fSaveFailureTold = true;
    tell("The settings could not be saved (" + fLastError +
             "); changes are kept only until the program ends.",
         true);
    Velbuf::ShowPendingNotices();
}

// Fills out with the stored record, or with its defaults when none is stored for this name and
// tool. An unknown name or a size other than the table's throws before out is touched.
void TSettingsLibrary::GetRecord(const std::string& name, int tool, void* out, size_t size) const {
    const TSettingsRecordInfo* info = FindSettingsRecord(name);
    if (!info || info->size != size) throw std::invalid_argument("unknown settings record " + name);
    auto it = fContents.records.find({name, tool});
    if (it != fContents.records.end()) {
        // The stored vector has exactly this size, because SetRecord and readFile both check it
        // against the table.
        std::memcpy(out, it->second.data(), size);
        return;
    }
    std::memset(out, 0, size);
    if (info->fillDefaults) info->fillDefaults(static_cast<uint8_t*>(out), tool);
}

// Keeps a copy, so the caller's buffer may go away afterwards. Equal bytes still count as a change
// and start a save when auto save is on.
void TSettingsLibrary::SetRecord(const std::string& name, int tool, const void* in, size_t size) {
    const TSettingsRecordInfo* info = FindSettingsRecord(name);
    if (!info || info->size != size) throw std::invalid_argument("unknown settings record " + name);
    const auto* p = static_cast<const uint8_t*>(in);
    fContents.records[{name, tool}] = std::vector<uint8_t>(p, p + size);
    fChangedRecords.insert({name, tool});
    changed();
}

// A key that is not stored gets its default from the settings table, with the fallback as last
// resort. A key stored as text gives the fallback at once, without asking the table.
int64_t TSettingsLibrary::GetInt(const std::string& key, int64_t fallback) const {
    auto it = fContents.values.find(key);
    if (it == fContents.values.end()) return DefaultSettingsInt(key, fallback);
    if (const auto* i = std::get_if<int64_t>(&it->second)) return *i;
    return fallback;
}

// Integers and texts share one set of keys, so this also replaces a text stored under the same
// key.
void TSettingsLibrary::SetInt(const std::string& key, int64_t v) {
    fContents.values[key] = v;
    fChangedValues.insert(key);
    changed();
}

std::u16string TSettingsLibrary::GetText(const std::string& key,
                                         const std::u16string& fallback) const {
    auto it = fContents.values.find(key);
    if (it == fContents.values.end()) return DefaultSettingsText(key, fallback);
    if (const auto* t = std::get_if<std::u16string>(&it->second)) return *t;
    return fallback;
}

void TSettingsLibrary::SetText(const std::string& key, const std::u16string& v) {
    fContents.values[key] = v;
    fChangedValues.insert(key);
    changed();
}

namespace Velbuf {

namespace {
// The number is joined with a dot: ("FastMinimal", 3) gives "FastMinimal.3". DefaultSettingsText
// tests for the same dot, and values already stored are found only under this form.
std::string toolKey(const char* name, int n) { return std::string(name) + "." + std::to_string(n); }

// The record type supplies the size, so R::kSize must equal the size in the row for this name or
// the library throws.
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
// Destroys the previous library, so a reference obtained from Library() must not be kept across
// this call.
void SetLibrary(std::unique_ptr<TSettingsLibrary> lib) { libraryPtr() = std::move(lib); }

// With XDG_CONFIG_HOME unset and HOME=/home/user this gives
// /home/user/.config/prominor/settings.dat. With neither usable it is empty, which means memory
// only.
std::string DefaultSettingsPath() {
    std::string base = absoluteEnv("XDG_CONFIG_HOME");
    if (base.empty()) {
        const std::string home = absoluteEnv("HOME");
        if (home.empty()) return {};
        base = home + "/.config";
    }
    return base + "/prominor/settings.dat";
}

void SetupVelbufSharing(uint8_t tool) {
    My_types::SetCurrentTool(tool);
    const std::string path = DefaultSettingsPath();
    // Setup goes on with the empty path: Load then reads nothing, and Save succeeds without
    // writing.
    if (path.empty()) {
        tell(
            "No home folder is set (HOME and XDG_CONFIG_HOME are not absolute "
            "folders): settings are kept in memory and are lost when the program ends.",
            !notices().noHomeTold);
        notices().noHomeTold = true;
    }
    auto lib = std::make_unique<TSettingsLibrary>(path);
    // Loaded before it is installed, so Library() does not hand out one that is still unread. A
    // notice about a damaged file stays queued until ShowPendingNotices is called.
    lib->Load();
    SetLibrary(std::move(lib));
}

// Refers to the live queue, which ShowPendingNotices empties; copy the texts if they are needed
// after that.
const std::vector<std::u16string>& PendingNotices() { return notices().pending; }

void ShowPendingNotices() {
    // The texts leave the queue before the first dialog opens. A notice that arrives meanwhile
    // waits for the next call, and a nested call does not show these again.
    std::vector<std::u16string> texts = std::move(notices().pending);
    notices().pending.clear();
    for (const std::u16string& t : texts)
        Vm_dialogs::Dialogs().Show({t, u"Settings", TMsgIcon::Warning, TMsgButtons::OK, 0});
}

void SetAllDefaults() { Library().SetAllDefaults(); }

TWindowId GetShellWnd() { return registry().shell; }
bool GetVMShellInitialised() { return registry().shellInitialised; }
void SetShellWnd(TWindowId w, bool initialised) {
    registry().shell = w;
    // No window can never count as initialised: SetShellWnd(0, true) stores false.
    registry().shellInitialised = w != 0 && initialised;
}
void SetNewWnd(uint8_t tool, TWindowId w) { registry().tools[tool] = w; }
// The tool number is ignored. There is one active main window for all tools, and the latest call
// wins.
void SetActiveMainToolWindow(uint8_t, TWindowId w) { registry().activeMain = w; }
void SetActiveChildToolWindow(uint8_t, TWindowId w) { registry().activeChild = w; }
// Forgets the window only while it is still the registered one. If a second window of the tool has
// taken its place, closing the first leaves the second registered.
void UnSetWnd(uint8_t tool, TWindowId w) {
    auto it = registry().tools.find(tool);
    if (it != registry().tools.end() && it->second == w) registry().tools.erase(it);
    if (registry().activeMain == w) registry().activeMain = 0;
}
TWindowId GetToolWnd(uint8_t tool) {
    // Looked up with find, because the index operator would add an entry for a tool that has no
    // window.
    auto it = registry().tools.find(tool);
    return it == registry().tools.end() ? 0 : it->second;
}
TWindowId GetActiveMainToolWindow() { return registry().activeMain; }
TWindowId GetActiveChildToolWindow() { return registry().activeChild; }

TWindowId GetProgressWnd() { return registry().progress; }
void SetProgressWnd(TWindowId w) { registry().progress = w; }
// The caller's buffer must hold at least 832 bytes, which cannot be checked through a void
// pointer. A read before the first write gives zeros.
void SetProgressParams(const void* record832) {
    std::memcpy(registry().progressParams.data(), record832, 832);
}
void GetProgressParams(void* record832) {
    std::memcpy(record832, registry().progressParams.data(), 832);
}

// Records shared by all tools are kept under tool 0. The lemma, match and stop lists pass the real
// tool number, so each tool has its own copy.
void GetTextSettings(TTextSettingsRec& r) { getRec("TextSettings", 0, r); }
void SetTextSettings(const TTextSettingsRec& r) { setRec("TextSettings", 0, r); }
void SetProminorSettingsMaxWanted(uint8_t tool, int32_t maxWanted) {
    TVM_prominor_settings_type32 r;
    // The whole record is read first, so that writing it back changes max_wanted and carries the
    // other fields along.
    GetProminorSettings(tool, r);
    r.max_wanted = maxWanted;
    SetProminorSettings(tool, r);
}
void GetProminorDatabaseSettings(TKeyWordDatabaseSettingsBytes& r) {
    getRec("ProminorDatabaseSettings", 0, r);
}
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
void GetTimeLineOrPlotSortPreferences(TTimeLineOrPlotSortPrefsRec& r) {
    getRec("TimeLineOrPlotSort", 0, r);
}
void SetTimeLineOrPlotSortPreferences(const TTimeLineOrPlotSortPrefsRec& r) {
    setRec("TimeLineOrPlotSort", 0, r);
}
void GetRulerPlotWordCloudFeatures(TRulerPlotWordCloudFeaturesRec& r) {
    getRec("RulerPlotWordCloud", 0, r);
}
void GetPrinterPrefs(TPrinterPrefsRec& r) { getRec("PrinterPrefs", 0, r); }
void SetPrinterPrefs(const TPrinterPrefsRec& r) { setRec("PrinterPrefs", 0, r); }
// With nothing stored for the tool the record is all zero, as its row has no fill function, and
// LoadFlag() gives 0.
TLemmaListSettingsRec GetLemmaListSettings(uint8_t tool) {
    TLemmaListSettingsRec r;
    getRec("LemmaListSettings", tool, r);
    return r;
}
void GetMatchListSettings(uint8_t tool, TMatchListSettingsRec& r) {
    getRec("MatchListSettings", tool, r);
}
TStopListSettingsRec GetStopListSettings(uint8_t tool) {
    TStopListSettingsRec r;
    getRec("StopListSettings", tool, r);
    return r;
}
void GetExportSettings(TExportSettingsRec& r) { getRec("ExportSettings", 0, r); }
void SetExportSettings(const TExportSettingsRec& r) { setRec("ExportSettings", 0, r); }
// Switches are kept as integers: true is written as 1, and any value but zero reads as true.
bool GetFastMinimalProcessing(uint8_t tool) {
    return Library().GetInt(toolKey("FastMinimal", tool)) != 0;
}
void SetFastMinimalProcessing(uint8_t tool, bool on) {
    Library().SetInt(toolKey("FastMinimal", tool), on);
}

int32_t GetDisplayWordsPerMillion() {
    // Values are stored in 64 bits, but the setter takes an int32, so narrowing loses nothing that
    // was set through it.
    return static_cast<int32_t>(Library().GetInt("DisplayWordsPerMillion"));
}
void SetDisplayWordsPerMillion(int32_t mode) { Library().SetInt("DisplayWordsPerMillion", mode); }
bool GetShouldColourPercentages(int32_t listType) {
    return Library().GetInt(toolKey("ColourPercentages", listType)) != 0;
}
// The first argument is ignored, so the colour depends on the percentage alone.
uint32_t GetAPercentageColour(int32_t, int32_t value) { return PercentageColour(value); }
bool GetMenuItemChecked(int32_t number) {
    return Library().GetInt(toolKey("MenuChecked", number)) != 0;
}
void SetMenuItemChecked(int32_t number, bool checked) {
    Library().SetInt(toolKey("MenuChecked", number), checked);
}

// Until a folder is stored for the tool, the default is computed from HOME and is the same for
// each tool, for example /home/user/Prominor.
std::u16string GetDefaultFolder(uint8_t tool) {
    return Library().GetText(toolKey("DefaultFolder", tool));
}
std::u16string GetUserReadWriteFolder() { return Library().GetText("UserReadWriteFolder"); }
std::u16string GetTempZipFolder() { return Library().GetText("TempZipFolder"); }
void SetTempZipFolder(const std::u16string& f) { Library().SetText("TempZipFolder", f); }
std::u16string GetLastOpenedFolder(uint8_t tool) {
    return Library().GetText(toolKey("LastOpenedFolder", tool));
}
// Goes through the library's change step, so with auto save on each new folder also rewrites the
// settings file.
void SetLastOpenedFolder(uint8_t tool, const std::u16string& f) {
    Library().SetText(toolKey("LastOpenedFolder", tool), f);
}
// One name shared by all tools, whereas the last opened folder has a key for each tool.
std::u16string GetLastMainToolFileName() { return Library().GetText("LastMainToolFileName"); }
void SetLastMainToolFileName(const std::u16string& n) {
    Library().SetText("LastMainToolFileName", n);
}
std::u16string GetMyTempFilename() { return Library().GetText("MyTempFilename"); }
void SetMyTempFilename(const std::u16string& n) { Library().SetText("MyTempFilename", n); }

bool GetLogging() { return Library().GetInt("Logging") != 0; }
// Only stores the switch; tell() above passes its text to the log without asking for it.
void SetLogging(bool on) { Library().SetInt("Logging", on); }
std::u16string GetTheLogFilename() { return Library().GetText("LogFilename"); }
void SetTheLogFilename(const std::u16string& n) { Library().SetText("LogFilename", n); }
std::u16string GetHelpfilename() { return Library().GetText("Helpfilename"); }
int32_t GetVMHelpAccessMode() { return static_cast<int32_t>(Library().GetInt("HelpAccessMode")); }

}  // namespace Velbuf
