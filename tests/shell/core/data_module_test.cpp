/*
 * Exercises the main menu of a created data module, with settings kept in memory: fitting to list
 * types, short-cuts, popup and toolbar building, check states and recent files. The fixture
 * creates the module, a TMenuFitting then shows or hides the items of that same menu, and the
 * tests look them up by tag. A fitting object remembers its last fit and skips a repeat, so the
 * order of fits within a test matters. The current tool is a global that influences the result and
 * is put back after each fixture test.
 */
#include "shell/core/data_module.h"

#include <gtest/gtest.h>

#include <fstream>

#include "memory_menu_settings.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "shell/core/menu_fitting.h"
#include "support/scratch.h"

namespace {
class DataModule : public ::testing::Test {
protected:
    // Runs in the constructor body, when the members below already exist, so the menu is filled
    // before a test or the fitting touches it.
    DataModule() { module.Create(); }
    ~DataModule() override { My_types_mini::current_tool_var = kToolProminor; }

    // The found pointer is dereferenced at once, so the tag must be one that the main menu
    // contains.
    TMenuItem& item(int32_t tag) {
        return *Menu_items::FindByTag(module.MainMenuDModule().Items(), tag);
    }
    // Headers have negative tags and are left out along with separators. Sorting makes the
    // expected list independent of the order of the menu.
    std::vector<int32_t> visibleCommandTags() {
        std::vector<int32_t> v;
        for (TMenuItem* e : module.main_menu_list()) {
            if (!e->IsSeparator && e->Tag >= 0 && e->Visible) v.push_back(e->Tag);
        }
        std::sort(v.begin(), v.end());
        return v;
    }

    TEnvironmentGuard env;
    // The order of these members matters: the module works on the settings and the fitting on the
    // module, so each must be built before its user and destroyed after it.
    TMemoryMenuSettings settings;
    TDataModuleVelmorian module{settings};
    TMenuFitting fitting{module};
    int handled = 0;
    TMenuCommandHandler handler = [this](TMenuItem& e) { handled = e.Tag; };
};

class FakeGrid final : public IMenuFitGrid {
public:
    FakeGrid(int32_t lt, int32_t gk, bool setList) : lt(lt), gk(gk), setList(setList) {}
    int32_t ListType() const override { return lt; }
    int32_t GridKind() const override { return gk; }
    bool HasSetColumnList() const override { return setList; }
    void GetCurrentSetColumnInfo(int& c, std::u16string& h) const override {
        // Counted from zero: the caption for tag 207 is expected to say column 3 for this 2.
        c = 2;
        h = u"Colour";
    }
    void SetVerticalLines(bool on) override { verticalLines = on; }
    void TakeRulerPlotWordCloudFeatures() override { ++features; }
    int32_t lt, gk;
    bool setList;
    // Starts at -1 so that "never called" can be told from off (0) and on (1).
    int verticalLines = -1;
    int features = 0;
};
}  // namespace

TEST_F(DataModule, NoGridFitShowsTheBaseCommandsOnly) {
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, nullptr);
    EXPECT_EQ(visibleCommandTags(), (std::vector<int32_t>{3, 8, 60, 61, 62, 63, 64, 65, 66, 69, 71,
                                                          80, 91, 144, 145, 224}));
    // "Set Column(s)" stays for tag 207, whose own item is hidden without a list.
    EXPECT_TRUE(module.ItemByName(u"FastExit1")->Visible);
    TMenuItem* setColumns = Menu_items::FindByTag(module.MainMenuDModule().Items(), -177);
    EXPECT_TRUE(setColumns->Visible);
    EXPECT_FALSE(item(207).Visible);
    EXPECT_EQ(item(66).Caption, u"Prominor settings");
    // The click shows that the fit also connected the handler it was given, not only the
    // visibility.
    item(3).Click();
    EXPECT_EQ(handled, 3);
}

