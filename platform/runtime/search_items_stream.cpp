// The stream of a search-item list: docs/file-formats.md, "Search items".
#include <string>

#include "platform/runtime/search_word_items.h"
#include "platform/stream/vm_stream.h"

namespace {
// The longest text in UTF-16 units that the reader passes to ReadAString as its bound, for the
// typed word and the context words alike.
constexpr int32_t kMaxWordUnits = 65536;
constexpr int32_t kMaxSpan = 101;
// typed (4), case (1), hits, limit, row (12), position flag (1), context words (4),
// two spans (8), require-all (1).
constexpr size_t kLeastRecordBytes = 31;

// Both ends of the range pass: 0 and 101 are taken, while -1 and 102 fail the stream.
int32_t readSpan(TVMStream& s) {
    const int32_t span = s.ReadInt32();
    if (span < 0 || span > kMaxSpan) s.Fail("search item span " + std::to_string(span));
    return span;
}
}  // namespace

// The order and widths here must match ReadFromStream field by field. The kind of each record, its
// flags and contains_tag are not written, because settle works them out again on reading.
void TBaseSearchItems::SaveToStream(TVMStream& s) const {
    s.WriteInt32(kStreamVersion);
    s.WriteByte(static_cast<uint8_t>(fKind));
    s.WriteBool(fRequireAll);
    s.WriteBool(fExactPosition);
    s.WriteInt32(fSingleWord);
    s.WriteInt32(fLCID);
    s.WriteUInt16(fTagOn);
    s.WriteUInt16(fTagOff);
    s.WriteInt32(Count());
    for (const TSearchWordRec& r : fItems) {
        WriteAString(s, r.typed);
        s.WriteBool(r.case_sensitive);
        s.WriteInt32(r.hits);
        s.WriteInt32(r.limit);
        s.WriteInt32(r.source_row);
        s.WriteBool(r.record_sw_position);
        WriteAString(s, r.own_context_words);
        s.WriteInt32(r.own_context_left);
        s.WriteInt32(r.own_context_right);
        s.WriteBool(r.own_require_all);
    }
}

// Everything is read into a local list first. This list's members are assigned only after the last
// record has been read, so a half-read list never stands here.
void TBaseSearchItems::ReadFromStream(TVMStream& s) {
    const int32_t version = s.ReadInt32();
    if (version != kStreamVersion) s.Fail("search items version " + std::to_string(version));
    const uint8_t kind = s.ReadByte();
    if (kind != static_cast<uint8_t>(fKind)) s.Fail("search items of kind " + std::to_string(kind));
    TBaseSearchItems read(fKind);
    read.fRequireAll = s.ReadBool();
    read.fExactPosition = s.ReadBool();
    const int32_t single = s.ReadInt32();
    read.fLCID = s.ReadInt32();
    read.fTagOn = s.ReadUInt16();
    read.fTagOff = s.ReadUInt16();
    const int32_t n = s.ReadCount(kLeastRecordBytes);
    // The single word can be checked only now that the count is known. With n = 3, kAllWords and 0
    // to 2 pass, and 3 fails.
    if (single < kAllWords || single >= n)
        s.Fail("search items single word " + std::to_string(single));
    read.fSingleWord = single;
    read.fItems.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        TSearchWordRec r;
        r.typed = ReadAString(s, kMaxWordUnits);
        r.case_sensitive = s.ReadBool();
        r.hits = s.ReadInt32();
        r.limit = s.ReadInt32();
        r.source_row = s.ReadInt32();
        r.record_sw_position = s.ReadBool();
        r.own_context_words = ReadAString(s, kMaxWordUnits);
        r.own_context_left = readSpan(s);
        r.own_context_right = readSpan(s);
        r.own_require_all = s.ReadBool();
        // Needs the case setting and the list's markup characters, which is why the header comes
        // before the records. It leaves record_sw_position as stored.
        read.settle(r);
        read.fItems.push_back(std::move(r));
    }
    // The kind is not copied, since it was checked above to be equal.
    fRequireAll = read.fRequireAll;
    fExactPosition = read.fExactPosition;
    fSingleWord = read.fSingleWord;
    fLCID = read.fLCID;
    fTagOn = read.fTagOn;
    fTagOff = read.fTagOff;
    fItems = std::move(read.fItems);
}
