// TVMWordList::ExportedCompounds: the words of the list that split into two words of
// the list, as a text file or an Excel workbook.
#include <algorithm>
#include <ctime>
#include <exception>
#include <filesystem>
#include <unordered_map>

#include "foundation/holder/velmorian_holder.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/excel/excel_workbook.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_texts.h"

namespace {
// Only the end of s is lowered, so tail must already be in lower case; ".XLS" then matches ".xls".
bool endsWith(const std::string& s, const std::string& tail) {
    if (s.size() < tail.size()) return false;
    std::string end = s.substr(s.size() - tail.size());
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return end == tail;
}

// Changes only "a" to "z"; accented and other letters stay as they are.
std::u16string upper(std::u16string s) {
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return s;
}

// The lines of a word file (UTF-8, or UTF-16 with its byte-order mark), less empty
// lines, comments (";") and words shorter than minlen; sorted. Empty when the file
// does not exist or cannot be read.
std::vector<std::u16string> readWordFile(const std::string& name, int32_t minlen) {
    std::vector<std::u16string> words;
    if (name.empty() || !std::filesystem::is_regular_file(name)) return words;
    std::u16string text;
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(name);
        // FF FE marks UTF-16 with the low byte first, so the bytes 41 00 become 0x0041. The pairs
        // start after the mark, and an odd byte at the end is dropped.
        if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
            for (size_t i = 2; i + 1 < bytes.size(); i += 2)
                text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        } else {
            text = Utf8ToU16(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            // A byte-order mark left in place would become part of the first word, or hide the ";"
            // of a comment on the first line.
            if (!text.empty() && text[0] == u'\uFEFF') text.erase(0, 1);
        }
    } catch (const std::exception&) {
        return words;
    }
    size_t start = 0;
    // The last line needs no line feed. With "ab\n" start reaches 3, the size of the text, which
    // gives an empty line that is dropped, and then 4, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == u'\r' || line.back() == u' ')) line.pop_back();
        // The length is counted in UTF-16 units, after carriage returns and blanks at the end are
        // gone.
        if (!line.empty() && line[0] != u';' && static_cast<int32_t>(line.size()) >= minlen)
            words.push_back(std::move(line));
        start = end + 1;
    }
    // The binary search in holds() relies on this order. Duplicates stay, so they count in the
    // number of entries shown in the head lines.
    std::sort(words.begin(), words.end());
    return words;
}

// Exact match, case included; the list must be in ascending order, as readWordFile leaves it.
bool holds(const std::vector<std::u16string>& sorted, const std::u16string& w) {
    return std::binary_search(sorted.begin(), sorted.end(), w);
}

std::string nowText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// The sheet row of the first compound below the holder's list header (title row 1,
// header texts in rows 4 and 5).
constexpr int32_t kCompoundsFirstRowAfterHeader = 7;

// One word with its splits, in order of a growing first part. The row counts from 0, as in the
// list.
struct TCompound {
    int32_t row;
    std::u16string word;
    std::vector<std::pair<std::u16string, std::u16string>> splits;
};

// The workbook of the compounds: the holder's list header (title, the head lines as
// the added header, the export header) when the list has a result holder, then a row
// per compound from the row after the header.
bool savedCompoundsWorkbook(TVMWordList& list, const std::string& aFname,
                            const std::vector<std::u16string>& head,
                            const std::vector<TCompound>& found) {
    namespace T = Wordlist_texts;
    // Null when the list's owner is not a result holder; the function then makes and closes a
    // workbook of its own.
    auto* holder = dynamic_cast<TVelmorianholder*>(list.Patrao());
    std::unique_ptr<TExcelWorkbook> own;
    TExcelWorkbook* book = nullptr;
    int32_t sheet = 1;
    int32_t row = 1;
    std::u16string joined;
    for (const std::u16string& line : head) joined += (joined.empty() ? u"" : u"; ") + line;
    if (holder) {
        // The holder's own results name is lent to the header call and put back at once, so that
        // this export does not change it.
        const std::u16string keep = holder->ResultsToExcelFilename;
        holder->ResultsToExcelFilename = Utf8ToU16(aFname);
        holder->StartAndDefineHeaderExcelFile(&list, joined);
        holder->ResultsToExcelFilename = keep;
        book = holder->ExcelBook();
        row = kCompoundsFirstRowAfterHeader;
    } else {
        own = std::make_unique<TExcelWorkbook>(aFname);
        sheet = own->AddSheet(U16(T::_VMCompounds));
        // Head lines start in row 1 and one row stays blank below them: three lines fill rows 1 to
        // 3 and the first compound goes to row 5.
        for (const std::u16string& line : head) own->WriteText(sheet, row++, 1, line);
        ++row;
        book = own.get();
    }
    book->SetColumnWidth(sheet, 3, 30);
    for (int32_t col = 4; col <= 7; ++col) book->SetColumnWidth(sheet, col, 15);
    for (const TCompound& c : found) {
        // Shown counting from 1, while the list counts from 0.
        book->WriteNumber(sheet, row, 1, c.row + 1);
        book->WriteText(sheet, row, 3, c.word);
        int32_t col = 4;
        // Each split takes two cells, so the four columns widened above hold two splits; further
        // ones run on to the right.
        for (const auto& [a, b] : c.splits) {
            book->WriteText(sheet, row, col++, a);
            book->WriteText(sheet, row, col++, b);
        }
        ++row;
    }
    if (holder) return holder->DoCloseAnExcelfile(Utf8ToU16(aFname), {});
    own->Close();
    return true;
}

}  // namespace

