// TVMStatsList: the texts' files on disk (existence, dates), renaming, the chosen-file
// view of the rows and the merge of two statistics lists.
#include <sys/stat.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <set>
#include <unordered_set>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/lists/stats_list.h"
#include "foundation/lists/stats_texts.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/julian_dates.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace {
// MergeWith reports its progress at rows 0, 255, 510 and so on, but yields at each row.
constexpr int32_t kMergePercentEvery = 255;

// The UTF-8 path handed to stat. The cut is made on a copy, so the row keeps its full name:
// "a/b.zip|c.txt" is looked up as "a/b.zip", and the entries of one archive share its existence
// and its date.
std::string pathOf(const std::u16string& name) {
    std::u16string path = name;
    // A zip entry exists with its archive.
    if (const size_t bar = path.find(u'|'); bar != std::u16string::npos) path.resize(bar);
    return U16ToUtf8(path);
}

// st is filled only when this returns true, so callers test the result before they read it. stat
// follows symbolic links: a link whose target is gone counts as missing.
bool statOf(const std::u16string& name, struct stat& st) {
    return ::stat(pathOf(name).c_str(), &st) == 0;
}

bool folderExists(const std::u16string& folder) {
    struct stat st;
    // A text with no folder lies in the current folder, which exists.
    if (folder.empty()) return true;
    return statOf(folder, st) && S_ISDIR(st.st_mode);
}

// Upper case unit by unit, so positions in the result are positions in the text.
std::u16string upperUnits(const std::u16string& s) {
    std::u16string u = s;
    for (char16_t& c : u) {
        // Half of a surrogate pair has no upper case of its own. It is copied as it is, so
        // characters beyond 0xFFFF match only in the same case.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        // u_toupper maps one character to one, so a sharp s stays as it is instead of growing to
        // SS, which would shift the positions after it.
        const UChar32 up = u_toupper(c);
        if (up <= 0xFFFF) c = static_cast<char16_t>(up);
    }
    return u;
}

// Replaces the first occurrence of upperSearch (any case) in text; false when none.
bool replaceFirst(std::u16string& text, const std::u16string& upperSearch,
                  const std::u16string& replace) {
    // upperSearch must already be in upper case. The raised copy is as long as text, so a position
    // in it holds for text too: CORPUS in "My Corpus" is found at 3, and units 3 to 8 are
    // replaced.
    const size_t at = upperUnits(text).find(upperSearch);
    if (at == std::u16string::npos) return false;
    text.replace(at, upperSearch.size(), replace);
    return true;
}

// Counts of two lists add up to at most INT32_MAX.
void addClamped(int32_t& to, int32_t v) {
    // The sum is made in 64 bits, since INT32_MAX + 1 would overflow in 32 before the clamp could
    // act.
    const int64_t sum = static_cast<int64_t>(to) + v;
    to = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Multiplying first keeps the fraction: row 50 of 200 gives 5000 / 200 = 25, where 50 / 200 would
// give 0. An empty list counts as done, 100.
int32_t percentOf(int64_t i, int64_t n) { return n > 0 ? static_cast<int32_t>(i * 100 / n) : 100; }

// The lines of a small text file: UTF-16LE with its byte-order mark, else UTF-8.
std::vector<std::u16string> textLines(const std::vector<uint8_t>& bytes) {
    std::u16string text;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        // The test on i + 1 drops an odd last byte instead of reading past the end.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    } else {
        size_t start =
            bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
        text =
            Utf8ToU16(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end()));
    }
    std::vector<std::u16string> lines;
    std::u16string line;
    for (char16_t c : text) {
        // Either character ends a line. In a CR LF pair the LF then meets an empty line, which is
        // not stored, so pairs give no extra lines and blank lines vanish.
        if (c == u'\n' || c == u'\r') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // The last line may lack a line break.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool dateOfText(std::u16string text, double& julian) {
    // Turns 2021.03.04, the form JulianAsDateText writes, into 2021-03-04 before parsing. The
    // length test comes first because it guards the reads at 4 and 7. text is a copy, so the
    // caller's string is unchanged.
    if (text.size() >= 10 && text[4] == u'.' && text[7] == u'.') text[4] = text[7] = u'-';
    return Juliandateroutines::UserStrDateAndTimeParsed(text, julian);
}
}  // namespace

