// TConcordanceList: a line as the grid shows it. Every change to the line's text
// (tags hidden, the sentence cut, ellipses, alignment, centring) goes through one map
// from the line's characters to the characters shown, so that the hit and the span
// positions stay on their words.
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "concordance/concordance_list.h"
#include "foundation/lists/sort_and_tag_positions.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/settings/settings_records.h"
#include "platform/settings/text_settings.h"

namespace {
constexpr char16_t kEllipsis = u'\u2026';
// Appended by DisplayedLine, as often as needed, when the text shown ends before the hit's column.
constexpr const char16_t* kShortLine = u" (short line)";

// Swaps one character for one, so the line keeps its length and the stored hit, span and tag
// positions still index it correctly.
char16_t shown(char16_t c) {
    if (c == 1) return u' ';
    if (c == 0x19) return u'<';
    if (c == 0x18) return u'>';
    return c;
}

// The marker counts as an end whatever follows it. A stop, question or exclamation mark counts
// only if the next character after spaces and quotes is upper case: the stop in "left. Then" ends
// a sentence, the one in "approx. ten" does not.
bool isSentenceEnd(const std::u16string& s, size_t i, char16_t marker) {
    const char16_t c = s[i];
    if (marker != 0 && c == marker) return true;
    if (c != u'.' && c != u'!' && c != u'?') return false;
    // Not before a digit ("3.5"), and followed by an upper-case letter.
    size_t j = i + 1;
    if (j < s.size() && u_isdigit(s[j])) return false;
    while (j < s.size() && (u_isUWhiteSpace(s[j]) || s[j] == u'"' || s[j] == u'\'')) ++j;
    // Punctuation with nothing but spaces or quotes after it gives false; keptCharacters then
    // falls back on the end of the line, which is its default limit.
    return j < s.size() && u_isupper(s[j]);
}

// The switches a line is drawn by.
struct TSwitches {
    bool hide_tags = false;
    bool sentence_only = false;
    bool ellipsis = false;
    // Index 0 is for undefined tags, 1 to 4 for the marker kinds that kindOfRun returns. Tag-file
    // tags don't use this array; they follow hide_tags.
    std::array<bool, 5> hide_kinds{};
    // 0 means that no marker is set and only punctuation ends a sentence.
    char16_t sentence_end_marker = 0;
};

// Starts from the display options; when settings bytes are present they replace every switch
// except sentence_end_marker, which has no byte here.
TSwitches switchesOf(const TConcDisplayOptions& o, const TConcSettingsBytes* settings) {
    // The values are matched by position, so their order has to follow the field order of
    // TSwitches.
    TSwitches w{o.hide_tags, o.sentence_only, o.ellipsis_outside_only_tags, o.hide_tag_kinds,
                o.sentence_end_marker};
    if (!settings) return w;
    namespace D = Conc_display_settings;
    auto on = [&](size_t at) { return settings->bytes[at] != 0; };
    w.hide_tags = on(D::kDisplay + D::kDisplayTagFileTagsHidden);
    w.sentence_only = on(D::kDisplay + D::kDisplaySentenceOnly);
    w.ellipsis = on(D::kDisplay + D::kDisplayTagSectionOnly);
    for (size_t i = 0; i < D::kHideCount; ++i) w.hide_kinds[i] = on(D::kHide + i);
    return w;
}

// The fixed start of each text marker 14 to 21 (up to its first wildcard); empty for
// none or "auto".
std::array<std::u16string, TTextSettingsRec::kTextMarkerCount> markerStarts(
    const TTextSettingsRec* ts) {
    std::array<std::u16string, TTextSettingsRec::kTextMarkerCount> out;
    if (!ts) return out;
    for (size_t m = 0; m < out.size(); ++m) {
        std::u16string t = ts->TextMarkerText(m);
        if (t == u"auto") continue;
        // Without a wildcard find_first_of gives npos and the minimum keeps the whole text. "<s#>"
        // becomes "<s"; a marker that begins with a wildcard becomes empty, and kindOfRun then
        // treats it as no marker.
        t.resize(std::min(t.size(), t.find_first_of(u"#?*^")));
        out[m] = std::move(t);
    }
    return out;
}

// The hide kind of a tag run: 1 to 4 a run of a sentence, paragraph, heading or
// section marker (its number 14 to 21 and the marker's text where it stands); 0 a
// tag-file tag.
int32_t kindOfRun(const TTagPositionRec& p, const std::u16string& line,
                  const std::array<std::u16string, TTextSettingsRec::kTextMarkerCount>& markers) {
    const int32_t m = p.tagnumber_1Based - 14;
    if (m < 0 || m >= static_cast<int32_t>(markers.size())) return 0;
    const std::u16string& start = markers[static_cast<size_t>(m)];
    // The position is capped at the line's length because compare throws when it starts beyond the
    // end. At the end itself it compares an empty piece with a non-empty start, which differs, so
    // the result is 0.
    if (start.empty() || p.tag_position < 0 ||
        line.compare(static_cast<size_t>(
                         std::min<int32_t>(p.tag_position, static_cast<int32_t>(line.size()))),
                     start.size(), start) != 0)
        return 0;
    // Two neighbouring numbers share a kind: 14 and 15 give 1, 16 and 17 give 2, 20 and 21 give 4.
    return 1 + m / 2;
}

// The characters of undefined tags: from a switch-on character of the text settings'
// ignore tags to its switch-off character, outside the tag runs.
std::vector<bool> undefinedTagCharacters(const std::u16string& line, const TTextSettingsRec& ts,
                                         const std::vector<bool>& inRun) {
    std::vector<bool> out(line.size(), false);
    for (size_t k = 0; k < TTextSettingsRec::kIgnoreTagPairs; ++k) {
        const char16_t on = ts.IgnoreTagSwitchOn(k);
        const char16_t off = ts.IgnoreTagSwitchOff(k);
        // The first pair lacking either character ends the list; pairs after it are not looked at.
        if (on == 0 || off == 0) break;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] != on || inRun[i]) continue;
            size_t j = i + 1;
            while (j < line.size() && line[j] != off && line[j] != on && !inRun[j]) ++j;
            // A stretch counts only if its switch-off character comes before another switch-on, a
            // tag run or the end of the line. Otherwise the search goes on from the next
            // character, so with < and > the text "<<b>" yields only "<b>".
            if (j >= line.size() || line[j] != off) continue;
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(i),
                      out.begin() + static_cast<std::ptrdiff_t>(j + 1), true);
            i = j;
        }
    }
    return out;
}

