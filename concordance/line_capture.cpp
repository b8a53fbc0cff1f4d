/*
 * Cuts one line out of a text buffer around a hit, computes sort positions for the words about it,
 * and writes the end values of text units back into rows. A capture copies a window of text and
 * kinds, turns ignored tags outside the hit into character 1, then compacts the copy in place,
 * which drops those characters and finds the midpoint. Sort positions come from the buffer's
 * kinds, not from the captured line; they stay in fSortInfo until copied to a record, so they must
 * be computed first. Unit ends depend on flags and row marks kept for each kind of unit.
 */
#include "concordance/line_capture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "foundation/text_reading/text_tag_handler.h"
#include "platform/list_framework/vm_base_data_class.h"
#include "platform/text/char_kinds.h"

namespace {
using namespace Char_kinds;
constexpr uint16_t kKeptInHit = 0x0400;

// Tag and marker bits first: a sentence end or a numbered tag is never a letter.
bool isTagOrMarkerKind(uint16_t k) { return (k & kIgnored) != 0; }
bool isMarkerKind(uint16_t k) { return (k & kTextMarker) == kTextMarker; }
bool isTagKind(uint16_t k) { return isTagOrMarkerKind(k) && !isMarkerKind(k); }
bool isWordKind(uint16_t k) {
    if (isTagOrMarkerKind(k)) return false;
    return k == kDefined || (k & (kAlpha | kDigit)) != 0;
}
bool isSpaceLikeKind(uint16_t k) {
    return !isTagOrMarkerKind(k) && (k & (kSpace | kControl | kBlank)) != 0;
}
int32_t tagNumber(uint16_t k) { return k & kTagNumberBits; }

// Offsets and lengths in the sort records are 16 bits wide, so a distant word saturates instead of
// wrapping: 40000 becomes 32767.
int16_t clamp16(int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

template <typename C>
void blankTags(int32_t hitStart, C* line, uint16_t* kinds, uint16_t code, char16_t fill,
               int32_t hitLength, int32_t n) {
    // Remembered before the clamping below: a start outside 0 to n becomes an edge of the line,
    // and tags lying before that edge must not be taken into the hit.
    const bool hitInLine = hitStart >= 0 && hitStart <= n;
    hitStart = std::clamp(hitStart, 0, n);
    const int32_t hitEnd = std::clamp(hitStart + std::max(hitLength, 0), hitStart, n);
    int32_t hs = hitStart;
    // Never back past the line start.
    while (hitInLine && hs > 0 && kinds[hs - 1] == code) kinds[--hs] = kKeptInHit;
    int32_t i = 0;
    while (i < n) {
        if (kinds[i] != code) {
            ++i;
            continue;
        }
        int32_t j = i;
        // Only the run's first character is tested against the hit, so a run that begins inside is
        // kept to its end. With a hit from 10 up to 15 and tag characters at 13 to 17, the whole
        // run is marked.
        if (i >= hs && i < hitEnd) {
            while (j < n && kinds[j] == code) kinds[j++] = kKeptInHit;
        } else {
            while (j < n && kinds[j] == code && j != hs) line[j++] = static_cast<C>(fill);
            // With an empty hit i can stand on hs itself, where the fill loop stops at once; this
            // step keeps the outer loop moving.
            if (j == i) ++j;
        }
        i = j;
    }
}

// Reads at i and writes at o. Since o never passes i, and a character and its kind are read before
// anything is written, input and output can share their arrays. For a, two plain spaces and b,
// with the hit at 3, the second space is dropped, b lands at 2 and the answer is 2.
template <typename C>
int32_t compact(int32_t hitStart, int32_t hitEnd, const C* src, C* dst, int32_t& spaces,
                const uint16_t* kinds, const uint16_t* kindsEnd, uint16_t* kindsOut, int32_t n,
                bool wide, int32_t& lineLength) {
    using U = std::make_unsigned_t<C>;
    int32_t o = 0;
    int32_t i = 0;
    int32_t mid = 0;
    bool midSet = false;
    for (; i < n && kinds + i < kindsEnd; ++i) {
        const uint16_t k = kinds[i];
        const U c = static_cast<U>(src[i]);
        // Counted before the tests below, so a space that collapses still adds to the count. If
        // the loop never reaches the hit, the midpoint stays 0.
        if (i >= hitStart && i < hitEnd) {
            if (isSpaceLikeKind(k)) ++spaces;
            if (!midSet) {
                mid = o;
                midSet = true;
            }
        }
        if (c == 0) break;
        if (c == 1) continue;
        C out = static_cast<C>(c);
        if (c == 0x19) {
            out = static_cast<C>('<');
        } else if (c == 0x18) {
            out = static_cast<C>('>');
        } else if (c <= 0x20) {
            out = static_cast<C>(' ');
            if (k <= kTextMarker && o > 0 && dst[o - 1] == static_cast<C>(' ')) continue;
        }
        dst[o] = out;
        kindsOut[o] = k;
        ++o;
    }
    std::fill(kindsOut + o, kindsOut + n, uint16_t{0});
    // A wide line can need n + 3 characters, as o can reach n before the two spaces and the zero.
    // In 8-bit text, 4 characters read and 3 kept give one padding space and a length of 4.
    if (wide) {
        dst[o] = dst[o + 1] = static_cast<C>(' ');
        lineLength = o + 2;
    } else {
        while (o < i) dst[o++] = static_cast<C>(' ');
        lineLength = o;
    }
    dst[lineLength] = 0;
    return mid;
}
}  // namespace

int32_t CopyAttributesAndText(const uint16_t* kindsIn, uint16_t* kindsOut, const void* textIn,
                              void* textOut, int32_t n, bool wide) {
    if (n <= 0) return 0;
    std::memcpy(kindsOut, kindsIn, static_cast<size_t>(n) * 2);
    std::memmove(textOut, textIn, static_cast<size_t>(n) * (wide ? 2 : 1));
    return n;
}

void BlankTagCharsOutsideHit(int32_t hitStart, void* lineStart, uint16_t* kinds, uint16_t code,
                             char16_t fill, int32_t hitLength, int32_t n, bool wide) {
    if (wide)
        blankTags(hitStart, static_cast<char16_t*>(lineStart), kinds, code, fill, hitLength, n);
    else
        blankTags(hitStart, static_cast<char*>(lineStart), kinds, code, fill, hitLength, n);
}

int32_t CompactConcordanceLine(int32_t hitStart, int32_t hitEnd, const void* source,
                               void* destination, int32_t& hitSpaceCount, const uint16_t* kinds,
                               const uint16_t* kindsEnd, uint16_t* kindsOut, int32_t n, bool wide,
                               int32_t& lineLength) {
    if (wide)
        return compact(hitStart, hitEnd, static_cast<const char16_t*>(source),
                       static_cast<char16_t*>(destination), hitSpaceCount, kinds, kindsEnd,
                       kindsOut, n, true, lineLength);
    return compact(hitStart, hitEnd, static_cast<const char*>(source),
                   static_cast<char*>(destination), hitSpaceCount, kinds, kindsEnd, kindsOut, n,
                   false, lineLength);
}

Search_engines::TSpanPositions SortPositionLimits(
    std::initializer_list<Search_engines::TSpanPositions> spans) {
    // Starting from the fixed positions means no span can narrow the result: an empty list gives
    // 45 to 55, and a span of 40 to 50 gives 40 to 55.
    Search_engines::TSpanPositions r{kFirstFixedPosition, kLastFixedPosition};
    for (const auto& s : spans) {
        r.left = std::min(r.left, s.left);
        r.right = std::max(r.right, s.right);
    }
    return r;
}

void TConcLineCapture::SetCharactersToSaveOnDisk(int32_t n) {
    fCharactersToSaveonDisk = std::clamp(n, 1, kMaxCharactersToSave);
    fTempKinds.assign(static_cast<size_t>(fCharactersToSaveonDisk) + 2, 0);
}

bool TConcLineCapture::CaptureConcordanceLine(int32_t swSpaces, const TSearchFound_Rec& hit,
                                              TCapturedLine& out) {
    std::fill(fTempKinds.begin(), fTempKinds.end(), uint16_t{0});
    out = TCapturedLine{};
    if (!buffer.text_start || !buffer.kinds_start || buffer.kinds_end < buffer.kinds_start)
        return false;
    const int32_t size = static_cast<int32_t>(buffer.kinds_end - buffer.kinds_start);
    const int32_t h = std::clamp(hit.kind_index, 0, size);
    int32_t n = fCharactersToSaveonDisk;
    // c is the hit's offset in the line: half the width, unless the text begins too near. With a
    // width of 1000 and a hit at 200, c falls from 500 to 200, missing_left is 300 and start is 0;
    // if the text has 900 characters, n then drops to 900.
    int32_t c = n / 2;
    if (h < c) {
        out.missing_left = c - h;
        c = h;
    }
    const int32_t start = h - c;
    n = std::min(n, size - start);  // never past the buffer's last character
    if (n < 1) return false;
    const int32_t cs = buffer.wide ? 2 : 1;
    uint8_t* text = static_cast<uint8_t*>(buffer.text_start) + static_cast<size_t>(start) * cs;
    uint16_t* kinds = buffer.kinds_start + start;
    // The handler is given the buffer itself and must run before the copy, so that kinds it
    // changes there reach the line.
    if (tagfile_tags_wanted && tag_handler) {
        if (buffer.wide)
            tag_handler->CheckBufferForTagFileMarkup(ttho_keep, false, false,
                                                     reinterpret_cast<char16_t*>(text), kinds,
                                                     tag_clearing_max, start, n);
        else
            tag_handler->CheckBufferForTagFileMarkup(ttho_keep, false, false,
                                                     reinterpret_cast<char*>(text), kinds,
                                                     tag_clearing_max, start, n);
    }
    // Room for the n characters, two spaces and a zero.
    std::vector<uint8_t> line(static_cast<size_t>(n + 3) * cs, 0);
    CopyAttributesAndText(kinds, fTempKinds.data(), text, line.data(), n, buffer.wide);
    // Character 1 is the fill because compacting drops it, and its kind with it. This works on the
    // copies, so the buffer keeps its tags.
    if (has_ignore_tags)
        BlankTagCharsOutsideHit(c, line.data(), fTempKinds.data(), kIgnored, 1, hit.hit_characters,
                                n, buffer.wide);
    int32_t spaces = 0;
    int32_t length = 0;
    // Both kinds arguments are the same array, so LineKinds matches the cleaned line afterwards.
    // The midpoint differs from c when characters before the hit were dropped.
    out.midpoint = CompactConcordanceLine(c, c + hit.hit_characters, line.data(), line.data(),
                                          spaces, fTempKinds.data(), fTempKinds.data() + n,
                                          fTempKinds.data(), n, buffer.wide, length);
    out.hit_spaces = spaces - swSpaces;
    out.line.resize(static_cast<size_t>(length));
    if (buffer.wide) {
        std::memcpy(out.line.data(), line.data(), static_cast<size_t>(length) * 2);
    } else {
        // Each byte is widened unsigned, with no code page applied: 0xE9 becomes the unit 0x00E9.
        for (int32_t i = 0; i < length; ++i) out.line[static_cast<size_t>(i)] = line[i];
    }
    return true;
}

namespace {
// The walks over the buffer's kinds; indexes are buffer character indexes.
struct TWalk {
    const uint16_t* kinds;
    int32_t size;
    const void* text;
    bool wide;

