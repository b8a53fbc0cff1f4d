/*
 * Checks menu command dispatch by running a table of cases through a recording handler object.
 * Each case sets the page, the grid and the tag the shared commands accept, dispatches one tag,
 * then compares the returned route, the exact order of handler calls and the message posted to the
 * grid. The recorder also changes its own state when the page switches, so the order in which the
 * dispatcher queries it matters. A second, independent test checks the mapping from tags to number
 * display modes.
 */
#include "shell/core/menu_dispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch.h"

namespace {
// Records which handler saw the command.
class TRecordingHandlers : public IMenuCommandHandlers {
public:
    bool SourceTextPageActive() const override { return sourcePage; }
    void CopySourceTextSelection() override { calls.push_back("copy"); }
    void ShowSourceTextsOfSelectedRows() override { calls.push_back("source texts"); }
    // Switching changes both the page flag and the grid, so a grid read before this call would be
    // stale.
    void ActivateKeyWordsPage() override {
        calls.push_back("KWs page");
        sourcePage = false;
        grid = gridAfterSwitch;
    }
    // Records the call before deciding, so "common" in a list means the handler was asked, not
    // that it took the tag.
    bool HandleCommonMenuCommand(int tag) override {
        calls.push_back("common");
        return tag == commonTakes;
    }
    void HandleViewCommand(int tag, TWindowId g) override {
        calls.push_back("view " + std::to_string(tag) + " grid " + std::to_string(g));
    }
    void HandleOwnCommand(int tag) override { calls.push_back("own " + std::to_string(tag)); }
    TWindowId CurrentGrid() const override { return grid; }

    bool sourcePage = false;
    // No tag in the table equals -100, so this value makes the shared handler refuse them all.
    int commonTakes = -100;
    TWindowId grid = 0;
    TWindowId gridAfterSwitch = 0;
    std::vector<std::string> calls;
};
}  // namespace

TEST(MenuDispatch, RoutesByPageTagDataAndGrid) {
    struct Case {
        const char* name;
        bool sourcePage;
        int tag;
        int commonTakes;
        TWindowId grid;
        TMenuRoute route;
        std::vector<std::string> calls;
        // In the table this is the tag plus 5000: 107 gives 5107 and tag 0 gives 5000, which
        // leaves 0 free as the marker.
        uint64_t posted;  // wParam posted to grid 9; 0 when nothing is posted
    };
    // Initializers are positional, so they must follow the field order of Case. Where commonTakes
    // equals the tag on the source page, as with 107, the missing "common" entry proves that the
    // shared handler was not consulted.
    const Case kCases[] = {
        {"Copy on the source page stays there",
         true,
         22,
         -100,
         9,
         TMenuRoute::CopiedSelection,
         {"copy"},
         0},
        {"Source text on the source page",
         true,
         40,
         -100,
         9,
         TMenuRoute::ShownSourceTexts,
         {"source texts"},
         0},
        {"other tags leave the source page, skipping the shared commands",
         true,
         107,
         107,
         9,
         TMenuRoute::PostedToGrid,
         {"KWs page", "view 107 grid 9"},
         5107},
        {"Open on the source page is the window's own",
         true,
         3,
         3,
         9,
         TMenuRoute::Own,
         {"KWs page", "view 3 grid 9", "own 3"},
         0},
        {"a negative tag ends on a grid page", false, -1, -100, 9, TMenuRoute::Ended, {}, 0},
        {"a negative tag from the source page ends after the switch",
         true,
         -1,
         -100,
         9,
         TMenuRoute::Ended,
         {"KWs page"},
         0},
        {"the shared commands take Open on a grid page",
         false,
         3,
         3,
         9,
         TMenuRoute::Common,
         {"common"},
         0},
        {"per million reaches the view and the grid",
         false,
         107,
         -100,
         9,
         TMenuRoute::PostedToGrid,
         {"common", "view 107 grid 9"},
         5107},
        {"Exit is the window's own",
         false,
         91,
         -100,
         9,
         TMenuRoute::Own,
         {"common", "view 91 grid 9", "own 91"},
         0},
        {"own tags need no grid",
         false,
         175,
         -100,
         0,
         TMenuRoute::Own,
         {"common", "view 175 grid 0", "own 175"},
         0},
        {"nobody takes it and there is no grid",
         false,
         60,
         -100,
         0,
         TMenuRoute::NoGrid,
         {"common", "view 60 grid 0"},
         0},
        {"tag 0 is posted",
         false,
         0,
         -100,
         9,
         TMenuRoute::PostedToGrid,
         {"common", "view 0 grid 9"},
         5000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TEnvironmentGuard env;
        TRecordingHandlers h;
        h.sourcePage = c.sourcePage;
        h.commonTakes = c.commonTakes;
        // On the source page the grid starts at 0 and becomes c.grid only through
        // ActivateKeyWordsPage. Expecting "view 107 grid 9" therefore fails if the grid is read
        // too early.
        h.grid = c.sourcePage ? 0 : c.grid;
        h.gridAfterSwitch = c.grid;
        EXPECT_EQ(Menu_dispatch::DispatchMenuCommand(c.tag, h), c.route);
        EXPECT_EQ(h.calls, c.calls);
        if (c.posted == 0) {
            EXPECT_TRUE(env.port.posted.empty());
        } else {
            // ASSERT leaves the test function on a mismatch, which keeps posted[0] from being read
            // on an empty list but also skips the remaining cases.
            ASSERT_EQ(env.port.posted.size(), 1u);
            // The target is the literal 9, so a case that expects a post must use grid 9.
            EXPECT_EQ(env.port.posted[0], (TPostedMessage{9, kMsgGridCommand, c.posted, 0}));
        }
    }
}

// Tags 105 to 107 map to the tag minus 103, but 108 gives 0 and 109 gives -1, so a plain offset
// would fail.
TEST(MenuDispatch, NumberDisplayModes) {
    EXPECT_EQ(Menu_dispatch::NumberDisplayModeForTag(105), 2);
    EXPECT_EQ(Menu_dispatch::NumberDisplayModeForTag(106), 3);
    EXPECT_EQ(Menu_dispatch::NumberDisplayModeForTag(107), 4);
    EXPECT_EQ(Menu_dispatch::NumberDisplayModeForTag(108), 0);
    EXPECT_EQ(Menu_dispatch::NumberDisplayModeForTag(109), -1);
}