// Tries every cut of each word that is frequent enough and looks both parts up among the list's
// own words. False for an empty list or when writing throws; a list without compounds still gives
// a file with its head lines.
bool TVMWordList::ExportedCompounds(const std::string& aFname, const std::string& aPrefixFname,
                                    const std::string& aSuffixFname, int32_t minfreq,
                                    int32_t minlen) {
    if (Count() == 0) return false;
    // With 0 the cuts would begin with an empty first part. The word files are read with the
    // raised value too.
    minlen = std::max(minlen, 1);
    const std::vector<std::u16string> prefixes = readWordFile(aPrefixFname, minlen);
    const std::vector<std::u16string> suffixes = readWordFile(aSuffixFname, minlen);
    namespace T = Wordlist_texts;
    std::vector<std::u16string> head{upper(U16(T::_VMCompounds)),
                                     U16(Vm_format::Format(T::_VMMinFrequencyX, minfreq)),
                                     U16(Vm_format::Format(T::_VMMinimumLengthLetters, minlen))};
    auto listLine = [&](const char* which, size_t n) {
        return U16(Vm_format::Format(T::_VMXList, which)) + u": " +
               U16(Vm_format::Format(T::_VMNEntries, static_cast<int64_t>(n)));
    };
    // A list that is missing, unreadable or left empty by the length filter gets no head line.
    if (!prefixes.empty()) head.push_back(listLine(T::_VMPrefix, prefixes.size()));
    if (!suffixes.empty()) head.push_back(listLine(T::_VMSuffix, suffixes.size()));

    // Each word's row, exact case.
    std::unordered_map<std::u16string, int32_t> rowOf;
    rowOf.reserve(static_cast<size_t>(Count()));
    // emplace keeps the first row when a word occurs twice.
    for (int32_t i = 0; i < Count(); ++i)
        if (const TWordlistEntry* e = WordlistEntry(i)) rowOf.emplace(e->data.w.Str(), i);
    // Both parts must reach the minimum frequency, but only the first part is refused for being
    // joined elsewhere; the second may be.
    auto usable = [&](const std::u16string& w, bool headPart) {
        const auto it = rowOf.find(w);
        if (it == rowOf.end()) return false;
        const TWordlistEntry* e = WordlistEntry(it->second);
        return e->data.freq >= minfreq && (!headPart || !e->JoinedElsewhere());
    };

    std::vector<TCompound> found;
    TProgressClass* p = Velmor_minimal_progress::Progress();
    for (int32_t r = 0; r < Count(); ++r) {
        // Reported once in 256 rows. The product is taken in 64 bits because r * 100 would
        // overflow 32 bits from row 21,474,837 on.
        if (p && r % 256 == 0) p->ThisPercent(static_cast<int32_t>(int64_t{r} * 100 / Count()));
        const TWordlistEntry* e = WordlistEntry(r);
        if (!e || e->JoinedElsewhere() || e->data.freq < minfreq) continue;
        const std::u16string w = e->data.w.Str();
        // Two parts of minlen cannot fit in less: with minlen 3, a word of 5 is passed over.
        if (static_cast<int32_t>(w.size()) < 2 * minlen) continue;
        TCompound c{r, w, {}};
        // i is the length of the first part. For "notebook" with minlen 3 the cuts are not+ebook,
        // note+book and noteb+ook; at i = 6 the tail "ok" is too short and the loop ends.
        for (size_t i = static_cast<size_t>(minlen); i < w.size(); ++i) {
            const std::u16string tail = w.substr(i);
            // Tails only get shorter, so a short one ends the search. A listed suffix ends it as
            // well: with "ness" listed, "happiness" is not tried at "ess", but splits found before
            // that are kept.
            if (static_cast<int32_t>(tail.size()) < minlen || holds(suffixes, tail)) break;
            const std::u16string first = w.substr(0, i);
            // A listed prefix rules out this cut only; a longer first part may still count.
            if (!usable(tail, false) || !usable(first, true) || holds(prefixes, first)) continue;
            if (first.find(u'\'') != std::u16string::npos ||
                tail.find(u'\'') != std::u16string::npos)
                continue;
            c.splits.emplace_back(first, tail);
        }
        if (!c.splits.empty()) found.push_back(std::move(c));
    }

    try {
        // The ending of the name alone chooses between workbook and text.
        if (endsWith(aFname, ".xls") || endsWith(aFname, ".xlsx"))
            return savedCompoundsWorkbook(*this, aFname, head, found);
        std::u16string out = U16(Vm_format::Format(
            "%s: %s (%s)", My_types::Tool_Name(kToolController), T::_VMWordList, nowText()));
        const std::u16string stars(60, u'*');
        out += u"\n" + stars + u"\n";
        for (const std::u16string& line : head) out += line + u"\n";
        out += stars + u"\n";
        for (const TCompound& c : found) {
            out += c.word;
            // Gives lines such as "notebook", a tab, then "{note,book}", with a further tab and
            // pair for each other split.
            for (const auto& [a, b] : c.splits) out += u"\t{" + a + u"," + b + u"}";
            out += u"\n";
        }
        const std::string bytes = U16ToUtf8(out);
        WriteWholeFileAtomically(aFname, bytes.data(), bytes.size());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