    uint16_t charAt(int32_t i) const {
        return wide ? static_cast<const char16_t*>(text)[i]
                    : static_cast<uint8_t>(static_cast<const char*>(text)[i]);
    }

    // From e (a word or numbered tag character) backward over one word: its first
    // character (tags included), its length without tags and its tag.
    void ScanWordBackward(int32_t e, int32_t& first, int32_t& length, int32_t& tag) const {
        int32_t i = e;
        length = 0;
        tag = 0;
        for (; i >= 0; --i) {
            const uint16_t k = kinds[i];
            if (isWordKind(k)) {
                ++length;
            } else if (isTagKind(k)) {
                // Tags belong to the word while their numbers agree. A different number ends it,
                // so neighbours tagged 5 and 7 with no space between them are split; tags without
                // a number are passed over.
                const int32_t t = tagNumber(k);
                if (t != 0 && tag != 0 && t != tag) break;
                if (t != 0) tag = t;
            } else {
                break;
            }
        }
        first = i + 1;
    }

    // From i backward to the last character of the previous word (-1 none); answers the
    // highest barrier crossed.
    Tcollocates_stop_at BarrierLevelBackward(int32_t& i) const {
        Tcollocates_stop_at level = 0;
        for (; i >= 0; --i) {
            const uint16_t k = kinds[i];
            // A numbered tag stops the walk because it may trail the previous word, and
            // ScanWordBackward must start on it to pick up its number.
            if (isWordKind(k) || (isTagKind(k) && tagNumber(k) != 0)) break;
            if (isMarkerKind(k))
                level = std::max(level, MarkerCodeToBarrierLevel(tagNumber(k)));
            else if (!isTagOrMarkerKind(k) && (k & kPunct) != 0)
                level = std::max<Tcollocates_stop_at>(level, 1);
        }
        return level;
    }

