/*
 * Works out which command tags a list type and grid kind offer. A base set from the tool, logging
 * and the reserved flag is widened by a table of list types, and a last step adds or removes the
 * lemma tags. TMenuTagSet is a bit set that ignores tags outside 0 to kMaxTag, so callers may ask
 * about any tag. The short overloads read the tool and flags from globals; the longer ones depend
 * on their arguments alone, which lets the table be tried for any tool.
 */
#include "shell/core/menu_tag_sets.h"

#include <bit>

#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"

// Both ends of a range belong to it: {18, 20} gives 18, 19 and 20. A range whose low end is above
// its high end adds nothing.
TMenuTagSet TMenuTagSet::Of(std::initializer_list<std::pair<int, int>> ranges) {
    TMenuTagSet s;
    for (const auto& [lo, hi] : ranges) {
        for (int t = lo; t <= hi; ++t) s.Include(t);
    }
    return s;
}

TMenuTagSet TMenuTagSet::Tags(std::initializer_list<int> tags) {
    TMenuTagSet s;
    for (int t : tags) s.Include(t);
    return s;
}

// Eight tags share a byte: tag 46 is bit 6 of byte 5. The range test must come before the index is
// used, since sub-menu headers have negative tags; they are never in a set.
bool TMenuTagSet::Contains(int tag) const {
    if (tag < 0 || tag > kMaxTag) return false;
    return (fBits[tag / 8] >> (tag % 8)) & 1;
}

void TMenuTagSet::Include(int tag) {
    if (tag < 0 || tag > kMaxTag) return;
    fBits[tag / 8] |= static_cast<uint8_t>(1u << (tag % 8));
}

// Clears one bit and leaves the other seven of the byte; excluding a tag that is not in the set
// changes nothing.
void TMenuTagSet::Exclude(int tag) {
    if (tag < 0 || tag > kMaxTag) return;
    fBits[tag / 8] &= static_cast<uint8_t>(~(1u << (tag % 8)));
}

bool TMenuTagSet::Empty() const { return Count() == 0; }

int TMenuTagSet::Count() const {
    int n = 0;
    for (uint8_t b : fBits) n += std::popcount(b);
    return n;
}

TMenuTagSet& TMenuTagSet::operator+=(const TMenuTagSet& o) {
    for (size_t i = 0; i < fBits.size(); ++i) fBits[i] |= o.fBits[i];
    return *this;
}

// Set difference: tags of the other set that are missing here have no effect.
TMenuTagSet& TMenuTagSet::operator-=(const TMenuTagSet& o) {
    for (size_t i = 0; i < fBits.size(); ++i) fBits[i] &= static_cast<uint8_t>(~o.fBits[i]);
    return *this;
}

