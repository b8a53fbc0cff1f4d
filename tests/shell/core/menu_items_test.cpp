/*
 * Checks the main menu as data: the text form of shortcuts, the fixed vocabulary of items, and the
 * walks and clicks that act on them. Tests on the real menu look items up by tag, which makes the
 * tag numbers part of the contract. The rule for repeated tags is tried first on a small
 * hand-built menu and then on the real one.
 */
#include "shell/core/menu_items.h"

#include <gtest/gtest.h>

#include <map>

TEST(MenuItems, ShortCutTextRoundTrip) {
    // A shortcut is one number: modifier bits joined to a key code. Function keys count from
    // kKeyF1, so F3 is kKeyF1 + 2 and F8 is kKeyF1 + 7.
    const std::pair<const char16_t*, TShortCut> kCases[] = {
        {u"Ctrl+N", scCtrl | 'N'},
        {u"F3", kKeyF1 + 2},
        {u"Shift+Alt+F5", scShift | scAlt | (kKeyF1 + 4)},
        {u"Ctrl+Shift+F8", scCtrl | scShift | (kKeyF1 + 7)},
        {u"Alt+X", scAlt | 'X'},
        {u"Ctrl+1", scCtrl | '1'},
    };
    for (const auto& [text, sc] : kCases) {
        EXPECT_EQ(TextToShortCut(text), sc);
        // The text is compared only after parsing it back, so the order in which ShortCutToText
        // writes the modifiers is left open.
        EXPECT_EQ(TextToShortCut(ShortCutToText(sc)), sc);
    }
    EXPECT_EQ(TextToShortCut(u"ctrl+shift+f8"), scCtrl | scShift | (kKeyF1 + 7));
    // Each of these must give 0, the value for no shortcut: empty text, a modifier without a key,
    // an unknown modifier, a function key past the range, and two characters where one key
    // belongs.
    for (const char16_t* bad : {u"", u"Ctrl+", u"Hyper+N", u"F13", u"Ctrl+NN"})
        EXPECT_EQ(TextToShortCut(bad), 0)
            << std::string(bad, bad + std::char_traits<char16_t>::length(bad));
    EXPECT_EQ(ShortCutToText(0), u"");
    EXPECT_EQ(StripHotkey(u"&Print..."), u"Print...");
    EXPECT_EQ(StripHotkey(u"Stop-, Lemma- && Matchlists"), u"Stop-, Lemma- & Matchlists");
}

TEST(MenuItems, VocabularyHasEveryCommand) {
    auto menu = Menu_items::MainMenuDModule();
    int commands = 0, headers = 0, separators = 0;
    const auto all = Menu_items::AllItems(menu->Items());
    for (const TMenuItem* e : all) {
        // Separators are taken out first, so their tags play no part in the count; after that a
        // negative tag marks a header. The three counts must add up to the whole: 168 + 27 + 12 =
        // 207.
        if (e->IsSeparator) {
            ++separators;
        } else if (e->Tag < 0) {
            ++headers;
        } else {
            ++commands;
        }
    }
    // Fast Exit carries a command tag of its own (224), so it counts as a command.
    EXPECT_EQ(all.size(), 207u);
    EXPECT_EQ(commands, 168);
    EXPECT_EQ(headers, 27);
    EXPECT_EQ(separators, 12);
    EXPECT_EQ(menu->Items().Count(), 7);
    const TMenuItem* fastExit = Menu_items::FindByName(menu->Items(), u"FastExit1");
    ASSERT_NE(fastExit, nullptr);
    EXPECT_EQ(fastExit->Tag, 224);
    EXPECT_EQ(Menu_items::FindByTag(menu->Items(), 12)->Hint, u"press Del");
    EXPECT_EQ(Menu_items::FindByTag(menu->Items(), 19)->ShortCut, kKeyF1 + 3);
    EXPECT_TRUE(Menu_items::FindByTag(menu->Items(), 108)->Checked);
    EXPECT_EQ(Menu_items::FindByTag(menu->Items(), 176)->RadioGroup, 1);
}