// Whether the characters of a line are shown: false for those left out.
std::vector<bool> keptCharacters(const TQuindleEntryRec& r, const TSwitches& o,
                                 const std::u16string& line, const std::vector<bool>& runHidden,
                                 const std::vector<bool>& undefinedTags) {
    const int32_t n = static_cast<int32_t>(line.size());
    // Everything starts as kept and each later step only clears flags, so a character left out for
    // one reason cannot come back through another.
    std::vector<bool> keep(line.size(), true);
    if (r.tag_positions_in_line) {
        for (int32_t t = 0; t < r.tag_positions_in_line->Count(); ++t) {
            if (!runHidden[static_cast<size_t>(t)]) continue;
            const TTagPositionRec p = r.tag_positions_in_line->Item(t);
            for (int32_t i = std::max<int32_t>(p.tag_position, 0);
                 i < std::min<int32_t>(p.tag_position + p.used_length, n); ++i)
                keep[static_cast<size_t>(i)] = false;
        }
    }
    // The vector is empty when undefined tags are not being hidden, so the loop runs over its own
    // size and not the line's.
    for (size_t i = 0; i < undefinedTags.size(); ++i)
        if (undefinedTags[i]) keep[i] = false;
    // In "It rained. We stayed home. He left." with the hit at 14 ("stayed"), the backward search
    // stops at the full stop at 9 and the forward one at 25. That gives from = 10 and to = 26,
    // which keeps " We stayed home.".
    if (o.sentence_only) {
        const int32_t hit = std::clamp<int32_t>(r.midpoint, 0, n);
        int32_t from = 0;
        for (int32_t i = hit - 1; i >= 0; --i)
            if (isSentenceEnd(line, static_cast<size_t>(i), o.sentence_end_marker)) {
                from = i + 1;
                break;
            }
        int32_t to = n;
        // The search begins after the hit, so a sentence end inside a hit of several words does
        // not cut the hit short. A hit length of zero or less is taken as one character.
        for (int32_t i = std::min(n, hit + std::max(r.hit_characters, 1)); i < n; ++i)
            if (isSentenceEnd(line, static_cast<size_t>(i), o.sentence_end_marker)) {
                to = i + 1;
                break;
            }
        for (int32_t i = 0; i < n; ++i)
            if (i < from || i >= to) keep[static_cast<size_t>(i)] = false;
    }
    return keep;
}