    // From i forward to the next word's first character (size at the text end);
    // answers the highest barrier crossed, tag the numbered tag met.
    Tcollocates_stop_at BarrierLevelForward(int32_t& i, int32_t& tag) const {
        Tcollocates_stop_at level = 0;
        tag = 0;
        for (; i < size; ++i) {
            const uint16_t k = kinds[i];
            if (isWordKind(k)) break;
            // A zero character ends the text early; moving i to size lets the caller use one end
            // test for both cases.
            if (charAt(i) == 0) {
                i = size;
                break;
            }
            if (isMarkerKind(k))
                level = std::max(level, MarkerCodeToBarrierLevel(tagNumber(k)));
            else if (isTagKind(k)) {
                if (tag == 0) tag = tagNumber(k);
            } else if ((k & kPunct) != 0)
                level = std::max<Tcollocates_stop_at>(level, 1);
        }
        return level;
    }

    // From a word's first character forward: one past its end, its length without tags.
    int32_t ScanWordForward(int32_t i, int32_t& length, int32_t& tag) const {
        // tag is not reset, because it enters with the number met in the gap before the word. With
        // 5 coming in, a following tag 5 is taken into the word and a tag 7 ends it.
        length = 0;
        for (; i < size; ++i) {
            const uint16_t k = kinds[i];
            if (isWordKind(k)) {
                ++length;
            } else if (isTagKind(k)) {
                const int32_t t = tagNumber(k);
                if (t != 0 && tag != 0 && t != tag) break;
                if (t != 0) tag = t;
            } else {
                break;
            }
        }
        return i;
    }
};
}  // namespace

void TConcLineCapture::ComputeLineSortPositions(const TSearchFound_Rec& hit, int32_t left,
                                                int32_t right, bool swContainsTag) {
    fSortInfo.fill(TSortInfoRec{});
    if (!buffer.kinds_start || buffer.kinds_end < buffer.kinds_start || !buffer.text_start) return;
    left = std::clamp(left, 0, kNodePosition);
    right = std::clamp(right, kNodePosition, kSpanPositions - 1);
    const TWalk w{buffer.kinds_start, static_cast<int32_t>(buffer.kinds_end - buffer.kinds_start),
                  buffer.text_start, buffer.wide};
    const int32_t h = std::clamp(hit.kind_index, 0, w.size);
    const int32_t he = std::clamp(h + std::max(hit.hit_characters, 0), h, w.size);

    TSortInfoRec& node = fSortInfo[kNodePosition];
    int32_t nodeStart = h;
    const bool startsWithNumberedTag = h < he && isTagKind(w.kinds[h]) && tagNumber(w.kinds[h]);
    // Leading tag characters are skipped so that the node starts at its word, unless the search
    // word has a tag and the hit begins with a numbered one. A skipped tag of 4 characters gives a
    // start position of 4.
    if (!(swContainsTag && startsWithNumberedTag))
        while (nodeStart < he && isTagKind(w.kinds[nodeStart])) ++nodeStart;
    node.start_position = clamp16(nodeStart - h);
    for (int32_t i = h; i < he; ++i)
        if (isTagKind(w.kinds[i]) && tagNumber(w.kinds[i]) != 0) {
            node.Tag_number_1Based = static_cast<uint8_t>(tagNumber(w.kinds[i]));
            break;
        }

    // Left of the node: a gap, then a word, until the left limit or the buffer start.
    int32_t i = h - 1;
    // p is lowered before use, so the nearest word gets the position next to the node. The barrier
    // stored with a word is that of the gap on its right, as in the loop for the right side.
    for (int32_t p = kNodePosition; p > left && i >= 0;) {
        const Tcollocates_stop_at level = w.BarrierLevelBackward(i);
        if (i < 0) break;
        TSortInfoRec& r = fSortInfo[static_cast<size_t>(--p)];
        r.barrier = level;
        int32_t first = 0, length = 0, tag = 0;
        w.ScanWordBackward(i, first, length, tag);
        // first includes leading tags, so the sort start moves past them while the walk resumes
        // before first. A word starting at 94 with the hit at 100 gets -6.
        int32_t start = first;
        while (start < i && isTagKind(w.kinds[start])) ++start;
        r.start_position = clamp16(start - h);
        r.coll_length = clamp16(length);
        r.Tag_number_1Based = static_cast<uint8_t>(tag);
        i = first - 1;
    }

    // The node and right of it: the hit is one word even when it holds spaces.
    const int32_t nodeLength = he - nodeStart;
    node.coll_length = clamp16(nodeLength < 0 ? hit.hit_characters : nodeLength);
    i = he;
    // The barrier is stored before the limit is tested, so the last position gets one too. i and
    // tag then pass from the gap walk into the word walk.
    for (int32_t p = kNodePosition;;) {
        int32_t tag = 0;
        fSortInfo[static_cast<size_t>(p)].barrier = w.BarrierLevelForward(i, tag);
        if (p >= right || i >= w.size) break;
        TSortInfoRec& r = fSortInfo[static_cast<size_t>(++p)];
        r.start_position = clamp16(i - h);
        int32_t length = 0;
        i = w.ScanWordForward(i, length, tag);
        r.coll_length = clamp16(length);
        r.Tag_number_1Based = static_cast<uint8_t>(tag);
    }
}

void TConcLineCapture::CopySortPositionsTo(TQuindleEntryRec& r, int32_t left, int32_t right) const {
    // The clamps hold left to 45 or less and right to 55 or more, so the fixed positions are
    // copied in full and neither list repeats one of them.
    left = std::clamp(left, 0, kFirstFixedPosition);
    right = std::clamp(right, kLastFixedPosition, kSpanPositions - 1);
    if (!r.other_left_collocs) r.other_left_collocs = std::make_unique<TSortInfoRecList>();
    if (!r.other_right_collocs) r.other_right_collocs = std::make_unique<TSortInfoRecList>();
    r.other_left_collocs->Clear();
    r.other_right_collocs->Clear();
    for (int32_t p = kFirstFixedPosition - 1; p >= left; --p)
        r.other_left_collocs->Add(fSortInfo[static_cast<size_t>(p)]);
    for (int32_t p = kFirstFixedPosition; p <= kLastFixedPosition; ++p)
        r.fixed_sort_positions[static_cast<size_t>(p - kFirstFixedPosition)] =
            fSortInfo[static_cast<size_t>(p)];
    for (int32_t p = kLastFixedPosition + 1; p <= right; ++p)
        r.other_right_collocs->Add(fSortInfo[static_cast<size_t>(p)]);
}

void TTextStructureEnds::HandleEnds(const TSearchStatsRec& ended, TVMBaseDataClass& lines) {
    // Each kind has its own pair of fields: kind 1, the paragraph, has its number at 8 and its end
    // value at 48.
    for (int32_t kind = 0; kind < 4; ++kind) {
        const int32_t n = ended.Get<int32_t>(4 + 4 * static_cast<size_t>(kind));
        if (n != 0)
            MarkTextStructureEnd(kind, n, ended.Get<int32_t>(44 + 4 * static_cast<size_t>(kind)),
                                 lines);
    }
}

void TTextStructureEnds::HandleSentenceEnd(int32_t n, int32_t v, TVMBaseDataClass& lines) {
    MarkTextStructureEnd(0, n, v, lines);
}
void TTextStructureEnds::HandleParagraphEnd(int32_t n, int32_t v, TVMBaseDataClass& lines) {
    MarkTextStructureEnd(1, n, v, lines);
}
void TTextStructureEnds::HandleHeadingEnd(int32_t n, int32_t v, TVMBaseDataClass& lines) {
    MarkTextStructureEnd(2, n, v, lines);
}
void TTextStructureEnds::HandleSectionEnd(int32_t n, int32_t v, TVMBaseDataClass& lines) {
    MarkTextStructureEnd(3, n, v, lines);
}

void TTextStructureEnds::MarkTextStructureEnd(int32_t kind, int32_t n, int32_t endValue,
                                              TVMBaseDataClass& lines) {
    // With no row added since this kind last ended there is nothing to mark. LineAdded must
    // therefore be called for new rows, or their ends are skipped here.
    if (!fFlags[static_cast<size_t>(kind)]) return;
    fFlags[static_cast<size_t>(kind)] = false;
    const size_t numberAt = 4 + 4 * static_cast<size_t>(kind);
    const int32_t first = std::max(fMarks[static_cast<size_t>(kind)], 0);
    // Walks from the newest row back. If rows 5 to 7 carry the numbers 11, 12 and 12 and unit 12
    // ends, rows 7 and 6 get the end value and row 5 stops the walk; the mark becomes 8, so the
    // next end of this kind does not revisit them.
    for (int32_t row = lines.Count() - 1; row >= first; --row) {
        auto* e = dynamic_cast<TConcordanceEntry*>(lines.Get(row));
        if (!e || e->fData.extras.Get<int32_t>(numberAt) != n) break;
        e->fData.extras.Set<int32_t>(40 + numberAt, endValue);
    }
    fMarks[static_cast<size_t>(kind)] = lines.Count();
}
