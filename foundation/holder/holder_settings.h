// What the result holder reads from the text settings record and from the settings
// library beyond the library's records: the fields of the text settings it names
// (offsets in the 3028-byte record), the tag preferences, the default visible columns,
// script progress, the select-between contexts, the end-of-header cut count, the
// general plot settings and the export header text.
// Text settings layout: docs/formats/text-settings.md; keys: docs/formats/results-file.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/text_reading/tag_settings.h"
#include "platform/list_framework/vm_list_types.h"
#include "platform/settings/settings_records.h"

// The general plot settings (60 bytes); the holder carries them whole.
struct TGeneralPlotSettings : TByteRecord<60> {};

namespace Holder_text_settings {
// The holder's readings of the text settings; the layout is TTextSettingsRec's
// (platform/settings/text_settings.h).

int32_t LCID(const TTextSettingsRec& r);
void SetLCID(TTextSettingsRec& r, int32_t lcid);
std::u16string LanguageName(const TTextSettingsRec& r);
void SetLanguageName(TTextSettingsRec& r, const std::u16string& name);
std::u16string FontName(const TTextSettingsRec& r);
int32_t FontSize(const TTextSettingsRec& r);
void SetFont(TTextSettingsRec& r, const std::u16string& name, int32_t points);
std::u16string LetterSymbols(const TTextSettingsRec& r);
}  // namespace Holder_text_settings

namespace Holder_settings {
// Tag preferences: show a tag's description in place of the tag.
bool GetReplaceTagsWithDescriptions();
void SetReplaceTagsWithDescriptions(bool on);
// Whether a list that was only re-sorted still asks to be saved (false: it asks).
bool GetDontAskAfterSorting();
void SetDontAskAfterSorting(bool on);
// Whether true column col of a list type shows by default (true unless set).
bool GetDefaultColumnVisible(TVelmorianList listType, int32_t col);
void SetDefaultColumnVisible(TVelmorianList listType, int32_t col, bool on);
// The first column's pixel width of a tool's base headings (0: the headings' own).
int32_t GetBaseHeadingsWidth(uint8_t tool);
void SetBaseHeadingsWidth(uint8_t tool, int32_t pixels);
// Script progress: the text being handled and the number of texts.
void SetScriptProgress(int32_t n, int32_t outOf);
int32_t GetScriptProgressN();
int32_t GetScriptProgressOutOf();
// Set when a tool altered settings the others should take up.
void SetToolAlteredSettings(uint8_t tool);
int32_t GetToolAlteredSettings();  // -1 none
// Selecting texts between markers: the switch and contexts 1 to 15.
bool GetTextSelectingBetween();
void SetTextSelectingBetween(bool on);
void GetTextSelectBetweenContext(int32_t number, TContextRecW& rec);
void SetTextSelectBetweenContext(int32_t number, const TContextRecW& rec);
// Texts cut at the end-of-header marker in the last run.
int32_t GetHeaderCutCount();
void SetHeaderCutCount(int32_t n);
void GetGeneralPlotSettings(TGeneralPlotSettings& r);
void SetGeneralPlotSettings(const TGeneralPlotSettings& r);
// The header text exports put into their workbooks.
std::u16string GetExportHeaderText();
void SetExportHeaderText(const std::u16string& text);
}  // namespace Holder_settings