namespace {
using S = TMenuTagSet;

// The tags shared by most list types, together with the base set. A tag added here appears in
// every case below that uses common, unless that case takes it out.
S commonSet(const S& base) {
    return S::Of({{0, 6},     {8, 8},     {10, 15},   {17, 17},   {21, 22},   {24, 24},
                  {26, 26},   {28, 29},   {33, 33},   {37, 37},   {54, 54},   {60, 65},
                  {69, 69},   {71, 71},   {76, 76},   {78, 83},   {85, 85},   {91, 91},
                  {103, 103}, {110, 111}, {164, 164}, {166, 166}, {170, 170}, {176, 178},
                  {180, 180}, {184, 184}, {186, 186}, {194, 194}, {198, 198}}) +
           base;
}

const S kMatchSet = S::Tags({7, 156, 157, 208, 209});
// These two differ only in 48. The lemma step adds the first and removes the second, so 48 is
// never added there: a lemmatisable type has it only through its own row, as type 0 does with its
// range 48 to 50.
const S kLemmaTags = S::Of({{18, 20}, {47, 47}, {167, 167}});
const S kLemmaTagsWithClusters = S::Of({{18, 20}, {47, 48}, {167, 167}});

// The table's set for one list type, before the lemma step.
S tableSet(int32_t lt, int32_t gk, uint8_t tool, const S& base) {
    const S common = commonSet(base);
    // The start for types 25, 26 and 27, which take the base set without the common tags.
    const S noList = base - S::Tags({24, 28, 164});
    switch (lt) {
        case 0: {
            S s = S::Of({{23, 23},   {25, 25},   {40, 40},   {42, 42},   {48, 50},
                         {52, 53},   {67, 67},   {72, 72},   {90, 90},   {93, 93},
                         {104, 108}, {114, 114}, {162, 162}, {175, 175}, {179, 179},
                         {193, 193}, {201, 201}, {210, 210}, {219, 221}, {223, 223}}) +
                  kMatchSet + common - S::Tags({194});
            // Tag 194 was taken out just above through the common tags and comes back only for
            // grid kinds 6 and 7, so these lines must stay after the subtraction. The types built
            // on this row pass their grid kind on and get the same extras.
            if (gk == 7) s += S::Tags({89, 194});
            if (gk == 6)
                s += S::Of({{89, 89}, {96, 99}, {112, 112}, {126, 127}, {194, 194}, {202, 202}});
            return s;
        }
        case 1:
        case 11:
        case 16:
        case 18:
        case 24: {
            S s = S::Of({{23, 23},
                         {25, 25},
                         {38, 42},
                         {50, 50},
                         {52, 52},
                         {72, 72},
                         {90, 90},
                         {96, 99},
                         {105, 108},
                         {114, 114},
                         {126, 127},
                         {179, 179},
                         {193, 193},
                         {219, 221},
                         {223, 223}}) +
                  kMatchSet + common;
            // 46 is offered by this type and type 12 only. When it is visible, FitMenuItemToTagSet
            // puts it in fittedExtras, which opens the ruler step of the grid.
            if (lt == 11) s += S::Tags({46, 147, 195});
            if (lt == 1) s += S::Tags({175, 194});
            return s;
        }
        case 2:
            // Asks for row 1 by its number, so 175 and 194, which that row keeps for type 1
            // itself, come along.
            return S::Of({{45, 45}, {58, 58}, {105, 108}, {175, 175}, {211, 211}}) +
                   tableSet(1, gk, tool, base) - S::Tags({164});
        case 3:
            return tableSet(0, gk, tool, base);
        case 4:
            // The inner bracket removes 104, which row 0 brings in with its range 104 to 108. 194
            // stands outside it and is therefore offered for every grid kind, unlike in row 0.
            return S::Tags({53, 194, 195}) +
                   (S::Of({{105, 108}, {196, 196}}) + tableSet(0, gk, tool, base) - S::Tags({104}));
        case 5:
            return S::Of({{25, 25},
                          {34, 34},
                          {38, 38},
                          {44, 44},
                          {52, 53},
                          {96, 99},
                          {104, 105},
                          {108, 108},
                          {114, 114},
                          {126, 127},
                          {150, 150},
                          {155, 155},
                          {179, 179},
                          {193, 193},
                          {210, 210},
                          {219, 221},
                          {223, 223}}) +
                   kMatchSet + common - S::Tags({194});
        case 6:
        case 20:
            // 18 and 167 are lemma tags. They last because the lemma step in MenuTagSetForListType
            // passes over types 6 and 20.
            return S::Tags({18, 30, 31, 58, 147, 153, 167, 175, 199, 200}) + kMatchSet + common -
                   S::Tags({194});
        case 10:
            // The one row with tag 75, which FitMenuItemToTagSet then shows only for tool 1 with
            // media tags. Of the match tags it takes 208 alone.
            return S::Of({{30, 31},   {34, 34},   {39, 40},   {42, 42},   {44, 44},   {58, 58},
                          {73, 73},   {75, 75},   {77, 77},   {86, 87},   {95, 95},   {100, 101},
                          {105, 105}, {108, 108}, {112, 112}, {114, 114}, {117, 121}, {138, 138},
                          {141, 143}, {154, 154}, {163, 163}, {165, 165}, {175, 175}, {181, 183},
                          {197, 197}, {199, 200}, {208, 208}}) +
                   common;
        case 12:
            return S::Of({{39, 39},
                          {46, 46},
                          {55, 55},
                          {58, 58},
                          {105, 108},
                          {114, 114},
                          {147, 147},
                          {195, 195}}) +
                   common - S::Tags({194});
        case 13:
            return S::Tags({42, 58, 179}) + common;
        case 14:
            return S::Tags({44, 58, 150, 155, 179}) + common - S::Tags({194});
        case 15:
            return S::Tags({43}) + tableSet(1, gk, tool, base);
        case 17:
            // Removes 10 to 15 from the common tags, a block most other rows keep.
            return common - S::Of({{10, 15}, {194, 194}}) + S::Tags({17, 23, 40, 58, 185});
        case 19:
            return S::Of({{105, 108}, {162, 162}, {185, 185}, {195, 195}}) + common -
                   S::Tags({194});
        case 21:
        case 22:
        case 29: {
            // Cuts the common tags down, base tags such as 8, 66 and 69 among them. 80 stays while
            // 81 goes. The added 20 is a lemma tag and lasts because the lemma step passes over
            // 21, 22 and 29.
            S s = common -
                  S::Of({{4, 6},
                         {8, 8},
                         {10, 15},
                         {24, 24},
                         {37, 37},
                         {54, 54},
                         {66, 66},
                         {69, 69},
                         {81, 81},
                         {180, 180},
                         {194, 194}}) +
                  S::Tags({17, 20, 23, 32, 70});
            // Type 21 differs from 22 and 29 in this tag alone.
            if (lt == 21) s.Include(130);
            return s;
        }
        case 23:
            // 201 comes from row 0 and 164 from the common tags, so both are removed after row 0
            // has been added. 194 is added here whatever the grid kind.
            return S::Tags({38, 42, 50, 53, 151, 175, 194}) + tableSet(0, gk, tool, base) -
                   S::Tags({164, 201});
        case 25: {
            S s = noList;
            // For tool 5 this takes 8, 66 and 69 out of the base set, so they are hidden when no
            // grid is on show, the case that is fitted as type 25.
            if (tool == 5)
                s -= S::Of({{2, 2},
                            {6, 6},
                            {8, 8},
                            {10, 15},
                            {37, 37},
                            {54, 54},
                            {66, 66},
                            {69, 69},
                            {81, 81},
                            {180, 180}});
            return s;
        }
        case 26:
            return S::Tags({26}) + noList;
        case 27:
            return S::Tags({2, 4, 22, 26, 40, 57}) + noList;
        case 28:
            return tableSet(23, gk, tool, base);
        case 30:
            // Lists its commands in full instead of using the common tags, so a tag added to
            // commonSet does not reach this type.
            return S::Of({{0, 0},
                          {2, 3},
                          {22, 22},
                          {24, 24},
                          {26, 26},
                          {28, 28},
                          {38, 38},
                          {51, 51},
                          {60, 65},
                          {71, 71},
                          {80, 81},
                          {91, 91},
                          {103, 103},
                          {160, 160}}) +
                   (base - S::Tags({164}));
        case 31:
        case 32:
        case 41:
            // Even the base tags are missing, so a fit to one of these hides all commands of the
            // main menu and, with them, their headers.
            return S{};
        case 33:
            return S::Tags({44, 50, 96, 98, 99, 126, 127, 179}) + common;
        case 34:
            return S::Tags({44, 50, 179}) + common;
        default:
            // A number without a row, a negative one included, gets the common tags and not an
            // empty set.
            return common;
    }
}
}  // namespace

