/*
 * Gathers concordance lines, keeps per-word counts and the longest hit beside them, and carries
 * the list through merging and storage. Word lookups go through one extent helper, which finds a
 * span position's place in the line and steps over tag runs. Merging takes two steps: MergeWith
 * raises the numbers of incoming lines, and RenumberMergedLines must follow to give them numbers
 * of this list or drop them. Reading works partly by callbacks, since lines report old format and
 * tag positions while the base reads them, and the steps after the base read depend on those
 * flags.
 */
#include "concordance/concordance_list.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "concordance/quindle_buffer_processor.h"
#include "concordance/quindle_filenames.h"
#include "concordance/unused_files.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/stream/vm_stream.h"

namespace {
// Raises a stored number without overflowing (a damaged line may carry anything).
int32_t raised(int32_t v, int32_t by) {
    // The sum is made unsigned because signed overflow is undefined in C++; a large value wraps
    // instead, so 0x7FFFFFFF raised by 0x1FFFFFFF comes out negative.
    return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(by));
}

// Where the word of a span position stands in a line's text: its first character and
// one past its last, tag characters within it included; both -1 when it has none.
struct TWordExtent {
    int32_t first = -1;
    int32_t end = -1;
};

// Runs are half-open: one at 12 of length 3 covers 12, 13 and 14, not 15.
bool inTagRun(const TQuindleEntryRec& r, int32_t i) {
    if (!r.tag_positions_in_line) return false;
    for (int32_t t = 0; t < r.tag_positions_in_line->Count(); ++t) {
        const TTagPositionRec p = r.tag_positions_in_line->Item(t);
        if (i >= p.tag_position && i < p.tag_position + p.used_length) return true;
    }
    return false;
}

// The stored length counts only characters outside tag runs. With a word starting at 10, length 4
// and a tag run over 12 to 14, characters 10, 11, 15 and 16 are counted and the extent is 10 to
// 17. Tags directly after the last counted character stay out, as the loop has then stopped.
TWordExtent wordExtent(const TQuindleEntryRec& r, int32_t position) {
    const TSortInfoRec s = SortInfoAtSpanPosition(r, position);
    if (s.coll_length <= 0) return {};
    const int32_t size = static_cast<int32_t>(r.conc_line.size());
    // Start positions are relative to the hit's midpoint, so words left of it have negative ones;
    // the sum is checked before it is used as an index.
    const int32_t first = r.midpoint + s.start_position;
    if (first < 0 || first >= size) return {};
    int32_t i = first;
    for (int32_t left = s.coll_length; i < size && left > 0; ++i)
        if (!inTagRun(r, i)) --left;
    return {first, i};
}
}  // namespace

TConcordanceList::TConcordanceList(TVMBaseHolder* APatrao, int32_t signature,
                                   TGrid_alternatives AGridKind)
    : TVMEldestSister(APatrao, &EntryClassOf<TConcordanceEntry>, signature, kListTypeConcordance,
                      AGridKind) {}

TConcordanceList::~TConcordanceList() = default;

// The hit length is taken before the entry is moved to the base, after which the pointer here is
// empty. The maximum only grows here; ReadFromStream works it out afresh.
int32_t TConcordanceList::Add(std::unique_ptr<TVMBaseListObject> entry) {
    if (auto* line = dynamic_cast<TConcordanceEntry*>(entry.get()))
        fFattest_hit = std::max(fFattest_hit, line->fData.hit_characters);
    return TVMEldestSister::Add(std::move(entry));
}

int32_t TConcordanceList::TimelineDataNumber(int32_t index) {
    const TConcordanceEntry* line = Line(index);
    return line ? line->fData.sw_number : -1;
}

bool TConcordanceList::OKtoAddTimelineEntry(int32_t index) {
    return index >= 0 && index < Count() && !GetDeleted(index);
}

// The pointer leads into the row itself, so it holds only while that row exists.
const TQuindleEntryRec* TConcordanceList::QuindleData(int32_t ARow) {
    const TConcordanceEntry* line = Line(ARow);
    last_QuindleEntryRec = line ? &line->fData : nullptr;
    return last_QuindleEntryRec;
}

