// The main menu of the shared data module: every command of the tool by top-level menu.
#include <string_view>

#include "platform/runtime/globals.h"
#include "shell/core/menu_items.h"
#include "shell/core/menu_tag_sets.h"

namespace {
// Depth 0 a top-level menu, 1 its items, 2 the items of a sub-menu; tag 0 with an empty
// caption a separator.
struct TRow {
    // Picks the slot of parents in MainMenuDModule, so it must be 0, 1 or 2. A row may go at most
    // one level deeper than the row before it: a 2 straight after a 0 would land in the sub-menu
    // last opened under an earlier menu, and no check catches it.
    int depth;
    // Negative tags head groups and can never be members of a TMenuTagSet, which holds 0 to 231.
    // The top-level menus all carry -999, so a search by that tag cannot tell them apart.
    int32_t tag;
    // A single "&" marks the access letter. A literal ampersand has to be doubled, as in "Stop-,
    // Lemma- && Matchlists".
    const char16_t* caption;
    // Kept as text and turned into a key code by TextToShortCut when the menu is built.
    const char16_t* shortCut = u"";
    const char16_t* name = u"";
    // Rows with the same non-zero number form one group of alternatives; 0 means no group. The
    // rows are filled by position, so one that needs a group must also give shortCut and name, if
    // only as u"".
    int radioGroup = 0;
    // The state at start-up. Groups 7 and 1 each start with one row checked (108 and 176), while
    // group 64 starts with none.
    bool checked = false;
    const char16_t* hint = u"";
};

// Tag 0 and the caption "-" together are what MainMenuDModule tests for. The default depth of 1
// puts the line between the items of a top-level menu.
constexpr TRow sep(int depth = 1) { return {depth, 0, u"-"}; }

// Row order is menu order, and a row belongs to the nearest earlier row that is one level up.
// "Save &As" (depth 1) thus takes the six depth 2 rows from "Plain Text" to "o", and "Export batch
// data" (depth 1) goes back to the File menu. A depth 1 row put among those six would take over
// the ones after it.
const TRow kRows[] = {
    {0, -999, u"&File"},
    {1, 8, u"New...", u"Ctrl+N"},
    {1, 3, u"Open...", u"Ctrl+O"},
    {1, 146, u"Open Moving Window"},
    {1, 78, u"Merge with ..."},
    {1, 26, u"Close", u"Ctrl+W"},
    {1, 1, u"Save", u"Ctrl+F2"},
    {1, -79, u"Save &As"},
    {2, 2, u"Plain Text"},
    {2, 24, u"XML Text"},
    {2, 28, u"Excel spreadsheet"},
    {2, 184, u"Rich Text (RTF)"},
    {2, 147, u"Images (BMP)"},
    {2, 79, u"o"},
    {1, 113, u"Export batch data"},
    {1, 175, u"Export data..."},
    sep(),
    {1, 4, u"&Print...", u"Ctrl+P"},
    {1, 84, u"Page Setup"},
    {1, 5, u"Print Preview", u"F3"},
    sep(),
    {1, 6, u"Find Files..."},
    {1, 89, u"Compare 2 wordlists"},
    {1, 90, u"Compare with a .txt file..."},
    {1, 95, u"Play media file...", u"Ctrl+M"},
    sep(),
    {1, 91, u"Exit", u"Alt+X", u"Exit1"},
    {1, kFastExitTag, u"Fast Exit", u"", u"FastExit1"},
    {1, 56, u"Cause a Crash"},

    {0, -999, u"&Edit"},
    {1, 82, u"&Undo", u"Ctrl+U", u"Undo1"},
    {1, 83, u"&Redo", u"", u"ReDo1"},
    sep(),
    {1, 22, u"Copy", u"Ctrl+C"},
    {1, -12, u"Deleting"},
    {2, 12, u"Delete", u"", u"", 0, false, u"press Del"},
    {2, 13, u"Delete to end"},
    {2, 85, u"Delete If ..."},
    {2, 76, u"Delete stoplist items"},
    {2, 21, u"Reduce to N ..."},
    {2, 198, u"Reverse-delete"},
    {2, 14, u"Restore deleted"},
    {2, 15, u"Restore to end"},
    {1, 73, u"Insert tags"},
    {1, -19, u"Joining"},
    {2, 19, u"Join rows", u"F4"},
    {2, 104, u"Auto-Join"},
    {2, 20, u"Unjoin", u"Ctrl+F4"},
    {2, 47, u"Unjoin all"},
    {2, 48, u"Join Clusters"},
    {1, -18, u"Marking"},
    {2, 18, u"Mark", u"Alt+F5"},
    {2, 167, u"Unmark", u"Shift+Alt+F5"},
    {2, 153, u"Merge marked items", u"Ctrl+Shift+F5"},
    {1, 10, u"Resort", u"F6"},
    {1, -10, u"Other sorts"},
    {2, 96, u"Alphabetical"},
    {2, 99, u"Case sensitive"},
    {2, 126, u"Prefix"},
    {2, 127, u"Suffix"},
    {2, 97, u"Reverse word", u"Ctrl+F6"},
    {2, 98, u"Word length", u"Ctrl+Shift+F6"},
    {2, 202, u"Check word list"},
    {1, 11, u"Zap", u"Ctrl+Z"},
    sep(),
    {1, 23, u"Edit data"},
    {1, -170, u"Searching"},
    {2, 170, u"Find", u"Ctrl+F"},
    {2, 16, u"Search text", u"Ctrl+F3"},
    {2, 17, u"Search + Replace"},
    {1, 86, u"Remove duplicates"},
    sep(),
    {1, 185, u"Change file-dates"},
    {1, 164, u"Change language"},

    {0, -999, u"&View"},
    {1, 38, u"Filenames"},
    {1, 40, u"Source text", u"F7"},
    {1, 70, u"Load Prominor"},
    sep(),
    {1, 9, u"Bookmark", u"Ctrl+1"},
    {1, 29, u"Layout", u"Ctrl+L"},
    {1, -329, u"Grow/Shrink entries"},
    {2, 30, u"Grow", u"F8"},
    {2, 31, u"Shrink", u"Ctrl+F8"},
    {2, 199, u"Grow current row", u"Ctrl+Shift+F8"},
    {2, 200, u"Shrink current row", u"Ctrl+Alt+F8"},
    {1, 32, u"Auto row height", u"Ctrl+Shift+F8"},
    {1, 195, u"Freeze top rows..."},
    {1, 33, u"Refresh", u"F5"},
    {1, -344, u"Concordance view"},
    {2, 112, u"Tag section only"},
    {2, 101, u"Sentence only"},
    {1, -64, u"Tag display"},
    {2, 219, u"tags hidden", u"", u"", 64},
    {2, 220, u"tags as prefix", u"", u"", 64},
    {2, 221, u"tags as suffix", u"", u"", 64},
    {2, 223, u"words hidden", u"", u"", 64},
    {1, -64, u"Tag display"},
    {2, 77, u"Tag List (colours)"},
    {2, 165, u"words coloured"},
    {2, 138, u"tags coloured"},
    {2, 100, u"hide Tag file tags"},
    {2, 117, u"hide Undefined ones"},
    {2, 118, u"hide Sentence tag"},
    {2, 119, u"hide Paragraph tag"},
    {2, 120, u"hide Heading tag"},
    {2, 121, u"hide Section tag"},
    {1, -16, u"Search-word"},
    {2, 181, u"Hidden"},
    {2, 87, u"Padding"},
    {2, 182, u"Move left"},
    {2, 183, u"Move right"},
    {2, 197, u"To centre"},
    {2, 154, u"Copy to Set column"},
    {1, 114, u"Column Totals"},
    {1, 166, u"Default column widths"},
    {1, 92, u"Dice coefficients"},
    {1, -88, u"Number display"},
    {2, 108, u"default", u"", u"", 7, true},
    {2, 105, u"percent", u"", u"", 7},
    {2, 106, u"per thousand", u"", u"", 7},
    {2, 107, u"per million", u"", u"", 7},
    {1, 196, u"Row percentages"},
    {1, 75, u"Show related txts"},
    {1, 186, u"Play"},
    sep(),
    {1, 46, u"Ruler"},
    {1, 55, u"Uniform plot"},
    {1, 80, u"Status bar", u"", u"Statusbar1"},
    {1, 131, u"Find Unusual Toolbar"},
    {1, 81, u"Main Toolbar", u"", u"Toolbar2"},

    {0, -999, u"&Compute"},
    {1, 50, u"Concordancer"},
    {1, 49, u"Prominor"},
    {1, 51, u"WordList"},
    sep(),
    {1, 52, u"New column"},
    {1, 130, u"Align"},
    {1, -45, u"Associates"},
    {2, 43, u"follow-up"},
    {2, 45, u"recompute"},
    {1, 37, u"Breakdown"},
    {1, 42, u"Clusters"},
    {1, 194, u"Colour categories..."},
    {1, 67, u"Compounds"},
    {1, -34, u"Collocates..."},
    {2, 34, u"Recompute", u"F10"},
    {2, 150, u"Highlight selected collocate"},
    {2, 155, u"Follow collocate"},
    {1, 160, u"Concgrams"},
    {1, 93, u"Dispersion"},
    {1, 211, u"KWDB text centrality"},
    {1, -25, u"Lemmas"},
    {2, 25, u"Lemma matches"},
    {2, 193, u"Save lemma-file"},
    {2, 201, u"Check consistency"},
    {1, 41, u"Links"},
    {1, 163, u"List of file-names"},
    {1, -7, u"Matches"},
    {2, 7, u"mark any matches", u"", u"computeMatches1"},
    {2, 209, u"clear all matches"},
    {2, 156, u"delete all matched"},
    {2, 157, u"delete all UNmatched"},
    {2, 208, u"copy to Set column"},
    {1, 151, u"Moving window"},
    {1, -38, u"Modify Source Texts"},
    {2, 141, u"Set"},
    {2, 142, u"Search-phrase"},
    {2, 143, u"Undo modifications"},
    {1, 53, u"Relationships", u"", u"", 0, false, u"eg. Mutual Information"},
    {1, 210, u"Relative entropy"},
    {1, 44, u"Patterns"},
    {1, 39, u"Plot"},
    {1, 58, u"Timeline"},
    {1, 162, u"Tokens"},
    {1, 179, u"Word Cloud"},

    {0, -999, u"&Settings"},
    {1, 69, u"Choose texts", u"F11"},
    {1, 66, u"Specific to this Tool"},
    {1, -177, u"Set Column(s)"},
    {2, 54, u"clear"},
    {2, 180, u"edit", u"Ctrl+Alt+E"},
    {2, 207, u"active column"},
    {1, -1, u"Selecting Rows"},
    {2, 185, u"Ctrl required", u"", u"", 0, true},
    {1, -218, u"Typing Mode"},
    {2, 176, u"type-in", u"", u"typeinchoice1", 1, true},
    {2, 177, u"set categories", u"", u"SetCategoriesChoice1", 1},
    {2, 178, u"editing data", u"", u"editingdataChoice1", 1},
    sep(),
    {1, 60, u"Colours"},
    {1, 61, u"Font"},
    {1, 72, u"Index"},
    {1, 62, u"Language"},
    {1, 63, u"Folders"},
    {1, 65, u"Stop-, Lemma- && Matchlists"},
    {1, 64, u"Tags"},
    sep(),
    {1, 71, u"Customise"},

    {0, -999, u"&Windows"},
    {1, 110, u"Tile Vertically"},
    {1, 111, u"Tile Horizontally"},

    {0, -999, u"&Help"},
    {1, 144, u"Velmorian Help", u"F1"},
    {1, 103, u"Context Help"},
    sep(),
    {1, 145, u"About and Memory", u"F9"},
};
}  // namespace

