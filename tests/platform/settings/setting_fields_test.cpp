/*
 * Tests the table of named settings through which values are checked, stored, shown and reset as
 * text. Each entry says where its value lives, either at an offset inside a binary record or as a
 * value of its own in a TSettingsLibrary. SetSettingFromText checks the text and stores it,
 * SettingValueText turns the stored value back into text, and ResetSettingGroup returns a group to
 * its defaults. Most tests write by one route and read by another, so that the table and the typed
 * records are held to the same layout.
 */
#include "platform/settings/setting_fields.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/settings/prominor_settings.h"
#include "platform/settings/settings_defaults.h"
#include "platform/settings/text_settings.h"
#include "platform/settings/velbuf.h"

using namespace Setting_fields;

namespace {
const TSettingField& field(const char* name) {
    // A misspelt name throws with the name in the message, so that a test does not go on with a
    // null pointer.
    const TSettingField* f = FindSettingField(name);
    if (!f) throw std::runtime_error(std::string("no setting ") + name);
    return *f;
}
}  // namespace

TEST(SettingFields, EveryFieldIsWellFormedAndShowsItsOwnDefault) {
    TSettingsLibrary lib;  // nothing stored: every value is its default
    std::set<std::string> names;
    for (const TSettingField& f : SettingFields()) {
        SCOPED_TRACE(f.name);
        // The second part of insert's result is false when the name was already in the set.
        EXPECT_TRUE(names.insert(f.name).second) << "names are unique";
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the name begins with its group and a dot, as "text.locale" does for "text".
        EXPECT_EQ(f.name.rfind(f.group + ".", 0), 0u);
        EXPECT_FALSE(f.caption.empty());
        EXPECT_FALSE(f.meaning.empty());
        EXPECT_FALSE(f.readBy.empty());
        std::string reason;
        // A default that failed its own check could be shown to the user but not typed in again.
        EXPECT_TRUE(CheckSettingText(f, f.defaultText, reason)) << reason;
        if (f.store == TSettingStore::Record) {
            const TSettingsRecordInfo* info = FindSettingsRecord(f.record);
            ASSERT_NE(info, nullptr);
            // The unit of width depends on the type. Text counts two-byte characters, so a width
            // of 10 takes 20 bytes. TagPairs counts pairs of such characters, so 6 pairs take 24
            // bytes. For the other types the width is already in bytes.
            const size_t bytes = f.type == TSettingType::Text       ? 2 * f.width
                                 : f.type == TSettingType::TagPairs ? 4 * f.width
                                                                    : f.width;
            // The last byte may be the record's last, but a field reaching past it would read and
            // write outside the record.
            EXPECT_LE(f.offset + bytes, info->size);
        }
        // The library's defaults are the table's.
        EXPECT_EQ(SettingValueText(f, lib), f.defaultText);
    }
    // Vectors are compared in order, so a new group must be added here at its own place.
    EXPECT_EQ(SettingGroups(),
              (std::vector<std::string>{"text", "tags", "wordlist", "keywords", "links", "plot",
                                        "export", "concordance", "window"}));
}

