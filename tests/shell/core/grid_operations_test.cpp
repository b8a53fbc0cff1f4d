/*
 * Checks the operations a user runs on list rows from the grid: setting categories, deleting,
 * reducing, marking, joining, computing columns, finding, editing and saving. The operations take
 * a grid view and often a prompt or file-chooser interface, so fakes with set answers replace the
 * dialogs and the list's state is examined afterwards. Grid rows start at 1 below the heading
 * while entries start at 0, so row r means entry r - 1 in these tests. Long loops yield to a pump
 * and hold the busy switch meanwhile; a guard resets both when a test ends early.
 */
#include "shell/core/grid_operations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "fake_list_grid.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/window_ports.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "prominor_stuff/prominor_holder.h"
#include "shell/core/busy_guard.h"
#include "shell/core/grid_details.h"
#include "shell/core/panel_status_bar.h"
#include "support/scratch.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
namespace C = Keyword_columns;

std::unique_ptr<TKeyWordList> MakeList(int32_t rows) {
    auto l =
        std::make_unique<TKeyWordList>(nullptr, nullptr, My_types::CurrentSignature(kToolProminor));
    for (int32_t i = 0; i < rows; ++i) {
        TKeyword_entry_rec r;
        // Falls from 100 to 1 and starts again at row 100, so a frequency is never 0 and can serve
        // as a divisor.
        r.freq = 100 - i % 100;
        r.ref_freq = 1;
        std::u16string w = u"w";
        // Counting from 1000 keeps the numbers four digits long for the list sizes used here, so
        // alphabetical order and entry order agree. The digits are ASCII, so widening them one by
        // one is enough.
        for (char c : std::to_string(1000 + i)) w.push_back(static_cast<char16_t>(c));
        l->AddKeyword(r, w);
    }
    return l;
}

// Prompts that answer from what the test sets.
class TScriptedPrompts : public IGridPrompts {
public:
    std::optional<std::u16string> InputBox(const std::u16string&, const std::u16string&,
                                           const std::u16string& value) override {
        // Keeps the value the prompt was opened with, so a test can check the default offered to
        // the user apart from the answer given.
        shownValue = value;
        return input;
    }
    std::optional<TSetColumnEditResult> EditSetColumn(const std::u16string&) override {
        return edit;
    }
    std::optional<TFilenameReplaceRequest> SearchAndReplaceFilenames() override {
        ++replaceAsked;
        return replace;
    }
    std::optional<TFilenameReplaceRequest> replace;
    int replaceAsked = 0;
    std::optional<std::u16string> input;
    std::u16string shownValue;
    std::optional<TSetColumnEditResult> edit;
};

// Restores the yield pump, the busy switch and the cancel state.
struct TPumpGuard {
    // Runs however the test is left, also after a failed ASSERT. Otherwise a pump that refers to
    // the test's local variables would stay installed for the next test.
    ~TPumpGuard() {
        My_kpsmall::SetYieldPump(nullptr);
        My_types_mini::global_busy = false;
        My_types_mini::global_cancel_state = 0;
    }
};

// Gives entry indexes from 0, not grid rows: a deletion from grid row 3 shows up here from 2 on.
std::vector<int32_t> DeletedRows(const TVMBaseDataClass& l) {
    std::vector<int32_t> rows;
    for (int32_t i = 0; i < l.Count(); ++i)
        if (l.GetDeleted(i)) rows.push_back(i);
    return rows;
}
}  // namespace

