/*
 * Drives the handler that receives a grid's keys, commands and drops and passes them on to the
 * list operations. A fixture wires a four-word list, a fake grid and a port that records change
 * notices, so a test can check the list, the grid's row and the number of notices after one event.
 * Further tests check that the handler is attached to grids nested inside pages, and that a
 * concordance holder's display commands are taken before the list operations see them. While the
 * busy switch is on, list commands and drops must change nothing.
 */
#include "shell/core/grid_event_handlers.h"

#include <gtest/gtest.h>

#include <memory>

#include "concordance/quindle_holder.h"
#include "fake_list_grid.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "shell/core/main_tools_form.h"
#include "shell/core/tool_window_list.h"
#include "support/scratch.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
namespace C = Keyword_columns;

// A grid the page list and the grid operations both see.
class TFakeGrid : public TFakeListGrid, public IVMGrid {
public:
    using TFakeListGrid::TFakeListGrid;
    // The page list asks through IVMGrid and the grid operations through IListGridView. Both are
    // answered from the same two fields, so the two views of a grid cannot disagree about its type
    // or kind.
    TVelmorianList ListType() const override { return listType; }
    TGrid_alternatives KindOfDisplay() const override { return kind; }
    void SetupForPage(const TGridPageSetup&) override {}
    void MatchGridToListType(TVelmorianList, TGrid_alternatives,
                             TVMBaseLemmaMatchCapableList*) override {}
    bool IsShowing() const override { return true; }
    void Repaint() override {}
    void SetComponentStyle(TTMSStyle) override {}
};

std::unique_ptr<TKeyWordList> MakeList() {
    auto l =
        std::make_unique<TKeyWordList>(nullptr, nullptr, My_types::CurrentSignature(kToolProminor));
    // In alphabetical order, with two words in b. The grid rows are apple 1, banana 2, berry 3 and
    // cherry 4, and an entry's index is one lower than its row.
    for (const char16_t* w : {u"apple", u"banana", u"berry", u"cherry"}) {
        TKeyword_entry_rec r;
        r.freq = 3;
        r.ref_freq = 1;
        l->AddKeyword(r, w);
    }
    return l;
}

// The order of the members matters: the grid takes a raw pointer to the list, and the host's port
// refers to changes, so both must exist first. The port also captures this, so a fixture has to
// stay where it was built.
struct TFixture {
    TEnvironmentGuard env;
    std::unique_ptr<TKeyWordList> list = MakeList();
    TFakeGrid grid{list.get()};
    std::vector<uint32_t> changes;
    TGridEventHandlers host{portsRecordingChanges()};
    TGridEventPorts portsRecordingChanges() {
        TGridEventPorts p;
        p.list_changed = [this](uint32_t bits) { changes.push_back(bits); };
        return p;
    }
};
}  // namespace

TEST(GridEventHandlers, TypedKeysFindAWordOrSetACategory) {
    TFixture f;
    // Keys gather into one search text. The b alone finds banana, the first word with it; the
    // following e makes "be", which leads on to berry.
    f.host.GridKeyTyped(&f.grid, 0, u'b', TGridTypingMode::TypeIn);
    EXPECT_EQ(f.grid.row, 2);  // banana
    f.host.GridKeyTyped(&f.grid, 1, u'e', TGridTypingMode::TypeIn);
    EXPECT_EQ(f.grid.row, 3);  // berry
    EXPECT_EQ(f.host.TypedText(), u"be");
    f.host.GridCellSelected(&f.grid, 1, 1);  // the user moved: typing starts again
    EXPECT_EQ(f.host.TypedText(), u"");

    f.grid.row = 1;
    f.host.GridKeyTyped(&f.grid, 0, u'n', TGridTypingMode::SetCategories);
    // In this mode the same kind of key writes a category to the current row and moves down one.
    // The single notice recorded shows that the searches before it did not report a change.
    EXPECT_EQ(f.list->GetACategoryString(0, C::kSet), u"n");
    EXPECT_EQ(f.grid.row, 2);
    EXPECT_EQ(f.changes, std::vector<uint32_t>{Pending_actions::kListEdited});
}

TEST(GridEventHandlers, ListCommandsRunAndAreRefusedWhileBusy) {
    TFixture f;
    f.grid.row = 3;
    // Grid row 3 is entry 2, so entries 2 and 3 go and entry 1 stays. The deletion and its undo
    // send one notice each.
    f.host.GridCommand(&f.grid, 13);  // delete to end
    EXPECT_TRUE(f.list->GetDeleted(2));
    EXPECT_TRUE(f.list->GetDeleted(3));
    EXPECT_FALSE(f.list->GetDeleted(1));
    f.host.GridCommand(&f.grid, 82);  // undo
    EXPECT_FALSE(f.list->GetDeleted(3));
    EXPECT_EQ(f.changes.size(), 2u);

    My_types_mini::global_busy = true;
    f.host.GridCommand(&f.grid, 12);
    f.host.GridRowDropped(&f.grid, 0, 1);
    My_types_mini::global_busy = false;
    EXPECT_FALSE(f.list->GetDeleted(2));
    EXPECT_FALSE(f.list->GetHasJoined(0));
    // The count is still 2 from before, so the refused command and the refused drop sent no
    // notice.
    EXPECT_EQ(f.changes.size(), 2u);
    EXPECT_EQ(f.env.dialogs.asked.size(), 2u);  // each refusal told

    f.grid.dragged = 3;  // berry dragged onto apple
    f.host.GridRowDropped(&f.grid, 0, 2);
    EXPECT_TRUE(f.list->GetHasJoined(0));
    EXPECT_TRUE(f.list->GetJoinedElsewhere(2));
}

