// TVMBaseLemmaMatchCapableList: construction, progress hooks, the sort wrapper and the
// list stream (docs/formats/list-stream.md). The passes are in list_filters.cpp, the
// cell exports in list_cell_exports.cpp, concordance lines in list_conc_sections.cpp.
#include "foundation/lists/lemma_match_capable_list.h"

#include <exception>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"

namespace {
// Byte 12 of the sort block: the number of levels; byte 17: the saved-order flag.
constexpr int32_t kMinLevelsWritten = 1;
// A list read from a stream with at least this many entries moves the progress
// reporter from the controller's window to the tool's own.
constexpr int32_t kProgressToToolThreshold = 10000;
}  // namespace

TVMBaseLemmaMatchCapableList::TVMBaseLemmaMatchCapableList(TVMBaseHolder* APatrao,
                                                           TVMListObjectClass TheEntriesClass,
                                                           TGrid_alternatives AbaseGridKind,
                                                           TVelmorianList AlistType,
                                                           int32_t ASignature)
    : TVMSister(APatrao, TheEntriesClass, AbaseGridKind, AlistType, ASignature) {}

TVMBaseLemmaMatchCapableList::~TVMBaseLemmaMatchCapableList() = default;

bool TVMBaseLemmaMatchCapableList::ReportProgressPercent(int32_t percent) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ThisPercent(percent);
    return true;
}

void TVMBaseLemmaMatchCapableList::ReportProgressShortMessage(const std::u16string& text) {
    TVMSister::ReportProgressShortMessage(text);
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(text);
}

void TVMBaseLemmaMatchCapableList::DoASort(int32_t ATrueCol, int32_t start, int32_t finish) {
    ReportProgressPercent(0);
    TVMSortSettings& s = SortSettings();
    // The sort itself then records whether the rows really are in ascending word order.
    if (s.main_sort_alphabetical && start < 1 && finish >= Count() - 1 && GetSortAscending(0))
        s.whole_list_ascending = true;
    TVMSister::DoASort(ATrueCol, start, finish);
}

bool TVMBaseLemmaMatchCapableList::SaveToStream(TVMStream& Stream) {
    SetLastError({});
    try {
        if (!TVMSister::SaveToStream(Stream)) return false;
        TVMSortSettings& s = SortSettings();
        if (s.level_count < kMinLevelsWritten) s.level_count = kMinLevelsWritten;
        s.saved_order = true;
        SaveSortSettingsToStream(Stream);
        Stream.WriteByte(FamilyTextFormat() == kTextFormatUnicode ? 1 : 0);
        Stream.WriteByte(0);  // spare
        if (!SaveEntriesToStream(Stream)) return false;
        ClearModified();
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

bool TVMBaseLemmaMatchCapableList::ReadFromStream(TVMStream& Stream) {
    bool ok = false;
    SetLastError({});
    try {
        if (TVMSister::ReadFromStream(Stream)) {
            ReadSortSettingsFromStream(Stream);
            const bool savedOrder = SortSettings().saved_order;
            if (SortSettings().level_count == 0) SetSortSettingsToDefault(true);
            const uint8_t unicode = Stream.ReadByte();
            if (unicode > 1) Stream.Fail("Unicode byte " + std::to_string(unicode));
            SetUnicode(unicode == 1);
            Stream.ReadByte();  // spare
            TProgressClass* p = Velmor_minimal_progress::Progress();
            if (p && !p->IsHidden() && p->Where() == AtShell && OnGetCentreOfMainForm &&
                StoredListInfo().EntryCount() >= kProgressToToolThreshold) {
                p->ClearAllAndShow(OnGetCentreOfMainForm(), AtTool);
            }
            ok = ReadEntriesFromStream(Stream);
            if (ok && My_types_mini::global_cancel_state == 0 && !savedOrder &&
                ListType() != kListTypeKWDatabase && ListType() != kListTypeStatistics &&
                ListType() != kListTypePatterns) {
                DoAlphabeticalAscendingSort();
            }
        }
    } catch (const std::exception& e) {
        SetLastError(e.what());
        ok = false;
    }
    ClearModified();
    return ok;
}