TEST_F(DataModule, NoGridFitWhileLoggingAddsCauseACrash) {
    // Tag 56 is missing from the base list in the test above, so its appearance here is due to
    // logging alone.
    Velbuf::SetLogging(true);
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, nullptr);
    Velbuf::SetLogging(false);
    EXPECT_TRUE(item(56).Visible);
}

TEST_F(DataModule, AHeaderIsVisibleIffADirectChildIsInTheSet) {
    FakeGrid grid(1, 11, false);
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, &grid);
    TMenuTagSet set;
    // Must be asked for the same list type and kind as the fake grid, 1 and 11, or the headers
    // would be compared with the wrong set.
    MenuTagSetForListType(1, 11, set);
    for (TMenuItem* e : module.main_menu_list()) {
        // Only submenu headers get past this line: commands have tags from 0 up, and the top-level
        // menus share a tag of their own.
        if (e->IsSeparator || e->Tag >= 0 || e->Tag == kTopLevelMenuTag) continue;
        bool child = false;
        // Membership in the set is what counts, not the child's Visible. Tag 207 can be in the set
        // and still be hidden, and its header is shown all the same.
        for (int i = 0; i < e->Count(); ++i) child = child || set.Contains(e->Item(i).Tag);
        EXPECT_EQ(e->Visible, child) << std::string(e->Caption.begin(), e->Caption.end());
    }
    // "Search-word" has no child in the set for key words; "Set Column(s)" has 207, hidden.
    EXPECT_FALSE(Menu_items::FindByTag(module.MainMenuDModule().Items(), -16)->Visible);
    EXPECT_FALSE(item(207).Visible);
    EXPECT_FALSE(item(75).Visible);
}

TEST_F(DataModule, FittingTwiceIsANoOp) {
    FakeGrid grid(11, 16, true);
    // Tag 46 is the ruler. Having it in the stored check states makes the fit tick the item and
    // switch on the grid's vertical lines.
    settings.checked.insert(46);
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, &grid);
    EXPECT_TRUE(item(46).Visible);
    EXPECT_TRUE(item(46).Checked);
    EXPECT_TRUE(item(46).AutoCheck);
    EXPECT_EQ(grid.verticalLines, 1);
    EXPECT_EQ(grid.features, 1);
    EXPECT_EQ(item(207).Caption, u"active column: 3 Colour");
    const int updates = module.MainMenuDModule().UpdateCount();
    // The item and the settings are changed on purpose: a second real fit would show the item
    // again and raise the update count, so both staying put proves that the call was skipped.
    item(46).Visible = false;
    settings.checked.clear();
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, &grid);
    EXPECT_FALSE(item(46).Visible);
    EXPECT_EQ(module.MainMenuDModule().UpdateCount(), updates);
    // Another list type refits; without the ruler the lines are not touched.
    FakeGrid words(0, 7, false);
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, &words);
    EXPECT_FALSE(item(46).Visible);
    EXPECT_TRUE(fitting.fittedExtras.Empty());
    // Still the starting value, so SetVerticalLines was not called at all, not even with false.
    EXPECT_EQ(words.verticalLines, -1);
    EXPECT_TRUE(item(194).Visible);
}

TEST_F(DataModule, SpecialItems) {
    My_types_mini::current_tool_var = kToolWordlist;
    // This overload takes the list type and grid kind directly, so a fit can be tested without a
    // grid object.
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, 0, 7);
    EXPECT_FALSE(item(42).Visible);
    EXPECT_FALSE(item(53).Visible);
    EXPECT_EQ(item(79).Caption, u"word list");
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, 23, 0);
    EXPECT_TRUE(item(42).Visible);
    EXPECT_FALSE(item(151).Visible);
    // "Show related txts" only in tool 1, with media tags.
    My_types_mini::current_tool_var = 1;
    FakeGrid concordance(10, 2, false);
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, &concordance, true);
    EXPECT_TRUE(item(75).Visible);
    // A new object has no remembered fit, so this call cannot be skipped as a repeat of the one
    // above, which had the same list type and kind.
    TMenuFitting again(module);
    again.FitMenuToListType(&module.MainMenuDModule(), handler, &concordance, false);
    EXPECT_FALSE(item(75).Visible);
    My_types_mini::current_tool_var = kToolProminor;
    TMenuFitting prominor(module);
    prominor.FitMenuToListType(&module.MainMenuDModule(), handler, &concordance, true);
    EXPECT_FALSE(item(75).Visible);
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, 11, 16);
    EXPECT_TRUE(item(79).Visible);
    // The caption of tag 79 follows the list type: "word list" for 0 and 7 earlier, "key words"
    // for 11 and 16 here.
    EXPECT_EQ(item(79).Caption, u"key words");
}

