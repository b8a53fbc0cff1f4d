// TConcordanceList: lines in workbook cells and the export of lines in span sections.
#include <algorithm>
#include <ctime>
#include <exception>

#include "concordance/concordance_list.h"
#include "concordance/quindle_filenames.h"
#include "concordance/quindle_holder.h"
#include "foundation/lists/list_texts.h"
#include "foundation/text_reading/text_helpers.h"
#include "platform/excel/excel_rich_text.h"
#include "platform/excel/excel_workbook.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/globals.h"
#include "platform/settings/settings_records.h"
#include "platform/stream/file_identity.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {
// Byte offset into the record behind fConcSettings. CollocateSpans must read it with the same
// int16 width, since the right-hand count starts two bytes further on.
constexpr size_t kCollocLeft = 1704;   // int16: collocate words left
constexpr size_t kCollocRight = 1706;  // int16: collocate words right

// Escapes the text itself, so callers hand over raw text. Text that was already escaped would come
// out doubled, with an ampersand shown as "&amp;".
std::u16string bold(const std::u16string& text, uint32_t colour) {
    return u"<b><font color = \"#" + Vm_excel::HtmlColourHex(colour) + u"\">" +
           Text_helpers::HTMLEscaped(text) + u"</font></b>";
}

// n with a comma between thousands ("%.0n").
std::u16string thousands(int64_t n) {
    // The digits come from the magnitude, so a minus sign is never counted when the groups of
    // three are worked out. It is put back in front at the end.
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come are a multiple of three. For 1234567 that
        // is at i = 1 (six left) and i = 4 (three left), giving 1,234,567. The test i > 0 keeps
        // 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return Utf8ToU16((n < 0 ? "-" : "") + out);
}

// Local time, not UTC. The caller-owned tm keeps the result out of the shared buffer that plain
// localtime uses.
std::u16string now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return Utf8ToU16(buf);
}

// Folds A to Z in s but not in tail, so tail has to be given in lower case. "Report.XLSX" matches
// ".xlsx", while a tail of ".XLSX" could never match.
bool endsWith(const std::u16string& s, const std::u16string& tail) {
    if (s.size() < tail.size()) return false;
    for (size_t i = 0; i < tail.size(); ++i) {
        char16_t c = s[s.size() - tail.size() + i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != tail[i]) return false;
    }
    return true;
}

// Writes the low byte of each unit first, whatever the machine's own byte order. A surrogate pair
// goes out as its two units in turn.
void appendUtf16Le(std::string& out, const std::u16string& text) {
    for (char16_t c : text) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
}
}  // namespace

// The settings decide the span when there are any. Without them it is the widest reach found over
// the lines, so one long line widens the export for all. An empty list leaves the default span.
Search_engines::TSpanPositions TConcordanceList::CollocateSpans() const {
    if (fConcSettings)
        return Search_engines::SpanPositionsOfWords(fConcSettings->Get<int16_t>(kCollocLeft),
                                                    fConcSettings->Get<int16_t>(kCollocRight));
    Search_engines::TSpanPositions p;
    for (int32_t i = 0; i < Count(); ++i)
        if (const TConcordanceEntry* line = Line(i)) {
            // The clamp to 0 comes before the cast, because a leftmost position of -1 would turn
            // into 255 as a uint8_t and the minimum would miss it.
            p.left = static_cast<uint8_t>(
                std::min<int32_t>(p.left, std::max(0, LeftmostSpanPosition(line->fData))));
            p.right = static_cast<uint8_t>(std::max<int32_t>(
                p.right, std::min(kSpanPositions - 1, RightmostSpanPosition(line->fData))));
        }
    return p;
}

