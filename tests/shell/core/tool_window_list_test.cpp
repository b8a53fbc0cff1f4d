/*
 * Tests the list that a tool window builds from its tabbed pages: one entry for the main screen,
 * then one for each page that holds a grid, memo or rich edit. Fakes stand in for the pager,
 * controls, grids and bars, and record the calls they get. SetUpToolWindowPages has to run first,
 * since it walks the control trees and fills the entries that the lookups, page changes, repaints
 * and restyles work on. Entry numbers and page numbers differ as soon as a page is skipped, so the
 * tests check both. The current style and the menu checks are process-wide state.
 */
#include "shell/core/tool_window_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/settings/velbuf.h"

namespace {

// Stands in for a grid: the queries answer from public fields that a test can change, and the
// commands store their last argument and count calls, so a test can tell "never called" from
// "called with the same value".
class TFakeGrid : public IVMGrid {
public:
    TFakeGrid(TVelmorianList t, TGrid_alternatives k) : type(t), kind(k) {}
    TVelmorianList ListType() const override { return type; }
    TGrid_alternatives KindOfDisplay() const override { return kind; }
    void SetupForPage(const TGridPageSetup& s) override { setup = s, ++setups; }
    // Only records the call. It leaves type and kind as they were, so later queries still give the
    // values from the constructor.
    void MatchGridToListType(TVelmorianList t, TGrid_alternatives k,
                             TVMBaseLemmaMatchCapableList* l) override {
        matched.push_back({t, k, l});
    }
    bool IsShowing() const override { return showing; }
    void Repaint() override { ++repaints; }
    void SetComponentStyle(TTMSStyle s) override { style = s, ++restyles; }

    struct Match {
        TVelmorianList type;
        TGrid_alternatives kind;
        TVMBaseLemmaMatchCapableList* list;
    };
    TVelmorianList type;
    TGrid_alternatives kind;
    TGridPageSetup setup;
    int setups = 0, repaints = 0, restyles = 0;
    bool showing = true;
    TTMSStyle style = TTMSStyle::OfficeLightGreyYellow;
    std::vector<Match> matched;
};

// A control tree: panels (windowed), grids, memos, rich edits and plain labels.
class TFakeControl : public IPageControl {
public:
    explicit TFakeControl(TPageControlKind k, int32_t tag = 0) : kind(k), tag(tag) {}
    // Takes ownership and returns a plain pointer for the test to keep. The pointer stays valid
    // when the vector grows, because only the owning pointers move and not the controls
    // themselves.
    TFakeControl* Add(std::unique_ptr<TFakeControl> c) {
        children.push_back(std::move(c));
        return children.back().get();
    }
    // Wraps the grid in a control of kind Grid and returns the wrapper, so tests reach the grid
    // itself through its grid member.
    TFakeControl* AddGrid(TVelmorianList t, TGrid_alternatives k) {
        auto c = std::make_unique<TFakeControl>(TPageControlKind::Grid);
        c->grid = std::make_unique<TFakeGrid>(t, k);
        return Add(std::move(c));
    }
    TPageControlKind ControlKind() const override { return kind; }
    // Lists direct children only, in the order they were added; descending into panels is left to
    // the code under test.
    std::vector<IPageControl*> Children() const override {
        std::vector<IPageControl*> out;
        for (const auto& c : children) out.push_back(c.get());
        return out;
    }
    int32_t Tag() const override { return tag; }
    // Gives null for a control that was not made by AddGrid.
    IVMGrid* AsGrid() override { return grid.get(); }
    void AlignToClient() override { ++aligned; }
    void SetPopup(TPagePopup p) override { popups.push_back(p); }