TEST(GridOperations, SetCategoryFromKeyMovesAcrossSetColumnsBeforeMovingDown) {
    TEnvironmentGuard env;
    struct Case {
        const char* name;
        int extraSetColumns;
        std::vector<int32_t> rowsAfterEachKey;
    };
    // With one Set column a key fills the row and moves down at once. With three, the first two
    // keys stay in row 1, the third completes it and moves to row 2, and the fourth fills the
    // first Set column there.
    const Case cases[] = {
        {"one Set column", 0, {2, 3, 4, 5}},
        {"three Set columns", 2, {1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = MakeList(6);
        std::u16string heading;
        for (int k = 0; k < c.extraSetColumns; ++k)
            Grid_operations::ComputeNewColumn(list.get(), Grid_operations::kComputedSetColumn, true,
                                              -1, nullptr, heading);
        const std::vector<int32_t> sets = Grid_operations::SetColumns(*list);
        ASSERT_EQ(sets.size(), static_cast<size_t>(1 + c.extraSetColumns));
        TFakeListGrid grid(list.get());
        const char16_t keys[] = {u'a', u'b', u'c', u'd'};
        for (size_t k = 0; k < 4; ++k) {
            // Passes the row as the previous key left it, so the test follows the moves instead of
            // setting them.
            Grid_operations::SetCategoryFromKey(grid, grid.row, 0, keys[k]);
            EXPECT_EQ(grid.row, c.rowsAfterEachKey[k]) << "after key " << k;
        }
        if (c.extraSetColumns == 2) {
            EXPECT_EQ(list->GetACategoryString(0, sets[0]), u"a");
            EXPECT_EQ(list->GetACategoryString(0, sets[1]), u"b");
            EXPECT_EQ(list->GetACategoryString(0, sets[2]), u"c");
            EXPECT_EQ(list->GetACategoryString(1, sets[0]), u"d");
        } else {
            EXPECT_EQ(list->GetACategoryString(3, sets[0]), u"d");
        }
        // A clearing key empties the category and still moves on.
        grid.row = 1;
        // With three Set columns the fourth key left the next position at the second of them.
        // Setting it back to 0 makes the blank reach the first column, the one checked below.
        list->set_column_item = 0;
        Grid_operations::SetCategoryFromKey(grid, grid.row, 0, u' ');
        EXPECT_EQ(list->GetACategoryString(0, sets[0]), u"");
    }
}

TEST(GridOperations, SetCategoryFromKeyWithoutASetColumnDoesNothing) {
    auto list = MakeList(3);
    // The Set heading is taken out of the list, so no column is left to receive the key. The row
    // must stay where it is too, or typing would wander down the list without an effect.
    list->GridHeadings().Delete(list->GridHeadings().IndexOfTrueColumn(C::kSet));
    TFakeListGrid grid(list.get());
    Grid_operations::SetCategoryFromKey(grid, 1, 0, u'x');
    EXPECT_EQ(grid.row, 1);
    EXPECT_EQ(Grid_operations::ActiveSetColumn(*list), -1);
}

TEST(GridOperations, DeleteToEndFromTheLastRowAndBeyondTheList) {
    auto list = MakeList(5);
    TFakeListGrid grid(list.get());
    struct Case {
        const char* name;
        int32_t firstRow;
        std::vector<int32_t> deleted;
    };
    // Row 5 is the last of five entries and deletes entry 4 alone. Row 6 is past the end: nothing
    // is deleted, yet the call still reports success.
    const Case cases[] = {
        {"from the last row", 5, {4}},
        {"beyond the list", 6, {}},
        {"from the first row", 1, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one list, so the flags of the case before are cleared first.
        for (int32_t i = 0; i < list->Count(); ++i) list->SetDeleted(i, false);
        EXPECT_TRUE(Grid_operations::DeleteToEnd(grid, nullptr, c.firstRow, true));
        EXPECT_EQ(DeletedRows(*list), c.deleted);
    }
    // Restoring to the end clears the flags and the deletion can be undone.
    EXPECT_TRUE(Grid_operations::DeleteToEnd(grid, nullptr, 3, false));
    // Restoring starts at row 3, entry 2, so entries 0 and 1 keep their flags from the last case,
    // which had deleted all five. Undo then brings back that state in one step.
    EXPECT_EQ(DeletedRows(*list), (std::vector<int32_t>{0, 1}));
    ASSERT_TRUE(list->Undo());
    EXPECT_EQ(DeletedRows(*list), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(GridOperations, DeleteToEndOf300EntriesShowsOneProgressText) {
    TPumpGuard restore;
    auto list = MakeList(300);
    TFakeListGrid grid(list.get());
    TPanelStatusBar bar;
    Statusbar_panel_handlingu::InitStatusBar(bar);
    int progressTexts = 0;
    bar.OnChanged = [&](int panel) {
        // Counts just the changes that put a text in panel 3; emptying it does not add to the
        // number.
        if (panel == 3 && !bar.Panel(3).text.empty()) ++progressTexts;
    };
    int yields = 0;
    My_kpsmall::SetYieldPump([&] { ++yields; });
    EXPECT_TRUE(Grid_operations::DeleteToEnd(grid, &bar, 1, true));
    EXPECT_EQ(progressTexts, 1);
    // 256 * 100 / 300 = 85.33, cut to 85%. The text comes at the 256th entry, and a second would
    // need 512, so a list of 300 shows one.
    EXPECT_EQ(bar.Panel(3).text, u"85%");  // 256 of 300
    EXPECT_EQ(bar.Panel(0).text, u"300 entries");
    // The loop yields once for each entry, far more often than it writes a progress text.
    EXPECT_EQ(yields, 300);
    EXPECT_EQ(DeletedRows(*list).size(), 300u);
}

TEST(GridOperations, DataDroppingCommandsAreRefusedWhileADeletionLoopYields) {
    TEnvironmentGuard env;
    TPumpGuard restore;
    auto list = MakeList(4);
    TFakeListGrid grid(list.get());
    std::vector<bool> allowed;
    // Asks from inside the loop, at the moment when another command could slip in and drop the
    // list being worked on.
    My_kpsmall::SetYieldPump(
        [&] { allowed.push_back(Shell_busy::MayRunDataDroppingCommand(nullptr)); });
    EXPECT_TRUE(Grid_operations::DeleteToEnd(grid, nullptr, 1, true));
    // Four entries, four yields, four refusals. The exact vector also rules out a pump that did
    // not run.
    EXPECT_EQ(allowed, std::vector<bool>(4, false));
    EXPECT_FALSE(My_types_mini::global_busy);
    // Both marks have to be cleared, the one of the process and the one on the list, or later
    // commands on this list would be refused.
    EXPECT_EQ(list->busy_state, 0);

    // Reverse deletion (agreed) flips every flag under the same guard.
    allowed.clear();
    env.dialogs.answers = {TMsgResult::Yes};
    // Before the reversal entries 1, 2 and 3 are deleted and 0 is not. Flipping the four flags
    // leaves just 0 deleted.
    list->SetDeleted(0, false);
    EXPECT_TRUE(Grid_operations::ReverseDeletion(grid, nullptr));
    EXPECT_EQ(DeletedRows(*list), (std::vector<int32_t>{0}));
    EXPECT_EQ(allowed, std::vector<bool>(4, false));

    // While a computation runs, the loops themselves are refused.
    My_types_mini::global_busy = true;
    EXPECT_FALSE(Grid_operations::DeleteToEnd(grid, nullptr, 1, false));
    EXPECT_FALSE(Grid_operations::ReverseDeletion(grid, nullptr));
    // Entry 0 is still the deleted one, so the two refused calls left the flags alone. The pump
    // guard turns the busy switch off at the end.
    EXPECT_EQ(DeletedRows(*list), (std::vector<int32_t>{0}));
}

TEST(GridOperations, AskReduceToNAcceptsOnlyAWholeNumberBelowTheCount) {
    TEnvironmentGuard env;
    struct Case {
        const char* name;
        std::optional<std::u16string> typed;
        bool ok;
        int32_t n;
    };
    // The list has 10 entries, so 1 to 9 are accepted. The default offered is the count itself,
    // and confirming it unchanged would reduce nothing and is not taken. The text must be a number
    // to its last character: 4x is refused, not read as 4.
    const Case cases[] = {
        {"cancelled", std::nullopt, false, -1},
        {"the default unchanged", u"10", false, -1},
        {"above the count", u"11", false, -1},
        {"zero", u"0", false, -1},
        {"negative", u"-3", false, -1},
        {"not a number", u"abc", false, -1},
        {"digits then letters", u"4x", false, -1},
        {"below the count", u"4", true, 4},
        {"one", u"1", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScriptedPrompts prompts;
        prompts.input = c.typed;
        env.dialogs.asked.clear();
        env.dialogs.answers = {TMsgResult::Yes};
        // Starts at -1 so that the check below can see whether a refused answer left the caller's
        // variable untouched.
        int32_t n = -1;
        EXPECT_EQ(Grid_operations::AskReduceToN(prompts, 10, n), c.ok);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(prompts.shownValue, u"10");
        // The question before reducing is asked once the number has passed, so a mistyped number
        // does not lead to a needless confirmation.
        EXPECT_EQ(env.dialogs.asked.size(), c.ok ? 1u : 0u);  // ReduceDataOK only when valid
    }
    // ReduceDataOK refused.
    TScriptedPrompts prompts;
    prompts.input = u"3";
    env.dialogs.asked.clear();
    env.dialogs.answers = {TMsgResult::No};
    int32_t n = -1;
    // The number is valid but the confirmation is refused, and n must remain unset just as for a
    // bad number.
    EXPECT_FALSE(Grid_operations::AskReduceToN(prompts, 10, n));
    EXPECT_EQ(n, -1);
}

TEST(GridOperations, MarkingFollowsTheFirstAndFurtherMarks) {
    auto list = MakeList(4);
    TFakeListGrid grid(list.get());
    Grid_operations::MarkGridRow(grid, 2, true);  // entry 1: the first mark
    Grid_operations::MarkGridRow(grid, 3, true);  // entry 2: a further mark
    Grid_operations::MarkGridRow(grid, 4, true);
    // The first mark is stored as 1 and a further one as 2. The difference matters afterwards:
    // marking a further one again clears that row alone (3 marks become 2), while marking the
    // first one again clears the whole set.
    EXPECT_EQ(list->GetMarcacao(1), 1);
    EXPECT_EQ(list->GetMarcacao(2), 2);
    EXPECT_EQ(list->MarkCount(), 3);
    Grid_operations::MarkGridRow(grid, 3, true);  // a further mark again: only it goes
    EXPECT_EQ(list->GetMarcacao(2), 0);
    EXPECT_EQ(list->MarkCount(), 2);
    Grid_operations::MarkGridRow(grid, 2, true);  // the first mark again: all go
    EXPECT_EQ(list->MarkCount(), 0);
    Grid_operations::MarkGridRow(grid, 2, true);
    Grid_operations::MarkGridRow(grid, 2, false);  // unmark clears all
    EXPECT_EQ(list->MarkCount(), 0);
    // With no list type the same call on the same row leaves no mark.
    grid.listType = kListTypeNone;
    Grid_operations::MarkGridRow(grid, 2, true);
    EXPECT_EQ(list->MarkCount(), 0);
}

TEST(GridOperations, JoiningByDragByMarksAndUnjoining) {
    auto list = MakeList(5);
    TFakeListGrid grid(list.get());
    // Starts with a narrow column to show that the first join widens it, to 144, so that the
    // joined forms can be read.
    list->GridHeadings().OfTrueColumn(C::kLemmas)->width = 40;
    // A dragged row joins under the target row.
    grid.dragged = 4;
    // The row argument is the target and becomes the head: row 2 is entry 1. The dragged row 4 is
    // entry 3 and joins under it.
    Grid_operations::JoinOrUnjoinRows(grid, 2, true, false);
    EXPECT_TRUE(list->GetHasJoined(1));
    EXPECT_TRUE(list->GetJoinedElsewhere(3));
    EXPECT_EQ(list->GridHeadings().OfTrueColumn(C::kLemmas)->width, 144);
    // With marks the marked rows join under the first mark, and the marks go.
    grid.dragged = -1;
    // The order of marking picks the head, not the place in the list. Row 5 is marked first, so
    // entry 4 becomes the head and entry 0 joins it, although row 1 stands above and is the row
    // passed to the call.
    Grid_operations::MarkGridRow(grid, 5, true);
    Grid_operations::MarkGridRow(grid, 1, true);
    Grid_operations::JoinOrUnjoinRows(grid, 1, true, false);
    EXPECT_TRUE(list->GetJoinedElsewhere(0));
    EXPECT_EQ(list->GetJoinCount(4), 1);
    EXPECT_EQ(list->MarkCount(), 0);
    // Unjoining the selected row; then all.
    grid.selected = {2};
    // Works on the selected rows: entry 1 loses its forms while entry 4 keeps its own. The next
    // call sets the last argument, which unjoins entry 4 too although it is not selected.
    Grid_operations::JoinOrUnjoinRows(grid, 2, false, false);
    EXPECT_FALSE(list->GetHasJoined(1));
    EXPECT_TRUE(list->GetHasJoined(4));
    Grid_operations::JoinOrUnjoinRows(grid, 2, false, true);
    EXPECT_FALSE(list->GetHasJoined(4));
    // A list that is not lemmatisable is left alone.
    grid.listType = kListTypePlot;
    // A dragged row is set once more, so the list type alone can be the reason that nothing is
    // joined.
    grid.dragged = 4;
    Grid_operations::JoinOrUnjoinRows(grid, 2, true, false);
    EXPECT_FALSE(list->GetHasJoined(1));
}

TEST(GridOperations, RestoringSelectedRowsLeavesTheOthersAlone) {
    auto list = MakeList(4);
    TFakeListGrid grid(list.get());
    grid.selected = {2, 3};
    Grid_operations::DeleteSelectedRows(grid, true);
    EXPECT_EQ(DeletedRows(*list), (std::vector<int32_t>{1, 2}));
    // Restores entry 2 alone. Entry 1 was deleted in the same call but is not selected now, and
    // keeps its flag.
    grid.selected = {3};
    Grid_operations::DeleteSelectedRows(grid, false);
    EXPECT_EQ(DeletedRows(*list), (std::vector<int32_t>{1}));
    // One row selected that is not the last: the grid moves on.
    grid.selected.clear();
    // With an empty selection the fake reports the current row as the one selected. Deleting row 1
    // moves on to row 2, ready for the next deletion, while row 4 is the last and has nowhere to
    // go.
    grid.row = 1;
    Grid_operations::DeleteSelectedRows(grid, true);
    EXPECT_EQ(grid.row, 2);
    grid.row = 4;
    Grid_operations::DeleteSelectedRows(grid, true);
    EXPECT_EQ(grid.row, 4);
}

TEST(GridOperations, ComputedColumnsAddANoteAndRemoveOnlyComputedHeadings) {
    TEnvironmentGuard env;
    auto list = MakeList(2);
    // Counted before a column is added. It is also the position the first computed column will
    // take, which the removal below relies on.
    const int32_t headings = list->GridHeadings().Count();
    std::vector<std::u16string> notes;
    const auto note = [&](const std::u16string& n) { notes.push_back(n); };
    std::u16string heading;
    Grid_operations::ComputeNewColumn(list.get(), Grid_operations::kComputedSetColumn, true, -1,
                                      note, heading);
    EXPECT_EQ(heading, u"Set 2");
    ASSERT_EQ(notes.size(), 1u);
    // rfind with position 0 can match at the very start alone, so this is a test of the prefix.
    // The rest of the note is left open.
    EXPECT_EQ(notes[0].rfind(u"Set 2 computed - ", 0), 0u);
    EXPECT_TRUE(list->ModifiedState() & kModifiedColumns);
    EXPECT_EQ(list->busy_state, 0);
    // A formula is added only when it parses; the column takes the last one.
    TFakeListGrid grid(list.get());
    const std::u16string formula = u"col(\"Freq.\") / col(\"RC. Freq.\")";
    // The extra opening bracket is not closed, so the text does not parse. The next one is refused
    // for its column name: Freq without the full stop is not a heading of this list.
    EXPECT_FALSE(Grid_operations::AddComputedColumnText(grid, 0, u"(" + formula));
    EXPECT_FALSE(Grid_operations::AddComputedColumnText(grid, 0, u"col(\"Freq\")"));
    EXPECT_TRUE(Grid_operations::AddComputedColumnText(grid, 0, formula));
    // An empty text is accepted at the next free place, 1, but place 3 is refused, as 2 has not
    // been filled. The column computed next still takes its heading from the formula and not from
    // the empty text.
    EXPECT_TRUE(Grid_operations::AddComputedColumnText(grid, 1, u""));
    EXPECT_FALSE(Grid_operations::AddComputedColumnText(grid, 3, u""));
    Grid_operations::ComputeNewColumn(list.get(), 0, true, -1, note, heading);
    EXPECT_EQ(heading, formula);
    EXPECT_EQ(list->GridHeadings().Count(), headings + 2);
    // Removing: a list type's own column stays, a computed Set column goes.
    Grid_operations::ComputeNewColumn(list.get(), 1, false, 1, note, heading);
    EXPECT_EQ(list->GridHeadings().Count(), headings + 2);
    // The position equals the old count, so it means the first column added, Set 2. The formula
    // column remains, which leaves one heading more than at the start and a single Set column.
    Grid_operations::ComputeNewColumn(list.get(), 1, false, headings, note, heading);
    EXPECT_EQ(list->GridHeadings().Count(), headings + 1);
    EXPECT_EQ(Grid_operations::SetColumns(*list).size(), 1u);
}

// The text of a UTF-16 file after its byte-order mark.
std::u16string ReadUtf16(const std::string& path) {
    const std::vector<uint8_t> b = ReadWholeFile(path);
    std::u16string s;
    // Starts behind the two bytes of the mark and joins pairs with the low byte first. The
    // condition on i + 1 drops an odd last byte and gives an empty text for a file with fewer than
    // four bytes.
    for (size_t i = 2; i + 1 < b.size(); i += 2)
        s.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    return s;
}

TEST(GridOperations, ComputedColumnsShowTheirValuesInTheGridAndTheExports) {
    TEnvironmentGuard env;
    TScratchDir dir;
    T_WholeProminorHolder holder(nullptr, nullptr, nullptr, nullptr);
    TKeyWordList list(&holder, nullptr, My_types::CurrentSignature(kToolProminor));
    for (const auto& [word, freq, ref] :
         {std::tuple{u"go", 30, 10}, std::tuple{u"went", 10, 5}, std::tuple{u"gone", 10, 0}}) {
        TKeyword_entry_rec r;
        r.freq = freq;
        r.ref_freq = ref;
        list.AddKeyword(r, word);
    }
    TFakeListGrid grid(&list);
    std::u16string heading;
    ASSERT_TRUE(
        Grid_operations::AddComputedColumnText(grid, 0, u"col(\"Freq.\") / col(\"RC. Freq.\")"));
    Grid_operations::ComputeNewColumn(&list, Grid_operations::kComputedFunction, true, -1, {},
                                      heading);
    // A new column is added at the end of the headings, so its number must be read straight after
    // it is computed, before another one follows.
    const auto lastColumn = [&] {
        return list.GridHeadings().Get(list.GridHeadings().Count() - 1).true_column;
    };
    const int32_t ratio = lastColumn();
    Grid_operations::ComputeNewColumn(&list, Grid_operations::kComputedRelativeEntropy, true, -1,
                                      {}, heading);
    const int32_t entropy = lastColumn();
    EXPECT_EQ(list.HeaderColumnToSortNeeded(0, entropy), Keyword_sort::kRelEntropy);
    ASSERT_TRUE(list.Join(0, 1));  // "went" under "go"

    // The ratio takes the head's own figures, 30 / 10 = 3, even after "went" has joined it; the
    // sums 40 / 15 would give 2.67. For "gone" the divisor is 0, and the cell is empty instead of
    // showing a number.
    EXPECT_EQ(list.DrawgridDataRec(ratio, 0).number, 3);
    EXPECT_EQ(list.DrawgridDataRec(ratio, 2).kind, TGridDatumKind::Empty);  // 10 / 0
    // Forms of 30 and 10: 0.5623 nats, over ln 2 or, on a basis of 4, over ln 4.
    EXPECT_NEAR(list.DrawgridDataRec(entropy, 0).number, 0.8113, 1e-4);
    // "gone" has no joined forms, so there is no spread to measure. The cell says that the value
    // does not apply, which differs from the empty cell of a failed division.
    EXPECT_EQ(list.DrawgridDataRec(entropy, 2).kind, TGridDatumKind::NotApplicable);
    // The basis belongs to the holder. The shown value follows it without the column being
    // computed again, so it must not be stored when the column is added.
    holder.SetRelativeEntropyBasis(4);
    EXPECT_NEAR(list.DrawgridDataRec(entropy, 0).number, 0.4056, 1e-4);

    // The exports take the same values (the joined form goes with its head).
    ASSERT_TRUE(holder.SaveListAsTXT(&list, Utf8ToU16(dir.File("kw.txt"))));
    const std::u16string text = ReadUtf16(dir.File("kw.txt"));
    const size_t second = text.find(u"\r\n");
    ASSERT_NE(second, std::u16string::npos);
    // The entry for "go" is on the first line of the file, so its values can be looked for there
    // without skipping headings.
    const std::u16string first = text.substr(0, second);
    EXPECT_NE(first.find(u"\t3.00\t"), std::u16string::npos) << U16ToUtf8(first);
    EXPECT_NE(first.find(u"\t0.406"), std::u16string::npos) << U16ToUtf8(first);
    EXPECT_EQ(text.find(u"went"), std::u16string::npos);
    ASSERT_TRUE(holder.SaveListAsExcel(&list, Utf8ToU16(dir.File("kw.xlsx"))));
    const Vm_zip::TZipReader zip(dir.File("kw.xlsx"));
    const std::vector<uint8_t> sheet = zip.ReadEntry(zip.Find("xl/worksheets/sheet1.xml"));
    const std::string xml(sheet.begin(), sheet.end());
    EXPECT_NE(xml.find("<v>3</v>"), std::string::npos);
    // The text file rounds 0.4056 to 0.406, while the sheet keeps more digits, so the value there
    // begins with 0.405.
    EXPECT_NE(xml.find("<v>0.405"), std::string::npos);
}

TEST(GridOperations, AComputedColumnSortsByItsNumbersHighestFirst) {
    TEnvironmentGuard env;
    auto list = MakeList(3);  // Freq. 100, 99, 98; RC. Freq. 1
    TFakeListGrid grid(list.get());
    std::u16string heading;
    ASSERT_TRUE(
        Grid_operations::AddComputedColumnText(grid, 0, u"col(\"RC. Freq.\") / col(\"Freq.\")"));
    Grid_operations::ComputeNewColumn(list.get(), Grid_operations::kComputedFunction, true, -1, {},
                                      heading);
    const int32_t column = list->GridHeadings().Get(list->GridHeadings().Count() - 1).true_column;
    EXPECT_EQ(list->HeaderColumnToSortNeeded(0, column), Keyword_sort::kComputed);
    // The sort key and the available levels are set before DoASort, whose range includes both
    // ends, hence Count() - 1.
    list->Set1Sort(0, column, false);
    list->SetSortLevelsAvailable(0);
    list->DoASort(column, 0, list->Count() - 1);
    std::vector<std::u16string> words;
    for (int32_t i = 0; i < list->Count(); ++i) words.push_back(list->Get(i)->MainWordOnly());
    // 1 / 98 is larger than 1 / 99 and 1 / 100, so the word with the lowest frequency comes first
    // and the original order is turned round.
    EXPECT_EQ(words, (std::vector<std::u16string>{u"w1002", u"w1001", u"w1000"}));
}

TEST(GridOperations, ColumnTotalsOnAndOff) {
    TEnvironmentGuard env;
    auto list = MakeList(3);
    TFakeListGrid grid(list.get());
    env.dialogs.answers = {TMsgResult::Yes, TMsgResult::No};  // answers by question
    EXPECT_TRUE(Grid_operations::ToggleColumnTotals(grid, list.get(), 10));
    EXPECT_TRUE(list->column_totals_on);
    // Switching the totals off needs no consent, so the queue of answers is untouched and the No
    // is left for the third call.
    EXPECT_FALSE(Grid_operations::ToggleColumnTotals(grid, list.get(), 10));  // off, unasked
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_FALSE(Grid_operations::ToggleColumnTotals(grid, list.get(), 10));  // asked, No
    EXPECT_FALSE(Grid_operations::ToggleColumnTotals(grid, nullptr, 10));
    EXPECT_EQ(grid.rowCountMatches, 3);
}

TEST(GridOperations, TypingFindingAndEditingRows) {
    auto list = MakeList(4);
    TFakeListGrid grid(list.get());
    // Serves as the place to stay at: a search for zz finds nothing and returns this 2. The
    // successful search before it returned 3 without moving the position.
    list->current_position = 2;
    EXPECT_EQ(Grid_operations::FindTypedWordStart(list.get(), false, u"w1003", 0), 3);
    EXPECT_EQ(list->search_text, u"w1003");
    EXPECT_EQ(Grid_operations::FindTypedWordStart(list.get(), false, u"zz", 0), 2);
    EXPECT_EQ(Grid_operations::FindTypedWord(list.get(), false, u"w1001"), 1);
    EXPECT_EQ(Grid_operations::FindTypedWord(list.get(), false, u"w10"), 2);
    EXPECT_FALSE(list->whole_word_search);
    EXPECT_EQ(Grid_operations::FindTypedWord(nullptr, false, u"w"), -1);

    EXPECT_TRUE(Grid_operations::CanEditGridRow(grid, 1, 4));
    // Row 4 is entry 3, the last of four. Row 5 has no entry behind it and cannot be edited.
    EXPECT_FALSE(Grid_operations::CanEditGridRow(grid, 1, 5));  // below the entries
    std::u16string old;
    // Refused because no column has been chosen for editing. The same call succeeds once
    // edit_column names the word column, and it hands back the old word.
    EXPECT_FALSE(Grid_operations::ReplaceWordInCurrentRow(list.get(), u"new", 0, grid, old));
    list->edit_column = C::kWord;
    EXPECT_TRUE(Grid_operations::ReplaceWordInCurrentRow(list.get(), u"new", 0, grid, old));
    EXPECT_EQ(old, u"w1000");
    EXPECT_EQ(list->Get(0)->MainWordOnly(), u"new");
    EXPECT_TRUE(list->ModifiedState() & kModifiedEdit);

    // The fake takes the mouse position as the cell itself, so 1, 2 means column 1, row 2. The
    // drop is allowed over the word column and from this grid; column 2 or another source is
    // refused.
    EXPECT_TRUE(Grid_operations::DragOverMainWordColumn(grid, &grid, 1, 2));
    EXPECT_FALSE(Grid_operations::DragOverMainWordColumn(grid, &grid, 2, 2));
    EXPECT_FALSE(Grid_operations::DragOverMainWordColumn(grid, nullptr, 1, 2));
}

TEST(GridOperations, JoinButtonsShowOnlyForLemmatisableLists) {
    struct Item {
        int32_t tag;
        bool glow;
        // Empty means that the setter was not called, which a plain bool could not tell from being
        // hidden.
        std::optional<bool> visible;
    };
    std::vector<Item> items = {{19, true, {}}, {19, false, {}}, {12, true, {}}};
    std::vector<TToolbarItemView> views;
    // The setter keeps a reference to its item, so the items must not be added to or moved while
    // the views are in use. Of the three, just the one with tag 19 and the glow flag is switched;
    // the other two stay untouched.
    for (Item& it : items) views.push_back({it.tag, it.glow, [&it](bool on) { it.visible = on; }});
    Grid_operations::ShowJoinButtonsForListType(views, kListTypeKeyWords);
    EXPECT_EQ(items[0].visible, true);
    EXPECT_FALSE(items[1].visible.has_value());
    EXPECT_FALSE(items[2].visible.has_value());
    Grid_operations::ShowJoinButtonsForListType(views, kListTypePlot);
    EXPECT_EQ(items[0].visible, false);
}

TEST(GridOperations, LemmasAreSavedAsUtf16TextWhereTheUserChooses) {
    TEnvironmentGuard env;
    TScratchDir dir;
    auto list = MakeList(3);
    TScriptedFileChooser chooser;
    TRecordingDesktop desktop;
    // No lemmas: nothing is asked.
    EXPECT_FALSE(Grid_operations::SaveLemmasAsLemmaList(*list, chooser, desktop));
    EXPECT_TRUE(chooser.asked.empty());

    ASSERT_TRUE(list->Join(0, 2));
    const std::string path = dir.File("lemmas.txt");
    // The answers are used up in order: the first call meets the cancelled dialog, the second the
    // path.
    chooser.answers = {std::nullopt, U16(path)};
    EXPECT_FALSE(Grid_operations::SaveLemmasAsLemmaList(*list, chooser, desktop));  // cancelled
    EXPECT_TRUE(Grid_operations::SaveLemmasAsLemmaList(*list, chooser, desktop));
    EXPECT_EQ(chooser.asked.back().caption, u"Save lemmas as a lemma list");
    const std::vector<uint8_t> bytes = ReadWholeFile(path);
    std::string expected = "\xFF\xFE";
    // Builds the expected bytes by hand: the characters are ASCII, so in little-endian UTF-16 each
    // is followed by a zero byte. The braces make a string of two characters, zero included.
    for (char c : std::string("w1000 -> w1002\r\n")) expected += std::string{c, '\0'};
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    // One entry after two calls: the cancelled save opened nothing.
    EXPECT_EQ(desktop.opened, (std::vector<std::u16string>{U16(path)}));

    // An existing file is replaced only when the user agrees.
    env.dialogs.answers = {TMsgResult::No};
    chooser.answers = {U16(path)};
    EXPECT_FALSE(Grid_operations::SaveLemmasAsLemmaList(*list, chooser, desktop));
    EXPECT_EQ(desktop.opened.size(), 1u);
}

TEST(GridOperations, ReplacingInTheFileNamesSavesTheDataAgainWhenAgreed) {
    TEnvironmentGuard env;
    TScratchDir dir;
    T_WholeProminorHolder holder(nullptr, nullptr, nullptr, nullptr);
    auto list = MakeList(1);
    TFakeListGrid grid(list.get());
    TScriptedPrompts prompts;
    // Filled beforehand so that the test can see the pair being cleared even when the call gives
    // up early.
    TSearchReplacePair out{u"stale", u"stale"};
    // Without a file-name list nothing is asked.
    EXPECT_FALSE(Grid_operations::ReplaceInFileNames(grid, holder, prompts, out));
    EXPECT_EQ(prompts.replaceAsked, 0);
    EXPECT_TRUE(out.original.empty());

    TOne_text_stats_rec st;
    st.filename = u"/old/texts/a.txt";
    holder.KWStats()->AddStats(st);
    holder.SetVMBaseFilenames(holder.KWStats());
    // This text is not part of any stored name, so the call reports false and there is nothing to
    // save.
    prompts.replace = TFilenameReplaceRequest{u"/nowhere/", u"/x/", false};
    EXPECT_FALSE(Grid_operations::ReplaceInFileNames(grid, holder, prompts, out));  // no hit

    const std::string main = dir.File("data.kws");
    // The data must be in a file, and the holder must know that file's name, before the
    // replacement, since that is where the changed data are written again.
    ASSERT_TRUE(holder.SaveToFile(U16(main), 400, 600, 96));
    holder.MainFile.file_name = U16(main);
    // Kept to compare whole contents afterwards. A changed name in memory alone would not prove
    // that the file was written.
    const auto before = ReadWholeFile(main);
    prompts.replace = TFilenameReplaceRequest{u"/old/", u"/new/", false};
    env.dialogs.answers = {TMsgResult::Yes};
    EXPECT_TRUE(Grid_operations::ReplaceInFileNames(grid, holder, prompts, out));
    EXPECT_EQ(out.original, u"/old/");
    EXPECT_EQ(out.replacement, u"/new/");
    EXPECT_EQ(holder.KWStats()->Entry(0)->FullName(), u"/new/texts/a.txt");
    EXPECT_NE(ReadWholeFile(main), before);   // saved again
    ASSERT_EQ(env.dialogs.asked.size(), 2u);  // the question, then "saved"
}

TEST(GridOperations, TheLemmaListJoinsItsFormsOnlyOnceLoaded) {
    TEnvironmentGuard env;
    T_WholeProminorHolder holder(nullptr, nullptr, nullptr, nullptr);
    holder.LemMatchStopLists().LoadFromLines(kLemmaListKind, {u"w1000 -> w1001, w1003"}, 0);
    auto list = MakeList(4);
    TFakeListGrid grid(list.get());
    // The callback reports whether the lemma list is loaded. With false the entries must stay
    // unjoined, even though lines were put into the holder's list above.
    Grid_operations::ApplyLemmaListToGrid(holder, kLemmaOnRequest, grid, [] { return false; });
    EXPECT_EQ(list->GetJoinCount(0), 0);
    Grid_operations::ApplyLemmaListToGrid(holder, kLemmaOnRequest, grid, [] { return true; });
    // Looked up by word, so the test does not depend on the head still being at entry 0 after
    // joining. Its two forms, w1001 and w1003, give the join count of 2.
    const int32_t head = list->GetEntryWhoseMainWordIs(u"w1000");
    ASSERT_GE(head, 0);
    EXPECT_EQ(list->GetJoinCount(head), 2);
    EXPECT_GT(grid.repaints, 0);
}