TEST(GridEventHandlers, AssigningTheHostReachesEveryGridOfThePages) {
    struct TControl : IPageControl {
        TControl(TPageControlKind k, IVMGrid* g) : kind(k), grid(g) {}
        TPageControlKind ControlKind() const override { return kind; }
        std::vector<IPageControl*> Children() const override { return children; }
        int32_t Tag() const override { return 0; }
        IVMGrid* AsGrid() override { return grid; }
        void AlignToClient() override {}
        void SetPopup(TPagePopup) override {}
        TPageControlKind kind;
        IVMGrid* grid;
        std::vector<IPageControl*> children;
    };
    // A page holding one grid.
    struct TGridPage : TControl {
        explicit TGridPage(IVMGrid* g)
            : TControl(TPageControlKind::Windowed, nullptr),
              gridControl(std::make_shared<TControl>(TPageControlKind::Grid, g)) {
            // The child is held as a raw pointer to a control owned by a shared_ptr. Copying a
            // page, as the assignment to pager.pages does, copies both and they still refer to the
            // same control; a control stored by value would leave the copy pointing into the old
            // page.
            children = {gridControl.get()};
        }
        std::shared_ptr<TControl> gridControl;
    };
    struct TRecordingGrid : TFakeGrid {
        using TFakeGrid::TFakeGrid;
        void SetGridHost(IGridHost* h) override { host = h; }
        void SetDragHost(IGridHost* h) override { drag = h; }
        IGridHost* host = nullptr;
        IGridHost* drag = nullptr;
    };
    struct TPager : IPager {
        int32_t PageCount() const override { return static_cast<int32_t>(pages.size()); }
        // Hands out addresses inside the vector, so the pages must be in place before set-up and
        // the vector must not grow afterwards.
        IPageControl* Page(int32_t i) override { return &pages[static_cast<size_t>(i)]; }
        int32_t ClientWidth() const override { return 800; }
        void AlignHideAndActivateFirst() override {}
        std::vector<TGridPage> pages;
    };
    TRecordingGrid a(nullptr), b(nullptr);
    TPager pager;
    pager.pages = {TGridPage(&a), TGridPage(&b)};
    TOneToolWindowList pages;
    TPageSetupContext context;
    context.pager = &pager;
    pages.SetUpToolWindowPages(context);
    TGridEventHandlers host{TGridEventPorts{}};
    // The main events and the drag events are assigned by separate calls, and the recording grid
    // keeps them in separate fields, so one call cannot pass for the other.
    Grid_operations::AssignGridEventsMain(pages, &host);
    Grid_operations::AssignGridEventsDrag(pages, &host);
    EXPECT_EQ(a.host, &host);
    EXPECT_EQ(b.host, &host);
    EXPECT_EQ(b.drag, &host);
}

TEST(GridEventHandlers, AConcordanceHoldersDisplayCommandsSwitchItsSettingsAndRedraw) {
    TFixture f;
    T_WholeQuindleHolder conc(nullptr, nullptr, nullptr, nullptr);
    TVelmorianholder* holder = nullptr;
    TGridEventPorts ports = f.portsRecordingChanges();
    // Captures the variable by reference. Pointing holder at the concordance later is enough for
    // the host to see it, without setting the ports again.
    ports.holder = [&] { return holder; };
    f.host.SetPorts(ports);
    const size_t at = Conc_display_settings::kDisplay + Conc_display_settings::kDisplaySentenceOnly;

    f.host.GridCommand(&f.grid, 101);  // no concordance: not a command of the grid
    EXPECT_EQ(f.grid.repaints, 0);
    holder = &conc;
    f.host.GridCommand(&f.grid, 101);
    EXPECT_EQ(conc.fSettings.bytes[at], 1);
    EXPECT_TRUE(Velbuf::GetMenuItemChecked(101));
    EXPECT_EQ(f.grid.repaints, 1);
    EXPECT_TRUE(f.changes.empty());   // no list changed
    // The row is still 1, so tag 13 deletes from entry 0 to the end of the list, entry 3 included.
    f.host.GridCommand(&f.grid, 13);  // other tags go on to the list operations
    EXPECT_TRUE(f.list->GetDeleted(3));
}