const TQuindleEntryRec* TConcordanceList::QuindleData(int32_t ARow, bool re_reading_from_source) {
    TConcordanceEntry* line = Line(ARow);
    if (re_reading_from_source && line && fSourceHolder && fSourceTagHandler && fFileList) {
        constexpr size_t kLongestReread = 5000;
        constexpr int32_t kWider = 2000;
        TQuindleEntryRec& r = line->fData;
        const int32_t text = r.filenum_1_based_original - 1;
        // Text numbers in lines are 1-based and file-list rows 0-based, so a line numbered 0 gives
        // -1 and is not re-read.
        if (r.conc_line.size() < kLongestReread && text >= 0 &&
            fFileList->FileStatus(text, true) != kQuindleFileMissing) {
            // The wider of the present text and the recorded width is the base: 300 characters
            // held and 400 recorded ask for 2400.
            const int32_t width =
                std::max<int32_t>(static_cast<int32_t>(r.conc_line.size()), r.conc_line_chars) +
                kWider;
            const int32_t read = RecaptureConcordanceLine(*fSourceHolder, *fSourceTagHandler,
                                                          fFileList->FullFilename(text, true), r,
                                                          width, fAtFileEdge);
            // A read of 0 marks the text missing, so further requests for its lines skip the
            // capture while that status stands.
            fFileList->SetFileStatus(text, true,
                                     read == 0 ? kQuindleFileMissing : kQuindleFilePresent);
        }
    }
    return QuindleData(ARow);
}

bool TConcordanceList::WantedPerSearchWordReached(int32_t wanted) const {
    // The total is compared, not each word's counter: 3 words with 100 wanted are reached at 300
    // lines, even if one word supplied them all. The product is made in double so that it can't
    // overflow int32.
    return Count() >= std::llround(static_cast<double>(fsearch_words_to_seek) * wanted);
}

std::u16string TConcordanceList::WordAtSpanPosition(int32_t line, int32_t position) const {
    const TConcordanceEntry* e = Line(line);
    if (!e) return {};
    const TWordExtent w = wordExtent(e->fData, position);
    if (w.first < 0) return {};
    return e->fData.conc_line.substr(static_cast<size_t>(w.first),
                                     static_cast<size_t>(w.end - w.first));
}

// A missing word has first -1, which ends the loop at once and gives an empty string.
std::u16string RawWordOfLine(const TQuindleEntryRec& r, int32_t position) {
    const TWordExtent w = wordExtent(r, position);
    std::u16string word;
    for (int32_t i = w.first; i >= 0 && i < w.end; ++i)
        if (!inTagRun(r, i)) word.push_back(r.conc_line[static_cast<size_t>(i)]);
    return word;
}

std::u16string TConcordanceList::RawWordAtSpanPosition(int32_t line, int32_t position) const {
    const TConcordanceEntry* e = Line(line);
    return e ? RawWordOfLine(e->fData, position) : std::u16string();
}

void TConcordanceList::SetSearchWordsToSeek(int32_t n) {
    fsearch_words_to_seek = std::max(n, 1);
    sws_found_counter.assign(static_cast<size_t>(fsearch_words_to_seek), 0);
    sw_limit_reached = false;
}

int32_t TConcordanceList::FoundCounter(int32_t i) const {
    if (i < 0 || i >= static_cast<int32_t>(sws_found_counter.size())) return 0;
    return sws_found_counter[static_cast<size_t>(i)];
}

// An index past the end grows the counters with zeros, but the number of words sought stays as it
// was.
int32_t TConcordanceList::IncrementFoundCounter(int32_t i) {
    if (i < 0) return 0;
    if (i >= static_cast<int32_t>(sws_found_counter.size()))
        sws_found_counter.resize(static_cast<size_t>(i) + 1, 0);
    return ++sws_found_counter[static_cast<size_t>(i)];
}

bool TConcordanceList::MergeWith(TVMSister& Another) {
    if (!DonePreMergeChecks(Another)) return false;
    auto* other = dynamic_cast<TConcordanceList*>(&Another);
    if (!other) return false;
    SetModifiedFlag(kModifiedMerged);
    // Taking row 0 each time keeps the other list's order and empties it. A row that isn't a
    // concordance line is destroyed with the local pointer.
    while (other->Count() > 0) {
        std::unique_ptr<TVMBaseListObject> row = other->Extract(0);
        if (auto* line = dynamic_cast<TConcordanceEntry*>(row.get())) {
            line->fData.filenum_1_based_original =
                raised(line->fData.filenum_1_based_original, kForeignNumberOffset);
            // Search-word index 0 becomes exactly the offset, which is why IsForeignLine tests
            // with "at or above".
            line->fData.sw_number = raised(line->fData.sw_number, kForeignNumberOffset);
            // Going through Add lets the merged lines count towards the longest hit.
            Add(std::move(row));
        }
    }
    return true;
}

