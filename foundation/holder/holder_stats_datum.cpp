// TVelmorianholder::AStatsFilenameDataRec: the file-name column of a statistics list.
#include <filesystem>

#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/stats_list.h"
#include "platform/text/utf.h"

// Builds one grid cell on demand, asking the disk about the file each time a data cell is built. A
// row past the end, a set busy flag or a null entry gives a cell with just its row and column.
TGrid_data_rec TVelmorianholder::AStatsFilenameDataRec(TVMStatsList& aList, int32_t TheCol,
                                                       int32_t TheRow) {
    if (TheRow == 0) return aList.GetTopRowDataRec(TheCol);
    if (TheCol == 0) return aList.DrawgridDataRec(TheCol, TheRow);
    TGrid_data_rec d;
    d.row = TheRow;
    d.true_column = TheCol;
    // Grid rows count from 1 below the heading: with 5 entries, row 5 shows entry 4 and row 6
    // returns here.
    if (TheRow > aList.Count() || My_types_mini::global_busy) return d;
    const TVMBaseStatsEntry* e = aList.Entry(TheRow - 1);
    if (!e) return d;
    d.kind = TGridDatumKind::Text;
    const std::u16string name = e->FullName();
    d.word = PathForDisplay(name);
    d.segments[0].text = d.word;
    d.segments[1].text = e->GetTextualDate();
    d.segment_count = 2;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    d.file_status = std::filesystem::is_regular_file(U16ToPath(name), ec) ? kFileStatusPresent
                                                                          : kStatsFileMissing;
    d.deleted = e->Deleted();
    d.matched = e->Matched();
    return d;
}