TEST_F(DataModule, ASharedShortCutGoesToTheItemOnShow) {
    // Source texts offer "Auto row height" but not "Grow current row": the keys move to it.
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, 21, 0);
    ASSERT_TRUE(item(32).Visible);
    ASSERT_FALSE(item(199).Visible);
    EXPECT_TRUE(item(32).ShortCutLive);
    EXPECT_FALSE(item(199).ShortCutLive);
    // Fitting back the other way must return the keys. Both flags are checked so that the same
    // short-cut is never live on the two items together.
    fitting.FitMenuToListType(&module.MainMenuDModule(), handler, 6, 26);
    EXPECT_TRUE(item(199).Visible);
    EXPECT_TRUE(item(199).ShortCutLive);
    EXPECT_FALSE(item(32).ShortCutLive);
}

TEST_F(DataModule, CustomisableListsArePickedAndSorted) {
    TCustomisableMenuItemsList& all = module.CustomisableMenuItems();
    EXPECT_GT(all.Count(), 100);
    for (int i = 0; i < all.Count(); ++i) {
        EXPECT_TRUE(Menu_tags::CustomisableTags().Contains(all.TagAt(i)));
        // No children means that only commands are offered for customising, not submenu headers.
        EXPECT_EQ(all.ItemAt(i)->Count(), 0);
        EXPECT_NE(all.ItemAt(i)->Caption, u"o");
    }
    EXPECT_EQ(all.TagIndexOf(146), -1);  // not customisable
    EXPECT_EQ(module.TagOfCustomisableCaption(u"Print..."), 4);
    EXPECT_EQ(module.TagToCustomisableMenuCaption(82), u"Undo");
    EXPECT_EQ(module.TagOfCustomisableCaption(u"no such"), -1);
    // Positions outside the list are tolerated: -1 gives a null item, and one past the end gives
    // tag 0.
    EXPECT_EQ(all.ItemAt(-1), nullptr);
    EXPECT_EQ(all.TagAt(all.Count()), 0);
    // Popup items: Copy, Delete (keyed "Deleting" + "Delete"), Find (keyed "Searching" + "Find").
    TCustomisableMenuItemsList& popup = module.PopupMenuItems();
    ASSERT_EQ(popup.Count(), 3);
    EXPECT_EQ(popup.TagAt(0), 22);
    EXPECT_EQ(popup.TagAt(1), 12);
    EXPECT_EQ(popup.TagAt(2), 170);
}

