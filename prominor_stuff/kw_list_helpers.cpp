/*
 * Supplies the pieces that list code combines when it converts, sorts and fills grids. The two
 * sort functions work as a pair: one reads the list's sort settings to choose a comparison, the
 * other installs it in the list. The rest keep no state and work only on their arguments and on
 * the settings library.
 */
#include "prominor_stuff/kw_list_helpers.h"

#include <cmath>

#include "platform/settings/velbuf.h"
#include "platform/text/code_pages.h"

namespace Kw_list_helpers {

std::u16string ConvertedFromCodePage(std::u16string_view units, int32_t codePage) {
    std::string bytes;
    bytes.reserve(units.size());
    for (char16_t c : units) {
        // One wide unit settles it for the whole string: 0x41 followed by 0x3B1 comes back as
        // passed in, and the byte gathered for 0x41 is dropped.
        if (c > 0xFF) return std::u16string(units);
        bytes.push_back(static_cast<char>(c));
    }
    return Unicode_string_conversion::ConvertedStringToUnicode(bytes, codePage);
}

TSortComparison WordComparisonOfLevel(TVMBaseDataClass& list, int32_t index) {
    const TVMSortSettings& s = list.SortSettings();
    if (!(s.reversed_words && index == 0 && !s.levels[0].ascending))
        return TSortComparison::ByWord();
    // The comparison keeps this pointer, so the list must outlive it. Whether to negate is fixed
    // here, but the prefix and suffix switches are read at each comparison.
    TVMBaseDataClass* l = &list;
    return TSortComparison::ByCustom([l](const TVMBaseListObject& a, const TVMBaseListObject& b) {
        const TVMSortSettings& st = l->SortSettings();
        const IWordComparison& c = l->WordComparison();
        int r = c.Compare(a.MainWordAsPointer(), b.MainWordAsPointer(), false);
        if (r == 0 && st.compare_prefixes)
            r = c.Compare(a.MainWordPrefix(), b.MainWordPrefix(), false);
        if (r == 0 && st.compare_suffixes)
            r = c.Compare(a.MainWordSuffix(), b.MainWordSuffix(), false);
        return -r;
    });
}

void SetWordSortLevel(TVMBaseDataClass& list, int32_t index) {
    list.SetLevelComparison(index, WordComparisonOfLevel(list, index));
    if (index == 0) list.SortSettings().main_sort_alphabetical = true;
}

void SetNumberCell(TGrid_data_rec& d, double v, TVelmorianList listType) {
    // A missing value leaves the cell exactly as the caller prepared it.
    if (v == kMissingValue) return;
    d.kind = TGridDatumKind::Number;
    d.is_number = true;
    d.number = v;
    if (d.true_column == 0) d.number_kind = 0;
    if (Velbuf::GetShouldColourPercentages(listType))
        d.text_colour =
            Velbuf::GetAPercentageColour(listType, static_cast<int32_t>(std::lround(v)));
}

TGridHeading Heading(const char16_t* caption, int32_t column, int32_t width, uint8_t alignment,
                     uint8_t numberKind) {
    TGridHeading h;
    h.caption = caption;
    h.true_column = column;
    h.width = width;
    h.number_kind = numberKind;
    h.alignment = alignment;
    h.number_format = numberKind == 0 ? u"#,##0" : u"#,##0.000";
    return h;
}

}  // namespace Kw_list_helpers