namespace Menu_tags {
const TMenuTagSet& CustomisableTags() {
    static const TMenuTagSet s = TMenuTagSet::Of(
        {{0, 8},     {10, 15},   {17, 26},   {28, 55},   {59, 66},   {69, 70},   {72, 72},
         {77, 87},   {89, 91},   {95, 101},  {103, 108}, {110, 112}, {114, 121}, {126, 127},
         {130, 131}, {141, 145}, {150, 150}, {153, 153}, {155, 155}, {164, 164}, {166, 167},
         {170, 170}, {175, 184}, {186, 186}, {194, 194}, {196, 201}});
    return s;
}

// What is offered before the list type is looked at. These tags reach every row that starts from
// common or base, so a tool-wide or flag-dependent command belongs here and not in single rows.
TMenuTagSet MenuTagBaseSet(uint8_t tool, bool logging, bool reservedForNextVersion) {
    TMenuTagSet s = TMenuTagSet::Of({{3, 3},
                                     {8, 8},
                                     {60, 66},
                                     {69, 69},
                                     {71, 71},
                                     {80, 80},
                                     {91, 91},
                                     {144, 145},
                                     {161, 161},
                                     {207, 207},
                                     {kFastExitTag, kFastExitTag}});
    if (tool == kToolWordlist) {
        s.Include(72);
        if (reservedForNextVersion) s.Include(146);
    }
    if (logging) s.Include(56);
    return s;
}
}  // namespace Menu_tags