int32_t TVMStatsList::FilesStillExisting(bool) {
    std::set<std::u16string> missingFolders;
    int32_t existing = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        TVMBaseStatsEntry* e = Entry(i);
        if (!e) continue;
        const std::u16string folder = e->Folder();
        struct stat st;
        // Rows in a folder already known to be gone skip the disk and go straight to the missing
        // status.
        if (!missingFolders.count(folder) && statOf(e->FullName(), st)) {
            e->fstatus = kFileStatusPresent;
            ++existing;
            continue;
        }
        // Only a folder that is itself gone spares the rows after it a look.
        if (!folderExists(folder)) missingFolders.insert(folder);
        e->fstatus = kStatsFileMissing;
    }
    return existing;
}

void TVMStatsList::ReReadFileDates() {
    for (int32_t i = 0; i < Count(); ++i) {
        TVMBaseStatsEntry* e = Entry(i);
        struct stat st;
        // st is read only after statOf succeeds. A row whose name finds nothing, or finds a
        // folder, keeps the date it had.
        if (e && statOf(e->FullName(), st) && S_ISREG(st.st_mode))
            e->fdata.date = Juliandateroutines::JulianDateOfUnixTime(st.st_mtime);
    }
    SetModifiedFlag(kModifiedEdit);
}

// Dates rows from lines of the form name, tab, date. Returns the number of rows dated, or -1 when
// the list file can't be read, in which case no row is touched.
int32_t TVMStatsList::DateAllFromFileList(void*, const std::u16string& FilenameWithList) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(U16ToUtf8(FilenameWithList));
    } catch (const EStreamError& e) {
        SetLastError(e.what());
        return -1;
    }
    // Names with a slash go into byFull, the others into byBare. A name listed twice keeps its
    // last date.
    std::unordered_map<std::u16string, double> byFull, byBare;
    for (const std::u16string& line : textLines(bytes)) {
        const size_t tab = line.find(u'\t');
        if (tab == std::u16string::npos) continue;
        const std::u16string name = Trimmed(line.substr(0, tab));
        double julian = 0;
        if (name.empty() || !dateOfText(Trimmed(line.substr(tab + 1)), julian)) continue;
        (name.find(u'/') == std::u16string::npos ? byBare : byFull)[name] = julian;
    }
    int32_t dated = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        TVMBaseStatsEntry* e = Entry(i);
        if (!e) continue;
        // A full name is the closer match, so it wins; the bare name is tried only after it and
        // dates every row with that file name, whatever its folder.
        if (const auto f = byFull.find(e->FullName()); f != byFull.end()) {
            e->fdata.date = f->second;
        } else if (const auto b = byBare.find(e->fdata.filename); b != byBare.end()) {
            e->fdata.date = b->second;
        } else {
            continue;
        }
        ++dated;
    }
    SetModifiedFlag(kModifiedEdit);
    return dated;
}

// Replaces at most one occurrence in each name. The result counts folders when within_path_only is
// set, and rows otherwise.
int32_t TVMStatsList::DoAFilenameSearchAndReplace(const std::u16string& search,
                                                  const std::u16string& replace,
                                                  bool within_path_only) {
    // An empty search text would put the replacement in front of every name.
    if (search.empty()) return 0;
    const std::u16string upper = upperUnits(search);
    int32_t replaced = 0;
    if (within_path_only) {
        // Rows refer to folders by index, so one changed folder text moves all the rows that use
        // it: the result may be 1 for hundreds of texts.
        const auto n = static_cast<int64_t>(ffolderlist.size());
        for (int64_t i = 0; i < n; ++i) {
            ReportProgressPercent(percentOf(i, n));
            My_kpsmall::MyYieldProcess();
            if (replaceFirst(ffolderlist[static_cast<size_t>(i)], upper, replace)) ++replaced;
        }
        // The folder texts have changed in place, so what was built from the old ones is rebuilt.
        rebuildFolderIndex();
    } else {
        for (int32_t i = 0; i < Count(); ++i) {
            ReportProgressPercent(percentOf(i, Count()));
            My_kpsmall::MyYieldProcess();
            TVMBaseStatsEntry* e = Entry(i);
            if (e && replaceFirst(e->fdata.filename, upper, replace)) ++replaced;
        }
    }
    if (replaced > 0) SetModifiedFlag(kModifiedEdit);
    return replaced;
}

