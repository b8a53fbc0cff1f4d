#include "prominor_stuff/kwdb_timeline_list.h"

#include <algorithm>

#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "prominor_stuff/kwdb_list.h"

TKWDBTimelineList::TKWDBTimelineList(TVMBaseHolder* APatrao, TKWDBList* AMainList)
    : TVMTimelineList(APatrao, AMainList, &EntryClassOf<TKWDBTimelineEntry>,
                      My_types::CurrentSignature(My_types_mini::current_tool_var),
                      kListTypeKWDBTimeline) {
    SetGridKind(kGridKWDBTimeline);
    SetGridHeadings(DatabaseGridHeadings());
    SetTimesRounded(DatesRounded());
    SetSortSettingsToDefault(true);
}

TKWDBTimelineList::~TKWDBTimelineList() = default;

TGridHeaderList TKWDBTimelineList::DatabaseGridHeadings() {
    // Kind 10's headings without its words column, the later ones moved up one.
    TGridHeaderList h;
    const TGridHeaderList base = TVMTimelineList::BaseGridHeadings();
    for (const TGridHeading& b : base.Items()) {
        if (b.true_column == kColWords) continue;
        TGridHeading c = b;
        if (c.true_column > kColWords) --c.true_column;
        h.Add(c);
    }
    return h;
}

void TKWDBTimelineList::ComputingTimeline_4_InsertTimeData(TVMBaseDataClass& AList) {
    auto* db = dynamic_cast<TKWDBList*>(&AList);
    if (!db || !db->fStatsFileList) return;
    int32_t timelineRow = 0;
    for (int32_t i = 0; i < db->Count(); ++i) {
        const TKWDBEntry* e = db->Row(i);
        if (!e || e->Deleted()) continue;
        const TKWDB_entry_rec& d = e->data();
        const size_t n = std::min(d.KWDB_file_numbers_1Based.size(), d.KW_freqs_0Based.size());
        for (size_t k = 0; k < n && timelineRow < Count(); ++k) {
            My_kpsmall::MyYieldProcess();
            const int32_t stats = db->StatsRowOfText(d.KWDB_file_numbers_1Based[k]);
            if (stats < 0 || d.KW_freqs_0Based[k] <= 0) continue;
            AddHitsTo(timelineRow, static_cast<uint32_t>(d.KW_freqs_0Based[k]),
                      db->fStatsFileList->TextualDateAndTime(stats));
        }
        ++timelineRow;
    }
}
