// The rows of the settings table: every setting a user can change, group by group.
#include "platform/settings/setting_fields_table.h"

#include <climits>
#include <string>

namespace {

using T = TSettingType;

// Record names under which the rows' offsets are looked up. A row's offset counts bytes from the
// start of the record named here, so the name and the offset must always change together.
constexpr const char* kText = "TextSettings";
constexpr const char* kKeyWords = "ProminorSettings";
constexpr const char* kWordlist = "WordlistSettings";
constexpr const char* kPlotSort = "TimeLineOrPlotSort";
constexpr const char* kRuler = "RulerPlotWordCloud";
constexpr const char* kExport = "ExportSettings";
// The tool number is stored in each record row beside the record name, because a record belongs to
// one tool. Rows of the ruler, plot-sort and export records pass a literal 0 instead.
constexpr int kToolWordlistNumber = 0;
constexpr int kToolProminorNumber = 2;

// Unit paths that are copied into a row's readBy as plain text. They tell a reader which unit uses
// the setting and don't affect how a value is stored or checked.
const char* const kBuffer = "foundation/text_reading/buffer_processor";
const char* const kTagHandler = "foundation/text_reading/text_tag_handler";
const char* const kTree = "wordlist_stuff/wordlist_tree";
const char* const kCompare = "prominor_stuff/kw_compare";
const char* const kLinks = "prominor_stuff/kw_links_list";
const char* const kPlots = "prominor_stuff/kw_plot_list";
const char* const kExports = "foundation/holder/holder_exports";

// Collects the rows in the order they are added. Each group function first sets group, then adds
// its rows through rec or val and hands the returned row to says, which fills in range, default,
// meaning and reader.
struct TBuilder {
    std::vector<TSettingField> fields;
    std::string group;

