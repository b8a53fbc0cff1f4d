/*
 * Checks the export settings of a holder: two context spans packed into 16 bits, the byte layout
 * of the record's fixed part, and the merge done by CheckExportSettings. That call takes the fixed
 * part from the settings kept by Velbuf, which holders share, and leaves the holder's own column
 * list and file name alone.
 */
#include "platform/list_framework/vm_base_holder.h"

#include <gtest/gtest.h>

#include "platform/settings/velbuf.h"
#include "support/scratch.h"

namespace {

// A holder with context spans, as the concordance holder has.
class TSpanHolder : public TVMBaseHolder {
public:
    TSpanHolder(uint8_t l, uint8_t r) : fSpans(PackContextSpans(l, r)) {}
    uint16_t CurrentContextSpans() const override { return fSpans; }

private:
    uint16_t fSpans;
};

}  // namespace

TEST(VMBaseHolder, ContextSpansPackLeftmostLowAndRightmostHigh) {
    // 45 is 0x2D and goes into the low byte, 55 is 0x37 and goes into the high one. The second
    // pair shows that a full low byte does not spill over.
    EXPECT_EQ(TVMBaseHolder::PackContextSpans(45, 55), 0x372D);
    EXPECT_EQ(TVMBaseHolder::PackContextSpans(0xFF, 0x01), 0x01FF);
    EXPECT_EQ(TVMBaseHolder().CurrentContextSpans(), 0);

    TEnvironmentGuard env;
    TSpanHolder h(45, 55);
    h.CheckExportSettings();
    EXPECT_EQ(h.LeftmostSection(), 45);
    EXPECT_EQ(h.RightmostSection(), 55);
}

TEST(VMBaseHolder, CheckExportSettingsTakesTheSettingsLibrarysChoices) {
    TEnvironmentGuard env;
    TSpanHolder h(48, 53);

    // A fresh library gives all columns, tab-separated, no span sections.
    h.CheckExportSettings();
    EXPECT_TRUE(h.ExportsAllColumns());
    // No column list was given, yet column 7 counts, because the flag for all columns overrides
    // the list.
    EXPECT_TRUE(h.IsExportedColumn(7));
    EXPECT_FALSE(h.ExportsConcInSpanSections());
    EXPECT_EQ(h.ExportRec().column_separator, u"\t");
    EXPECT_EQ(h.ExportRec().max_image_rows, 45);

    // The last Save As chose columns 2 and 5 of a concordance, to a workbook; this
    // holder still has an older view of the fixed part, but its own column list.
    TVMExportRec chosen;
    chosen.all_columns = false;
    chosen.separate_conc_columns = true;
    chosen.save_as_format = TSave_as_format::Excel;
    chosen.column_separator = u";";
    // Only the fixed part travels through the library. Column list and file name are not in it,
    // which is why they are set on the other holder's own record below.
    Velbuf::SetExportSettings(chosen.FixedPart());
    TVMExportRec stale;
    stale.columns = {2, 5};
    stale.file_name = u"/srv/out/conc.xlsx";
    TSpanHolder other(48, 53);
    other.SetExportRec(stale);

    other.CheckExportSettings();
    EXPECT_FALSE(other.ExportsAllColumns());
    EXPECT_TRUE(other.IsExportedColumn(5));
    EXPECT_FALSE(other.IsExportedColumn(3));
    EXPECT_TRUE(other.ExportsConcInSpanSections());
    EXPECT_EQ(other.ExportRec().save_as_format, TSave_as_format::Excel);
    EXPECT_EQ(other.ExportRec().column_separator, u";");
    EXPECT_EQ(other.ExportColumns(), (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(other.ExportRec().file_name, u"/srv/out/conc.xlsx");
    // The spans 48 and 53 come from the holder, not from the settings, so they survive the merge.
    EXPECT_EQ(other.RightmostSection() - other.LeftmostSection(), 5);
}

TEST(VMBaseHolder, ExportRecordFixedPartHasItsStoredLayout) {
    TVMExportRec r;
    r.thousands_separator = false;
    r.all_rows = false;
    r.only_set_column_rows = true;
    r.save_as_format = TSave_as_format::RTF;
    r.image_value = -7;
    r.first_column = 2;
    r.max_image_rows = 300;
    // Four different bytes make the byte order visible: 04 is stored first at 24 and 01 last at
    // 27.
    r.last_column = 0x01020304;
    // 13 characters, of which 10 fit into bytes 28 to 47; the slot at 48 stays zero as the end
    // mark.
    r.column_separator = u"|twelve chars";  // cut to 10

    const TExportSettingsRec b = r.FixedPart();
    // The last four bytes are -7 as a little-endian 32-bit number.
    const uint8_t expected[16] = {0, 1, 1, 0, 1, 0, 0, 0, 1, 3, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF};
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(b.bytes[i], expected[i]) << "byte " << i;
    EXPECT_EQ(b.Get<int32_t>(16), 2);
    EXPECT_EQ(b.Get<int32_t>(20), 300);
    EXPECT_EQ(b.bytes[24], 0x04);
    EXPECT_EQ(b.bytes[27], 0x01);
    EXPECT_EQ(b.Get<char16_t>(28), u'|');
    EXPECT_EQ(b.Get<char16_t>(28 + 2 * 10), 0);  // the terminator slot

    TVMExportRec back;
    back.TakeFixedPart(b);
    // Comparing the bytes of a second conversion covers the fields that are not checked by name.
    EXPECT_EQ(back.FixedPart(), b);
    EXPECT_EQ(back.column_separator, u"|twelve ch");
    EXPECT_EQ(back.save_as_format, TSave_as_format::RTF);
    EXPECT_TRUE(back.only_set_column_rows);
    EXPECT_FALSE(back.all_rows);
}

TEST(VMBaseHolder, ExportSettingsDefaultToAllOfAListTabSeparated) {
    TEnvironmentGuard env;
    TExportSettingsRec r;
    Velbuf::GetExportSettings(r);
    TExportSettingsRec expected;
    // Besides the five flags, only the 45 image rows at 20 and the tab, code 9, at 28 are set;
    // other bytes must match a freshly made record.
    for (size_t i = 0; i < 5; ++i) expected.bytes[i] = 1;
    expected.bytes[20] = 45;
    expected.bytes[28] = 9;
    EXPECT_EQ(r, expected);
}
