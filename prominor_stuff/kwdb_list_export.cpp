// TKWDBList: the plain-text export and the merge of another database.
#include <algorithm>
#include <exception>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_stuff/kwdb_list.h"
#include "prominor_stuff/kwdb_texts.h"

namespace {
namespace T = Kwdb_texts;
using Vm_format::Format;

// Writes the database out as a UTF-16 text file and takes in the rows of a second database. Both
// jobs work directly on the live row list and leave it sorted by word. The merge settles the text
// numbers first, then the word numbers, and only then moves rows, because each moved row is
// rewritten through those two mappings. Its source gives up its rows and words, so a merge can't
// be repeated from it.
TProgressClass* progress() { return Velmor_minimal_progress::Progress(); }

// The product is formed in 64 bits so that large counts don't overflow, and a total of 0 is
// divided as 1. For example, 50 of 200 gives 25.
int32_t percentOf(int64_t done, int64_t total) {
    return static_cast<int32_t>(done * 100 / std::max<int64_t>(1, total));
}

// Appends item, after sep unless the line is empty or already ends with sep.
void addWithSeparatorIfNeeded(std::u16string& line, const std::u16string& item,
                              const std::u16string& sep) {
    // A line that starts as a single tab already ends with the separator, so its first item gets
    // no second one: two texts come out as tab, "1 (5)", tab, "3 (2)".
    if (!line.empty() && !line.ends_with(sep)) line += sep;
    line += item;
}
}  // namespace

// ---------------------------------------------------------------- export

bool TKWDBList::ExportAsText(const std::u16string& fname) {
    GetSettingsFromTEXTBUF();
    if (TProgressClass* p = progress()) p->ClearBarsOnly();
    const int32_t rows = Count();
    // The sort reorders the rows themselves, and both passes below read them in that order, so the
    // numbered word list and the detailed entries agree.
    SetSortAlphAscending();
    if (rows > 0) DoASort(MainWordColumn(), 0, rows - 1);

    std::vector<std::u16string> lines;
    lines.push_back(Utf8ToU16(T::_VMTexts));
    const int32_t texts = fStatsFileList ? fStatsFileList->Count() : 0;
    // Goes by text number rather than by statistics row, so the numbers printed here are the ones
    // the rows refer to, however the statistics are sorted.
    for (int32_t t = 1; t <= texts; ++t)
        lines.push_back(u"\t" +
                        Utf8ToU16(Format(T::_VMTextX, Format(" (%d) %s", t, FullNameOfText(t)))));
    const std::string nWords = Format(T::_VMNmanyWords, rows);
    lines.push_back(u"");
    lines.push_back(Utf8ToU16(T::_VMKeyWordDatabase));
    lines.push_back(Utf8ToU16(nWords));
    for (int32_t i = 0; i < rows; ++i)
        lines.push_back(u"\t" + Utf8ToU16(Format(T::_VMWordNIs, i + 1, WordOfRow(i))));
    lines.push_back(u"");
    lines.push_back(Utf8ToU16(Format("%s: %s (%s)", nWords, T::_VMTextFile, T::_VMFrequency)));
    // A cancel state of 2 or more ends the loop, but the lines gathered so far are still written;
    // state 1 doesn't stop it.
    for (int32_t i = 0; i < rows && My_types_mini::global_cancel_state < 2; ++i) {
        const TKWDBEntry* e = Row(i);
        if (!e) continue;
        if (TProgressClass* p = progress()) {
            p->OverallPercent(percentOf(i, rows));
            if (i % 256 == 0) p->ProgressLongMessage(e->MainWordOnly());
        }
        lines.push_back(e->MainWordOnly());
        const TKWDB_entry_rec& d = e->data();
        if (d.KWDB_file_numbers_1Based.size() != d.KW_freqs_0Based.size()) continue;
        std::u16string line = u"\t";
        for (size_t k = 0; k < d.KWDB_file_numbers_1Based.size(); ++k)
            addWithSeparatorIfNeeded(
                line,
                Utf8ToU16(Format("%d (%d)", d.KWDB_file_numbers_1Based[k], d.KW_freqs_0Based[k])),
                u"\t");
        lines.push_back(std::move(line));
    }

    // The byte order mark goes through the same low-byte-first split as the text, so the file
    // begins FF FE and reads as little-endian UTF-16.
    std::u16string text(1, char16_t(0xFEFF));
    for (const std::u16string& l : lines) text += l + u"\r\n";
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    try {
        WriteWholeFileAtomically(U16ToUtf8(fname), bytes.data(), bytes.size());
        return true;
    } catch (const std::exception&) {
        // Any standard exception from the name conversion or the write becomes a plain false for
        // the caller.
        return false;
    }
}

// ---------------------------------------------------------------- merge

