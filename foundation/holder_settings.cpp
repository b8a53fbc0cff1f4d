/*
 * Reads and writes settings in the Velbuf library store under text keys, and gives typed access to
 * the fields of the text settings record. Booleans and numbers share one integer path, while
 * fixed-size byte records are packed into a text and unpacked again. Settings that vary by tool,
 * column or number carry those in the key, so a getter finds only what was set with the same
 * numbers.
 */
#include "foundation/holder_settings.h"

#include "platform/settings/velbuf.h"

namespace {
// Values are held as 64 bits; the int32_t getters below narrow them again.
int64_t getInt(const std::string& key, int64_t fallback = 0) {
    return Velbuf::Library().GetInt(key, fallback);
}
void setInt(const std::string& key, int64_t v) { Velbuf::Library().SetInt(key, v); }

// A record kept as text: two bytes a unit.
template <size_t N>
void getRecordText(const std::string& key, TByteRecord<N>& r) {
    // Cleared before anything is read, so a missing or unusable text leaves a zeroed record and
    // not the caller's old contents.
    r = TByteRecord<N>{};
    const std::u16string held = Velbuf::Library().GetText(key);
    // The length must fit exactly: an 8-byte record needs 4 units. A text saved when the record
    // had another size is ignored rather than partly copied.
    if (held.size() * 2 != N) return;
    for (size_t i = 0; i < held.size(); ++i) r.template Set<char16_t>(2 * i, held[i]);
}
template <size_t N>
void setRecordText(const std::string& key, const TByteRecord<N>& r) {
    // With an odd N, N / 2 would round down and the last byte would be lost.
    static_assert(N % 2 == 0);
    // Zero bytes in the record become zero units inside this text. The reader checks the full
    // length, so the text has to come back with them intact.
    std::u16string s(N / 2, u'\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = r.template Get<char16_t>(2 * i);
    Velbuf::Library().SetText(key, s);
}

std::string columnKey(TVelmorianList t, int32_t col) {
    // The dot between the numbers keeps keys apart: type 1 with column 12 gives "1.12" and type 11
    // with column 2 gives "11.2".
    return "DefaultColumnVisible." + std::to_string(t) + "." + std::to_string(col);
}
std::string betweenKey(int32_t number) {
    return "TextSelectBetweenContext." + std::to_string(number);
}
}  // namespace

namespace Holder_text_settings {
int32_t LCID(const TTextSettingsRec& r) { return r.Get<int32_t>(kLCID); }
void SetLCID(TTextSettingsRec& r, int32_t lcid) { r.Set<int32_t>(kLCID, lcid); }
std::u16string LanguageName(const TTextSettingsRec& r) {
    return r.GetWide(kLanguageName, kLanguageNameChars);
}
void SetLanguageName(TTextSettingsRec& r, const std::u16string& name) {
    r.SetWide(kLanguageName, kLanguageNameChars - 1, name);
}
std::u16string FontName(const TTextSettingsRec& r) { return r.GetWide(kFontName, kFontNameChars); }
int32_t FontSize(const TTextSettingsRec& r) { return r.Get<int32_t>(kFontSize); }
void SetFont(TTextSettingsRec& r, const std::u16string& name, int32_t points) {
    r.SetWide(kFontName, kFontNameChars, name);
    r.Set<int32_t>(kFontSize, points);
}
std::u16string LetterSymbols(const TTextSettingsRec& r) {
    return r.GetWide(kLetterSymbols, kLetterSymbolsChars);
}
std::u16string HeaderEndMarker(const TTextSettingsRec& r) {
    return r.GetWide(kHeaderEndMarker, kHeaderEndMarkerChars);
}
}  // namespace Holder_text_settings

namespace Holder_settings {
bool GetReplaceTagsWithDescriptions() { return getInt("ReplaceTagsWithDescriptions") != 0; }
void SetReplaceTagsWithDescriptions(bool on) { setInt("ReplaceTagsWithDescriptions", on); }
bool GetDontAskAfterSorting() { return getInt("DontAskAfterSorting") != 0; }
void SetDontAskAfterSorting(bool on) { setInt("DontAskAfterSorting", on); }
bool GetDefaultColumnVisible(TVelmorianList t, int32_t col) {
    // The fallback is 1, so a column counts as visible until it is explicitly hidden; the other
    // switches here are off until set.
    return getInt(columnKey(t, col), 1) != 0;
}
void SetDefaultColumnVisible(TVelmorianList t, int32_t col, bool on) {
    setInt(columnKey(t, col), on);
}
int32_t GetBaseHeadingsWidth(uint8_t tool) {
    return static_cast<int32_t>(getInt("BaseHeadingsWidth." + std::to_string(tool)));
}
void SetBaseHeadingsWidth(uint8_t tool, int32_t pixels) {
    setInt("BaseHeadingsWidth." + std::to_string(tool), pixels);
}
void SetScriptProgress(int32_t n, int32_t outOf) {
    setInt("ScriptProgress.N", n);
    setInt("ScriptProgress.OutOf", outOf);
}
int32_t GetScriptProgressN() { return static_cast<int32_t>(getInt("ScriptProgress.N")); }
int32_t GetScriptProgressOutOf() { return static_cast<int32_t>(getInt("ScriptProgress.OutOf")); }
// One key serves all tools, so a later call replaces the tool noted before.
void SetToolAlteredSettings(uint8_t tool) { setInt("ToolAlteredSettings", tool); }
int32_t GetToolAlteredSettings() {
    // Stored tools lie between 0 and 255, so -1 can only mean that none has been noted, while 0
    // remains a real tool number.
    return static_cast<int32_t>(getInt("ToolAlteredSettings", -1));
}
bool GetTextSelectingBetween() { return getInt("TextSelectingBetween") != 0; }
void SetTextSelectingBetween(bool on) { setInt("TextSelectingBetween", on); }
void GetTextSelectBetweenContext(int32_t number, TContextRecW& rec) {
    // A number with nothing saved under it gives a zeroed record.
    getRecordText(betweenKey(number), rec);
}
void SetTextSelectBetweenContext(int32_t number, const TContextRecW& rec) {
    setRecordText(betweenKey(number), rec);
}
int32_t GetHeaderCutCount() { return static_cast<int32_t>(getInt("HeaderCutCount")); }
void SetHeaderCutCount(int32_t n) { setInt("HeaderCutCount", n); }
void GetGeneralPlotSettings(TGeneralPlotSettings& r) { getRecordText("GeneralPlotSettings", r); }
void SetGeneralPlotSettings(const TGeneralPlotSettings& r) {
    setRecordText("GeneralPlotSettings", r);
}
std::u16string GetExportHeaderText() { return Velbuf::Library().GetText("ExportHeaderText"); }
void SetExportHeaderText(const std::u16string& text) {
    Velbuf::Library().SetText("ExportHeaderText", text);
}
}  // namespace Holder_settings