    TPageControlKind kind;
    int32_t tag;
    std::unique_ptr<TFakeGrid> grid;
    std::vector<std::unique_ptr<TFakeControl>> children;
    int aligned = 0;
    std::vector<TPagePopup> popups;
};

class TFakePager : public IPager {
public:
    TFakeControl* AddPage() {
        pages.push_back(std::make_unique<TFakeControl>(TPageControlKind::Windowed));
        return pages.back().get();
    }
    int32_t PageCount() const override { return static_cast<int32_t>(pages.size()); }
    // Counts from 0, while the list numbers pages from 1 and keeps 0 for the main screen. A wrong
    // index throws through at() instead of reading past the end.
    IPageControl* Page(int32_t i) override { return pages.at(static_cast<size_t>(i)).get(); }
    // The fixed width enters the column calculation: 800 / 100 adds 8 to the minimum width
    // expected below.
    int32_t ClientWidth() const override { return 800; }
    void AlignHideAndActivateFirst() override { ++hidden; }
    std::vector<std::unique_ptr<TFakeControl>> pages;
    int hidden = 0;
};

// Keeps the last state of each bar; mode starts at -1 so that a call setting mode 0 can be told
// from no call.
class TFakeBars : public IBarsView {
public:
    void SetToolbarVisible(bool on, int32_t help) override { toolbar = on, toolbarHelp = help; }
    void SetStatusBarVisible(bool on, int32_t help) override { status = on, statusHelp = help; }
    void SetTypeSetButtonActive(int32_t m, bool data) override { mode = m, hasData = data; }
    bool toolbar = false, status = false, hasData = false;
    int32_t toolbarHelp = 0, statusHelp = 0, mode = -1;
};

// Makes distinct non-null pointers for comparison, for example 0x2000 for n = 2. No object lives
// there, so they must never be dereferenced.
TVMBaseLemmaMatchCapableList* FakeList(int n) {
    return reinterpret_cast<TVMBaseLemmaMatchCapableList*>(static_cast<uintptr_t>(0x1000 * n));
}

// Pages: 1 a grid deep in panels and a second grid; 2 a label only; 3 a memo (tag 26);
// 4 a rich edit; 5 a plot grid.
class ToolWindowListTest : public ::testing::Test {
protected:
    // Builds all pages before the setup call, because the list registers what it finds at that
    // moment.
    void SetUp() override {
        TFakeControl* p1 = pager.AddPage();
        // A plain label comes before the panel, so the search must pass over it to find the grid
        // two panels down.
        p1->Add(std::make_unique<TFakeControl>(TPageControlKind::Other));
        TFakeControl* panel = p1->Add(std::make_unique<TFakeControl>(TPageControlKind::Windowed));
        kwGrid =
            panel->Add(std::make_unique<TFakeControl>(TPageControlKind::Windowed))->AddGrid(1, 11);
        secondGrid = p1->AddGrid(11, 16);
        pager.AddPage()->Add(std::make_unique<TFakeControl>(TPageControlKind::Other));
        notes = pager.AddPage()->Add(std::make_unique<TFakeControl>(TPageControlKind::Memo, 26));
        rich = pager.AddPage()->Add(std::make_unique<TFakeControl>(TPageControlKind::RichEdit));
        plotGrid = pager.AddPage()->AddGrid(11, 16);
        context.pager = &pager;
        context.bars = &bars;
        context.has_top_container = true;
        context.build_grid_popup = [this] { ++popupsBuilt; };
        // Mixes both arguments into the result, so a wrong display kind or a wrong client width
        // would show in the stored width.
        context.min_column1_width = [](TGrid_alternatives k, int32_t w) {
            return k * 10 + w / 100;
        };
        list.SetUpToolWindowPages(context);
    }