bool TKWDBList::MergeWith(TVMSister& AnotherSister) {
    auto* other = dynamic_cast<TKWDBList*>(&AnotherSister);
    // Merging a list with itself is refused because the rows are extracted from the other list
    // while this one grows. All the refusals come before the first change made here.
    if (!other || other == this || !fStatsFileList || !other->fStatsFileList) return false;
    if (fStatsFileList == other->fStatsFileList || !DonePreMergeChecks(*other)) return false;
    if (My_types_mini::global_cancel_state != 0) return false;

    // This database's texts keep their numbers; statistics rows that are not among them
    // (added by a merge of the statistics) follow them.
    const int32_t n = database_total_text_files;
    int32_t next = n;
    std::unordered_set<int32_t> own;
    std::unordered_map<std::u16string, int32_t> byName;
    for (int32_t r = 0; r < fStatsFileList->Count(); ++r) {
        TVMBaseStatsEntry* s = fStatsFileList->Entry(r);
        if (!s) continue;
        int32_t& t = s->fdata.text_number;
        // A number that is out of range or already taken by an earlier row is replaced by the next
        // free one. With n = 3 and rows numbered 1, 2, 3, 0, the last becomes 4.
        if (t < 1 || t > n || !own.insert(t).second) t = ++next;
        byName.emplace(s->FullName(), t);
    }
    // Another's texts by name; one the statistics lack is added.
    std::unordered_map<int32_t, int32_t> textOf;
    for (int32_t r = 0; r < other->fStatsFileList->Count(); ++r) {
        const TVMBaseStatsEntry* s = other->fStatsFileList->Entry(r);
        if (!s) continue;
        TOne_text_stats_rec d = s->GetDataFormatted();
        // The emplace does the look-up and the insertion in one step. A known name keeps its
        // number here; a new one gets next + 1, and next advances only in that case.
        auto [it, added] = byName.emplace(s->FullName(), next + 1);
        if (added) {
            d.text_number = ++next;
            fStatsFileList->AddStats(d);
        }
        // Maps the other database's text number to the one used here, for translating its rows
        // below.
        textOf[s->fdata.text_number] = it->second;
    }
    database_total_text_files = next;
    // The numbers and rows of the statistics have just changed, so the old look-up from text
    // number to row no longer holds.
    fTextRows.clear();

    // Another's words here; a row of a word this database has joins its row.
    std::vector<int32_t> wordOf(static_cast<size_t>(other->BaseWords.Count()));
    for (int32_t w = 0; w < other->BaseWords.Count(); ++w) {
        const std::u16string& word = other->BaseWords.Get(w);
        const int32_t here = BaseWords.IndexOf(word);
        wordOf[static_cast<size_t>(w)] = here >= 0 ? here : BaseWords.Add(word);
    }
    // Taken once, since each Extract shortens the other list.
    const int32_t otherRows = other->Count();
    for (int32_t i = 0; i < otherRows; ++i) {
        if (TProgressClass* p = progress()) p->ThisPercent(percentOf(i, otherRows));
        // From the end: the rows are sorted alphabetically once all are in.
        std::unique_ptr<TVMBaseListObject> moved = other->Extract(otherRows - 1 - i);
        auto* R = dynamic_cast<TKWDBEntry*>(moved.get());
        if (!R) continue;
        TKWDB_entry_rec& rd = R->data();
        // A row without a valid word is dropped: it has already left the other list and is
        // destroyed with moved.
        if (!other->BaseWords.Valid(rd.base_word_entry_number)) continue;
        const int32_t word = wordOf[static_cast<size_t>(rd.base_word_entry_number)];
        const int32_t row = RowOfBaseWord(word);
        // (text, frequency) of both rows, ascending; a shared text keeps this one's.
        std::map<int32_t, int32_t> texts;
        int32_t overall = rd.overall_tokenfreq;
        if (row >= 0) {
            const TKWDB_entry_rec& d = Row(row)->data();
            overall += d.overall_tokenfreq;
            for (size_t k = 0; k < d.KWDB_file_numbers_1Based.size(); ++k)
                texts.emplace(d.KWDB_file_numbers_1Based[k],
                              k < d.KW_freqs_0Based.size() ? d.KW_freqs_0Based[k] : 0);
        }
        for (size_t k = 0; k < rd.KWDB_file_numbers_1Based.size(); ++k) {
            const auto t = textOf.find(rd.KWDB_file_numbers_1Based[k]);
            const int32_t f = k < rd.KW_freqs_0Based.size() ? rd.KW_freqs_0Based[k] : 0;
            // The total counts only frequencies that were taken over. Totals of 10 and 12 with a
            // shared text that has 5 in the other row give 22 - 5 = 17.
            if (t == textOf.end() || !texts.emplace(t->second, f).second) overall -= f;
        }
        TKWDBEntry* target = row >= 0 ? Row(row) : R;
        // For a new word this is the same record as rd, so its lists may be cleared only now that
        // texts holds the translated copies.
        TKWDB_entry_rec& td = target->data();
        td.base_word_entry_number = word;
        td.KWDB_file_numbers_1Based.clear();
        td.KW_freqs_0Based.clear();
        for (const auto& [t, f] : texts) {
            td.KWDB_file_numbers_1Based.push_back(t);
            td.KW_freqs_0Based.push_back(f);
        }
        td.n_files = static_cast<int32_t>(texts.size());
        td.overall_tokenfreq = overall;
        if (row < 0) {
            Add(std::move(moved));
            // R stays valid after the move because only ownership passed to this list.
            R->RenewAssociates();
        }
    }
    other->Clear();
    other->BaseWords.Clear();
    other->database_total_text_files = 0;
    SetSortAlphAscending();
    if (Count() > 0) DoASort(MainWordColumn(), 0, Count() - 1);
    SetModifiedFlag(8);
    return true;
}
