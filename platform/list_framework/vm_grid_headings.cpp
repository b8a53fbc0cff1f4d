/*
 * Keeps a list's headings in display order, finds one by the true column it shows, and moves the
 * whole set to and from a stream. The lookups by true column share one linear search. Reading must
 * take the fields in exactly the order saving writes them, since nothing in the stream names a
 * field.
 */
#include "platform/list_framework/vm_grid_headings.h"

#include "platform/stream/vm_stream.h"

namespace {
// Caption, formula and number format are short texts; a longer one is damage.
constexpr int32_t kMaxHeadingText = 4096;
// The fixed bytes of one heading besides its three texts.
constexpr size_t kHeadingFixedBytes = 4 + 4 + 1 + 1 + 1 + 1 + 1 + 3 * 4;
}  // namespace

void TGridHeaderList::Delete(int32_t i) {
    // Called only for its range check: at() throws on a bad index, whereas erase with one would be
    // undefined behaviour.
    Get(i);
    fHeadings.erase(fHeadings.begin() + i);
}

// Hidden headings are found too. If two headings show the same true column, the first in display
// order wins.
int32_t TGridHeaderList::IndexOfTrueColumn(int32_t c) const {
    for (size_t i = 0; i < fHeadings.size(); ++i)
        if (fHeadings[i].true_column == c) return static_cast<int32_t>(i);
    return -1;
}

const TGridHeading* TGridHeaderList::OfTrueColumn(int32_t c) const {
    const int32_t i = IndexOfTrueColumn(c);
    return i < 0 ? nullptr : &fHeadings[static_cast<size_t>(i)];
}

TGridHeading* TGridHeaderList::OfTrueColumn(int32_t c) {
    const int32_t i = IndexOfTrueColumn(c);
    return i < 0 ? nullptr : &fHeadings[static_cast<size_t>(i)];
}

void TGridHeaderList::SaveToStream(TVMStream& s) const {
    s.WriteInt32(Count());
    for (const TGridHeading& h : fHeadings) {
        WriteAString(s, h.caption, kMaxHeadingText);
        s.WriteInt32(h.true_column);
        s.WriteInt32(h.width);
        s.WriteBool(h.visible);
        s.WriteByte(static_cast<uint8_t>(h.computed_kind));
        s.WriteByte(h.alignment);
        s.WriteByte(h.number_kind);
        s.WriteBool(h.sort_ascending);
        WriteAString(s, h.formula, kMaxHeadingText);
        WriteAString(s, h.number_format, kMaxHeadingText);
    }
    s.WriteBool(fDatesTimesRounded);
}

void TGridHeaderList::ReadFromStream(TVMStream& s) {
    // The smallest heading takes 25 bytes: 13 for the plain fields and 4 for each of the three
    // texts.
    const int32_t n = s.ReadCount(kHeadingFixedBytes);
    std::vector<TGridHeading> headings(static_cast<size_t>(n));
    for (TGridHeading& h : headings) {
        h.caption = ReadAString(s, kMaxHeadingText);
        h.true_column = s.ReadInt32();
        h.width = s.ReadInt32();
        h.visible = s.ReadBool();
        // The kind is signed but travels as a byte: kColumnStandard (-1) is stored as 255, and the
        // cast to int8_t makes it -1 again.
        h.computed_kind = static_cast<int8_t>(s.ReadByte());
        if (h.computed_kind < kColumnStandard || h.computed_kind > kColumnRelEntropy)
            s.Fail("heading kind " + std::to_string(h.computed_kind));
        h.alignment = s.ReadByte();
        h.number_kind = s.ReadByte();
        h.sort_ascending = s.ReadBool();
        h.formula = ReadAString(s, kMaxHeadingText);
        h.number_format = ReadAString(s, kMaxHeadingText);
    }
    const bool rounded = s.ReadBool();
    // Nothing in the object changes before this point, so a read that throws leaves both the old
    // headings and the old flag.
    fHeadings = std::move(headings);
    fDatesTimesRounded = rounded;
}
