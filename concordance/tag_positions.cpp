/*
 * Finds the tag runs in one concordance line and keeps them, with their colours, as a list that is
 * stored with the line. MakeTagPositions walks the kinds of the line's characters and passes each
 * run to AddTagPosition, which chooses the colours and appends a record. SaveToStream and
 * ReadFromStream move the records as raw bytes, so the layout of the structs is also the stored
 * format. The item count is passed to the reader as an argument, and its sign tells the two stored
 * forms apart.
 */
#include "concordance/tag_positions.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/stream/vm_stream.h"
#include "platform/text/char_kinds.h"

namespace {
constexpr uint16_t kKeptInHit = 0x0400;
}  // namespace

int32_t TagDisplayKind(int32_t tagType) {
    if (tagType == 1) return 5;
    if (tagType == 2) return 6;
    return 4;
}

TTagPositionRec TTagPositionsList::Item(int32_t i) const {
    if (i < 0 || i >= Count()) {
        TTagPositionRec r;
        r.tagnumber_1Based = -1;
        return r;
    }
    return fItems[static_cast<size_t>(i)];
}

int32_t TTagPositionsList::TagNumber(int32_t i) const {
    if (i < 0 || i >= Count()) return 0;
    return fItems[static_cast<size_t>(i)].tagnumber_1Based;
}

void TTagPositionsList::Clear() {
    extrainfo = {};
    fItems.clear();
}

void TTagPositionsList::SetToZeroLength(int32_t i) {
    if (i >= 0 && i < Count()) fItems[static_cast<size_t>(i)].used_length = 0;
}

void TTagPositionsList::ChangeColoursTo(const std::vector<TStoredTagRec>& tags) {
    for (TTagPositionRec& r : fItems) {
        // Number 1 takes tags[0]. Runs numbered 0, or past the end of tags, keep the colours they
        // have.
        if (r.tagnumber_1Based < 1 || r.tagnumber_1Based > static_cast<int32_t>(tags.size()))
            continue;
        const TStoredTagRec& t = tags[static_cast<size_t>(r.tagnumber_1Based - 1)];
        r.tag_colours = {t.foreground_colour, t.background_colour};
    }
}

bool TTagPositionsList::AddTagPosition(int32_t position, int32_t length, int32_t tagNumber,
                                       const TTagColourSource& colours) {
    TTagPositionRec r;
    // The record holds 16-bit fields, so a length or position of 40000 is stored as 32767 instead
    // of wrapping to a negative number.
    r.used_length = static_cast<int16_t>(std::min<int32_t>(length, INT16_MAX));
    r.tag_position = static_cast<int16_t>(std::min<int32_t>(position, INT16_MAX));
    r.tagnumber_1Based = static_cast<int16_t>(tagNumber);
    bool numbered = false;
    const auto* tags = colours.tagfile_tags;
    if (tags && tagNumber >= 1 && tagNumber <= static_cast<int32_t>(tags->size())) {
        const TStoredTagRec& t = (*tags)[static_cast<size_t>(tagNumber - 1)].FromSwapFile;
        r.tag_colours = {t.foreground_colour, t.background_colour};
        numbered = true;
    } else {
        r.tag_colours = {colours.tag_text_colour, colours.tag_background_colour};
    }
    fItems.push_back(r);
    return numbered;
}

bool TTagPositionsList::MakeTagPositions(const uint16_t* kinds, int32_t n,
                                         const TTagColourSource& colours) {
    bool numbered = false;
    int32_t i = 0;
    while (i < n) {
        const uint16_t k = kinds[i];
        uint16_t runKind = 0;  // the kind the rest of the run repeats
        int32_t tag = 0;
        if (k == kKeptInHit) {
            runKind = k;
        } else if ((k & Char_kinds::kIgnored) != 0 && (k & Char_kinds::kMarkerBit) != 0) {
            // Here the rest of the run repeats kTextMarker, not the kind of its first character,
            // which alone carries the number. A start for tag 3 at index 5 followed by two markers
            // gives position 5, length 3, tag 3. Without a marker behind it, runKind stays 0 and
            // the scan moves on by one.
            if (i + 1 < n && kinds[i + 1] == Char_kinds::kTextMarker) {
                runKind = Char_kinds::kTextMarker;
                tag = k & Char_kinds::kTagNumberBits;
            }
        } else if ((k & Char_kinds::kIgnored) != 0 && (k & Char_kinds::kTagNumberBits) != 0) {
            runKind = k;
            tag = k & Char_kinds::kTagNumberBits;
        }
        if (runKind == 0) {
            ++i;
            continue;
        }
        int32_t j = i + 1;
        while (j < n && kinds[j] == runKind) ++j;
        if (AddTagPosition(i, j - i, tag, colours)) numbered = true;
        i = j;
    }
    return numbered;
}

void TTagPositionsList::SaveToStream(TVMStream& s) {
    // A version above 2 that was read earlier is kept.
    extrainfo.version = std::max(extrainfo.version, kCurrentVersion);
    s.WriteBytes(&extrainfo, sizeof(extrainfo));
    for (const TTagPositionRec& r : fItems) s.WriteBytes(&r, sizeof(r));
}

bool TTagPositionsList::ReadFromStream(int32_t n, TVMStream& s) {
    try {
        if (n == std::numeric_limits<int32_t>::min()) s.Fail("tag position count");
        // Reading goes into locals, which replace the members only after everything has succeeded.
        // When n > 0 the stream has no extra record, so the search word's position compared below
        // is the one the list already holds.
        TTagPositionsExtraRec extra = extrainfo;
        const int32_t count = n < 0 ? -n : n;
        if (n < 0) {
            s.Require(static_cast<int64_t>(sizeof(extra)), "tag positions");
            s.ReadExact(&extra, sizeof(extra));
        }
        // Asked before the vector is sized, so that a damaged count is met before memory is
        // reserved for it. The product is 64-bit because 200,000,000 items would need
        // 3,200,000,000 bytes, more than an int32_t holds.
        s.Require(static_cast<int64_t>(count) * 16, "tag positions");
        std::vector<TTagPositionRec> items(static_cast<size_t>(count));
        for (TTagPositionRec& r : items) s.ReadExact(&r, sizeof(r));
        if (n > 0) extra.version = 0;
        // Old-form data: every item is read so that the stream stays in step.
        if (extra.version == 0 && !items.empty() &&
            items[0].tag_position == extra.centre_sw_position)
            extra.search_word_started_with_Tag = 1;
        extrainfo = extra;
        fItems = std::move(items);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
