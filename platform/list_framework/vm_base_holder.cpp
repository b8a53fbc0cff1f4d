/*
 * Converts the export choices between named fields and a byte-addressed settings record, and
 * refreshes a holder's export state from that record. TakeFixedPart and FixedPart mirror each
 * other, so a field added to one needs the same offset and width in the other. CheckExportSettings
 * uses the reading half, then derives the section state that the getters return.
 */
#include "platform/list_framework/vm_base_holder.h"

#include <algorithm>

#include "platform/settings/velbuf.h"

using R = TExportSettingsRec;

namespace {
// Any nonzero byte reads as true, while setFlag writes exactly 1 or 0, so a stored 2 comes back as
// 1 after a round trip.
bool flag(const R& r, size_t at) { return r.Get<uint8_t>(at) != 0; }
void setFlag(R& r, size_t at, bool on) { r.Set<uint8_t>(at, on ? 1 : 0); }
}  // namespace

void TVMExportRec::TakeFixedPart(const R& r) {
    thousands_separator = flag(r, R::kThousandsSeparator);
    with_numbers = flag(r, R::kWithNumbers);
    with_headings = flag(r, R::kWithHeadings);
    all_rows = flag(r, R::kAllRows);
    all_columns = flag(r, R::kAllColumns);
    separate_conc_columns = flag(r, R::kSeparateConcColumns);
    unused_byte = r.Get<uint8_t>(R::kUnusedByte);
    timeline_segments_separated = flag(r, R::kTimelineSegmentsSeparated);
    only_set_column_rows = flag(r, R::kOnlySetColumnRows);
    // The enum's underlying type is uint8_t, so the byte converts without loss: 2 becomes Excel.
    save_as_format = static_cast<TSave_as_format>(r.Get<uint8_t>(R::kSaveAsFormat));
    image_value = r.Get<int32_t>(R::kImageValue);
    first_column = r.Get<int32_t>(R::kFirstColumn);
    max_image_rows = r.Get<int32_t>(R::kMaxImageRows);
    last_column = r.Get<int32_t>(R::kLastColumn);
    column_separator = r.GetWide(R::kColumnSeparator, R::kColumnSeparatorChars);
}

TExportSettingsRec TVMExportRec::FixedPart() const {
    R r;
    setFlag(r, R::kThousandsSeparator, thousands_separator);
    setFlag(r, R::kWithNumbers, with_numbers);
    setFlag(r, R::kWithHeadings, with_headings);
    setFlag(r, R::kAllRows, all_rows);
    setFlag(r, R::kAllColumns, all_columns);
    setFlag(r, R::kSeparateConcColumns, separate_conc_columns);
    r.Set<uint8_t>(R::kUnusedByte, unused_byte);
    setFlag(r, R::kTimelineSegmentsSeparated, timeline_segments_separated);
    setFlag(r, R::kOnlySetColumnRows, only_set_column_rows);
    r.Set<uint8_t>(R::kSaveAsFormat, static_cast<uint8_t>(save_as_format));
    r.Set<int32_t>(R::kImageValue, image_value);
    r.Set<int32_t>(R::kFirstColumn, first_column);
    r.Set<int32_t>(R::kMaxImageRows, max_image_rows);
    r.Set<int32_t>(R::kLastColumn, last_column);
    r.SetWide(R::kColumnSeparator, R::kColumnSeparatorChars, column_separator);
    return r;
}

TVMBaseHolder::TVMBaseHolder() = default;
TVMBaseHolder::~TVMBaseHolder() = default;

uint16_t TVMBaseHolder::CurrentContextSpans() const { return 0; }

void TVMBaseHolder::CheckExportSettings() {
    R r;
    Velbuf::GetExportSettings(r);
    fExport.TakeFixedPart(r);
    // Must follow TakeFixedPart, or the flag would keep the previous export's choice.
    fConcInSections = fExport.separate_conc_columns;
    // The virtual call is made once, so both sections come from the same value. With 0x0502, the
    // leftmost is 2 and the rightmost is 5.
    const uint16_t spans = CurrentContextSpans();
    fLeftmostSection = static_cast<uint8_t>(spans & 0xFF);
    fRightmostSection = static_cast<uint8_t>(spans >> 8);
}

int32_t TVMBaseHolder::GetRelativeEntropyBasis() { return 0; }

bool TVMBaseHolder::IsExportedColumn(int32_t column) const {
    // With all_columns set, the list is not consulted, so it may be empty; with it clear, an empty
    // list exports no column.
    if (fExport.all_columns) return true;
    return std::find(fExport.columns.begin(), fExport.columns.end(), column) !=
           fExport.columns.end();
}