TEST(SettingFields, RecordFieldsAreTheOnesTheRecordsNameThere) {
    // Offsets agree with the typed records the program reads.
    TSettingsLibrary lib;
    std::string reason;
    ASSERT_TRUE(SetSettingFromText(field("text.code-page"), "windows-1251", lib, reason)) << reason;
    ASSERT_TRUE(SetSettingFromText(field("text.allowed-symbols"), "'&", lib, reason));
    ASSERT_TRUE(SetSettingFromText(field("text.ignore-tags"), "<>[]", lib, reason));
    // The number in the setting's name is not the index in the record: marker-15-auto is read back
    // below as marker 1.
    ASSERT_TRUE(SetSettingFromText(field("text.marker-15-auto"), "yes", lib, reason));
    ASSERT_TRUE(SetSettingFromText(field("text.locale"), "ru-RU", lib, reason)) << reason;
    TTextSettingsRec ts;
    lib.GetRecord("TextSettings", 0, ts.bytes.data(), ts.kSize);
    EXPECT_EQ(ts.CodePage(), 1251);
    EXPECT_EQ(ts.AllowedSymbols(), u"'&");
    // The text "<>[]" is split by pairs: the first character of each goes to the switch-on list
    // and the second to the switch-off list, at the same index. Pair 2 was not given, so it reads
    // as 0.
    EXPECT_EQ(ts.IgnoreTagSwitchOn(0), u'<');
    EXPECT_EQ(ts.IgnoreTagSwitchOff(0), u'>');
    EXPECT_EQ(ts.IgnoreTagSwitchOn(1), u'[');
    EXPECT_EQ(ts.IgnoreTagSwitchOff(1), u']');
    EXPECT_EQ(ts.IgnoreTagSwitchOn(2), 0);
    EXPECT_TRUE(ts.TextMarkerAuto(1));
    // The locale is held as the Windows language number, 1049 for Russian in Russia. The text is
    // made anew from that number, which is why "ru-RU" is shown as "ru_RU" at the end of this
    // test.
    EXPECT_EQ(ts.LocaleId(), 1049);

    ASSERT_TRUE(SetSettingFromText(field("keywords.max-p"), "0.05", lib, reason));
    ASSERT_TRUE(SetSettingFromText(field("keywords.min-freq"), "7", lib, reason));
    // Groups and records do not match one to one: this links setting lies in the same record as
    // the keywords settings.
    ASSERT_TRUE(SetSettingFromText(field("links.max-link-span"), "9", lib, reason));
    TVM_prominor_settings_type32 kw{};
    lib.GetRecord("ProminorSettings", 2, &kw, sizeof kw);
    // 0.05 has no exact binary form, so the floats are compared with a small tolerance.
    EXPECT_FLOAT_EQ(kw.max_p_value, 0.05f);
    EXPECT_EQ(kw.min_freq, 7);
    EXPECT_EQ(kw.max_link_span, 9);
    EXPECT_EQ(kw.max_wanted, 500);      // untouched fields keep their defaults
    EXPECT_EQ(kw.settings_version, 7);  // and so do the record's own bytes
    EXPECT_EQ(SettingValueText(field("text.ignore-tags"), lib), "<>[]");
    EXPECT_EQ(SettingValueText(field("text.locale"), lib), "ru_RU");
}

