// The tag settings the tag handler and the buffer processor read from the
// settings library, and the context record of the select-within and
// select-between contexts (UTF-16 form 360 bytes, ANSI form 188, little-endian).
//
// Values live in the settings library's store under the keys named in
// tag_settings.cpp; a context is kept there as its 360 bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/settings/settings_records.h"

// The UTF-16 form of a context record.
struct TContextRecW : TByteRecord<360> {
    static constexpr int32_t kTextChars = 80;     // the two texts hold 81 with the zero
    static constexpr int32_t kPatternChars = 10;  // the kinds pattern holds 11
    std::u16string FindText() const { return GetWide(0, kTextChars); }
    std::u16string NotFollowedBy() const { return GetWide(162, kTextChars); }
    std::u16string KindsPattern() const { return GetWide(324, kPatternChars); }
    int32_t FindLength() const { return Get<int32_t>(348); }
    int16_t Spare() const { return Get<int16_t>(352); }
    int16_t NCharacters() const { return Get<int16_t>(354); }
    uint8_t Mode() const { return Get<uint8_t>(356); }  // 0 text, 1 sentence end, 2 characters
    bool CheckPattern() const { return Get<uint8_t>(357) != 0; }
    bool IsEmpty() const { return FindLength() == 0; }

    // Sets the texts (the length of the text to find with them) and the numbers.
    void SetContext(const std::u16string& find, const std::u16string& notFollowedBy,
                    const std::u16string& pattern, uint8_t mode, int16_t nCharacters,
                    bool checkPattern);
};

// The ANSI form, made from the UTF-16 form in a code page.
struct TContextRecA : TByteRecord<188> {
    std::string FindText() const { return text(0, 81); }
    std::string NotFollowedBy() const { return text(81, 81); }
    std::string KindsPattern() const { return text(162, 11); }
    int32_t FindLength() const { return Get<int32_t>(176); }
    int16_t NCharacters() const { return Get<int16_t>(182); }
    uint8_t Mode() const { return Get<uint8_t>(184); }
    bool CheckPattern() const { return Get<uint8_t>(185) != 0; }
    // The three texts cut to 80, 80 and 10 characters; zero when there is no text to find.
    static TContextRecA FromWide(const TContextRecW& w, int32_t codepage);

private:
    std::string text(size_t offset, size_t slot) const;
};

namespace Tag_settings {

// How many tags of each list the user wants (below 1: none), and whether each
// list changed since the exchange files were last written.
int32_t GetTagsWanted();
int32_t GetTagsExcludeWanted();
int32_t GetTagsTranslateWanted();
bool GetTagModified();
bool GetTagsExcludeModified();
bool GetTagTranslateModified();
void SetTagsWanted(int32_t n);
void SetTagsExcludeWanted(int32_t n);
void SetTagsTranslateWanted(int32_t n);
void SetTagModified(bool on);
void SetTagsExcludeModified(bool on);
void SetTagTranslateModified(bool on);

// Selecting parts of texts: the switch, contexts 1 to 28, the line-start cut
// (0 none, -1 up to the first letter, -2 up to the first tab, n the first n characters).
bool GetTextSelectingWithin();
void SetTextSelectingWithin(bool on);
void GetTextSelectWithinContext(int32_t number, TContextRecW& rec);
void SetTextSelectWithinContext(int32_t number, const TContextRecW& rec);
int32_t GetCutStartOfTextLine();
void SetCutStartOfTextLine(int32_t v);
// The longest stretch an ignore tag may cover (default 1000 characters).
int32_t GetIgnoreTagsSpan();
void SetIgnoreTagsSpan(int32_t n);

// The type of a select-within context pair by its (odd) number: 1 keep what lies
// within (contexts 1-10), 2 cut it (11-20), 3 keep it without cutting a text that
// has none (21-28).
int32_t SelectWithinTypeFromNumber(int32_t number);

}  // namespace Tag_settings