// Which characters lie outside the only-on ... only-off stretches.
std::vector<bool> outsideOnlyTags(const std::u16string& line, const std::u16string& on,
                                  const std::u16string& off) {
    std::vector<bool> outside(line.size(), true);
    // With either tag unset nothing counts as outside, so no text is turned into ellipses.
    if (on.empty() || off.empty()) return std::vector<bool>(line.size(), false);
    size_t at = 0;
    while ((at = line.find(on, at)) != std::u16string::npos) {
        size_t end = line.find(off, at + on.size());
        // A stretch that is never closed runs to the end of the line. The on and off tags
        // themselves count as inside, and since on is not empty each round moves forward.
        end = end == std::u16string::npos ? line.size() : end + off.size();
        for (size_t i = at; i < end; ++i) outside[i] = false;
        at = end;
    }
    return outside;
}
}  // namespace

// Gives the zero-based sort level that sorts on this span position, or -1 for none. If several
// levels use the same position, the first one wins.
int32_t TConcordanceList::SortLevelOfSpanPosition(int32_t position) const {
    const int32_t levels = std::clamp(SortSettings().level_count, 0, kSortLevels);
    for (int32_t l = 0; l < levels; ++l) {
        const int32_t kind = SortSettings().levels[static_cast<size_t>(l)].kind;
        if (kind >= 0 && kind <= Conc_sort_kinds::kLastSpanKind &&
            Conc_sort_kinds::SpanPosition(kind) == position)
            return l;
    }
    return -1;
}