    // Starts a row with what both stores share. group must already be set, since the name is built
    // from it: "min-freq" becomes "wordlist.min-freq" in one group and "keywords.min-freq" in
    // another, which keeps the names unique. The reference points into the vector, so it is good
    // only until the next row is added; a push_back may move all the rows.
    TSettingField& add(const std::string& field, const std::string& caption, T type) {
        TSettingField f;
        f.name = group + "." + field;
        f.caption = caption;
        f.group = group;
        f.type = type;
        fields.push_back(std::move(f));
        return fields.back();
    }
    // A field of a record.
    TSettingField& rec(const std::string& field, const std::string& caption, T type,
                       const char* record, int tool, size_t offset, size_t width) {
        // The width counts bytes for a number or flag but UTF-16 units for a text or tag pairs. A
        // text of width 10 at offset 50 therefore fills 20 bytes, 50 to 69.
        TSettingField& f = add(field, caption, type);
        f.store = TSettingStore::Record;
        f.record = record;
        f.tool = tool;
        f.offset = offset;
        f.width = width;
        return f;
    }
    // A value of the library.
    TSettingField& val(const std::string& field, const std::string& caption, T type,
                       const char* key) {
        TSettingField& f = add(field, caption, type);
        // A new row counts as a record field by default, so a library value has to be switched
        // over here; its record, tool, offset and width stay empty or zero.
        f.store = TSettingStore::Value;
        // The key is copied into the row, so a caller may pass the characters of a temporary
        // string, as the numbered context rows do.
        f.key = key;
        return f;
    }
};

// Completes a row that rec or val has just added. lo and hi are inclusive for Whole and Real. def
// has to be written the way SettingValueText shows the value, such as "yes" or "1e-06", because
// the default is kept as text.
TSettingField& says(TSettingField& f, double lo, double hi, const std::string& def,
                    const std::string& meaning, const char* readBy) {
    f.min = lo;
    f.max = hi;
    f.defaultText = def;
    f.meaning = meaning;
    f.readBy = readBy;
    return f;
}
// Short form for types whose allowed values follow from the type itself, such as flags, texts,
// locales and code pages. It leaves both limits at 0, so a Whole or Real row must use the long
// form, or 0 would be its only allowed value.
TSettingField& says(TSettingField& f, const std::string& def, const std::string& meaning,
                    const char* readBy) {
    return says(f, 0, 0, def, meaning, readBy);
}

// Nearly all of this group lies in one record whose fields are packed tightly and not always
// aligned: the four bytes of the code page start at 46 and the symbols follow at 50. Rows are
// listed in the order a user sees them, not by offset.
void textFields(TBuilder& b) {
    b.group = "text";
    const int t = kToolWordlistNumber;
    says(b.rec("locale", "Language of the texts", T::Locale, kText, t, 4, 4), "en_GB",
         "The texts' language (a Windows locale id or an ICU name): how words are sorted "
         "and, with code page 0, the code page of 8-bit texts.",
         kBuffer);
    says(b.rec("language-name", "Language name", T::Text, kText, t, 936, 51), "English",
         "The language's name as messages show it.", kBuffer);
    // 0 is a real choice here and not an unset value: it hands the decision to the locale row
    // above, so changing the language then also changes how 8-bit texts are read.
    says(b.rec("code-page", "Code page of 8-bit texts", T::CodePage, kText, t, 46, 4), "0",
         "The code page a text that is neither UTF-8 nor UTF-16 is read in (1252 western, "
         "1251 Cyrillic, 1253 Greek, ...); 0 takes the language's own.",
         kBuffer);
    says(b.rec("read-8bit-as-unicode", "Read 8-bit texts as Unicode", T::Flag, kText, t, 1041, 1),
         "no", "Every 8-bit text is converted to UTF-16 as it is read.", kBuffer);
    says(b.rec("allowed-symbols", "Symbols kept inside words", T::Text, kText, t, 50, 10), "'",
         "Up to 10 characters that do not end a word when they stand between letters, "
         "such as the apostrophe of \"don't\" (the curly apostrophe goes with the straight "
         "one).",
         kBuffer);
    says(b.rec("symbols-at-word-start", "Symbols may begin a word", T::Flag, kText, t, 1, 1), "no",
         "The symbols kept inside words may also begin one (\"'tis\").", kBuffer);
    says(b.rec("symbols-at-word-end", "Symbols may end a word", T::Flag, kText, t, 0, 1), "no",
         "The symbols kept inside words may also end one (\"students'\").", kBuffer);
    says(b.rec("hyphens-separate-words", "Hyphens separate words", T::Flag, kText, t, 45, 1), "no",
         "A hyphen between letters ends a word; with \"no\" \"well-known\" is one word.", kBuffer);
    says(b.rec("numbers-included", "Numbers are words", T::Flag, kText, t, 32, 1), "no",
         "Words holding digits stay words; with \"no\" each becomes \"#\" and counts as a "
         "removed number.",
         kTree);
    says(b.rec("numbers-keep-inner-marks", "Marks inside numbers kept", T::Flag, kText, t, 1043, 1),
         "no", "\"3.14\" and \"1,000\" stay one number.", kBuffer);
    // INT32_MAX is the largest value the four-byte field can hold, and a double holds it exactly,
    // so the limit isn't rounded. The lower limit has to stay 0 because 0 switches the limit off.
    says(b.rec("text-limit", "Most texts a word may be in", T::Whole, kText, t, 2704, 4), 0,
         INT32_MAX, "0", "A word found in more texts is left out of word lists; 0 no limit.",
         kTree);
    // The width counts pairs: 6 switch-on units, then 6 switch-off units, 24 bytes in all, ending
    // at 1072 where the first marker begins. The text "<>[]" puts "<" and "[" in the first half
    // and ">" and "]" in the second half, which starts at byte 1060.
    says(b.rec("ignore-tags", "Ignore-tag pairs", T::TagPairs, kText, t, 1048, 6), "",
         "Up to 6 pairs of start and end characters of tags to ignore, side by side "
         "(\"<>\" for HTML or XML tags, \"<>[]\" for two pairs); empty for none. A tag "
         "ends the word before it.",
         kBuffer);
    says(b.rec("ignore-tag-mode", "Ignored tags: blanked or marked", T::Whole, kText, t, 2712, 4),
         0, 3, "0",
         "0 blanks ignored tags out of the text; 1 to 3 mark them (kept for the "
         "concordance's display).",
         kBuffer);
    says(b.rec("tag-handling", "Tags handled (affix switch)", T::Flag, kText, t, 1040, 1), "no",
         "Tags are handled; the key-word comparison also takes it as its affix switch.", kCompare);
    says(b.rec("wordlist-tag-treatment", "Tags in word lists", T::Whole, kText, t, 2710, 1), 0, 3,
         "0",
         "0 tags ignored; 1 a word with its tag as prefix; 2 the tag as the word; 3 only "
         "tagged words.",
         kTree);
    says(b.rec("tag-display", "Tag display", T::Whole, kText, t, 2708, 1), 0, 3, "0",
         "How tags show in lists: 0 hidden to 3 words hidden.", kTagHandler);
    // One name for two neighbouring markers, the start and the end of the same kind of unit.
    static const char* const kMarkerKinds[4] = {"sentence", "paragraph", "heading", "section"};
    // Markers 14 to 21 are eight equal slots of 204 bytes: 100 UTF-16 units of text, then the
    // automatic flag at byte 201 of the slot. Marker 17 has slot 3, so it is "paragraph end", with
    // its text at 1072 + 612 = 1684 and its flag at 1885. The last slot ends at 2704, where the
    // text limit starts, so neither the count nor the slot size can grow in place.
    for (int m = 14; m <= 21; ++m) {
        const size_t slot = static_cast<size_t>(m - 14);
        // Halving the slot gives the kind: slots 0 and 1 are the sentence, 2 and 3 the paragraph,
        // 4 and 5 the heading, 6 and 7 the section.
        const std::string kind = kMarkerKinds[slot / 2];
        // The marker numbers start at 14, so the even ones open a unit and the odd ones close it.
        const bool start = m % 2 == 0;
        const std::string what = kind + (start ? " start" : " end");
        says(b.rec("marker-" + std::to_string(m), "Text marker " + std::to_string(m) + ": " + what,
                   T::Text, kText, t, 1072 + 204 * slot, 100),
             "",
             "The text that marks a " + what +
                 " (wildcards allowed); empty for none; \"auto\" finds it by itself.",
             kTagHandler);
        says(b.rec("marker-" + std::to_string(m) + "-auto",
                   "Text marker " + std::to_string(m) + " found automatically", T::Flag, kText, t,
                   1072 + 204 * slot + 201, 1),
             "no",
             m == 15 ? "Sentence ends are found by their punctuation."
                     : "Kept for the suite's settings; only marker 15 is found automatically.",
             kTagHandler);
    }
}

// The rows of this group are library values found by key, so they have no offsets, and
// FillRecordDefaults has nothing to fill for them; their defaults are asked for by key. Renaming a
// key here separates the row from the value stored under the old key.
void tagFields(TBuilder& b) {
    b.group = "tags";
    says(b.val("ignore-tags-span", "Longest ignored tag", T::Whole, "IgnoreTagsSpan"), 1, 100000,
         "1000", "The most characters an ignored tag may cover; a longer stretch is no tag.",
         kBuffer);
    says(b.val("end-of-header", "End-of-header markers", T::Text, "EndOfDocHeader"), "",
         "Texts separated by \";\": the first one found in a text ends its header, which "
         "is left out.",
         kBuffer);
    says(b.val("cluster-tag", "Multi-word unit tag", T::Text, "WordListClusterTag"), "",
         "A tag such as \"<mwu>\": what stands between it and its end tag is one word.", kBuffer);
    says(b.val("select-within", "Only parts of texts", T::Flag, "TextSelectingWithin"), "no",
         "Only the parts of texts between the select-within contexts are read.", kTagHandler);
    // Negative numbers are modes and positive ones are counts, so both share one row: -2 and -1
    // cut up to a tab or a letter, while 3 cuts three characters from every line. The lower limit
    // of -2 keeps out numbers that name no mode.
    says(b.val("cut-line-start", "Cut at each line's start", T::Whole, "CutStartOfTextLine"), -2,
         100, "0",
         "0 nothing; -1 up to the first letter; -2 up to the first tab; n the first n "
         "characters of every line.",
         kTagHandler);
    // 28 contexts make 14 pairs, the odd number being the start and the next even number the end.
    // For 12, start is false and pair is 11, so the caption reads "Part of texts 11-12: end".
    for (int i = 1; i <= 28; ++i) {
        const bool start = i % 2 == 1;
        const int pair = start ? i : i - 1;
        // The ranges fall on whole pairs: 1 to 10 are five pairs to keep, 11 to 20 five pairs to
        // cut, and 21 to 28 four pairs to keep where a text lacking the pair stays whole. A new
        // boundary must come after an even number, or the two halves of a pair would be described
        // differently.
        const char* what = i <= 10   ? "kept"
                           : i <= 20 ? "cut"
                                     : "kept (a text without the pair is kept whole)";
        TSettingField& f =
            b.val("within-" + std::to_string(i),
                  "Part of texts " + std::to_string(pair) + "-" + std::to_string(pair + 1) +
                      (start ? ": start" : ": end"),
                  T::Context, ("TextSelectWithinContext." + std::to_string(i)).c_str());
        // For a context the lower limit isn't a range but a mark: 1 says that this is the start of
        // a pair and so can't be a number of characters. An end has 0, so "<N characters>" may be
        // given there.
        says(f, start ? 1 : 0, 0, "",
             std::string(start ? "Where" : "Up to where") + " a part of each text is " + what +
                 ", with the selection of parts of texts on (contexts " + std::to_string(pair) +
                 " and " + std::to_string(pair + 1) + " make a pair).",
             kTagHandler);
    }
    says(b.val("select-between", "Only texts between contexts", T::Flag, "TextSelectingBetween"),
         "no", "Texts are chosen by the select-between contexts.", kBuffer);
    // Contexts 1 to 12 work in groups of three, and a group with no context asks for nothing. With
    // contexts only in 1, 2 and 4, a text must hold 1 or 2, and also 4. Contexts 13 to 15 stand
    // outside the groups. The short form of says leaves the lower limit at 0, so none of them is
    // marked as the start of a pair.
    for (int i = 1; i <= 15; ++i) {
        says(b.val("between-" + std::to_string(i), "Text selection context " + std::to_string(i),
                   T::Context, ("TextSelectBetweenContext." + std::to_string(i)).c_str()),
             "",
             i <= 12 ? "A text is chosen when every group of three (1-3, 4-6, 7-9, 10-12) that "
                       "has a context has one found in it."
                     : "A text holding this context is taken as it is.",
             kBuffer);
    }
    says(b.val("descriptions", "Tags shown by their descriptions", T::Flag,
               "ReplaceTagsWithDescriptions"),
         "no", "A kept tag shows its description in place of the tag.", kTagHandler);
    // This row and the next two hold how many entries to use from a file, not the entries
    // themselves. The default of 0 therefore leaves that treatment off.
    says(b.val("keep-wanted", "Tags to keep (count)", T::Whole, "TagsWanted"), 0, INT32_MAX, "0",
         "How many tags of the tag file to keep the text's tags by; 0 none.", kTagHandler);
    says(b.val("exclude-wanted", "Tags to exclude (count)", T::Whole, "TagsExcludeWanted"), 0,
         INT32_MAX, "0", "How many tags of the exclude file to blank out; 0 none.", kTagHandler);
    says(
        b.val("translate-wanted", "Entities to translate (count)", T::Whole, "TagsTranslateWanted"),
        0, INT32_MAX, "0", "How many entities of the translation file to translate; 0 none.",
        kTagHandler);
    says(b.val("keep-modified", "Tag file changed", T::Flag, "TagModified"), "no",
         "The tag file changed since the tags were last loaded.", kTagHandler);
    says(b.val("exclude-modified", "Exclude file changed", T::Flag, "TagsExcludeModified"), "no",
         "The exclude file changed since it was last loaded.", kTagHandler);
    says(b.val("translate-modified", "Translation file changed", T::Flag, "TagTranslateModified"),
         "no", "The translation file changed since it was last loaded.", kTagHandler);
}

// The numbers in this record have different sizes, and the upper limits follow them: a two-byte
// field stops at 32767, the largest signed 16-bit number, and a four-byte field at INT32_MAX. A
// wider range needs a wider field in the record, not just a new limit here.
void wordlistFields(TBuilder& b) {
    b.group = "wordlist";
    const int t = kToolWordlistNumber;
    says(b.rec("ratio-basis", "Standardised type/token ratio basis", T::Whole, kWordlist, t, 0, 2),
         0, 32767, "0", "Running words per window of the standardised type/token ratio.", kTree);
    says(b.rec("case-sensitive", "Case sensitive", T::Flag, kWordlist, t, 2, 1), "no",
         "Word lists keep upper and lower case apart.", kTree);
    says(b.rec("min-freq", "Minimum frequency", T::Whole, kWordlist, t, 4, 4), 0, INT32_MAX, "0",
         "A word less frequent is left out of word lists.", kTree);
    // 0 means no maximum, so it must stay allowed although a maximum of 0 taken literally would
    // leave out every word.
    says(b.rec("max-freq", "Maximum frequency", T::Whole, kWordlist, t, 8, 4), 0, INT32_MAX, "0",
         "A word more frequent is left out; 0 no maximum.", kTree);
    says(b.rec("min-texts", "Minimum texts", T::Whole, kWordlist, t, 12, 2), 0, 32767, "0",
         "A word in fewer texts is left out.", kTree);
    says(b.rec("min-word-length", "Minimum word length", T::Whole, kWordlist, t, 16, 2), 0, 32767,
         "0", "A shorter word is not counted.", kTree);
    says(b.rec("max-word-length", "Maximum word length", T::Whole, kWordlist, t, 18, 2), 0, 32767,
         "0", "A longer word is cut and ends in \"+\"; 0 no maximum.", kTree);
    says(b.rec("exact-word-lengths", "Long words kept whole", T::Flag, kWordlist, t, 22, 1), "no",
         "Words longer than the maximum are kept whole, not cut.", kTree);
    // The one row of this group that is a library value and not part of the word-list record, so
    // it is stored and given its default by key.
    says(b.val("cut-lower-case-words", "Lower-case words left out", T::Flag,
               "Wordlist.CutLowerCaseWords"),
         "no", "Words beginning with a lower-case letter are left out of word lists.", kBuffer);
}

// These rows share their record with the whole links group and with "plot.shows-bic". Resetting a
// group touches only that group's rows, while filling the record's defaults takes in the rows of
// all three, so a new offset must be checked against the other two groups as well.
void keyWordFields(TBuilder& b) {
    b.group = "keywords";
    const int t = kToolProminorNumber;
    // The lower limit is just above zero, so 0 itself is refused. The default is spelled "1e-06"
    // because that is how the value is shown as text.
    says(b.rec("max-p", "Maximum p value", T::Real, kKeyWords, t, 1040, 4), 1e-300, 1, "1e-06",
         "A word is key when its keyness's p value is at most this.", kCompare);
    // Starts at 1, unlike the minimum frequency of word lists, which may be 0; the field is two
    // bytes wide, hence 32767.
    says(b.rec("min-freq", "Minimum frequency", T::Whole, kKeyWords, t, 1044, 2), 1, 32767, "3",
         "A word less frequent in the text (or in fewer texts, with text dispersion) is not "
         "compared.",
         kCompare);
    says(b.rec("max-wanted", "Maximum key words wanted", T::Whole, kKeyWords, t, 1048, 4), 1,
         INT32_MAX, "500", "The key-word list is cut to this many words.", kCompare);
    says(b.rec("negatives-excluded", "Negative key words left out", T::Flag, kKeyWords, t, 1579, 1),
         "no", "Words unusually infrequent in the text are left out.", kCompare);
    // A share and not a count, so the number of texts needed grows with the list: at the default
    // of 5, a word in a list of 40 texts must occur in 2 of them.
    says(b.rec("min-texts-percent", "Minimum percentage of texts", T::Real, kKeyWords, t, 1600, 4),
         0, 100, "5", "In a word list of many texts, a word must be in this share of them.",
         kCompare);
    says(b.rec("min-log-ratio", "Minimum log ratio", T::Real, kKeyWords, t, 1604, 4), -1000, 1000,
         "0", "A key word's log ratio must reach this (0 no minimum).", kCompare);
    says(b.rec("min-bic", "Minimum BIC", T::Real, kKeyWords, t, 1608, 4), -1e9, 1e9, "0",
         "A key word's BIC must reach this (0 no minimum).", kCompare);
    says(b.rec("text-dispersion", "Compare numbers of texts", T::Flag, kKeyWords, t, 1531, 1), "no",
         "Numbers of texts are compared in place of frequencies.", kCompare);
    says(b.rec("full-lemma-processing", "Lemma forms compared", T::Flag, kKeyWords, t, 1589, 1),
         "no", "Rows joined under a lemma head are compared too and count in the head.", kCompare);
    says(b.val("fast-minimal", "Fast minimal processing", T::Flag, "FastMinimal.2"), "no",
         "No plots, links or clusters are computed with the key words.",
         "prominor_stuff/prominor_holder");
}

// All six are four-byte numbers lying one after another, from 1060 to 1083 in the key-word record,
// so there is no room for another field between them. They form a group of their own so that they
// can be shown and reset apart from the key-word rows.
void linkFields(TBuilder& b) {
    b.group = "links";
    const int t = kToolProminorNumber;
    says(b.rec("min-cluster-freq", "Minimum cluster frequency", T::Whole, kKeyWords, t, 1060, 4), 1,
         INT32_MAX, "2", "A link cluster must occur this often.", kLinks);
    says(b.rec("min-linked-words", "Minimum linked words", T::Whole, kKeyWords, t, 1064, 4), 1,
         INT32_MAX, "1", "A key word needs this many links to be shown with them.", kLinks);
    says(b.rec("max-link-hits", "Most hits looked at", T::Whole, kKeyWords, t, 1068, 4), 1,
         INT32_MAX, "1000", "At most this many hits of a key word are looked at for links.",
         kLinks);
    says(b.rec("min-link-count", "Minimum link count", T::Whole, kKeyWords, t, 1072, 4), 1,
         INT32_MAX, "2", "Two key words must occur near each other this often to be linked.",
         kLinks);
    // This row and the next bound the distance from both sides. With the defaults 1 and 5, a word
    // right beside the key word can be linked, and so can one five words away, but not one six
    // words away.
    says(b.rec("min-link-span", "Nearest link distance", T::Whole, kKeyWords, t, 1076, 4), 1, 25,
         "1", "Words apart, at least, for a link.", kLinks);
    says(b.rec("max-link-span", "Furthest link distance", T::Whole, kKeyWords, t, 1080, 4), 1, 25,
         "5", "Words apart, at most, for a link.", kLinks);
}

// The one group drawn from three records: the first row lies in the key-word record of tool 2, the
// others in the ruler and plot-sort records of tool 0. A row added here must name the right record
// and tool itself.
void plotFields(TBuilder& b) {
    b.group = "plot";
    says(b.rec("shows-bic", "Plot shows BIC", T::Flag, kKeyWords, kToolProminorNumber, 1530, 1),
         "no", "The key-word plot shows each word's BIC in place of its keyness.", kPlots);
    says(b.rec("divisions", "Plot segments", T::Whole, kRuler, 0, 0, 4), 1, 1000, "8",
         "The ruler divisions (segments) of a plot.", "concordance/plotting_list");
    // The number chooses the order by position, so a new kind of sort goes at the end and the
    // upper limit rises with it; one byte is enough for it.
    says(b.rec("sort", "Plot sort", T::Whole, kPlotSort, 0, 194, 1), 0, 3, "0",
         "Plot rows sorted by 0 segments, 1 burstiness, 2 first position, 3 last position.",
         "concordance/plotting_list");
    // The gap is measured against each text's length. At the default of 5, marks in a text 2000
    // long belong to different bursts when they lie more than 100 apart.
    says(b.rec("burst-gap-percent", "Burst gap (% of the text)", T::Real, kPlotSort, 0, 184, 4), 0,
         100, "5", "Marks further apart than this share of the text are in different bursts.",
         "concordance/plotting_list");
    says(b.rec("min-burst-length", "Least marks in a burst", T::Whole, kPlotSort, 0, 188, 4), 1,
         INT32_MAX, "2", "A burst holds at least this many marks.", "concordance/plotting_list");
}

// All the flags here default to "yes", so the default bytes of this record can't be plain zeros.
// Without these rows' defaults, an export would lose its headings and row numbers and be limited
// to marked rows.
void exportFields(TBuilder& b) {
    b.group = "export";
    says(b.rec("thousands-separator", "Thousands separators", T::Flag, kExport, 0, 0, 1), "yes",
         "Numbers are exported with thousands separators.", kExports);
    says(b.rec("numbers", "Row numbers", T::Flag, kExport, 0, 1, 1), "yes",
         "Each exported row begins with its number.", kExports);
    says(b.rec("headings", "Headings", T::Flag, kExport, 0, 2, 1), "yes",
         "Exports begin with the column headings.", kExports);
    says(b.rec("all-rows", "All rows", T::Flag, kExport, 0, 3, 1), "yes",
         "Every row is exported, not only the marked ones.", kExports);
    says(b.rec("all-columns", "All columns", T::Flag, kExport, 0, 4, 1), "yes",
         "Every column is exported, hidden ones too.", kExports);
    says(b.rec("max-image-rows", "Rows in an image", T::Whole, kExport, 0, 20, 4), 1, 100000, "45",
         "The most rows an image export holds.", kExports);
    // The default is the two characters backslash and t, the written form of a tab in setting
    // texts, not a tab character. A backslash meant as itself has to be doubled.
    says(b.rec("column-separator", "Column separator", T::Text, kExport, 0, 28, 10), "\\t",
         "What stands between the columns of a text export (\"\\t\" a tab).", kExports);
}

// The keys all begin with "Concordance.", while the names users type come from the group and the
// field, as in "concordance.precomposed". The two are independent, so a name can change without
// losing the stored value.
void concordanceFields(TBuilder& b) {
    b.group = "concordance";
    const char* const runs = "concordance/quindle_holder_runs";
    says(b.val("remove-duplicates", "Duplicate lines removed", T::Flag,
               "Concordance.RemoveDuplicates"),
         "no",
         "After a concordance run, a line that repeats an earlier one (the same hit place and "
         "the same text around it) is removed.",
         runs);
    says(b.val("save-file-names", "Texts listed after a run", T::Flag,
               "Concordance.SaveFilenamesAfterRun"),
         "no",
         "After a concordance run, the texts with and without hits are written to a text file "
         "(\"..._FileInfo.txt\") and the user is told its name.",
         runs);
    says(b.val("precomposed", "Precomposed characters required", T::Flag,
               "Concordance.RequirePrecomposed"),
         "no",
         "Texts are concordanced with their characters precomposed (NFC): a letter followed by "
         "a combining accent matches the same accented letter typed as one character. Always "
         "on for a language written with combining marks (docs/concordance-processor.md).",
         runs);
}

void windowFields(TBuilder& b) {
    b.group = "window";
    // 0 switches autosave off and is also the default, so no copies are written until a user picks
    // a time. The upper limit of 1440 minutes is 24 hours.
    says(b.val("autosave-minutes", "Autosave every (minutes)", T::Whole, "AutosaveMinutes"), 0,
         1440, "0",
         "0 no autosave; else the window saves a copy of its data this often, beside its file "
         "with \".autosave\" added (or as unsaved.autosave in the private temporary folder).",
         "shell/core/main_tools_form");
}

}  // namespace

// Builds the complete table afresh at each call. The order of the calls is the order in which
// users see the groups, so a new group function goes where its group should appear; a function not
// called here leaves its settings out of the table. Each one sets its own group name, so moving a
// call changes no setting's name.
std::vector<TSettingField> Setting_fields_table::BuildTable() {
    TBuilder b;
    textFields(b);
    tagFields(b);
    wordlistFields(b);
    keyWordFields(b);
    linkFields(b);
    plotFields(b);
    exportFields(b);
    concordanceFields(b);
    windowFields(b);
    // The move is needed because fields is a member of b and not itself a local variable: a plain
    // return would copy every row with all its strings.
    return std::move(b.fields);
}