namespace Menu_items {
// Builds a new tree on each call, which the caller owns, in one pass over kRows. No tag set is
// consulted, so every row is built whatever the tool or list type.
std::unique_ptr<TMenu> MainMenuDModule() {
    auto menu = std::make_unique<TMenu>();
    // parents[d] is the item that receives rows of depth d. Only the root is known at the start,
    // so the first row must have depth 0; any other would dereference a null pointer.
    TMenuItem* parents[3] = {&menu->Items(), nullptr, nullptr};
    for (const TRow& r : kRows) {
        TMenuItem& parent = *parents[r.depth];
        TMenuItem* item;
        // The view compares the characters; comparing the two pointers would compare addresses,
        // which may differ for equal literals. A row with tag 0 and another caption becomes an
        // ordinary item.
        if (r.tag == 0 && std::u16string_view(r.caption) == u"-") {
            item = &parent.AddSeparator();
        } else {
            // Ownership moves into the menu here, so the address of what Add returns is kept for
            // the fields below and for later child rows.
            item = &parent.Add(
                std::make_unique<TMenuItem>(r.tag, r.caption, TextToShortCut(r.shortCut)));
            item->Name = r.name;
            item->Hint = r.hint;
            item->RadioGroup = r.radioGroup;
            item->Checked = r.checked;
        }
        // Later rows one level deeper go under this item. With "&Edit", "Deleting", "Delete", the
        // first sets slot 1, the second sets slot 2 and the third is added to slot 2. Depth 2
        // items are not recorded, as slot 3 would lie beyond the array.
        if (r.depth < 2) parents[r.depth + 1] = item;
    }
    // Has to follow the loop: it is given the root and, if called earlier, would find only the
    // rows added so far.
    ClaimShortCuts(menu->Items());
    return menu;
}
}  // namespace Menu_items
