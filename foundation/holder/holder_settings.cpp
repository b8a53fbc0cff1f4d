/*
 * Gives the holder named access to two kinds of settings: fields inside a text settings record
 * that the caller passes in, and values kept in the settings library under text keys. The record
 * functions forward to the record's own methods and keep nothing themselves. The library functions
 * turn flags and numbers into integers on the way in and back on the way out, so a getter and its
 * setter must use the same key. Select-between contexts and the header cut count live with the
 * buffer settings and are passed through.
 */
#include "foundation/holder/holder_settings.h"

#include "foundation/text_reading/buffer_settings.h"
#include "platform/settings/record_text.h"
#include "platform/settings/velbuf.h"

namespace {
// The dots keep keys apart: type 1, column 12 gives "DefaultColumnVisible.1.12", while type 11,
// column 2 gives "DefaultColumnVisible.11.2".
std::string columnKey(TVelmorianList t, int32_t col) {
    return "DefaultColumnVisible." + std::to_string(t) + "." + std::to_string(col);
}
}  // namespace

namespace Holder_text_settings {
int32_t LCID(const TTextSettingsRec& r) { return r.LocaleId(); }
void SetLCID(TTextSettingsRec& r, int32_t lcid) { r.SetLocaleId(lcid); }
std::u16string LanguageName(const TTextSettingsRec& r) { return r.LanguageName(); }
void SetLanguageName(TTextSettingsRec& r, const std::u16string& name) { r.SetLanguageName(name); }
std::u16string FontName(const TTextSettingsRec& r) { return r.FontName(); }
int32_t FontSize(const TTextSettingsRec& r) { return r.FontSize(); }
void SetFont(TTextSettingsRec& r, const std::u16string& name, int32_t points) {
    r.SetFont(name, points);
}
std::u16string LetterSymbols(const TTextSettingsRec& r) { return r.AllowedSymbols(); }
}  // namespace Holder_text_settings

namespace Holder_settings {
bool GetReplaceTagsWithDescriptions() {
    return Velbuf::GetIntValue("ReplaceTagsWithDescriptions") != 0;
}
void SetReplaceTagsWithDescriptions(bool on) {
    Velbuf::SetIntValue("ReplaceTagsWithDescriptions", on);
}
bool GetDontAskAfterSorting() { return Velbuf::GetIntValue("DontAskAfterSorting") != 0; }
void SetDontAskAfterSorting(bool on) { Velbuf::SetIntValue("DontAskAfterSorting", on); }
bool GetDefaultColumnVisible(TVelmorianList t, int32_t col) {
    // The fallback of 1 makes a column visible until a 0 is stored for it.
    return Velbuf::GetIntValue(columnKey(t, col), 1) != 0;
}
void SetDefaultColumnVisible(TVelmorianList t, int32_t col, bool on) {
    Velbuf::SetIntValue(columnKey(t, col), on);
}
int32_t GetBaseHeadingsWidth(uint8_t tool) {
    return static_cast<int32_t>(Velbuf::GetIntValue("BaseHeadingsWidth." + std::to_string(tool)));
}
void SetBaseHeadingsWidth(uint8_t tool, int32_t pixels) {
    Velbuf::SetIntValue("BaseHeadingsWidth." + std::to_string(tool), pixels);
}
// Stores two separate values, so a reader calling between the two writes can see the new n with
// the old total.
void SetScriptProgress(int32_t n, int32_t outOf) {
    Velbuf::SetIntValue("ScriptProgress.N", n);
    Velbuf::SetIntValue("ScriptProgress.OutOf", outOf);
}
int32_t GetScriptProgressN() {
    return static_cast<int32_t>(Velbuf::GetIntValue("ScriptProgress.N"));
}
int32_t GetScriptProgressOutOf() {
    return static_cast<int32_t>(Velbuf::GetIntValue("ScriptProgress.OutOf"));
}
void SetToolAlteredSettings(uint8_t tool) { Velbuf::SetIntValue("ToolAlteredSettings", tool); }
int32_t GetToolAlteredSettings() {
    // The fallback is -1 because 0 could be a tool number.
    return static_cast<int32_t>(Velbuf::GetIntValue("ToolAlteredSettings", -1));
}
// The same values the buffer processor reads.
bool GetTextSelectingBetween() { return Buffer_settings::GetTextSelectingBetween(); }
void SetTextSelectingBetween(bool on) { Buffer_settings::SetTextSelectingBetween(on); }
// The number is passed on unchecked; callers count from 1, as the holder's notes do.
void GetTextSelectBetweenContext(int32_t number, TContextRecW& rec) {
    Buffer_settings::GetTextSelectBetweenContext(number, rec);
}
void SetTextSelectBetweenContext(int32_t number, const TContextRecW& rec) {
    Buffer_settings::SetTextSelectBetweenContext(number, rec);
}
// The count the buffer processor keeps as it cuts headers.
int32_t GetHeaderCutCount() { return Buffer_settings::GetTimesEndOfTextHeaderCut(); }
// Writes the same counter the header cutting uses, so setting 0 restarts the count that the notes
// report.
void SetHeaderCutCount(int32_t n) { Buffer_settings::SetTimesEndOfTextHeaderCut(n); }
void GetGeneralPlotSettings(TGeneralPlotSettings& r) {
    // The record is stored whole under one key, so changing one setting means reading it, altering
    // it and writing it all back.
    Velbuf::GetRecordText("GeneralPlotSettings", r);
}
void SetGeneralPlotSettings(const TGeneralPlotSettings& r) {
    Velbuf::SetRecordText("GeneralPlotSettings", r);
}
std::u16string GetExportHeaderText() { return Velbuf::Library().GetText("ExportHeaderText"); }
void SetExportHeaderText(const std::u16string& text) {
    Velbuf::Library().SetText("ExportHeaderText", text);
}
}  // namespace Holder_settings