bool TConcordanceList::IsForeignLine(const TQuindleEntryRec& r) {
    // Raised numbers of real lines lie at or above the offset; a damaged line's may wrap.
    return r.filenum_1_based_original >= kForeignNumberOffset || r.filenum_1_based_original < 0 ||
           r.sw_number >= kForeignNumberOffset || r.sw_number < 0;
}

int32_t TConcordanceList::RenumberMergedLines(const TConcEntryMergeRecList& records,
                                              const TMergeLookup& textNumberOf,
                                              const TMergeLookup& searchWordIndexOf) {
    int32_t dropped = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        TConcordanceEntry* line = Line(i);
        if (!line || !IsForeignLine(line->fData)) continue;
        TQuindleEntryRec& r = line->fData;
        const int32_t at = records.IndexOfN(r.merge_num);
        int32_t text = 0;
        int32_t word = -1;
        if (at >= 0) {
            const TConcEntryMergeRec& m = records.Item(at);
            // An unset lookup answers "not found", so every foreign line is then dropped.
            text = textNumberOf ? textNumberOf(m.full_filename) : 0;
            word = searchWordIndexOf ? searchWordIndexOf(m.search_word) : -1;
        }
        if (text <= 0 || word < 0) {
            // An empty slot instead of a removal keeps the later indexes steady during the loop;
            // Pack closes the gaps afterwards.
            Put(i, nullptr);
            ++dropped;
            continue;
        }
        r.filenum_1_based_original = text;
        r.sw_number = word;
    }
    if (dropped > 0) {
        Pack();
        // The remembered record may have belonged to a dropped line.
        last_QuindleEntryRec = nullptr;
    }
    return dropped;
}

bool TConcordanceList::SaveToStream(TVMStream& Stream) {
    // The version is raised before the base writes, so that what it stores matches the form of the
    // lines and the colour block.
    SetVersionNumber(std::max(GetVersionNumber(), kMinVersionWritten));
    if (!TVMEldestSister::SaveToStream(Stream)) return false;
    try {
        Stream.WriteBytes(fSpare_colours.data(), fSpare_colours.size());
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}

bool TConcordanceList::ReadFromStream(TVMStream& Stream) {
    last_QuindleEntryRec = nullptr;
    // Cleared before the base read, because TagPositionsMet sets it again as lines with tag
    // positions arrive.
    fHasTagFileData = false;
    if (!TVMEldestSister::ReadFromStream(Stream)) return false;
    try {
        // Tested only after the base read, since an old-format line met there sets the flag
        // through OldFormatLineMet. The colours go to a local array first, so a failed read leaves
        // the present ones unchanged.
        if (!fOldFormatData) {
            std::array<uint8_t, kSpareColoursBytes> colours{};
            Stream.ReadExact(colours.data(), colours.size());
            fSpare_colours = colours;
        }
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
    fFattest_hit = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (const TConcordanceEntry* line = Line(i))
            fFattest_hit = std::max(fFattest_hit, line->fData.hit_characters);
    fillMissingPercentages();
    return true;
}

// The first line decides for the whole list: if it has a percentage, nothing is filled in.
// Otherwise every line is given one, such as 25 for word 250 of a 1000-word text, or 0.01 when the
// text's word count is unknown.
void TConcordanceList::fillMissingPercentages() {
    const TConcordanceEntry* first = Line(0);
    if (!first || first->fData.has_percent != 0) return;
    for (int32_t i = 0; i < Count(); ++i) {
        TConcordanceEntry* line = Line(i);
        if (!line) continue;
        TQuindleEntryRec& r = line->fData;
        int32_t words = 0;
        if (fFileList && r.filenum_1_based_original > 0)
            words = fFileList->Record(r.filenum_1_based_original - 1, true).words_in_source_file;
        r.percent_of_file = words > 0 ? static_cast<float>(r.word_num * 100.0 / words) : 0.01f;
        r.has_percent = 1;
    }
}

void TConcordanceList::OldFormatLineMet(bool firstLine) {
    (void)firstLine;
    fOldFormatData = true;
}

// -1 tells "no file list" apart from an empty one, which gives 0.
int32_t TConcordanceList::FileListCount() const { return fFileList ? fFileList->Count() : -1; }

std::u16string TConcordanceList::LineFilename(int32_t filenum_1_based) const {
    if (!fFileList || filenum_1_based < 1) return {};
    const std::u16string full = fFileList->FullFilename(filenum_1_based - 1, true);
    const size_t slash = full.find_last_of(u'/');
    return slash == std::u16string::npos ? full : full.substr(slash + 1);
}
