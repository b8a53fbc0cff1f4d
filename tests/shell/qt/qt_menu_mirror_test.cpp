/*
 * Checks that Qt menus and toolbars mirror the program's own menu and toolbar models. The tests
 * change the model, let the mirror catch up through EndUpdate or AdjustSizes, and look the actions
 * up by the tag in their data. Triggering an action runs the other way, into the model item's
 * OnClick.
 */
#include "shell/qt/qt_menu_mirror.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <stdexcept>

#include "support/scratch.h"

namespace {
// The parent takes ownership of the new item, and the returned reference is for changing it later.
TMenuItem& add(TMenuItem& parent, int32_t tag, const char16_t* caption,
               const char16_t* keys = u"") {
    return parent.Add(std::make_unique<TMenuItem>(tag, caption, TextToShortCut(keys)));
}

// Looks at the menu's own actions, not at submenus. An action without data reads as tag 0, so 0 is
// no use as a search value.
QAction* actionTagged(QMenu* menu, int tag) {
    for (QAction* a : menu->actions()) {
        if (a->data().toInt() == tag) return a;
    }
    return nullptr;
}
}  // namespace

TEST(QtMenuMirror, ActionsFollowTheModel) {
    TEnvironmentGuard env;
    TMenu menu;
    TMenuItem& view = add(menu.Items(), -999, u"&View");
    TMenuItem& grow = add(view, 199, u"Grow current row", u"Ctrl+Shift+F8");
    TMenuItem& autoHeight = add(view, 32, u"Auto row height", u"Ctrl+Shift+F8");
    view.AddSeparator();
    TMenuItem& ruler = add(view, 46, u"Ruler");
    // Two items ask for the same keys. They are settled before the mirror is built, and the
    // earlier one, tag 199, gets them.
    Menu_items::ClaimShortCuts(menu.Items());
    QMenuBar bar;
    TQtMenuMirror mirror(&menu, &bar);

    ASSERT_EQ(bar.actions().size(), 1);
    QMenu* viewMenu = mirror.MenuOf(&view);
    ASSERT_NE(viewMenu, nullptr);
    // Three commands and the separator.
    EXPECT_EQ(viewMenu->actions().size(), 4);
    QAction* growAction = actionTagged(viewMenu, 199);
    QAction* autoAction = actionTagged(viewMenu, 32);
    EXPECT_EQ(growAction->shortcut(), QKeySequence("Ctrl+Shift+F8"));
    EXPECT_TRUE(autoAction->shortcut().isEmpty()) << "only one item answers the keys";
    // Qt shows text after a tab in the shortcut column, so the keys stay readable there without
    // being bound to this action.
    EXPECT_TRUE(autoAction->text().endsWith("\tCtrl+Shift+F8"));

    int clicked = 0;
    ruler.AutoCheck = true;
    ruler.OnClick = [&](TMenuItem& e) { clicked = e.Tag; };
    grow.Visible = false;
    // An update with nothing in it is enough to carry the changed Visible field to the action.
    menu.BeginUpdate();
    menu.EndUpdate();
    EXPECT_FALSE(growAction->isVisible());
    actionTagged(viewMenu, 46)->trigger();
    EXPECT_EQ(clicked, 46);
    // With AutoCheck set, the trigger also ticks the model item, and the action has to agree with
    // it.
    EXPECT_TRUE(ruler.Checked);
    EXPECT_TRUE(actionTagged(viewMenu, 46)->isChecked());

    // A failing command is reported, not thrown into the event loop.
    autoHeight.OnClick = [](TMenuItem&) { throw std::runtime_error("no grid"); };
    autoAction->trigger();
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"no grid"), std::u16string::npos);

    // New items rebuild the actions.
    menu.BeginUpdate();
    add(view, 33, u"Refresh", u"F5");
    menu.EndUpdate();
    // The menu is asked for again because a rebuild may replace it; viewMenu and the actions found
    // in it are not used from here on.
    EXPECT_NE(actionTagged(mirror.MenuOf(&view), 33), nullptr);
    // Runs pending deleteLater calls now, so that the counts below see the new menu alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar.actions().size(), 1);
    EXPECT_EQ(bar.actions()[0]->menu(), mirror.MenuOf(&view));
}

TEST(QtMenuMirror, ToolbarButtonsCarryTheirTags) {
    TEnvironmentGuard env;
    TMenuItem copy(22, u"Copy");
    int clicked = 0;
    TToolbar model;
    auto b = std::make_unique<TToolButton>();
    b->Tag = 22;
    b->Text = u"Copy";
    b->ImageIndex = 4;
    // The button holds a plain pointer to the item, which therefore has to outlive it; the item is
    // also what OnClick receives.
    b->Item = &copy;
    b->OnClick = [&](TMenuItem& e) { clicked = e.Tag; };
    model.Buttons().push_back(std::move(b));
    QToolBar bar;
    TQtToolbarMirror mirror(&model, &bar);
    model.AdjustSizes();
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_EQ(bar.actions()[0]->data().toInt(), 22);
    EXPECT_FALSE(bar.actions()[0]->icon().isNull());
    bar.actions()[0]->trigger();
    EXPECT_EQ(clicked, 22);
    // Visibility reaches the action with the next AdjustSizes.
    model.Buttons()[0]->Visible = false;
    model.AdjustSizes();
    EXPECT_FALSE(bar.actions()[0]->isVisible());
}