// Writes one line either as a cell for each section, starting at the given column, or as a single
// cell with the hit in bold. The holder decides which; with no holder it is the single cell.
void TConcordanceList::ExportConcLineToExcel(TExcelWorkbook& book, const TGrid_data_rec& dr,
                                             const TColRowAndSheet& ThisCellRec) {
    const TVMBaseHolder* holder = Patrao();
    const auto [col, row, sheet] = ThisCellRec;
    if (holder && holder->ExportsConcInSpanSections()) {
        const int32_t leftmost = holder->LeftmostSection();
        // The upper bound is cut to the last section, as s is used directly as an index into
        // sections below.
        const int32_t rightmost = std::min<int32_t>(holder->RightmostSection(), kConcSections - 1);
        const TAllConcSpanSectionsOFConcLine sections =
            ConcLineinAllSections(dr, static_cast<TConcordance_span>(leftmost),
                                  static_cast<TConcordance_span>(rightmost));
        int32_t c = col;
        // Both counters move on even when an empty section is skipped, so a section keeps its
        // column in every row. With leftmost 22 and col 3, section 24 goes to column 5 whether or
        // not section 23 has text.
        for (int32_t s = leftmost; s <= rightmost; ++s, ++c) {
            const std::u16string& text = sections[static_cast<size_t>(s)];
            if (text.empty()) continue;
            // A negative level means the section takes no part in the sort and is written plain;
            // otherwise the level picks the colour. The centre is tested first, so the search word
            // keeps its own colour even if it is sorted on.
            const int32_t level = SortLevelOfSpanPosition(s);
            if (s == kConcCentreSection)
                book.WriteHtmlText(sheet, row, c, bold(text, display.search_word_colour),
                                   ExcelTextFormat());
            else if (level >= 0)
                book.WriteHtmlText(sheet, row, c,
                                   bold(text, display.sort_colours[static_cast<size_t>(level)]),
                                   ExcelTextFormat());
            else
                book.WriteText(sheet, row, c, text, ExcelTextFormat());
        }
        return;
    }
    // The left and right parts are escaped here because the whole cell is written as HTML. The
    // centre is escaped inside bold.
    const TThreeSectionsOFConcLine three = ConcLinein3Sections(dr);
    book.WriteHtmlText(sheet, row, col,
                       Text_helpers::HTMLEscaped(three.left) + u" " +
                           bold(three.centre, display.search_word_colour) + u" " +
                           Text_helpers::HTMLEscaped(three.right),
                       ExcelTextFormat());
}

// The list is empty when the holder is of another type or has no search words. The words keep the
// holder's order, and ModifySourceTexts relies on that when it uses a line's sw_number as an index
// here.
TVMStringList TConcordanceList::SearchWordsAsStringlist() {
    TVMStringList words;
    if (const auto* holder = dynamic_cast<const T_WholeQuindleHolder*>(Patrao()))
        if (holder->fSWs)
            for (int32_t i = 0; i < holder->fSWs->Count(); ++i)
                words.Add(holder->fSWs->TypedWord(i));
    return words;
}

TVMStringList TConcordanceList::DetailsOfCurrentSettings() {
    TVMStringList details = TVMEldestSister::DetailsOfCurrentSettings();
    const TVMStringList words = SearchWordsAsStringlist();
    std::u16string all;
    // A slash goes before each word except the first, so two words read as cat/dog. With no search
    // words the label is added with nothing after it.
    for (int32_t i = 0; i < words.Count(); ++i) all += (i > 0 ? u"/" : u"") + words.Text(i);
    details.Add(Utf8ToU16(List_texts::_VMSearchWord) + u": " + all);
    return details;
}