// Works in stages that depend on each other: decide what is hidden, build the text and the map
// together, shift both to the width, then turn word and tag positions into places through the map.
// A row without a record gives an empty result.
TDisplayedConcLine TConcordanceList::DisplayedLine(int32_t ARow) {
    TDisplayedConcLine out;
    const TQuindleEntryRec* rec = releia_arquivo ? QuindleData(ARow, true) : QuindleData(ARow);
    if (!rec) return out;
    const TQuindleEntryRec& r = *rec;
    // A copy, so the character swaps below don't touch the record's own text.
    std::u16string line = r.conc_line;
    for (char16_t& c : line) c = shown(c);
    const TSwitches sw = switchesOf(display, fConcSettings);
    // Which tag runs are left out: tag-file tags by hide_tags, marker runs by their kind.
    const int32_t runs = r.tag_positions_in_line ? r.tag_positions_in_line->Count() : 0;
    // Indexed by the run's place in tag_positions_in_line; the later loops over the runs rely on
    // the same order.
    std::vector<bool> runHidden(static_cast<size_t>(runs), false);
    // Marks the characters of all runs, hidden or not, so that undefinedTagCharacters does not
    // take part of a known tag for an undefined one.
    std::vector<bool> inRun(line.size(), false);
    if (runs > 0) {
        const auto markers = markerStarts(fTextSettings);
        for (int32_t t = 0; t < runs; ++t) {
            const TTagPositionRec p = r.tag_positions_in_line->Item(t);
            const int32_t kind = kindOfRun(p, line, markers);
            runHidden[static_cast<size_t>(t)] =
                kind == 0 ? sw.hide_tags : sw.hide_kinds[static_cast<size_t>(kind)];
            for (int32_t i = std::max<int32_t>(p.tag_position, 0);
                 i < std::min<int32_t>(p.tag_position + p.used_length,
                                       static_cast<int32_t>(line.size()));
                 ++i)
                inRun[static_cast<size_t>(i)] = true;
        }
    }
    const std::vector<bool> undefinedTags =
        sw.hide_kinds[0] && fTextSettings ? undefinedTagCharacters(line, *fTextSettings, inRun)
                                          : std::vector<bool>();
    const std::vector<bool> keep = keptCharacters(r, sw, line, runHidden, undefinedTags);
    // Sized to the line even when ellipses are off, because the building loop indexes it for each
    // character it reaches there.
    const std::vector<bool> outside =
        sw.ellipsis ? outsideOnlyTags(line, tag_string_only_on, tag_string_only_off)
                    : std::vector<bool>(line.size(), false);

    // map[i]: where character i of the line stands in the text shown (-1 left out);
    // map[size] where the end of the line stands.
    const int32_t n = static_cast<int32_t>(line.size());
    const int32_t hitStart = std::clamp<int32_t>(r.midpoint, 0, n);
    // Spaces put before the hit so that hits of different lengths end in the same column: with a
    // longest hit of 10 and one of 4 here, 6 spaces are added.
    const int32_t align = display.align_hits ? std::max(0, fFattest_hit - r.hit_characters) : 0;
    std::vector<int32_t> map(line.size() + 1, -1);
    std::u16string text;
    // Numbered tags shown as their displayed text: the run's first character maps to
    // the text put in its place, the rest to nothing.
    std::vector<int32_t> tagRunEnd(line.size(), -1);
    std::vector<std::u16string> tagShown(line.size());
    if (display.displayed_tag_text && r.tag_positions_in_line) {
        for (int32_t t = 0; t < runs; ++t) {
            if (runHidden[static_cast<size_t>(t)]) continue;
            const TTagPositionRec p = r.tag_positions_in_line->Item(t);
            if (p.tagnumber_1Based <= 0 || p.tag_position < 0 || p.tag_position >= n) continue;
            std::u16string as = display.displayed_tag_text(p.tagnumber_1Based);
            if (as.empty()) continue;
            // The end is exclusive and stops at the line's length. A run of length zero ends where
            // it starts and so is not replaced in the building loop.
            tagRunEnd[static_cast<size_t>(p.tag_position)] =
                std::min<int32_t>(p.tag_position + p.used_length, n);
            tagShown[static_cast<size_t>(p.tag_position)] = std::move(as);
        }
    }
    // Runs one step past the last character, so that a hit at the very end still gets its
    // alignment spaces and map[n] is set.
    for (int32_t i = 0; i <= n; ++i) {
        // Done before the keep test and before the character is mapped, so the map entries from
        // the hit onwards already include the spaces.
        if (i == hitStart) text.append(static_cast<size_t>(align), u' ');
        if (i == n) {
            map[static_cast<size_t>(i)] = static_cast<int32_t>(text.size());
            break;
        }
        if (!keep[static_cast<size_t>(i)]) continue;
        if (tagRunEnd[static_cast<size_t>(i)] > i) {
            map[static_cast<size_t>(i)] = static_cast<int32_t>(text.size());
            text += tagShown[static_cast<size_t>(i)];
            // The loop's own increment then lands on the first character after the run; the
            // skipped characters keep -1 in the map.
            i = tagRunEnd[static_cast<size_t>(i)] - 1;
            continue;
        }
        // The hit's own characters are shown as they are, even outside the only-on and only-off
        // stretches.
        if (outside[static_cast<size_t>(i)] &&
            !(i >= hitStart && i < hitStart + r.hit_characters)) {
            // Neighbouring characters outside share one ellipsis and all map to it.
            if (text.empty() || text.back() != kEllipsis) text.push_back(kEllipsis);
            map[static_cast<size_t>(i)] = static_cast<int32_t>(text.size()) - 1;
            continue;
        }
        map[static_cast<size_t>(i)] = static_cast<int32_t>(text.size());
        text.push_back(line[static_cast<size_t>(i)]);
    }
    // For a character left out, gives the place of the next one shown. As map[n] is set by now, -1
    // comes back only for an index outside 0 to n.
    auto placeOf = [&](int32_t i) {
        if (i < 0 || i > n) return -1;
        for (int32_t k = i; k <= n; ++k)
            if (map[static_cast<size_t>(k)] >= 0) return map[static_cast<size_t>(k)];
        return -1;
    };
    // A hit beyond the line's text (a line cut short) keeps its place past the end.
    int32_t centre = std::max(0, placeOf(hitStart)) + std::max(0, r.midpoint - n);

    // Centred on the hit for the width shown, padded on the left near the text start.
    int32_t shift = 0;
    // A width of zero or less means no centring: the text stays whole and shift stays 0.
    const int32_t width = display.width > 0 ? display.width : 0;
    if (width > 0) {
        // With width 80, a hit at 25 gives from = -15, so 15 spaces go in front; a hit at 100
        // gives from = 60, so 60 characters are cut. Both end at 40. shift records the move, and
        // every place taken from the map needs it added.
        const int32_t from = centre - width / 2;
        if (from < 0) {
            text.insert(0, static_cast<size_t>(-from), u' ');
            shift = -from;
        } else {
            text.erase(0, static_cast<size_t>(from));
            shift = -from;
        }
        if (static_cast<int32_t>(text.size()) > width) text.resize(static_cast<size_t>(width));
    }
    // If the text stops before the hit's column it is filled with the short-line note: 20
    // characters with the hit at 40 take two copies, growing to 33 and then 46.
    out.centre = centre + shift;
    while (static_cast<int32_t>(text.size()) < out.centre) text += kShortLine;
    out.text = std::move(text);

    const int32_t shownLength = static_cast<int32_t>(out.text.size());
    // Takes a start and length in characters of the line and stores them as a place in the text
    // shown. The end is exclusive.
    auto addPlace = [&](int32_t position, int32_t start, int32_t length, int32_t tag) {
        if (start < 0 || start >= n || length <= 0) return;
        const int32_t a = placeOf(start);
        const int32_t b = placeOf(std::min(start + length, n));
        // placeOf looks ahead, so without the test on map[start] a hidden word would be marked on
        // whatever follows it. A word swallowed by a single ellipsis has b equal to a and is
        // dropped too.
        if (a < 0 || b <= a || map[static_cast<size_t>(start)] < 0) return;
        const int32_t first = a + shift;
        const int32_t last = std::min(b + shift, shownLength);
        // A place that begins left of the window is dropped whole, while one that runs over the
        // right edge was shortened just above.
        if (first < 0 || first >= last) return;
        out.places.push_back({position, first, last - first, tag,
                              position >= 0 ? SortLevelOfSpanPosition(position) : -1});
    };
    for (int32_t p = LeftmostSpanPosition(r); p <= RightmostSpanPosition(r); ++p) {
        const TSortInfoRec s = SortInfoAtSpanPosition(r, p);
        if (s.coll_length <= 0) continue;
        // The word with its tag characters: up to the start of the next word or a space.
        const int32_t start = r.midpoint + s.start_position;
        // coll_length is used up only by characters that aren't white space, so spaces inside a
        // span are covered as well: "ice cream" with a length of 8 ends 9 characters after its
        // start.
        int32_t end = start;
        for (int32_t left = s.coll_length; end < n && left > 0; ++end)
            if (!u_isUWhiteSpace(line[static_cast<size_t>(end)])) --left;
        addPlace(p, start, end - start, s.Tag_number_1Based);
    }
    if (r.tag_positions_in_line)
        for (int32_t t = 0; t < runs; ++t) {
            if (runHidden[static_cast<size_t>(t)]) continue;
            const TTagPositionRec tp = r.tag_positions_in_line->Item(t);
            // The position -1 marks the place as a tag, which also gives it sort level -1.
            addPlace(-1, tp.tag_position, tp.used_length, tp.tagnumber_1Based);
        }

    if (!SortAndTagPosList)
        SortAndTagPosList = std::make_unique<TVMBaseDataClass>(
            nullptr, &EntryClassOf<TSortAndTagPosEntry>, 0, 0, Signature());
    // The list is reused from row to row, so it holds the places of one line at a time.
    SortAndTagPosList->Clear();
    for (const TDisplayedConcLine::TPlace& pl : out.places) {
        auto e = std::make_unique<TSortAndTagPosEntry>(SortAndTagPosList.get());
        // A tag is stored with span position 0, so is_tag has to be read before span_position
        // means anything.
        e->span_position = pl.span_position < 0 ? 0 : pl.span_position;
        e->start = pl.start;
        e->length = pl.length;
        e->tag_number = pl.tag_number;
        e->is_tag = pl.span_position < 0;
        SortAndTagPosList->Add(std::move(e));
    }
    return out;
}

