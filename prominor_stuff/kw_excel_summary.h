// The Excel summary of a batch run of key words. The workbook (the holder's, started
// by StartKeywordBatchWorkbook) holds three summary sheets, 1 words by frequency,
// 2 words alphabetically and 3 details, and one sheet per saved list: list k (counted
// from 1) goes to sheet k + 3 (ExportKeywordListsToExcel), its words into the summary
// tree and, alphabetically, into column k of sheet 3. After the last list
// WriteKeywordSummaryToExcel fills sheets 1 and 2 from the tree and saves the workbook.
// Sheet names are made legal by the workbook; nothing is written beyond Excel's last
// column or row. Nothing here is owned.
#pragma once

#include <cstdint>

#include "platform/runtime/string_list_2longint.h"
#include "prominor_stuff/kw_excel_tree.h"
#include "wordlist_stuff/keyword_list.h"

class TVelmorianholder;

namespace Kw_compare {

// The holder's workbook for a batch of key-word lists (the holder's DoStartAnExcelFile
// for disambiguator 1, then at least three sheets, named by their contents).
// False when no workbook could be started.
bool StartKeywordBatchWorkbook(TVelmorianholder& owner, TKeyWordList& kw_list);

// Adds list k (its sheet k + 3, its words to the tree and to sheet 3), then sorts the
// list alphabetically. Nothing without the holder's workbook. excel_tree may be null.
void ExportKeywordListsToExcel(int32_t file_index, TKeyWordList& kw_list, TVelmorianholder& owner,
                               TKWExcelTree* excel_tree);

// Walks the tree into its results list and, when that is not empty, writes sheets 1 to
// 3's titles and sheets 1 and 2's words, then saves and closes the workbook under the
// holder's ResultsToExcelFilename (DoCloseAnExcelfile, which reports a failure).
// Returns false only when the save failed.
bool WriteKeywordSummaryToExcel(TVelmorianholder& owner, TKeyWordList& kw_list,
                                TKWExcelTree& excel_tree);

}  // namespace Kw_compare