bool TVMStatsList::BuildVMFileDetails(TVMFileDetails* list) const {
    if (!list) return false;
    for (int32_t i = 0; i < Count(); ++i) {
        const TVMBaseStatsEntry* e = Entry(i);
        if (!e) continue;
        const TChosenFileDetailsFullRec rec = e->DataAsChosenFileRec();
        // Files the list already holds, by size, folder and name, are skipped and don't count as
        // failures.
        if (list->FileIndex(rec.size, rec.folder, rec.filename) >= 0) continue;
        // Stops at the first file that is refused; those added before it stay in the list.
        if (!list->AddedAFile(rec, rec.folder)) return false;
    }
    return true;
}

bool TVMStatsList::MergeWith(TVMStatsList& Another, int32_t EntriesCount, int32_t tokenlimit,
                             int32_t another_tokenlimit) {
    using Maths_routines::StatsTriplet;
    ReportProgressShortMessage(Utf8ToU16(Vm_format::Format(
        Stats_texts::_VMVerbNoun, Stats_texts::_VMMerging, Stats_texts::_VMStatistics)));
    std::unordered_set<std::u16string> names;
    for (int32_t i = 0; i < Count(); ++i)
        if (const TVMBaseStatsEntry* e = Entry(i)) names.insert(e->FullName());
    const int32_t n = Another.Count();
    for (int32_t i = 0; i < n; ++i) {
        if (i % kMergePercentEvery == 0) ReportProgressPercent(percentOf(i, n));
        My_kpsmall::MyYieldProcess();
        const TVMBaseStatsEntry* e = Another.Entry(i);
        if (!e) continue;
        const TOne_text_stats_rec d = e->GetDataFormatted();
        // insert reports false for a name already in the set, which also skips a second row of the
        // same name within Another.
        if (!names.insert(d.filename).second) continue;
        AddStats(d);
    }

    TOne_text_stats_rec& o = Overall_stats;
    const TOne_text_stats_rec& a = Another.Overall_stats;
    // The windowed figures are pooled only when both limits are equal; otherwise the mean is set
    // to 0.
    if (tokenlimit == another_tokenlimit) {
        StatsTriplet t{o.sttr_windows, o.sttr_mean, o.sttr_spread};
        Maths_routines::MergedTextStats(t, {a.sttr_windows, a.sttr_mean, a.sttr_spread}, t);
        o.sttr_windows = t.count;
        o.sttr_mean = t.mean;
        o.sttr_spread = t.spread;
    } else {
        o.sttr_mean = 0;
    }
    // Sizes, like the counts, stop at the largest value their field holds.
    o.file_size =
        static_cast<uint32_t>(std::min<uint64_t>(uint64_t{o.file_size} + a.file_size, UINT32_MAX));
    // Lists can share types, so adding would count those twice: 100 and 80 types with 30 in common
    // make 150, not 180. The caller passes the merged number.
    o.types = EntriesCount;
    addClamped(o.words_counted, a.words_counted);
    addClamped(o.stoplist_tokens, a.stoplist_tokens);
    addClamped(o.stoplist_types, a.stoplist_types);
    addClamped(o.numbers_removed, a.numbers_removed);
    // The count of the word triplet is tokens, which is why tokens has no addClamped line of its
    // own.
    for (int32_t k = 0; k < kStatsTriplets; ++k) {
        StatsTriplet t = Stats_record::Triplet(o, k);
        Maths_routines::MergedTextStats(t, Stats_record::Triplet(a, k), t);
        Stats_record::SetTriplet(o, k, t);
    }
    for (size_t i = 0; i < o.word_lengths.size(); ++i)
        addClamped(o.word_lengths[i], a.word_lengths[i]);
    SetModifiedFlag(kModifiedRows);
    return true;
}