// Writes a workbook for names ending in .xls or .xlsx and tab-separated UTF-16 text for other
// names. An empty list gives false without setting an error; the other failures here leave a
// message through SetLastError.
bool TConcordanceList::ExportedInColumnsTo(const std::u16string& aFname) {
    if (Count() == 0) return false;
    // The span is worked out once and used for all rows, so the headings and each line's sections
    // fall in the same columns.
    const Search_engines::TSpanPositions spans = CollocateSpans();
    const int32_t left = spans.left;
    const int32_t right = std::min<int32_t>(spans.right, kConcSections - 1);
    // The sections of each line, as the grid shows it.
    auto sectionsOf = [&](int32_t i) {
        const TGrid_data_rec dr = DrawgridDataRec(Conc_columns::kLine, i);
        return ConcLineinAllSections(dr, static_cast<TConcordance_span>(left),
                                     static_cast<TConcordance_span>(right));
    };
    const std::string target = U16ToUtf8(aFname);
    // Never over one of the texts the lines come from.
    if (fFileList) {
        TFileIdentitySet texts;
        for (int32_t i = 0; i < fFileList->Count(); ++i)
            texts.Add(U16ToUtf8(fFileList->FullFilename(i, false)));
        // This check stands before both formats, so nothing has been opened for writing when the
        // export is refused.
        if (texts.Holds(target)) {
            SetLastError("the export would replace one of the concordance's texts");
            return false;
        }
    }
    try {
        if (endsWith(aFname, u".xls") || endsWith(aFname, u".xlsx")) {
            TExcelWorkbook book(target);
            book.AddSheet(List_texts::ListTypeName(ListType()));
            int32_t row = 1;
            // Row 1 holds the headings, and column 1 is left for the line numbers. The section two
            // before the centre is headed L2, the centre N and the one after it R1.
            for (int32_t s = left, c = 2; s <= right; ++s, ++c)
                book.WriteText(1, row, c,
                               s == kConcCentreSection ? u"N"
                               : s < kConcCentreSection
                                   ? u"L" + NumberText(kConcCentreSection - s)
                                   : u"R" + NumberText(s - kConcCentreSection));
            for (int32_t i = 0; i < Count(); ++i) {
                if (!IsAnExportableGridRow(i)) continue;
                // The sheet row moves on for exported lines only, while the number written is the
                // line's place in the grid. If grid rows 1 and 3 are exported, they fill sheet
                // rows 2 and 3 and are numbered 1 and 3.
                ++row;
                book.WriteNumber(1, row, 1, i + 1);
                const TAllConcSpanSectionsOFConcLine sections = sectionsOf(i);
                for (int32_t s = left, c = 2; s <= right; ++s, ++c)
                    if (!sections[static_cast<size_t>(s)].empty())
                        book.WriteText(1, row, c, sections[static_cast<size_t>(s)]);
            }
            // Closing inside the try means that an exception thrown while the workbook is finished
            // also ends in false with a message.
            book.Close();
            return true;
        }
        // The byte order mark for little-endian UTF-16, which has to agree with the byte order
        // appendUtf16Le writes.
        std::string bytes = "\xFF\xFE";
        auto line = [&](const std::u16string& text) { appendUtf16Le(bytes, text + u"\r\n"); };
        line(Utf8ToU16(My_types::Tool_Name(kToolController)) + u": " +
             List_texts::ListTypeName(ListType()) + u" (" + now() + u")");
        const TVMStringList words = SearchWordsAsStringlist();
        // The heading takes the first search word alone, unlike DetailsOfCurrentSettings, which
        // joins them all.
        line(Utf8ToU16(List_texts::_VMSearchWord) + u": " +
             (words.Count() > 0 ? words.Text(0) : std::u16string()));
        line(std::u16string(60, u'*'));
        for (int32_t i = 0; i < Count(); ++i) {
            if (!IsAnExportableGridRow(i)) continue;
            const TAllConcSpanSectionsOFConcLine sections = sectionsOf(i);
            std::u16string text = thousands(i + 1) + u"\t";
            // Empty sections still get their tab, so a line with little context keeps its centre
            // in the same column as the others.
            for (int32_t s = left; s <= right; ++s) {
                if (s > left) text += u"\t";
                text += sections[static_cast<size_t>(s)];
            }
            line(text);
        }
        // The whole export is built in memory and written in one call, so an exception while a
        // line is being prepared leaves the target untouched.
        WriteWholeFileAtomically(target, bytes.data(), bytes.size());
        return true;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return false;
    }
}
