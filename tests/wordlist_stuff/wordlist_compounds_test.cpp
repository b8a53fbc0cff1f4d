// ExportedCompounds as a workbook: the holder's list header, then one row per compound.
#include <gtest/gtest.h>

#include "platform/runtime/dialogs.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace {
// A missing entry gives an empty string, so the searches below fail with a message instead of
// reading an entry that is not there.
std::string entryText(const Vm_zip::TZipReader& zip, const char* name) {
    const int32_t i = zip.Find(name);
    if (i < 0) return {};
    const std::vector<uint8_t> b = zip.ReadEntry(i);
    return std::string(b.begin(), b.end());
}
}  // namespace

// Football is the one word here made up of two others, so a single compound row is expected, with
// foot and ball as its parts.
TEST(WordlistCompounds, AWorkbookStartsWithTheListHeaderOfItsHolder) {
    TEnvironmentGuard env;
    TScratchDir dir;
    T_WholeWordlistHolder h(nullptr, nullptr, nullptr, nullptr);
    TVMWordList& w = *h.GetWordList(kListTypeWordlist);
    w.AddWord(u"football", 4, 1);
    w.AddWord(u"foot", 9, 1);
    w.AddWord(u"ball", 6, 1);
    const std::string out = dir.File("compounds.xlsx");
    ASSERT_TRUE(w.ExportedCompounds(out, "", "", 2, 3));
    EXPECT_EQ(h.ExcelBook(), nullptr);  // closed and written

    const Vm_zip::TZipReader zip(out);
    // A workbook keeps its texts in a shared table, and the sheet's cells refer to them by number.
    // Words are therefore looked for here, and cell positions in the sheet.
    const std::string strings = entryText(zip, "xl/sharedStrings.xml");
    for (const char* want : {"Velmorian Tools 8.0", "COMPOUNDS", "football", "foot", "ball"})
        EXPECT_NE(strings.find(want), std::string::npos) << want;
    const std::string sheet = entryText(zip, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<mergeCell ref=\"A1:"), std::string::npos) << sheet;
    // Row 7 is where the first compound lands once the header rows are written; a header of
    // another height would move it.
    EXPECT_NE(sheet.find("r=\"C7\""), std::string::npos);  // the compound below the header
    EXPECT_NE(sheet.find("r=\"E7\""), std::string::npos);  // its second part
}
