/*
 * Tests the byte layout of the text settings record, which stored files depend on. The record
 * describes itself by a table of fields, each with an offset, a width and an origin. The tests
 * check that the table agrees with itself, then that it agrees with fixed numbers, and last that
 * each setter writes only inside the range the table gives. Moving a field therefore fails here
 * even when its getter and setter still agree with each other.
 */
#include "platform/settings/text_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using R = TTextSettingsRec;

// Finds a field by the exact byte it starts at; an offset in the middle of a field gives null. The
// result points into the table, so callers check it before use and never own it.
const TTextSettingsField* fieldAt(size_t offset) {
    for (const auto& f : R::Fields())
        if (f.offset == offset) return &f;
    return nullptr;
}

}  // namespace

TEST(TextSettingsLayout, FieldsLieInsideTheRecordWithoutOverlapping) {
    const auto& fields = R::Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const TTextSettingsField& a = fields[i];
        SCOPED_TRACE(a.name);
        EXPECT_GT(a.width, 0u);
        EXPECT_LE(a.offset + a.width, R::kSize);
        if (i > 0) {
            // Strictly less, so two entries at the same offset fail as well as entries out of
            // order.
            EXPECT_LT(fields[i - 1].offset, a.offset) << "table not in offset order";
        }
        for (size_t j = i + 1; j < fields.size(); ++j) {
            const TTextSettingsField& b = fields[j];
            // A field covers its offset up to, but not including, offset plus width. Touching is
            // allowed: a field at 1048 of 12 bytes ends where one at 1060 begins.
            const bool apart = a.offset + a.width <= b.offset || b.offset + b.width <= a.offset;
            EXPECT_TRUE(apart) << a.name << " [" << a.offset << ", +" << a.width << ") and "
                               << b.name << " [" << b.offset << ", +" << b.width << ")";
        }
    }
}

// Offsets and widths that existing results and word-list files already hold.
TEST(TextSettingsLayout, FixedFieldsAreWhereStoredFilesHaveThem) {
    // The offset comes from the code's constant and the expected one is written out as a number.
    // Comparing two constants would let both move together unnoticed.
    struct Case {
        const char* name;
        size_t offset;
        size_t expectedOffset;
        size_t expectedWidth;
    };
    // Widths are in bytes, while texts are counted in two-byte units: 10 units take 20 bytes and
    // 101 take 202. The eight text markers of 204 bytes are one field of 1632.
    const Case cases[] = {
        {"symbols at a word's end", R::kSymbolsAtWordEnd, 0, 1},
        {"symbols at a word's start", R::kSymbolsAtWordStart, 1, 1},
        {"saved mark (third byte)", R::kSavedMark, 2, 1},
        {"locale id", R::kLocaleId, 4, 4},
        {"hyphens separate words", R::kHyphensSeparateWords, 45, 1},
        {"code page", R::kCodePage, 46, 4},
        {"allowed symbols, 10 units", R::kAllowedSymbols, 50, 20},
        {"font size", R::kFontSize, 331, 1},
        {"font name, 101 units", R::kFontName, 332, 202},
        {"language name, 51 units", R::kLanguageName, 936, 102},
        {"tag handling / affix switch", R::kTagHandling, 1040, 1},
        {"8-bit texts read as UTF-16", R::kConvert8BitToUnicode, 1041, 1},
        {"marks inside numbers", R::kNumbersKeepInnerMarks, 1043, 1},
        {"ignore-tag switch-on", R::kIgnoreTagOnOffset, 1048, 12},
        {"ignore-tag switch-off", R::kIgnoreTagOffOffset, 1060, 12},
        {"text markers, 8 of 204", R::kTextMarkersOffset, 1072, 1632},
        {"text limit", R::kTextLimit, 2704, 4},
        {"tag display", R::kTagDisplay, 2708, 1},
        {"ignore-tag settings, 5 int32", R::kIgnoreTagSettings, 2712, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.offset, c.expectedOffset);
        const TTextSettingsField* f = fieldAt(c.expectedOffset);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->width, c.expectedWidth);
        EXPECT_EQ(f->origin, TTextSettingsFieldOrigin::Fixed);
    }
    EXPECT_EQ(R::kSize, 3028u);
    EXPECT_EQ(R::kLanguagePartSize, 1040u);
    EXPECT_EQ(R::kDisplayPartOffset, 330u);
    EXPECT_EQ(R::kDisplayPartSize, 204u);
    // The font fields fill the display part to its end, the language fields end before 1040.
    EXPECT_EQ(R::kFontName + 2 * R::kFontNameChars, R::kDisplayPartOffset + R::kDisplayPartSize);
    EXPECT_LE(R::kLanguageName + 2 * R::kLanguageNameChars, R::kLanguagePartSize);
    // The switch takes one byte, so 1039 is the last place it can have inside the language part.
    EXPECT_LE(R::kNumbersIncluded, R::kLanguagePartSize - 1);
}