TEST_F(DataModule, PopupAndToolbarAreBuiltFromTheCustomisableList) {
    TMenu popup;
    TToolbar toolbar;
    std::vector<TIntegerAndPointerRec> pairs;
    // The 96 ends up as the button width. The call fills the popup, the toolbar and the list of
    // tag and button pairs in one go.
    BuildCustomToolbar(popup, toolbar, 96, handler, module.PopupMenuItems(), pairs);
    ASSERT_EQ(popup.Items().Count(), 3);
    EXPECT_EQ(popup.Items().Item(0).Caption, u"Copy");
    EXPECT_EQ(popup.Items().Item(0).ShortCut, item(22).ShortCut);
    // The popup entry displays the keys but does not react to them, which leaves them to the main
    // menu item with the same tag.
    EXPECT_FALSE(popup.Items().Item(0).ShortCutLive);
    // Copy and Find have pictures, Delete has none.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].tag, 22);
    EXPECT_EQ(pairs[1].tag, 170);
    ASSERT_EQ(toolbar.Buttons().size(), 2u);
    EXPECT_EQ(toolbar.Buttons()[0]->Width, 96);
    EXPECT_EQ(toolbar.Buttons()[0]->Text, u"Copy");
    TToolButton* first = pairs[0].button;
    // Building again into the same objects must not add duplicates: the popup is refilled and the
    // existing buttons are reused, so the pointer taken above stays valid.
    BuildCustomToolbar(popup, toolbar, 96, handler, module.PopupMenuItems(), pairs);
    EXPECT_EQ(toolbar.Buttons().size(), 2u);
    EXPECT_EQ(pairs[0].button, first);
    // Position 2 is Find, tag 170. It has to work after the rebuild, and the button below must
    // reach the same handler with Copy's tag.
    popup.Items().Item(2).Click();
    EXPECT_EQ(handled, 170);
    pairs[0].button->Click();
    EXPECT_EQ(handled, 22);
}

TEST_F(DataModule, RightClickItemsUseTheFirstTenCaptions) {
    // The text after the colon and the outer blanks are ignored when captions are matched, and
    // "nothing" matches no command, so it adds no tag.
    std::vector<std::u16string> list{u"Copy:Ctrl+C", u" Resort ", u"nothing"};
    // These take places 4 to 11, so the limit of ten falls among them. The repeats collapse into
    // one tag, which leaves three in the set.
    for (int i = 0; i < 8; ++i) list.push_back(u"Zap");
    list.push_back(u"Refresh");  // the twelfth: ignored
    module.SetRightClickMenuItems(&list);
    EXPECT_EQ(settings.popup, (std::set<int32_t>{22, 10, 11}));
    // A null list leaves the stored popup tags as they were; it does not empty them.
    module.SetRightClickMenuItems(nullptr);
    EXPECT_EQ(settings.popup.size(), 3u);
}

TEST_F(DataModule, PopupTextShortCutClash) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // A pair is kept when the keys belong to that caption; otherwise the caption's own keys
    // replace them, or the keys are dropped. Text with nothing after the colon is not filled in.
    const Case kCases[] = {
        {u"Copy:Ctrl+C", u"Copy:Ctrl+C"},
        {u"Zap:Ctrl+C", u"Zap:Ctrl+Z"},    // Ctrl+C is Copy's; Zap has its own
        {u"Copy:Ctrl+Q", u"Copy:Ctrl+C"},  // Copy has another short-cut
        {u"Nothing:Ctrl+C", u"Nothing"},   // taken by another caption
        {u"Copy:", u"Copy:"},
        {u"Copy", u"Copy"},
    };
    for (const Case& c : kCases) {
        // The check rewrites the string in place, so it works on a copy of the constant input.
        std::u16string s = c.in;
        module.CheckMenuCompatibility(s);
        EXPECT_EQ(s, c.out) << std::string(s.begin(), s.end());
    }
}

TEST_F(DataModule, ShortCutsAreStoredUnlessAnotherTagHasThem) {
    EXPECT_TRUE(module.TryToSetAShortCut(22, u"Copy", 0));
    // Reading with at() would throw if nothing had been stored, so this tells a stored 0, meaning
    // no keys, from a missing entry.
    EXPECT_EQ(settings.shortCuts.at(22), 0);
    EXPECT_TRUE(module.TryToSetAShortCut(11, u"", TextToShortCut(u"Ctrl+N")));
    EXPECT_TRUE(env.dialogs.asked.empty());
    // Ctrl+O belongs to tag 3. The refusal names both commands in one dialog and stores nothing
    // for 33.
    EXPECT_FALSE(module.TryToSetAShortCut(item(33), TextToShortCut(u"Ctrl+O")));
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"Open..."), std::u16string::npos);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"Refresh"), std::u16string::npos);
    EXPECT_EQ(settings.shortCuts.count(33), 0u);
    // Given an item instead of a tag, a successful call updates the item itself too, so the new
    // keys work at once.
    EXPECT_TRUE(module.TryToSetAShortCut(item(33), TextToShortCut(u"Ctrl+Q")));
    EXPECT_EQ(item(33).ShortCut, TextToShortCut(u"Ctrl+Q"));
    EXPECT_TRUE(item(33).ShortCutLive);
}

