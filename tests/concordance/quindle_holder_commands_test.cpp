// The concordance holder's display commands: each flips its own switch, ticks its item,
// stores the switch, survives a ".cnc", and changes the line the grid draws.
#include <gtest/gtest.h>

#include "foundation/holder/holder_settings.h"
#include "quindle_holder_fixture.h"

namespace {
namespace D = Conc_display_settings;

using ConcordanceCommands = ConcHolderFixture;

// Each case names a menu tag, the one settings byte it must flip, and whether the item is ticked
// while that byte is 1. A fresh holder for each case keeps switches from adding up, and the byte
// must start at 0 for the first call to turn it on.
TEST_F(ConcordanceCommands, EachToggleFlipsItsSwitchTicksStoresAndIsSaved) {
    struct Case {
        int32_t tag;
        size_t at;
        bool tickedWhenOn;
    };
    const Case kCases[] = {
        {77, D::kColouring, true},         {165, D::kColouring + 1, true},
        {138, D::kColouring + 2, false},  // tags left uncoloured: the item unticked
        {100, D::kDisplay + 0, true},      {101, D::kDisplay + 3, true},
        {112, D::kDisplay + 4, true},      {117, D::kHide + 0, true},
        {118, D::kHide + 1, true},         {119, D::kHide + 2, true},
        {120, D::kHide + 3, true},         {121, D::kHide + 4, true},
        {87, D::kSearchWordPadding, true}, {181, D::kSearchWordHidden, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tag);
        holder = fresh();
        run({{"a.txt", "w x w"}}, u"w");
        TConcSettingsBytes shared;
        Velbuf::GetConcSaveRec(shared);
        shared.Set<int32_t>(Conc_settings::kExactGap, 7);  // not a switch: left alone
        Velbuf::SetConcSaveRec(shared);
        // The item starts in the opposite state, so the check below passes only if the command
        // really sets it.
        Velbuf::SetMenuItemChecked(c.tag, !c.tickedWhenOn);
        const TConcSettingsBytes before = holder->fSettings;

        ASSERT_TRUE(holder->HandleDisplayCommand(c.tag));
        // Compares the whole settings block: the byte at c.at becomes 1 and every other byte keeps
        // its value.
        for (size_t i = 0; i < before.bytes.size(); ++i)
            ASSERT_EQ(holder->fSettings.bytes[i], i == c.at ? 1 : before.bytes[i]) << i;
        EXPECT_EQ(Velbuf::GetMenuItemChecked(c.tag), c.tickedWhenOn);
        Velbuf::GetConcSaveRec(shared);
        EXPECT_EQ(shared.bytes[c.at], 1);
        EXPECT_EQ(shared.Get<int32_t>(Conc_settings::kExactGap), 7);

        // The byte must also survive being saved and read into a second holder.
        auto back = fresh();
        ASSERT_TRUE(read(*back, saved(*holder))) << back->LastError();
        EXPECT_EQ(back->fSettings.bytes[c.at], 1);

        ASSERT_TRUE(holder->HandleDisplayCommand(c.tag));  // and back
        EXPECT_EQ(holder->fSettings.bytes[c.at], 0);
        EXPECT_EQ(Velbuf::GetMenuItemChecked(c.tag), !c.tickedWhenOn);
        Velbuf::GetConcSaveRec(shared);
        EXPECT_EQ(shared.bytes[c.at], 0);
    }
}

// Most of the refused tags are direct neighbours of valid ones, such as 99, 102 and 182. The three
// commands also refuse each other's tags, with one exception tested at the end: the hide command
// accepts 100.
TEST_F(ConcordanceCommands, OnlyItsOwnTagsAndTheHideCommandsTellTheShell) {
    const TConcSettingsBytes before = holder->fSettings;
    for (int32_t tag : {-1, 0, 99, 102, 116, 122, 139, 182}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(holder->HandleDisplayCommand(tag));
    }
    EXPECT_FALSE(holder->ToggleConcColouringSetting(100));
    EXPECT_FALSE(holder->ToggleHidetags(101));
    EXPECT_FALSE(holder->ToggleConcDisplay(117));
    EXPECT_EQ(holder->fSettings.bytes, before.bytes);

    // -1 is a marker: the display toggle must leave it alone, while the hide toggle replaces it
    // with the current tool.
    Velbuf::SetIntValue("ToolAlteredSettings", -1);
    ASSERT_TRUE(holder->ToggleConcDisplay(101));
    EXPECT_EQ(Holder_settings::GetToolAlteredSettings(), -1);
    ASSERT_TRUE(holder->ToggleHidetags(119));
    EXPECT_EQ(Holder_settings::GetToolAlteredSettings(), My_types_mini::current_tool_var);
    // Tag 100 through the hide command is the display toggle.
    ASSERT_TRUE(holder->ToggleHidetags(100));
    EXPECT_EQ(holder->fSettings.bytes[D::kDisplay + D::kDisplayTagFileTagsHidden], 1);
}

TEST_F(ConcordanceCommands, MenuItemsAfterLoadAreTickedFromTheSettingsCopy) {
    const int32_t allTags[] = {77, 165, 138, 100, 101, 112, 117, 118, 119, 120, 121, 87, 181};
    for (int32_t on : {0, 1}) {
        SCOPED_TRACE(on);
        for (size_t i = D::kColouring; i <= D::kSearchWordHidden; ++i)
            holder->fSettings.bytes[i] = static_cast<uint8_t>(on);
        // Every item is first set to the wrong state, so one that the reload does not touch is
        // noticed.
        for (int32_t tag : allTags) Velbuf::SetMenuItemChecked(tag, on == 0);
        bool baseRan = false;
        // The hook is static and captures a local by reference, so it is cleared again before
        // baseRan goes out of scope.
        TVelmorianholder::OnRecheckSharedMenuItems = [&] { baseRan = true; };
        holder->CheckMenuItemsAfterLoadFromFile();
        TVelmorianholder::OnRecheckSharedMenuItems = nullptr;
        EXPECT_TRUE(baseRan);
        for (int32_t tag : allTags)
            EXPECT_EQ(Velbuf::GetMenuItemChecked(tag), tag == 138 ? on == 0 : on == 1) << tag;
    }
    // Each item from its own byte.
    holder->fSettings.bytes.fill(0);
    holder->fSettings.bytes[D::kHide + 3] = 1;
    holder->CheckMenuItemsAfterLoadFromFile();
    EXPECT_TRUE(Velbuf::GetMenuItemChecked(120));
    EXPECT_FALSE(Velbuf::GetMenuItemChecked(119));
    EXPECT_FALSE(Velbuf::GetMenuItemChecked(121));
}

// "x <s>a <b>dog</b> sat. Then <u>cat</u> ran": a sentence marker (tag 14), a tag-file
// tag pair (tags 1, 2), and an undefined tag pair around the hit "cat".
TQuindleEntryRec markedLine() {
    TQuindleEntryRec r;
    // The numbers below are offsets into this text and must move with it: "cat" starts at 31,
    // "<s>" at 2, "<b>" at 7 and "</b>" at 13. The "<u>" pair is left out of the tag list on
    // purpose, since it is the undefined one.
    r.conc_line = u"x <s>a <b>dog</b> sat. Then <u>cat</u> ran";
    r.midpoint = 31;
    r.hit_characters = 3;
    r.fixed_sort_positions[50 - kFirstFixedPosition] = {0, 3, 0, 0};
    r.tag_positions_in_line = std::make_unique<TTagPositionsList>();
    r.tag_positions_in_line->Add({3, 2, {0, 0}, 14, {}});
    r.tag_positions_in_line->Add({3, 7, {0, 0}, 1, {}});
    r.tag_positions_in_line->Add({4, 13, {0, 0}, 2, {}});
    r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
    return r;
}

// The steps build on each other, so their order matters: the first four turn switches on one after
// another, and the last four turn them off in the same order except that 100 and 117 come before
// 101 and 118.
TEST_F(ConcordanceCommands, TheDisplayTogglesChangeTheLineDrawn) {
    TTextSettingsRec ts = holder->TextSettings();
    ts.SetTextMarkerText(0, u"<s>");
    ts.SetIgnoreTagPair(0, u'<', u'>');
    // ts is a local copy, so the marker and the tag pair take effect only once it is handed back.
    holder->SetTextSettings(ts);
    TConcordanceList& list = *holder->fConcordanceList;
    list.Clear();
    list.Add(std::make_unique<TConcordanceEntry>(&list, markedLine()));
    // Asks the list for the line anew on each call, so it shows the switches as they are at that
    // moment.
    auto text = [&] { return list.DisplayedLine(0).text; };
    const std::u16string whole = u"x <s>a <b>dog</b> sat. Then <u>cat</u> ran";
    EXPECT_EQ(text(), whole);

    struct Step {
        int32_t tag;
        std::u16string expected;
    };
    const Step kSteps[] = {
        {100, u"x <s>a dog sat. Then <u>cat</u> ran"},  // tag-file tags hidden
        {118, u"x a dog sat. Then <u>cat</u> ran"},     // and the sentence marker
        {117, u"x a dog sat. Then cat ran"},            // and the undefined tags
        {101, u" Then cat ran"},                        // and only the hit's sentence
        {100, u" Then cat ran"},                        // tag-file tags back (not here)
        {117, u" Then <u>cat</u> ran"},
        {101, u"x a <b>dog</b> sat. Then <u>cat</u> ran"},
        {118, whole},
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.tag);
        ASSERT_TRUE(holder->HandleDisplayCommand(s.tag));
        EXPECT_EQ(text(), s.expected);
    }
    // The switches come from the settings copy, so a concordance read shows its own.
    holder->fSettings.bytes[D::kDisplay + D::kDisplayTagFileTagsHidden] = 1;
    // All switches were off again after the last step, so only the tag-file pair disappears,
    // although no command was run.
    EXPECT_EQ(text(), u"x <s>a dog sat. Then <u>cat</u> ran");
}

}  // namespace