// The list stays owned by this object, and its entries are replaced the next time DisplayedLine
// lays out a row.
TVMBaseDataClass* TConcordanceList::SortAndTagList() { return SortAndTagPosList.get(); }

// Handles the line, text, date and number columns itself and passes other columns, and rows
// without an entry, to TVMEldestSister.
TGrid_data_rec TConcordanceList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    const TConcordanceEntry* line = Line(ARow);
    if (!line) return TVMEldestSister::DrawgridDataRec(ATrueCol, ARow);
    namespace C = Conc_columns;
    if (ATrueCol == C::kLine) {
        TGrid_data_rec d = rowDatum(ATrueCol, ARow, line);
        // Besides giving the text, this call refills SortAndTagPosList, so after the cell is
        // fetched the list matches this row.
        TDisplayedConcLine shown = DisplayedLine(ARow);
        d.kind = TGridDatumKind::ConcordanceLine;
        d.word = std::move(shown.text);
        d.centre_position = shown.centre;
        return d;
    }
    const TQuindleEntryRec& r = line->fData;
    auto textCell = [&](std::u16string text) {
        TGrid_data_rec d = rowDatum(ATrueCol, ARow, line);
        d.kind = TGridDatumKind::Text;
        d.word = std::move(text);
        return d;
    };
    switch (ATrueCol) {
        case C::kSet: {
            TGrid_data_rec d = textCell(line->GetCategory(C::kSet));
            d.category_colour = line->GetCategoryColour(C::kSet);
            return d;
        }
        case C::kTagContext:
            return textCell(r.tagfile_tag_context ? *r.tagfile_tag_context : std::u16string());
        case C::kFile:
            return textCell(LineFilename(r.filenum_1_based_original));
        case C::kDate: {
            // 0 stands for no date and gives an empty cell.
            if (r.textfile_date == 0) return textCell(u"");
            // Days from 30 December 1899 as the text's date is kept; 25569 of them
            // before 1 January 1970 (the civil date as in Hinnant's civil_from_days).
            const int64_t z = static_cast<int64_t>(std::floor(r.textfile_date)) - 25569 + 719468;
            // Integer division rounds towards zero, so negative days are moved down first to land
            // in the earlier era.
            const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
            const int64_t doe = z - era * 146097;
            const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
            const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
            const int64_t mp = (5 * doy + 2) / 153;
            const int64_t dd = doy - (153 * mp + 2) / 5 + 1;
            // mp counts months from March, so 0 is March and 10 is January. January and February
            // therefore belong to the next calendar year, which the line below adds.
            const int64_t mm = mp < 10 ? mp + 3 : mp - 9;
            const int64_t yy = yoe + era * 400 + (mm <= 2 ? 1 : 0);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%04lld.%02lld.%02lld", static_cast<long long>(yy),
                          static_cast<long long>(mm), static_cast<long long>(dd));
            std::u16string t;
            for (const char* c = buf; *c; ++c) t.push_back(static_cast<char16_t>(*c));
            return textCell(t);
        }
        default:
            break;
    }
    if ((ATrueCol >= C::kWordNumber && ATrueCol <= C::kSectionPosition) ||
        ATrueCol == C::kPercent) {
        TGrid_data_rec d = rowDatum(ATrueCol, ARow, line);
        d.number = NumericalData(ATrueCol, ARow);
        // A missing value makes the cell Empty, though d.number still holds kMissingValue; the
        // kind has to be checked before the number is used.
        d.kind = d.number == kMissingValue ? TGridDatumKind::Empty : TGridDatumKind::Number;
        d.is_number = d.kind == TGridDatumKind::Number;
        // kPercent is a percentage whatever the switch says. With show_unit_places_as_percent on,
        // the even-numbered columns from 6 to kSectionPosition are percentages too.
        d.is_percentage =
            ATrueCol == C::kPercent || (show_unit_places_as_percent && ATrueCol >= 6 &&
                                        ATrueCol % 2 == 0 && ATrueCol <= C::kSectionPosition);
        return d;
    }
    return TVMEldestSister::DrawgridDataRec(ATrueCol, ARow);
}
