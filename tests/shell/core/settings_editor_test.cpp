/*
 * Exercises an editor that sits between the user and a settings library. Edits are held in the
 * editor, each checked as it is typed, and reach the library only when Apply finds that they all
 * pass. A successful Apply writes the settings file and posts one message; a refused one changes
 * nothing. The tests look at the editor, the library, the file and the message port separately,
 * because a value may be in one of them and not yet in the next.
 */
#include "shell/core/settings_editor.h"

#include <gtest/gtest.h>

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/settings/prominor_settings.h"
#include "platform/settings/velbuf.h"
#include "support/scratch.h"

namespace {
// Throws on an unknown name, so a misspelt field fails the test with its name instead of
// dereferencing a null pointer.
const TSettingField& field(const char* name) {
    const TSettingField* f = Setting_fields::FindSettingField(name);
    if (!f) throw std::runtime_error(std::string("no field ") + name);
    return *f;
}
}  // namespace

TEST(SettingsEditor, KeyWordsTextAndTagsComeFirst) {
    const std::vector<std::string> groups = TSettingsEditor::Groups();
    ASSERT_GE(groups.size(), 3u);
    EXPECT_EQ(groups[0], "keywords");
    EXPECT_EQ(groups[1], "text");
    EXPECT_EQ(groups[2], "tags");
    EXPECT_EQ(groups.size(), Setting_fields::SettingGroups().size()) << "no group is left out";
    EXPECT_EQ(TSettingsEditor::GroupCaption("keywords"), u"Key words");
    const auto kw = TSettingsEditor::Fields("keywords");
    for (const char* name : {"keywords.max-p", "keywords.min-freq", "keywords.max-wanted",
                             "keywords.min-texts-percent", "keywords.min-log-ratio",
                             "keywords.min-bic", "keywords.negatives-excluded"}) {
        SCOPED_TRACE(name);
        // Compares addresses, not names: the editor has to hand out pointers to the very field
        // objects that FindSettingField returns, not to copies.
        EXPECT_NE(std::find(kw.begin(), kw.end(), &field(name)), kw.end());
    }
}

TEST(SettingsEditor, WritesWhatItShowsAndReadsBackWhatWasStored) {
    TEnvironmentGuard env;
    Wdef_mini::global_own_HWnd = 501;
    TScratchDir dir;
    const std::string path = dir.File("settings.dat");
    {
        TSettingsLibrary lib(path);
        TSettingsEditor editor(lib);
        std::string reason;
        const struct {
            const char* name;
            const char* text;
        } edits[] = {
            {"keywords.min-freq", "7"},
            {"keywords.max-p", "0.001"},
            {"keywords.negatives-excluded", "yes"},
            {"text.code-page", "1251"},
            {"tags.ignore-tags-span", "250"},
        };
        for (const auto& e : edits) {
            EXPECT_TRUE(editor.Edit(field(e.name), e.text, reason)) << e.name << ": " << reason;
        }
        EXPECT_EQ(editor.Shown(field("keywords.min-freq")), "7") << "shown before it is stored";
        // The library still gives the old value 3 while the editor shows 7, which proves that Edit
        // alone does not write through.
        EXPECT_EQ(Setting_fields::SettingValueText(field("keywords.min-freq"), lib), "3");
        std::vector<std::string> reasons;
        ASSERT_TRUE(editor.Apply(reasons)) << (reasons.empty() ? "" : reasons[0]);
        EXPECT_FALSE(editor.HasPendingEdits());
        // After Apply the two views must agree for each edited field, including any rewriting of
        // the text on storing.
        for (const auto& e : edits) {
            EXPECT_EQ(editor.Shown(field(e.name)),
                      Setting_fields::SettingValueText(field(e.name), lib));
        }
    }
    TSettingsLibrary reread(path);
    ASSERT_TRUE(reread.Load());
    TSettingsEditor editor(reread);
    EXPECT_EQ(editor.Shown(field("keywords.min-freq")), "7");
    EXPECT_EQ(editor.Shown(field("keywords.negatives-excluded")), "yes");
    EXPECT_EQ(editor.Shown(field("text.code-page")), "1251");
    EXPECT_EQ(editor.Shown(field("tags.ignore-tags-span")), "250");
    TVM_prominor_settings_type32 record;
    reread.GetRecord("ProminorSettings", kToolProminor, &record, sizeof record);
    EXPECT_EQ(record.min_freq, 7) << "the record the computation reads holds it";
    // Compared with a float tolerance because 0.001 has no exact binary form.
    EXPECT_FLOAT_EQ(record.max_p_value, 0.001f);
    // Five edits and one Apply give a single message, not one for each field.
    ASSERT_EQ(env.port.posted.size(), 1u) << "the window hears that the settings changed";
    // The low 16 bits of wParam carry the command code, so the mask drops whatever is packed above
    // them.
    EXPECT_EQ(env.port.posted[0].wParam & 0xFFFF, kCodeSettingsChanged);
}

TEST(SettingsEditor, ARefusedEditStoresNothing) {
    TEnvironmentGuard env;
    TSettingsLibrary lib;
    TSettingsEditor editor(lib);
    std::string reason;
    struct Case {
        const char* name;
        const char* text;
    };
    const Case bad[] = {
        {"keywords.min-freq", "0"},
        {"keywords.min-texts-percent", "101"},
        {"keywords.max-p", "abc"},
        {"text.code-page", "9999"},
    };
    // One valid edit goes in beside the four bad ones, to show later that it is held back with
    // them.
    EXPECT_TRUE(editor.Edit(field("keywords.max-wanted"), "50", reason));
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(editor.Edit(field(c.name), c.text, reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(editor.Shown(field(c.name)), c.text) << "the editor keeps what was typed";
        EXPECT_FALSE(editor.Problem(field(c.name)).empty());
    }
    EXPECT_FALSE(editor.AllEditsPass());
    // The message starts with the group caption and the field caption. The p value comes first
    // although keywords.min-freq was refused earlier, so problems are not reported in the order of
    // typing.
    EXPECT_EQ(editor.FirstProblem().rfind("Key words, Maximum p value: a number from", 0), 0u)
        << editor.FirstProblem();
    std::vector<std::string> reasons;
    EXPECT_FALSE(editor.Apply(reasons));
    EXPECT_EQ(reasons.size(), std::size(bad));
    // The valid edit to 50 was not written either; the stored 500 remains.
    EXPECT_EQ(Setting_fields::SettingValueText(field("keywords.max-wanted"), lib), "500")
        << "all or nothing";
    EXPECT_TRUE(env.port.posted.empty());

    // Revert has to drop the refused edits first, since they would otherwise still count as
    // pending after the defaults are shown.
    editor.Revert();
    editor.ShowDefaults("keywords");
    EXPECT_FALSE(editor.HasPendingEdits()) << "defaults equal to the stored values are no edits";
}