TEST(SettingFields, RefusesWhatItCannotStoreAndChangesNothing) {
    struct Case {
        const char* name;
        const char* text;
        const char* reasonHas;
    };
    // Each row breaks one rule and names a part of the reason expected. "nan" needs its own row
    // because it compares false with both ends of a range. The row with seven pairs also holds a
    // pair of equal characters, yet the reason must be the number of pairs, so the count is judged
    // before the pairs themselves.
    const Case cases[] = {
        {"text.code-page", "9999", "ICU knows no code page 9999"},
        {"text.code-page", "latin", "code page number"},
        {"text.locale", "xx_YY_nowhere", "no language"},
        {"text.numbers-included", "maybe", "yes or no"},
        {"keywords.min-freq", "0", "from 1 to 32767"},
        {"keywords.min-freq", "40000", "from 1 to 32767"},
        {"keywords.min-freq", "3x", "whole number"},
        {"keywords.max-p", "0", "a number from"},
        {"keywords.max-p", "1.5", "a number from"},
        {"keywords.max-p", "nan", "a number from"},
        {"text.allowed-symbols", "12345678901", "at most 10"},
        {"text.ignore-tags", "<", "pairs"},
        {"text.ignore-tags", "<<", "two different"},
        {"text.ignore-tags", "<>[]{}()!?''xy", "at most 6"},
        {"tags.end-of-header", "a\\qb", "backslash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.text);
        // A new library for each row keeps one case from hiding a change made by another.
        TSettingsLibrary lib;
        const TSettingField& f = field(c.name);
        const std::string before = SettingValueText(f, lib);
        std::string reason;
        EXPECT_FALSE(SetSettingFromText(f, c.text, lib, reason));
        EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << reason;
        EXPECT_EQ(reason.rfind(c.name, 0), 0u) << "the reason names the setting";
        // A refusal must come before anything is stored, so the value shown is the one from before
        // the call.
        EXPECT_EQ(SettingValueText(f, lib), before);
    }
}

TEST(SettingFields, ValuesTextsAndResetByGroup) {
    TSettingsLibrary lib;
    std::string reason;
    ASSERT_TRUE(SetSettingFromText(field("tags.ignore-tags-span"), "250", lib, reason));
    // The setting's text holds a backslash and a t, two characters. They are stored as one real
    // tab, and showing the value turns the tab back into the two characters.
    ASSERT_TRUE(
        SetSettingFromText(field("tags.end-of-header"), "</header>;\\t<body>", lib, reason));
    ASSERT_TRUE(SetSettingFromText(field("export.column-separator"), ";", lib, reason));
    ASSERT_TRUE(SetSettingFromText(field("keywords.max-wanted"), "20", lib, reason));
    EXPECT_EQ(lib.GetInt("IgnoreTagsSpan"), 250);
    EXPECT_EQ(lib.GetText("EndOfDocHeader"), u"</header>;\t<body>");
    EXPECT_EQ(SettingValueText(field("tags.end-of-header"), lib), "</header>;\\t<body>");

    ASSERT_TRUE(ResetSettingGroup("tags", lib));
    EXPECT_EQ(lib.GetInt("IgnoreTagsSpan"), 1000);
    EXPECT_EQ(lib.GetText("EndOfDocHeader"), u"");
    EXPECT_EQ(SettingValueText(field("export.column-separator"), lib), ";") << "other groups stay";
    EXPECT_EQ(SettingValueText(field("keywords.max-wanted"), lib), "20");
    // This reset reaches the export and keywords settings too, which the reset of the tags group
    // left alone.
    ASSERT_TRUE(ResetSettingGroup("", lib));
    EXPECT_EQ(SettingValueText(field("export.column-separator"), lib), "\\t");
    EXPECT_EQ(SettingValueText(field("keywords.max-wanted"), lib), "500");
    EXPECT_FALSE(ResetSettingGroup("nosuchgroup", lib));
}

TEST(SettingFields, ContextsInTheirTextForms) {
    TSettingsLibrary lib;
    std::string reason;
    const TSettingField& start = field("tags.within-1");
    const TSettingField& end = field("tags.within-2");
    // The same library is used throughout, so each text must also replace all that a longer one
    // before it left in the record.
    for (const char* text : {"<body>", "Chapter|s", "<sentence end>", ""}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(SetSettingFromText(start, text, lib, reason)) << reason;
        EXPECT_EQ(SettingValueText(start, lib), text);
    }
    ASSERT_TRUE(SetSettingFromText(end, "<200 characters>", lib, reason)) << reason;
    EXPECT_EQ(SettingValueText(end, lib), "<200 characters>");
    // The record as the tag settings read it: 360 bytes kept as 180 units.
    ASSERT_TRUE(SetSettingFromText(start, "Chapter|s", lib, reason));
    const std::u16string held = lib.GetText("TextSelectWithinContext.1");
    ASSERT_EQ(held.size(), 180u);
    // The length 8 is given so that the zero after "Chapter" is part of the comparison. Without it
    // the constructor would stop at that zero.
    EXPECT_EQ(held.substr(0, 8), std::u16string(u"Chapter\0", 8));
    // Positions count two-byte units, so byte 162 is unit 81 and byte 348 is unit 174. In
    // "Chapter|s" the part before the bar has 7 characters and the part after it is "s".
    EXPECT_EQ(held[81], u's');  // byte 162: what must not follow
    EXPECT_EQ(held[174], 7);    // byte 348: the length of the text to find
    // A distance in characters can end a stretch of text but not start one, so the form accepted
    // for the end context is refused here.
    EXPECT_FALSE(SetSettingFromText(start, "<5 characters>", lib, reason));
    EXPECT_NE(reason.find("start context"), std::string::npos) << reason;
    EXPECT_FALSE(SetSettingFromText(end, "<0 characters>", lib, reason));
    EXPECT_FALSE(SetSettingFromText(end, "|x", lib, reason));
    // 81 characters would fill units 0 to 80 and leave no room for a zero before unit 81, where
    // the part after the bar begins.
    EXPECT_FALSE(SetSettingFromText(end, std::string(81, 'a'), lib, reason));
    EXPECT_EQ(SettingValueText(end, lib), "<200 characters>");
}