    TFakePager pager;
    TFakeBars bars;
    TPageSetupContext context;
    TOneToolWindowList list;
    TFakeControl* kwGrid = nullptr;
    TFakeControl* secondGrid = nullptr;
    TFakeControl* notes = nullptr;
    TFakeControl* rich = nullptr;
    TFakeControl* plotGrid = nullptr;
    int popupsBuilt = 0;
};

TEST_F(ToolWindowListTest, RegistersTheFirstControlOfEachPageDepthFirst) {
    // Five pages give four entries, as page 2 holds only a label; with the main screen that makes
    // five. From there on entry and page numbers part: entry 2 is page 3 and entry 4 is page 5.
    ASSERT_EQ(list.Count(), 5);  // main screen, pages 1, 3, 4, 5
    EXPECT_EQ(list.Entry(0).datatype, TTool_window_type::tw_mainscreen);
    EXPECT_EQ(list.PageIndexAt(0), 0);
    EXPECT_EQ(list.GridAt(1), kwGrid->grid.get());
    EXPECT_EQ(list.Entry(1).GridType, kGridTypeRegistered);
    EXPECT_EQ(list.Entry(1).KindOfDisplay, 11);
    EXPECT_EQ(secondGrid->grid->setups, 0);  // a second grid of page 1 is left alone
    EXPECT_EQ(list.Entry(2).datatype, TTool_window_type::tw_Memo);
    EXPECT_EQ(list.Entry(2).page_index, 3);
    EXPECT_EQ(notes->popups, std::vector<TPagePopup>{TPagePopup::Notes});
    EXPECT_EQ(list.Entry(3).datatype, TTool_window_type::tw_Richedit);
    EXPECT_EQ(rich->popups, std::vector<TPagePopup>{TPagePopup::SourceText});
    // A memo or rich edit carries the list type of the grid registered before it.
    EXPECT_EQ(list.ListTypeAt(2), 1);
    EXPECT_EQ(list.PageIndexAt(4), 5);
    EXPECT_EQ(list.GridAt(4), plotGrid->grid.get());
    EXPECT_EQ(popupsBuilt, 1);
    EXPECT_EQ(kwGrid->grid->setup.cell_handler, &list.GeneralCellHandler());
    // Kind 11 and width 800 pass through the callback: 11 * 10 + 800 / 100 = 118.
    EXPECT_EQ(kwGrid->grid->setup.min_column1_width, 11 * 10 + 8);
    EXPECT_EQ(kwGrid->grid->setup.default_row_height, 24);
    EXPECT_EQ(pager.hidden, 1);
}

TEST_F(ToolWindowListTest, LookupsOutsideTheEntries) {
    // An index outside the entries gives -2, which cannot be mistaken for the main screen's page
    // 0.
    EXPECT_EQ(list.PageIndexAt(-1), -2);
    EXPECT_EQ(list.PageIndexAt(list.Count()), -2);
    EXPECT_EQ(list.ListTypeAt(list.Count()), kListTypeNone);
    EXPECT_EQ(list.ListTypeAt(-1), kListTypeNone);
    EXPECT_EQ(list.GridAt(0), nullptr);
    EXPECT_EQ(list.GridAt(2), nullptr);  // a memo
    EXPECT_EQ(list.GridAt(99), nullptr);
    list.SetListAt(0, FakeList(1));
    list.ClearBaseList(0);
    EXPECT_EQ(list.ListAt(0), FakeList(1));  // entry 0 keeps its list
    list.SetListAt(1, FakeList(2));
    // Setting a list at Count(), one past the last entry, must be ignored and not add an entry.
    list.SetListAt(list.Count(), FakeList(3));
    list.ClearBaseList(1);
    EXPECT_EQ(list.ListAt(1), nullptr);
    list.SetGridTypeAt(4, 7);
    list.SetGridTypeAt(-1, 7);
    EXPECT_EQ(list.Entry(4).GridType, 7);
}

TEST_F(ToolWindowListTest, MakingAPageCurrent) {
    EXPECT_EQ(list.CurrentGrid(), nullptr);  // no current entry, though grid pages exist
    // The list is attached before the page is made current, because the switch hands the entry's
    // list to the grid.
    list.SetListAt(1, FakeList(5));
    // The argument is a page number, not an entry number: 3 below finds the memo, which is entry
    // 2.
    EXPECT_EQ(list.SetCurrentGridToTab(1), TTool_window_type::tw_grid);
    EXPECT_EQ(list.CurrentGrid(), kwGrid->grid.get());
    EXPECT_EQ(list.GeneralCellHandler().CurrentGrid(), kwGrid->grid.get());
    ASSERT_EQ(kwGrid->grid->matched.size(), 1u);
    EXPECT_EQ(kwGrid->grid->matched[0].list, FakeList(5));
    EXPECT_EQ(kwGrid->grid->matched[0].kind, 11);
    // A memo page: the first grid stands for the current grid.
    EXPECT_EQ(list.SetCurrentGridToTab(3), TTool_window_type::tw_Memo);
    EXPECT_EQ(list.CurrentGrid(), kwGrid->grid.get());
    // A page without an entry leaves none current.
    EXPECT_EQ(list.SetCurrentGridToTab(2), TTool_window_type::tw_mainscreen);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_EQ(list.CurrentGrid(), nullptr);
}

TEST_F(ToolWindowListTest, RepaintsShowingGridsAndChecksThePrinter) {
    // A grid that is not showing must be skipped, so only the other one counts a repaint.
    plotGrid->grid->showing = false;
    list.TellAllGrids(0);
    EXPECT_EQ(kwGrid->grid->repaints, 1);
    EXPECT_EQ(plotGrid->grid->repaints, 0);

    auto organiser = std::make_unique<TFixedPrinterOrganiser>();
    // The plain pointer is taken before ownership moves to the cell handler, so the test can still
    // steer the organiser.
    TFixedPrinterOrganiser* printers = organiser.get();
    list.GeneralCellHandler().SetPrinterOrganiser(std::move(organiser));
    TPrinterChoice settings;
    EXPECT_FALSE(list.ValidPrinterChosen(settings));  // no printer at all
    EXPECT_EQ(printers->rereads, 1);
    printers->count = 1;
    // This choice arrives only through a re-read, so the next call has to re-read before it can
    // fill the empty settings.
    printers->onReread = {u"Office", 210.0};
    EXPECT_TRUE(list.ValidPrinterChosen(settings));
    EXPECT_EQ(settings, (TPrinterChoice{u"Office", 210.0}));
    EXPECT_TRUE(list.ValidPrinterChosen(settings));
    // The first two calls re-read once each. The third finds a usable choice in settings and
    // leaves the count at 2.
    EXPECT_EQ(printers->rereads, 2);  // known and chosen: no re-read
}

TEST_F(ToolWindowListTest, BarsFollowTheirMenuItems) {
    Velbuf::SetMenuItemChecked(81, true);
    Velbuf::SetMenuItemChecked(80, true);
    Velbuf::SetMenuItemChecked(176, false);
    Velbuf::SetMenuItemChecked(177, true);
    list.SetToolbarAndStatusbarVisibility(&bars);
    EXPECT_FALSE(bars.toolbar);  // no data yet
    // The help number is passed on even while the toolbar is hidden.
    EXPECT_EQ(bars.toolbarHelp, 1300);
    EXPECT_TRUE(bars.status);
    EXPECT_EQ(bars.statusHelp, 4380);
    EXPECT_EQ(bars.mode, 1);
    list.SetHasData(true);
    // Item 177 is not unchecked here, yet the mode goes from 1 to 0, so item 176 decides when it
    // is checked.
    Velbuf::SetMenuItemChecked(176, true);
    list.SetToolbarAndStatusbarVisibility(&bars);
    EXPECT_TRUE(bars.toolbar);
    EXPECT_EQ(bars.mode, 0);
    EXPECT_TRUE(bars.hasData);
    // A null view must be accepted without a crash.
    list.SetToolbarAndStatusbarVisibility(nullptr);
    // A count of 0 is raised to 1, while 4 is kept as it is.
    list.SetNLines(0, u"list");
    EXPECT_EQ(list.DLLN_Lines(), 1);
    list.SetNLines(4, u"list");
    EXPECT_EQ(list.DLLN_Lines(), 4);
}

TEST_F(ToolWindowListTest, ARestyleReachesEveryGrid) {
    // The style is a global, so it is saved here and put back at the end for the tests that
    // follow.
    const TTMSStyle before = My_tmsstylebase::Global_TMSStyle;
    My_tmsstylebase::Global_TMSStyle = TTMSStyle::OfficeLightGreyYellow;
    list.GeneralCellHandler().TakeStyleColours(TTMSStyle::OfficeLightGreyYellow);
    // The argument differs from the global style, yet no grid is restyled: the handler's colours
    // are compared with the global style, and those two agree.
    list.SetAllGridsToStyle(TTMSStyle::OfficeBlue);
    EXPECT_EQ(kwGrid->grid->restyles, 0);  // the colours match the style already
    My_tmsstylebase::Global_TMSStyle = TTMSStyle::OfficeBlue;
    // The same call now works because the global style has changed. It also brings the handler's
    // colours up to date, as the last check shows.
    list.SetAllGridsToStyle(TTMSStyle::OfficeBlue);
    EXPECT_EQ(kwGrid->grid->style, TTMSStyle::OfficeBlue);
    EXPECT_EQ(plotGrid->grid->style, TTMSStyle::OfficeBlue);
    EXPECT_TRUE(list.GeneralCellHandler().AllColoursMatchStyle(
        TTMSStyle::OfficeBlue, StylePalette(TTMSStyle::OfficeBlue).base));
    My_tmsstylebase::Global_TMSStyle = before;
}

TEST(ToolWindowList, NoPopupWithoutATopContainer) {
    TFakePager pager;
    TFakeControl* grid = pager.AddPage()->AddGrid(1, 11);
    int built = 0;
    TPageSetupContext c;
    c.pager = &pager;
    c.build_grid_popup = [&] { ++built; };
    TOneToolWindowList list;
    list.SetUpToolWindowPages(c);
    EXPECT_EQ(built, 0);
    // Without a top container the shared popup is not built, but the grid control is still
    // assigned its popup kind.
    EXPECT_EQ(grid->popups, std::vector<TPagePopup>{TPagePopup::Grid});
    EXPECT_EQ(list.Count(), 2);
}

}  // namespace
