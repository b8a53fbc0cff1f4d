/*
 * Keeps the character sets and the heading lists in two function-local statics, each built on
 * first use and reached through an accessor. Startup fills the font-list and heading slots,
 * Shutdown empties them, and in between callers read through Charsets and HeadingTable. The
 * sub-range names are constants and need no start-up. A pointer from HeadingTable holds only until
 * the headings are copied again or freed.
 */
#include "shell/core/ini_file_tables.h"

#include "foundation/holder/holder_list_kinds.h"
#include "platform/runtime/vm_log.h"

namespace {
struct TCharsetName {
    const char16_t* name;
    uint8_t code;
};
// The order here is the index order of Charsets(). The array size is fixed, so a row left out
// would be zero-filled, and makeCharsets would then build a string from a null name.
constexpr TCharsetName kCharsets[Ini_file_tables::kCharsetCount] = {
    {u"Vietnamese symbols", 163},      {u"Korean Johab symbols", 130},
    {u"Korean Hangeul symbols", 129},  {u"Chinese Big 5 symbols", 136},
    {u"Chinese GB 2312 symbols", 134}, {u"Japanese Shiftjis symbols", 128},
    {u"Arabic symbols", 178},          {u"Greek symbols", 161},
    {u"Cyrillic symbols", 204},        {u"Eastern European symbols", 238},
    {u"Baltic area symbols", 186},     {u"Turkish symbols", 162},
    {u"Hebrew symbols", 177},          {u"Thai symbols", 222},
    {u"Western European symbols", 0},
};

// The position is the bit number, so entries must not be moved or dropped. The two reserved names
// hold places 57 and 58, which keeps "CJK Unified Ideographs" at bit 59.
constexpr const char16_t* kSubRanges[Ini_file_tables::kSubRangeCount] = {
    u"Basic Latin",
    u"Latin-1 Supplement",
    u"Latin Extended-A",
    u"Latin Extended-B",
    u"IPA Extensions",
    u"Spacing Modifier Letters",
    u"Combining Diacritical Marks",
    u"Basic Greek",
    u"Greek Symbols and Coptic",
    u"Cyrillic",
    u"Armenian",
    u"Basic Hebrew",
    u"Hebrew Extended",
    u"Basic Arabic",
    u"Arabic Extended",
    u"Devanagari",
    u"Bengali",
    u"Gurmukhi",
    u"Gujarati",
    u"Oriya",
    u"Tamil",
    u"Telugu",
    u"Kannada",
    u"Malayalam",
    u"Thai",
    u"Lao",
    u"Basic Georgian",
    u"Georgian Extended",
    u"Hangul Jamo",
    u"Latin Extended Additional",
    u"Greek Extended",
    u"General Punctuation",
    u"Superscripts and Subscripts",
    u"Currency Symbols",
    u"Combining Diacritical Marks for Symbols",
    u"Letterlike Symbols",
    u"Number Forms",
    u"Arrows",
    u"Mathematical Operators",
    u"Miscellaneous Technical",
    u"Control Pictures",
    u"Optical Character Recognition",
    u"Enclosed Alphanumerics",
    u"Box Drawing",
    u"Block Elements",
    u"Geometric Shapes",
    u"Miscellaneous Symbols",
    u"Dingbats",
    u"CJK Symbols and Punctuation",
    u"Hiragana",
    u"Katakana",
    u"Bopomofo",
    u"Hangul Compatibility Jamo",
    u"CJK Miscellaneous",
    u"Enclosed CJK Letters and Months",
    u"CJK Compatibility",
    u"Hangul",
    u"Reserved for Unicode SubRanges",
    u"Reserved for Unicode SubRanges",
    u"CJK Unified Ideographs",
    u"Private Use Area",
    u"CJK Compatibility Ideographs",
    u"Alphabetic Presentation Forms",
    u"Arabic Presentation Forms-A",
    u"Combining Half Marks",
    u"CJK Compatibility Forms",
    u"Small Form Variants",
    u"Arabic Presentation Forms-B",
    u"Halfwidth and Fullwidth Forms",
    u"Specials",
    u"Tibetan",
    u"Syriac",
    u"Thaana",
    u"Sinhala",
    u"Myanmar",
    u"Ethiopic",
    u"Cherokee",
    u"Unified Canadian Aboriginal Syllabics",
    u"Ogham",
    u"Runic",
    u"Khmer",
    u"Mongolian",
    u"Braille",
    u"Yi, Yi Radicals",
};

// Fills in names and codes only. The font lists stay null here and come from CreateFontLists.
std::array<charset_info, Ini_file_tables::kCharsetCount> makeCharsets() {
    std::array<charset_info, Ini_file_tables::kCharsetCount> a;
    for (int i = 0; i < Ini_file_tables::kCharsetCount; ++i) {
        a[i].nome = kCharsets[i].name;
        a[i].n = kCharsets[i].code;
    }
    return a;
}

std::array<std::unique_ptr<TGridHeaderList>, Ini_file_tables::kMaxHeadingListType + 1>&
headingTables() {
    // Made on the first call, so it does not depend on the order in which the statics of different
    // source files are set up. The slots start out null.
    static std::array<std::unique_ptr<TGridHeaderList>, Ini_file_tables::kMaxHeadingListType + 1> t;
    return t;
}

// CopyBaseHeadings and FreeBaseHeadings both walk this array, so a type added here is also
// released. Each value must lie within 0 to kMaxHeadingListType, since it is used as an index
// unchecked.
constexpr int kHeadingTypes[] = {0, 1, 10};
}  // namespace

namespace Ini_file_tables {
std::array<charset_info, kCharsetCount>& Charsets() {
    static std::array<charset_info, kCharsetCount> a = makeCharsets();
    return a;
}

std::u16string SubRangeName(int bit) {
    return (bit < 0 || bit >= kSubRangeCount) ? std::u16string() : kSubRanges[bit];
}

void CreateFontLists(bool create) {
    for (charset_info& c : Charsets()) {
        if (create)
            c.fonts = std::make_unique<std::vector<std::u16string>>();
        else
            c.fonts.reset();
    }
}

void CopyBaseHeadings() {
    // A second call replaces the lists, which ends pointers handed out earlier by HeadingTable.
    for (int t : kHeadingTypes) {
        headingTables()[t] = std::make_unique<TGridHeaderList>(
            Base_headings::CopyOfBaseHeadings(static_cast<TVelmorianList>(t)));
    }
}

void FreeBaseHeadings() {
    for (int t : kHeadingTypes) headingTables()[t].reset();
}

const TGridHeaderList* HeadingTable(int listType) {
    if (listType < 0 || listType > kMaxHeadingListType) return nullptr;
    // A type in range may still have no list: 5 gives null, and so does 10 before Startup or after
    // Shutdown.
    return headingTables()[listType].get();
}

void Startup() {
    CreateFontLists(true);
    CopyBaseHeadings();
}

void Shutdown() {
    CreateFontLists(false);
    Vm_log::AddToLog("quit iniFileU, ", false);
    FreeBaseHeadings();
}
}  // namespace Ini_file_tables
