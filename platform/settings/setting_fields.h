// The one table of every setting a user can change that the program reads from the
// settings library: where it lives (a field of a stored record, or a value by key), its
// name, readable caption, group, type, range, default, meaning and the unit that reads
// it. The defaults the library hands out for records and values come from this table
// (settings_defaults.cpp), and both the command-line settings tool and the window's
// settings editor show, check and change settings only through the operations below, so
// they share names, ranges and checks. Names, meanings and defaults: docs/settings.md.
//
// Values as text: a flag is "yes" or "no" (also accepted: on/off, true/false, 1/0); a
// number in C locale form; a code page by its Windows number (a name such as
// "windows-1251" or "cp1251" is also accepted), 0 meaning "the language's own"; a locale
// by its id or its ICU name ("en_GB", "ru-RU"); a text as it stands, with "\t" for a tab
// and "\\" for a backslash; ignore-tag pairs as their characters side by side ("<>[]");
// a context as the text to find, "TEXT|NOT" for one that must not be followed by NOT,
// "<sentence end>" for the next sentence end, "<N characters>" for N characters on, or
// empty for none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TSettingsLibrary;

enum class TSettingType : uint8_t {
    Flag,      // a byte (record) or a value, 0 or 1
    Whole,     // a whole number within [min, max]
    Real,      // a Single (record) within [min, max]
    Text,      // UTF-16 text: a zero-filled slot of `width` units, or a text value
    CodePage,  // an int32 Windows code page ICU has a converter for; 0 the language's
    Locale,    // an int32 Windows locale id that ICU knows
    TagPairs,  // ignore-tag pairs: `width` switch-on units, then as many switch-off units
    Context,   // a select-within or select-between context: a 360-byte record kept as a
               // text value (two bytes a unit, little-endian)
};

enum class TSettingStore : uint8_t {
    Record,  // a field of a settings record (record, tool, offset, width)
    Value,   // a value of the library (key): int for flags and numbers, text for texts
};

struct TSettingField {
    std::string name;     // "group.field", e.g. "text.code-page"; unique
    std::string caption;  // a readable name for a window: "Code page of 8-bit texts"
    std::string group;    // "text", "tags", "wordlist", "keywords", "links", "plot", "export"
    TSettingType type = TSettingType::Whole;
    TSettingStore store = TSettingStore::Record;
    std::string record;  // Record: the library's record name ("TextSettings")
    int tool = 0;        // Record: the tool whose record it is
    size_t offset = 0;   // Record: byte offset in the record
    size_t width = 0;    // Record: bytes of a number (1, 2 or 4); Text/TagPairs: units
    std::string key;     // Value: the library's key
    // Whole, Real: the smallest value allowed; Context: 1 for the start of a pair, which
    // cannot be a number of characters.
    double min = 0;
    double max = 0;           // Whole, Real: the largest value allowed
    std::string defaultText;  // the default, as SettingValueText shows it
    std::string meaning;      // one or two sentences for the user
    std::string readBy;  // the unit that reads it, e.g. "foundation/text_reading/buffer_processor"
};

namespace Setting_fields {

// Every field, grouped, in the order a user sees them.
const std::vector<TSettingField>& SettingFields();
// The groups in table order.
std::vector<std::string> SettingGroups();
// A field by name; null when there is none.
const TSettingField* FindSettingField(std::string_view name);

// The field's current value in lib, as text.
std::string SettingValueText(const TSettingField& f, const TSettingsLibrary& lib);
// The allowed values for a user ("a whole number from 1 to 32767", "yes or no").
std::string SettingRangeText(const TSettingField& f);

// Checks text against the field's type and range without changing anything; false with
// the reason ("text.code-page: ICU knows no code page 9999") on refusal.
bool CheckSettingText(const TSettingField& f, std::string_view text, std::string& reason);
// Checks text and, when it passes, stores it in lib (the record read, the field changed,
// the record stored back). False with the reason, lib unchanged, on refusal.
bool SetSettingFromText(const TSettingField& f, std::string_view text, TSettingsLibrary& lib,
                        std::string& reason);
// Sets every field of the group ("" every group) in lib back to its default. False when
// there is no such group.
bool ResetSettingGroup(std::string_view group, TSettingsLibrary& lib);

// For settings_defaults.cpp: writes the defaults of the table's fields of record `record`
// over its bytes; and the default of a value by key (false when the table has none).
void FillRecordDefaults(std::string_view record, uint8_t* bytes, size_t size);
bool DefaultValueInt(std::string_view key, int64_t& value);
bool DefaultValueText(std::string_view key, std::u16string& value);

}  // namespace Setting_fields