// Each setter changes bytes of its own field only, and its getter reads them back.
TEST(TextSettingsLayout, AccessorsStayInsideTheirFields) {
    // One row for each field: set changes a zeroed record through the public setter, and readBack
    // asks the matching getter whether the value arrived.
    struct Case {
        const char* name;
        size_t offset;
        std::function<void(R&)> set;
        std::function<bool(const R&)> readBack;
    };
    // Longer than any text field here, so each text setter has to cut it. A setter that did not
    // would write into the next field.
    const std::u16string longText(300, u'x');
    // The values are chosen to leave bytes that are not zero, since only those are noticed below.
    // Numbers such as -1 and -2 do so in every byte of an int32. SetFont writes two fields at
    // once, so each font row gives a zero or empty value for the other one. A size of 900 does not
    // fit its byte and is held at 255.
    const Case cases[] = {
        {"symbols at end", R::kSymbolsAtWordEnd, [](R& r) { r.SetSymbolsAtWordEnd(true); },
         [](const R& r) { return r.SymbolsAtWordEnd(); }},
        {"symbols at start", R::kSymbolsAtWordStart, [](R& r) { r.SetSymbolsAtWordStart(true); },
         [](const R& r) { return r.SymbolsAtWordStart(); }},
        {"saved", R::kSavedMark, [](R& r) { r.MarkSaved(); }, [](const R& r) { return r.Saved(); }},
        {"locale", R::kLocaleId, [](R& r) { r.SetLocaleId(-2); },
         [](const R& r) { return r.LocaleId() == -2; }},
        {"numbers", R::kNumbersIncluded, [](R& r) { r.SetNumbersIncluded(true); },
         [](const R& r) { return r.NumbersIncluded(); }},
        {"hyphens", R::kHyphensSeparateWords, [](R& r) { r.SetHyphensSeparateWords(true); },
         [](const R& r) { return r.HyphensSeparateWords(); }},
        {"code page", R::kCodePage, [](R& r) { r.SetCodePage(-1); },
         [](const R& r) { return r.CodePage() == -1; }},
        {"allowed symbols", R::kAllowedSymbols, [&](R& r) { r.SetAllowedSymbols(longText); },
         [](const R& r) { return r.AllowedSymbols() == std::u16string(10, u'x'); }},
        {"font size", R::kFontSize, [](R& r) { r.SetFont(u"", 900); },
         [](const R& r) { return r.FontSize() == 255; }},
        {"font name", R::kFontName, [&](R& r) { r.SetFont(longText, 0); },
         [](const R& r) { return r.FontName() == std::u16string(101, u'x'); }},
        {"language name", R::kLanguageName, [&](R& r) { r.SetLanguageName(longText); },
         [](const R& r) { return r.LanguageName() == std::u16string(51, u'x'); }},
        {"tag handling", R::kTagHandling, [](R& r) { r.SetTagHandlingOn(true); },
         [](const R& r) { return r.TagHandlingOn(); }},
        {"8-bit to UTF-16", R::kConvert8BitToUnicode, [](R& r) { r.SetConvert8BitToUnicode(true); },
         [](const R& r) { return r.Convert8BitToUnicode(); }},
        {"inner marks", R::kNumbersKeepInnerMarks, [](R& r) { r.SetNumbersKeepInnerMarks(true); },
         [](const R& r) { return r.NumbersKeepInnerMarks(); }},
        {"ignore-tag on", R::kIgnoreTagOnOffset,
         [](R& r) {
             // Sets only the first half of each pair, so that the switch-off list stays zero. Half
             // a pair does not count as an ignore tag, which is why HasIgnoreTags must still be
             // false.
             for (size_t i = 0; i < R::kIgnoreTagPairs; ++i) r.SetIgnoreTagPair(i, u'<', 0);
         },
         [](const R& r) { return r.IgnoreTagSwitchOn(5) == u'<' && !r.HasIgnoreTags(); }},
        {"ignore-tag off", R::kIgnoreTagOffOffset,
         [](R& r) {
             for (size_t i = 0; i < R::kIgnoreTagPairs; ++i) r.SetIgnoreTagPair(i, 0, u'>');
         },
         [](const R& r) { return r.IgnoreTagSwitchOff(5) == u'>'; }},
        {"text markers", R::kTextMarkersOffset,
         [&](R& r) {
             // Fills all eight markers, because the last one is where a wrong step between them
             // would run out of the field. Each text is cut to 100 units, 200 of the marker's 204
             // bytes, and the automatic switch must fit in what is left.
             for (size_t i = 0; i < R::kTextMarkerCount; ++i) {
                 r.SetTextMarkerText(i, longText);
                 r.SetTextMarkerAuto(i, true);
             }
         },
         [](const R& r) {
             return r.TextMarkerText(7) == std::u16string(100, u'x') && r.TextMarkerAuto(7);
         }},
        {"text limit", R::kTextLimit, [](R& r) { r.SetTextLimit(-1); },
         [](const R& r) { return r.TextLimit() == -1; }},
        {"tag display", R::kTagDisplay, [](R& r) { r.SetTagDisplay(3); },
         [](const R& r) { return r.TagDisplay() == 3; }},
        {"concordance tags", R::kQuindleTagHandling, [](R& r) { r.SetQuindleTagHandling(2); },
         [](const R& r) { return r.QuindleTagHandling() == 2; }},
        {"word-list tags", R::kWordListTagTreatment, [](R& r) { r.SetWordListTagTreatment(3); },
         [](const R& r) { return r.WordListTagTreatment() == 3; }},
        {"ignore-tag settings", R::kIgnoreTagSettings,
         [](R& r) {
             // Five int32 values of -1 fill all 20 bytes of the field, up to its last one.
             for (size_t i = 0; i < R::kIgnoreTagSettingsCount; ++i) r.SetIgnoreTagSetting(i, -1);
         },
         [](const R& r) { return r.IgnoreTagMode() == -1 && r.IgnoreTagSetting(4) == -1; }},
    };
    // A field added to the table needs a row above, or this stops the test before the loop.
    ASSERT_EQ(std::size(cases), R::Fields().size()) << "a field without an accessor case";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TTextSettingsField* f = fieldAt(c.offset);
        ASSERT_NE(f, nullptr);
        // Starts from all zeros for each row, so any other byte found later was written by this
        // row's setter.
        R r{};
        c.set(r);
        EXPECT_TRUE(c.readBack(r));
        bool changed = false;
        for (size_t b = 0; b < R::kSize; ++b) {
            // A zero byte looks the same whether or not it was written, so it tells nothing and is
            // passed over.
            if (r.bytes[b] == 0) continue;
            changed = true;
            EXPECT_TRUE(b >= f->offset && b < f->offset + f->width) << "byte " << b;
        }
        // Without this, a setter that left the record all zero would pass the range check, since
        // there would be no byte to compare.
        EXPECT_TRUE(changed);
    }
    R r{};
    // Each index is one past the last. It must throw, as the bytes at that place belong to another
    // field or lie outside the record.
    EXPECT_THROW(r.SetTextMarkerAuto(R::kTextMarkerCount, true), std::out_of_range);
    EXPECT_THROW(r.IgnoreTagSetting(R::kIgnoreTagSettingsCount), std::out_of_range);
    EXPECT_THROW(r.IgnoreTagSwitchOff(R::kIgnoreTagPairs), std::out_of_range);
}
