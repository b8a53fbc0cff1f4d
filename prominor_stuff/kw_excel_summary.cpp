// The batch Excel summary of key-word lists.
#include "prominor_stuff/kw_excel_summary.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/holder/velmorian_holder.h"
#include "platform/excel/excel_workbook.h"
#include "platform/runtime/globals.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_stuff/kw_texts.h"

namespace Kw_compare {
namespace {
constexpr int32_t kExcelBatchTask = 1;  // exc_in_kw_batch
constexpr int32_t kFrequencySheet = 1;
constexpr int32_t kAlphabeticalSheet = 2;
constexpr int32_t kDetailsSheet = 3;
constexpr int32_t kSummarySheets = 3;
constexpr int32_t kScreenPixelsPerInch = 96;
constexpr int32_t kWordColumn = 1;
constexpr int32_t kFreqColumn = 2;

// Upper case can be longer than its source: "straße" has 6 units and becomes the 7 of "STRASSE",
// well within the buffer of 20. Text that grows beyond the buffer makes ICU report a failure, and
// the string is returned unchanged. The empty locale name selects ICU's root rules, so the result
// does not depend on the machine's language.
std::u16string upperCased(const std::u16string& s) {
    if (s.empty()) return s;
    std::u16string out(s.size() * 2 + 8, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = u_strToUpper(out.data(), static_cast<int32_t>(out.size()), s.data(),
                                   static_cast<int32_t>(s.size()), "", &err);
    if (U_FAILURE(err)) return s;
    out.resize(static_cast<size_t>(n));
    return out;
}

// "Words": the first character upper, the rest lower (one UTF-16 unit each).
std::u16string titleCased(const std::u16string& s) {
    // "KEY WORDS" becomes "Key words": only the very first character is raised, not that of each
    // word. The length never changes.
    std::u16string out(s);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(i == 0 ? u_toupper(out[i]) : u_tolower(out[i]));
    return out;
}

// The bar is a separator too, because a text may be named as archive|entry; "batch.zip|one.lst"
// gives "one.lst".
std::u16string fileNamePart(const std::u16string& name) {
    const size_t slash = name.find_last_of(u"/\\|");
    return slash == std::u16string::npos ? name : name.substr(slash + 1);
}

int32_t titleFormat(TExcelWorkbook& book) {
    TExcelFormat f;
    f.bold = true;
    f.fontSize = 12;
    return book.DefinedFormatNum0Based(f);
}

std::u16string cellText(const TGrid_data_rec& d) { return d.prefix + d.word + d.suffix; }

// One list row on its sheet; gives the word and the rounded frequency.
void writeListRow(TExcelWorkbook& book, int32_t sheet, TKeyWordList& kw, int32_t i,
                  const std::vector<int32_t>& formats, std::u16string& word, int32_t& freq) {
    // Rows 1 and 2 hold the title and the captions, so list row 0 goes to sheet row 3. The word
    // and the frequency are recognised by true column, not by position, so rearranged headings do
    // not matter. If either column is not among the headings, word stays empty or freq stays 0,
    // and the caller leaves the row out of the summary tree.
    const TGridHeaderList& h = kw.GridHeadings();
    const int32_t cols = std::min(h.Count(), Vm_excel::kMaxColumns);
    word.clear();
    freq = 0;
    for (int32_t c = 0; c < cols; ++c) {
        const int32_t trueCol = h.Get(c).true_column;
        const TGrid_data_rec d = kw.DrawgridDataRec(trueCol, i);
        // Columns beyond the end of formats are written without a format instead of reading past
        // the vector.
        const int32_t fmt = static_cast<size_t>(c) < formats.size()
                                ? formats[static_cast<size_t>(c)]
                                : Vm_excel::kNoFormat;
        if (d.kind == TGridDatumKind::Number || d.is_number) {
            book.WriteNumber(sheet, i + 3, c + 1, d.number, fmt);
            // The clamp keeps the rounded value inside int32, whose limit is about 2.147e9. A NaN
            // would pass through clamp, so values that are not finite are shut out first and leave
            // freq at 0. Halves round away from zero: 2.5 gives 3.
            if (trueCol == kFreqColumn && std::isfinite(d.number))
                freq = static_cast<int32_t>(std::lround(std::clamp(d.number, -2e9, 2e9)));
        } else if (d.kind != TGridDatumKind::Empty) {
            book.WriteText(sheet, i + 3, c + 1, cellText(d), fmt);
        }
        // The bare word is kept, without the prefix and suffix shown in the cell, so that the tree
        // counts the same word from different texts together.
        if (trueCol == kWordColumn) word = d.word;
    }
}

void writeResults(TExcelWorkbook& book, int32_t sheet, const TStringListWith2LongintRec& results) {
    // Column 1 stays empty, and results beyond the sheet's last row are dropped without a message.
    for (int32_t i = 0; i < results.Count() && i + 3 <= Vm_excel::kMaxRows; ++i) {
        const auto& item = results.Get(i);
        book.WriteText(sheet, i + 3, 2, item.text);
        book.WriteNumber(sheet, i + 3, 3, item.a);
        book.WriteNumber(sheet, i + 3, 4, item.b);
    }
}
}  // namespace

bool StartKeywordBatchWorkbook(TVelmorianholder& owner, TKeyWordList& kw_list) {
    owner.DoStartAnExcelFile(kExcelBatchTask, &kw_list);
    // The holder may have no workbook even after the start call, and false tells the caller so.
    TExcelWorkbook* book = owner.ExcelBook();
    if (!book) return false;
    while (book->SheetCount() < kSummarySheets) book->AddSheet();
    const char* const names[] = {Kw_texts::_VMFrequency, Kw_texts::_VMAlphabetical,
                                 Kw_texts::_VMDetails};
    for (int32_t sheet = 1; sheet <= kSummarySheets; ++sheet) {
        try {
            book->NameSheet(sheet, titleCased(U16(names[sheet - 1])));
        } catch (const EExcelError&) {
            // A sheet that already holds cells keeps its name.
        }
    }
    return true;
}

void ExportKeywordListsToExcel(int32_t file_index, TKeyWordList& kw_list, TVelmorianholder& owner,
                               TKWExcelTree* excel_tree) {
    TExcelWorkbook* book = owner.ExcelBook();
    if (!book || file_index < 1) return;
    const int32_t k = file_index;
    // The summary sheets come first, so text 1 goes to sheet 4 and text 10 to sheet 13.
    const int32_t sheet = k + kSummarySheets;
    // Numbers may be skipped when a text gives no list, so several sheets can be added at once;
    // the position of a sheet always follows from the text's number.
    while (book->SheetCount() < sheet) {
        book->AddSheet();
        My_kpsmall::MyYieldProcess();
    }
    kw_list.DefineExcelFormats(*book);
    const std::u16string name = upperCased(fileNamePart(kw_list.KWSettings.SourceName()));
    try {
        book->NameSheet(sheet, name);
    } catch (const EExcelError&) {
        // A sheet that already holds cells keeps its name.
    }
    // The details sheet has one column for each text, so a text numbered beyond the column limit
    // still gets its own sheet but no column there.
    const bool detailsColumn = k <= Vm_excel::kMaxColumns;
    if (detailsColumn) book->WriteText(kDetailsSheet, 2, k, name);

    const TGridHeaderList& h = kw_list.GridHeadings();
    const int32_t cols = std::min(h.Count(), Vm_excel::kMaxColumns);
    // At least one column is given, so that a list without headings still has a valid range for
    // its title.
    book->MergeCells(sheet, 1, 1, 1, std::max(1, cols), name, titleFormat(*book));
    const std::vector<int32_t> formats = kw_list.ExcelColumnFormats();
    for (int32_t c = 0; c < cols; ++c) {
        book->SetColumnWidthPixels(sheet, c + 1, h.Get(c).width, kScreenPixelsPerInch);
        book->WriteText(sheet, 2, c + 1, h.Get(c).caption);
    }
    std::u16string word;
    int32_t freq = 0;
    // The rows are written in the list's present order, so this loop must run before the sort
    // below. Rows that do not fit on the sheet do not reach the summary tree either.
    for (int32_t i = 0; i < kw_list.Count() && i + 3 <= Vm_excel::kMaxRows; ++i) {
        writeListRow(*book, sheet, kw_list, i, formats, word, freq);
        if (excel_tree && !word.empty() && freq > 0) excel_tree->InsertWord(word, freq, k);
    }
    // The sort changes the key-word list itself, for the details column, and the caller gets the
    // list back in alphabetical order.
    kw_list.SetSortAlphAscending();
    kw_list.DoASort(kw_list.MainWordColumn(), 0, kw_list.Count() - 1);
    if (!detailsColumn) return;
    for (int32_t i = 0; i < kw_list.Count() && i + 3 <= Vm_excel::kMaxRows; ++i)
        if (const TVMBaseListObject* e = kw_list.Get(i))
            book->WriteText(kDetailsSheet, i + 3, k, std::u16string(e->MainWordAsPointer()));
}

bool WriteKeywordSummaryToExcel(TVelmorianholder& owner, TKeyWordList& kw_list,
                                TKWExcelTree& excel_tree) {
    TStringListWith2LongintRec* results = excel_tree.ResultsStringlist();
    TExcelWorkbook* book = owner.ExcelBook();
    // Having nothing to summarise is not a failure, so a missing result list or workbook, or an
    // empty result, answers true. Otherwise the answer is that of closing the workbook.
    if (!results || !book) return true;
    // The tree's counts reach the result list only here, so Count() must not be asked before it.
    excel_tree.FillResults();
    if (results->Count() == 0) return true;
    while (book->SheetCount() < kSummarySheets) book->AddSheet();
    kw_list.DefineExcelFormats(*book);
    const int32_t title = titleFormat(*book);
    const std::string sort = Kw_texts::_VMSort;
    const std::u16string titles[] = {
        upperCased(U16(Vm_format::Format("%s: %s", sort, Kw_texts::_VMFrequency))),
        upperCased(U16(Vm_format::Format("%s: %s", sort, Kw_texts::_VMAlphabetical))),
        upperCased(U16(Kw_texts::_VMDetails))};
    for (int32_t sheet = 1; sheet <= kSummarySheets; ++sheet)
        book->MergeCells(sheet, 1, 1, 1, 4, titles[sheet - 1], title);
    for (int32_t sheet : {kFrequencySheet, kAlphabeticalSheet}) {
        book->WriteText(sheet, 2, 2, titleCased(U16(Kw_texts::_VMWords)));
        book->WriteText(sheet, 2, 3, titleCased(U16(Kw_texts::_VMFrequency)));
        book->WriteText(sheet, 2, 4, titleCased(U16(Kw_texts::_VMTexts)));
    }
    // Both sheets are written from the same list. SortOnFreq reorders it in place, so the
    // alphabetical sheet has to be written first; otherwise both would show the frequency order.
    writeResults(*book, kAlphabeticalSheet, *results);
    results->SortOnFreq();
    writeResults(*book, kFrequencySheet, *results);
    return owner.DoCloseAnExcelfile(owner.ResultsToExcelFilename, U16(Kw_texts::_VMKeyword));
}

}  // namespace Kw_compare