TEST(MenuItems, ASharedShortCutIsLiveOnOneItemOnly) {
    auto menu = Menu_items::MainMenuDModule();
    std::map<TShortCut, int> live;
    for (const TMenuItem* e : Menu_items::AllItems(menu->Items())) {
        if (e->ShortCut != 0 && e->ShortCutLive) ++live[e->ShortCut];
        if (e->ShortCut == 0) {
            EXPECT_FALSE(e->ShortCutLive);
        }
    }
    for (const auto& [sc, n] : live) {
        const std::u16string text = ShortCutToText(sc);
        EXPECT_EQ(n, 1) << std::string(text.begin(), text.end());
    }
    // "Grow current row" and "Auto row height" share Ctrl+Shift+F8: the first keeps it.
    EXPECT_TRUE(Menu_items::FindByTag(menu->Items(), 199)->ShortCutLive);
    // Losing the shortcut clears only ShortCutLive; the ShortCut value stays equal to the one on
    // tag 199.
    EXPECT_FALSE(Menu_items::FindByTag(menu->Items(), 32)->ShortCutLive);
    EXPECT_EQ(Menu_items::FindByTag(menu->Items(), 32)->ShortCut,
              Menu_items::FindByTag(menu->Items(), 199)->ShortCut);
}

TEST(MenuItems, ForEachMenuItemOnceSkipsALaterTagWithItsSubItems) {
    TMenu menu;
    auto& a = menu.Items().Add(std::make_unique<TMenuItem>(-999, u"A"));
    a.Add(std::make_unique<TMenuItem>(5, u"five"));
    a.Add(std::make_unique<TMenuItem>(-3, u"sub"));
    // The second 5 is dropped together with its child 6, although 6 itself has not been seen
    // before.
    auto& dup = a.Add(std::make_unique<TMenuItem>(5, u"five again"));
    dup.Add(std::make_unique<TMenuItem>(6, u"under the copy"));
    auto& b = menu.Items().Add(std::make_unique<TMenuItem>(-999, u"B"));
    b.Add(std::make_unique<TMenuItem>(-3, u"sub again"));
    // Repeats of -999, -3 and 225 are all visited: the once-only rule covers neither these
    // negative tags nor 225, though it does cover 185 below.
    b.Add(std::make_unique<TMenuItem>(225, u"beyond"));
    b.Add(std::make_unique<TMenuItem>(225, u"beyond again"));
    std::vector<std::u16string> seen;
    ForEachMenuItemOnce(menu, [&](TMenuItem& e) { seen.push_back(e.Caption); });
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"A", u"five", u"sub", u"B", u"sub again",
                                                 u"beyond", u"beyond again"}));
    // In the main menu the second item with tag 185 ("Ctrl required") is the one skipped.
    auto main = Menu_items::MainMenuDModule();
    int n185 = 0;
    ForEachMenuItemOnceWithMode(*main, 1, [&](TMenuItem& e, int mode) {
        EXPECT_EQ(mode, 1);
        if (e.Tag == 185) {
            ++n185;
            EXPECT_EQ(e.Caption, u"Change file-dates");
        }
    });
    EXPECT_EQ(n185, 1);
}

TEST(MenuItems, ClickChecksRadioAndAutoCheckItems) {
    auto menu = Menu_items::MainMenuDModule();
    TMenuItem* percent = Menu_items::FindByTag(menu->Items(), 105);
    TMenuItem* deflt = Menu_items::FindByTag(menu->Items(), 108);
    percent->AutoCheck = true;
    int clicks = 0;
    // Summing tags counts the clicks and identifies the sender at once: two clicks on 105 give
    // 210.
    percent->OnClick = [&](TMenuItem& e) { clicks += e.Tag; };
    percent->Click();
    // A second click on a radio item must not uncheck it, unlike the plain item 46 below, which
    // toggles. Item 108 starts out checked and loses its mark to 105.
    percent->Click();
    EXPECT_TRUE(percent->Checked);
    EXPECT_FALSE(deflt->Checked);
    EXPECT_EQ(clicks, 210);
    TMenuItem* ruler = Menu_items::FindByTag(menu->Items(), 46);
    ruler->AutoCheck = true;
    ruler->Click();
    EXPECT_TRUE(ruler->Checked);
    ruler->Click();
    EXPECT_FALSE(ruler->Checked);
}
