// TKWDBList: the database stream (docs/formats/kdb-file.md) and the checks of what a
// stream read.
#include <exception>
#include <unordered_set>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/stream/vm_stream.h"
#include "prominor_stuff/kwdb_list.h"
#include "prominor_stuff/kwdb_timeline_list.h"

namespace {
// Lists of this version and later carry the timeline.
constexpr int32_t kTimelineFromVersion = 22;

// True when the numbers rise strictly and lie between 1 and top. Starting from 0 rules out zero
// and negative numbers. With top 4, {1, 3, 4} passes while {2, 2}, {0, 1} and {5} fail; an empty
// list passes.
bool ascendingWithin(const std::vector<int32_t>& v, int32_t top) {
    int32_t last = 0;
    for (int32_t t : v) {
        if (t <= last || t > top) return false;
        last = t;
    }
    return true;
}
}  // namespace

// Writes the reserved byte, settings, rows, statistics, timeline and words in that order, which
// ReadFromStream must follow exactly. The first part to fail ends the save, and LastError says
// which it was.
bool TKWDBList::SaveToStream(TVMStream& Stream) {
    SetLastError({});
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ThisPercent(0);
    // Raised before anything is written, because the reader decides by version whether a timeline
    // follows. A higher number is left as it is.
    if (GetVersionNumber() < kKWDBListVersion) SetVersionNumber(kKWDBListVersion);
    // The list's own total is the one that counts; the settings record just carries it into the
    // stream.
    fSettings.total_texts = database_total_text_files;
    try {
        Stream.WriteByte(0);
        Kwdb_settings::Write(Stream, fSettings);
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
    if (!TVMEldestSister::SaveToStream(Stream)) {
        SetLastError("rows: " + LastError());
        return false;
    }
    if (!fStatsFileList || !fStatsFileList->SaveToStream(Stream)) {
        SetLastError("statistics: " +
                     (fStatsFileList ? fStatsFileList->LastError() : std::string("none")));
        return false;
    }
    if (!fKWDBTimelineList->SaveToStream(Stream)) {
        SetLastError("timeline: " + fKWDBTimelineList->LastError());
        return false;
    }
    try {
        BaseWords.SaveToStream(Stream);
    } catch (const std::exception& e) {
        SetLastError(std::string("words: ") + e.what());
        return false;
    }
    return true;
}

// Fills the list part by part in the order of SaveToStream, then checks the numbers that tie the
// parts together. Nothing is rolled back on failure, so after false the list may hold some of the
// parts.
bool TKWDBList::ReadFromStream(TVMStream& Stream) {
    SetLastError({});
    try {
        Stream.ReadByte();  // reserved
        fSettings = Kwdb_settings::Read(Stream);
    } catch (const std::exception& e) {
        SetLastError(std::string("settings: ") + e.what());
        return false;
    }
    database_total_text_files = fSettings.total_texts;
    // Drops the stored total, so that has_clumps, set further down, depends on what is counted
    // while the rest is read and not on the old figure.
    fSettings.related_clusters_total = 0;
    if (!TVMEldestSister::ReadFromStream(Stream)) {
        SetLastError("rows: " + LastError());
        return false;
    }
    if (!fStatsFileList || !fStatsFileList->ReadFromStream(Stream)) {
        SetLastError("statistics: " +
                     (fStatsFileList ? fStatsFileList->LastError() : std::string("none")));
        return false;
    }
    // The version is tested after the rows have been read. For version 21 the stream goes straight
    // from the statistics to the words.
    if (GetVersionNumber() >= kTimelineFromVersion && !fKWDBTimelineList->ReadFromStream(Stream)) {
        SetLastError("timeline: " + fKWDBTimelineList->LastError());
        return false;
    }
    fSettings.has_clumps = fSettings.related_clusters_total > 0 ? 1 : 0;
    if (!BaseWords.ReadFromStream(Stream)) {
        SetLastError("words: short or damaged");
        return false;
    }
    // Both steps need the statistics rows, and the check needs the words as well, so they come
    // after all the reading.
    numberTextsStably();
    std::string why;
    if (!checkReadRows(why)) {
        SetLastError(why);
        return false;
    }
    return true;
}

// A text keeps its number in its statistics row. A file whose rows do not number their
// texts 1 to n (one written before the numbers were kept) means the row order.
void TKWDBList::numberTextsStably() {
    fTextRows.clear();
    if (!fStatsFileList) return;
    const int32_t n = fStatsFileList->Count();
    std::unordered_set<int32_t> seen;
    bool numbered = true;
    for (int32_t row = 0; row < n && numbered; ++row) {
        const TVMBaseStatsEntry* s = fStatsFileList->Entry(row);
        const int32_t t = s ? s->fdata.text_number : 0;
        // With n rows, n different numbers from 1 to n must use each number once. For three rows
        // 2, 3, 1 is kept; 1, 1, 3 or a missing entry, which counts as 0, makes all rows be
        // renumbered 1, 2, 3.
        numbered = t >= 1 && t <= n && seen.insert(t).second;
    }
    if (numbered) return;
    for (int32_t row = 0; row < n; ++row)
        if (TVMBaseStatsEntry* s = fStatsFileList->Entry(row)) s->fdata.text_number = row + 1;
}

// Stops at the first bad row and puts the reason in why, with the row counted from 0. Word numbers
// must exist in BaseWords and text numbers must fit the statistics list.
bool TKWDBList::checkReadRows(std::string& why) {
    const int32_t texts = fStatsFileList ? fStatsFileList->Count() : 0;
    auto fail = [&why](int32_t row, const std::string& what) {
        why = "row " + std::to_string(row) + ": " + what;
        return false;
    };
    for (int32_t r = 0; r < Count(); ++r) {
        const TKWDBEntry* e = Row(r);
        if (!e) return fail(r, "missing");
        const TKWDB_entry_rec& d = e->data();
        if (!BaseWords.Valid(d.base_word_entry_number))
            return fail(r, "word number " + std::to_string(d.base_word_entry_number) +
                               " outside the " + std::to_string(BaseWords.Count()) + " words");
        if (!ascendingWithin(d.KWDB_file_numbers_1Based, texts))
            return fail(
                r, "text numbers not ascending within the " + std::to_string(texts) + " texts");
        const TKWDBAssociateList* a = e->Associates();
        // A row without an associates list passes: the null test is part of the loop condition.
        for (int32_t i = 0; a && i < a->Count(); ++i) {
            const TKWDBAssociate_rec& x = a->Row(i)->data;
            if (!BaseWords.Valid(x.parent_base_word_entry_number))
                return fail(
                    r, "associate word number " + std::to_string(x.parent_base_word_entry_number));
            if (!ascendingWithin(x.linked_file_numbers, texts))
                return fail(r, "associate text numbers outside the texts");
        }
    }
    return true;
}
