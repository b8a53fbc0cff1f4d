/*
 * Translates grid command messages into actions and runs the two sorting commands on a list. A
 * wParam is first reduced to a menu tag, then looked up in a table; sorting is refused while the
 * list or the program is busy.
 */
#include "shell/core/grid_commands.h"

#include <array>
#include <utility>

namespace {
// The stated size must match the rows: a larger one would add zeroed rows, turning tag 0 from Host
// into None.
const std::array<std::pair<int32_t, TGridAction>, 22> kGridTable{{
    {22, TGridAction::Copy},
    {10, TGridAction::Resort},
    {30, TGridAction::GrowRows},
    {31, TGridAction::ShrinkRows},
    {199, TGridAction::GrowCurrentRow},
    {200, TGridAction::ShrinkCurrentRow},
    {32, TGridAction::AutoRowHeight},
    {33, TGridAction::Repaint},
    {9, TGridAction::Bookmark},
    {195, TGridAction::FreezeTopRows},
    {166, TGridAction::DefaultColumnWidths},
    {105, TGridAction::Repaint},  // number display: percent
    {106, TGridAction::Repaint},  // per thousand
    {107, TGridAction::Repaint},  // per million
    {108, TGridAction::Repaint},  // default
    {219, TGridAction::Repaint},  // tag display
    {220, TGridAction::Repaint},
    {221, TGridAction::Repaint},
    {223, TGridAction::Repaint},
    {176, TGridAction::TypingModeTypeIn},
    {177, TGridAction::TypingModeSetCategories},
    {178, TGridAction::TypingModeEditing},
}};
}  // namespace

namespace Grid_commands {

TGridAction ActionForTag(int32_t tag) {
    if (tag < 0) return TGridAction::None;
    for (const auto& [t, action] : kGridTable) {
        if (t == tag) return action;
    }
    return TGridAction::Host;
}

int32_t TagOfCommand(int64_t wParam) {
    // The range is checked before narrowing, so a large wParam cannot wrap into a valid tag. 5022
    // gives 22 (Copy), 4999 gives -1.
    if (wParam < kGridCommandBase || wParam > kGridCommandBase + 0xFFFF) return -1;
    return static_cast<int32_t>(wParam - kGridCommandBase);
}

TGridAction ActionForCommand(int64_t wParam) {
    const int32_t tag = TagOfCommand(wParam);
    return tag < 0 ? TGridAction::None : ActionForTag(tag);
}

}  // namespace Grid_commands

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/runtime/globals.h"

namespace Grid_commands {

namespace {
bool maySort(const TVMBaseDataClass* list) {
    return list && list->busy_state == 0 && !My_types_mini::global_busy;
}
}  // namespace

bool SortFromHeading(TVMBaseDataClass* list, int32_t trueCol) {
    if (!maySort(list) || trueCol < 0) return false;
    // Must be read before Set1Sort puts trueCol on level 0, or the old main column is lost.
    const bool again = list->GetSortColumn(0) == trueCol;
    list->SetSortLevelsAvailable(0);
    list->Set1Sort(0, trueCol, again);
    list->DoASort(trueCol, 0, list->Count() - 1);
    list->MarkResorted();
    return true;
}

}  // namespace Grid_commands

namespace Grid_commands {

bool Resort(TVMBaseDataClass* list) {
    if (!maySort(list)) return false;
    // Unlike SortFromHeading, this leaves the sort levels as they are. Both pass the last index,
    // which is -1 for an empty list.
    list->SortThem(0, list->Count() - 1);
    list->DoAnyFreqSorting();
    list->MarkResorted();
    return true;
}

}  // namespace Grid_commands