TEST_F(DataModule, ShortCutsAndCheckStatesFromTheSettings) {
    settings.shortCuts[33] = TextToShortCut(u"Ctrl+R");
    // A stored 0 takes the keys away from Copy, while tag 3, which has no entry, keeps its
    // built-in Ctrl+O.
    settings.shortCuts[22] = 0;
    module.UpdateAllMenuShortCutsFromTextbuf();
    EXPECT_EQ(item(33).ShortCut, TextToShortCut(u"Ctrl+R"));
    EXPECT_EQ(item(22).ShortCut, 0);
    EXPECT_EQ(item(3).ShortCut, TextToShortCut(u"Ctrl+O"));
    // The customisable list points at the menu items themselves and holds no copies, so it sees
    // the new keys without being rebuilt.
    EXPECT_EQ(module.CustomisableMenuItems().ItemAt(module.CustomisableMenuItems().TagIndexOf(33)),
              &item(33));

    item(80).Checked = true;
    settings.checked = {46};
    // Without the altered flag the call returns false and leaves the items alone, although the
    // settings already differ from them.
    EXPECT_FALSE(module.RedoMenuItemsCheckStates(0));  // not altered: nothing
    EXPECT_FALSE(item(46).Checked);
    settings.altered = true;
    // With 0 the settings are copied to the items: 46 gets its tick, and 80, ticked by hand above,
    // loses it because it is not in the set.
    module.RedoMenuItemsCheckStates(0);
    EXPECT_TRUE(item(46).Checked);
    EXPECT_FALSE(item(80).Checked);
    EXPECT_FALSE(settings.altered);
    item(114).Checked = true;
    // Raised again because the previous call cleared it.
    settings.altered = true;
    // With 1 the copy goes the other way, from the items to the settings, so the ticks on 46 and
    // 114 become the stored set.
    module.RedoMenuItemsCheckStates(1);
    EXPECT_EQ(settings.checked, (std::set<int32_t>{46, 114}));
}

TEST_F(DataModule, UndoRedoTypingModeAndFastExit) {
    // The flag selects Redo when true, and the number decides whether the item is enabled: 2
    // enables it, 0 does not. An empty text falls back to the plain caption.
    module.HandleUnOrRedoAction(u"Undo delete", false, 2);
    EXPECT_EQ(module.ItemByName(u"Undo1")->Caption, u"Undo delete");
    EXPECT_TRUE(module.ItemByName(u"Undo1")->Enabled);
    module.HandleUnOrRedoAction(u"", true, 0);
    EXPECT_EQ(module.ItemByName(u"ReDo1")->Caption, u"Redo");
    EXPECT_FALSE(module.ItemByName(u"ReDo1")->Enabled);
    // Resetting only disables the item; the last caption stays on it.
    module.ResetUnOrRedoActions();
    EXPECT_FALSE(module.ItemByName(u"Undo1")->Enabled);
    EXPECT_EQ(module.ItemByName(u"Undo1")->Caption, u"Undo delete");

    // The mode counts from tag 176, so 2 ticks 178 and clears the other two.
    module.SetTypeSetEditMenuItems(2);
    EXPECT_FALSE(item(176).Checked);
    EXPECT_FALSE(item(177).Checked);
    EXPECT_TRUE(item(178).Checked);
    module.SetMenuItemVisible(7, false);
    EXPECT_FALSE(item(7).Visible);

    bool terminated = false;
    // Cleared first so that the true value found afterwards can only come from the click.
    Wdef::global_no_check_exit = false;
    module.FastExit1Click([&] { terminated = true; });
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(Wdef::global_no_check_exit);
    Wdef::global_no_check_exit = false;
}