// Replaces the content of out; nothing it held before is kept.
void MenuTagBaseSet(TMenuTagSet& out) {
    out = Menu_tags::MenuTagBaseSet(My_types_mini::current_tool_var, Velbuf::GetLogging(),
                                    Wdef::Global_Reserved_For_Next_version);
}

// The table comes first and the lemma step corrects it, so a lemma tag written in a row counts
// only for the types this step passes over: 6, 20, 21, 22 and 29.
void MenuTagSetForListType(int32_t listType, int32_t gridKind, uint8_t tool, bool logging,
                           bool reservedForNextVersion, TMenuTagSet& out) {
    const TMenuTagSet base = Menu_tags::MenuTagBaseSet(tool, logging, reservedForNextVersion);
    out = tableSet(listType, gridKind, tool, base);
    if (listType <= 47 && Wdef::IsLemmatisableListType(listType)) {
        // Type 1 has no lemma tags in its row and receives 18, 19, 20, 47 and 167 here.
        out += kLemmaTags;
    } else if (listType == 6 || listType == 20 || listType == 21 || listType == 22 ||
               listType == 29) {
    } else {
        // Type 5, for example, goes through here: none of 18, 19, 20, 47, 48 and 167 can be
        // offered for it, whatever its row says.
        out -= kLemmaTagsWithClusters;
    }
}

void MenuTagSetForListType(int32_t listType, int32_t gridKind, TMenuTagSet& out) {
    MenuTagSetForListType(listType, gridKind, My_types_mini::current_tool_var, Velbuf::GetLogging(),
                          Wdef::Global_Reserved_For_Next_version, out);
}

// Folds list types that are saved under one number: 19 becomes 0, 24 becomes 1 and 12 becomes 10.
// The caption of tag 79 uses the result. The grid kind has no influence.
int32_t SavedListTypeOf(int32_t listType, int32_t /*gridKind*/) {
    switch (listType) {
        case 0:
        case 19:
            return 0;
        case 1:
        case 11:
        case 18:
        case 24:
            return 1;
        default:
            break;
    }
    // Bit 7 is ignored for this group only: 133 is 5 with the bit set and gives 10. The first
    // switch compares the full number, so 128 matches nothing and comes back as 128, bit included.
    switch (listType & ~0x80) {
        case 5:
        case 10:
        case 12:
        case 13:
        case 14:
            return 10;
        default:
            return listType;
    }
}

namespace Wdef {
// Membership makes FitMenuItemToTagSet turn on AutoCheck and load the stored state when the item
// is visible. A new command that should keep a tick has to be listed here.
const TMenuTagSet& CheckableMenuItems() {
    static const TMenuTagSet s =
        TMenuTagSet::Tags({112, 101, 219, 220, 221, 223, 77,  165, 138, 100, 117, 118, 119, 120,
                           121, 181, 87,  108, 105, 106, 107, 114, 46,  55,  80,  131, 81,  185});
    return s;
}

// Decides between adding and removing the lemma tags in MenuTagSetForListType. Types 3 and 28 are
// listed along with 0 and 23, the rows they are built from.
bool IsLemmatisableListType(int32_t listType) {
    switch (listType) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 23:
        case 28:
            return true;
        default:
            return false;
    }
}
}  // namespace Wdef