TEST_F(DataModule, HelpAndStylers) {
    // The item's own context wins when it is not 0; then comes the fallback if there is one, and
    // finally 1000.
    EXPECT_EQ(module.GetTheBestHelpContext(1001, 5000), 1001);
    EXPECT_EQ(module.GetTheBestHelpContext(0, std::nullopt), 1000);
    EXPECT_EQ(module.GetTheBestHelpContext(0, 1200), 1200);
    My_tmsstylebase::Global_TMSStyle = TTMSStyle::OfficeLightGreyYellow;
    // Takes the style from the global, which therefore has to be set before this call.
    module.SetMenuAndAppStylerToGLobalStyle();
    EXPECT_EQ(module.AppStyler(), TTMSStyle::OfficeLightGreyYellow);
    for (const auto& bar : module.MenuStyler().bars) {
        EXPECT_EQ(bar.startColor,
                  GetABaseTMSGradientBackgroundLightColour(TTMSStyle::OfficeLightGreyYellow));
        EXPECT_EQ(bar.endColor,
                  GetABaseTMSGradientBackgroundDarkColour(TTMSStyle::OfficeLightGreyYellow));
    }
}

TEST_F(DataModule, AddAStringTakesTheTagAtThatPosition) {
    TCustomisableMenuItemsList chosen;
    chosen.AddAString(u"Refresh", module.CustomisableMenuItems());
    chosen.AddAString(u"no such caption", module.CustomisableMenuItems());
    ASSERT_EQ(chosen.Count(), 1);
    EXPECT_EQ(chosen.TagAt(0), 33);
    EXPECT_EQ(chosen.TagIndexOf(33), 0);
    EXPECT_EQ(chosen.CaptionIndexOf(u"Refresh"), 0);
    // Despite its name this returns the tag, 33, whereas TagIndexOf and CaptionIndexOf return
    // positions in the list.
    EXPECT_EQ(chosen.TagIndexOfACaption(u"Refresh"), 33);
}

TEST(RecentFiles, OnlyExistingFilesAreAddedWithTheirPathAsData) {
    TScratchDir dir;
    // The ampersand is there for the caption, where it must be doubled to be shown as a character;
    // the path handed to the click handler keeps it single.
    const std::string kept = dir.File("a&b.kws");
    std::ofstream(kept) << "x";
    TMemoryMenuSettings settings;
    settings.lastMainToolFile = std::u16string(kept.begin(), kept.end());
    const std::string gone = dir.File("gone.kws");
    // This file is never created, so the entry must be left out and only one item appears.
    settings.lastUsed[2] = std::u16string(gone.begin(), gone.end());
    TMenu popup;
    std::u16string opened;
    AddLastFileMenuItems(
        popup, [&](TMenuItem& e) { opened = e.Data; }, settings, kToolProminor);
    ASSERT_EQ(popup.Items().Count(), 1);
    TMenuItem& e = popup.Items().Item(0);
    EXPECT_EQ(e.Tag, kLastFileMenuTag);
    EXPECT_EQ(e.Name, u"LastFileMenuItem1");
    e.Click();
    EXPECT_EQ(opened, settings.lastMainToolFile);
    EXPECT_NE(e.Caption.find(u"a&&b.kws"), std::u16string::npos);

    // Only the second exists: it keeps its number.
    settings.lastMainToolFile.clear();
    settings.lastUsed[2] = std::u16string(kept.begin(), kept.end());
    TMenu second;
    AddLastFileMenuItems(second, {}, settings, kToolProminor);
    ASSERT_EQ(second.Items().Count(), 1);
    EXPECT_EQ(second.Items().Item(0).Name, u"LastFileMenuItem2");
    // Other tools look at the last main-tool file only.
    TMenu other;
    // lastUsed[2] still names an existing file here, yet tool 5 gets no item, because the last
    // main-tool file is empty.
    AddLastFileMenuItems(other, {}, settings, 5);
    EXPECT_EQ(other.Items().Count(), 0);
}
