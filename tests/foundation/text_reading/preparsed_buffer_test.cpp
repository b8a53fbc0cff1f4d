// The pre-parsed buffer format: golden bytes, round trips, damaged records, and a
// text read again from its pre-parsed buffer file.
#include <gtest/gtest.h>

#include "buffer_test_support.h"
#include "foundation/text_reading/buffer_processor.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/bytes.h"
#include "support/scratch.h"

using namespace Buffer_test;
using Fields = T1ChosenFileAlteredFields;

namespace {

// Writes the high digit first, so 0x6A becomes 6A. It stops at the end of b, so a buffer that is
// too short gives a shorter string and a failed comparison, not a read past the end.
std::string hexOf(const std::vector<uint8_t>& b, size_t from, size_t n) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (size_t i = from; i < from + n && i < b.size(); ++i) {
        if (!s.empty()) s.push_back(' ');
        s.push_back(digits[b[i] >> 4]);
        s.push_back(digits[b[i] & 15]);
    }
    return s;
}

// A processor whose chunk a test sets by hand.
class TExposedProcessor : public TBufferProcessor {
public:
    TExposedProcessor(TBufferHolderPart* holder, TTextTagHandler* handler)
        : TBufferProcessor(holder, true, false, false, 0, nullptr, u"none.txt", 0, u"", 0, handler,
                           nullptr, nullptr) {}
    // StartOfText points into the member string, so the string must be set first. The count is of
    // UTF-16 units for both widths, so narrow text must be ASCII: é is one unit but two UTF-8
    // bytes.
    void SetChunk(const std::u16string& text, bool wide, std::vector<uint16_t> kinds) {
        if (wide) {
            unic_str = text;
            StartOfText = unic_str.data();
        } else {
            ansi = U16ToUtf8(text);
            StartOfText = ansi.data();
        }
        ValidBufferCharacters = static_cast<int32_t>(text.size());
        fwchar_kinds = std::move(kinds);
    }
    std::u16string Text() {
        const size_t n = size_t(ValidBufferCharacters);
        return ChunkIsUnicode() ? std::u16string(TextW(), n) : Utf8ToU16(std::string(TextA(), n));
    }
    const std::vector<uint16_t>& Kinds() const { return fwchar_kinds; }
    int64_t StreamSize() const { return CurrentStreamSize; }
};

}  // namespace

// Saving takes the file's fields from holder.filechanges and reading puts them back there.
// Processors in one test share the holder, so the fields have to be cleared between the two, or
// old values would pass for restored ones.
class PreparsedBuffer : public ::testing::Test {
protected:
    void SetUp() override { handler = std::make_unique<TTextTagHandler>(1033, 1252); }
    // Chunk 0 of the page's example: "ab" in 8-bit text.
    std::vector<uint8_t> example() {
        TExposedProcessor p(&holder, handler.get());
        holder.filechanges.bytes[Fields::kFileFormat] = File_utils::kFormat8Bit;
        holder.filechanges.SetInt64(Fields::kFileSize, 3);
        // Two characters get four kinds: the list may be longer than the text, and the two zeros
        // lie beyond its end.
        p.SetChunk(u"ab", false, {0x0302, 0x0302, 0, 0});
        p.BufferDetailsRec.HasMediaTags = true;
        p.BufferDetailsRec.Arr_OfTextMarkersFound[0] = 3;
        p.BufferDetailsRec.SectionStarts->push_back(5);
        TVMMemoryStream s;
        p.SavePreparsedBuffer(s, 0, 0);
        return s.Data();
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    TBufferHolderPart holder;
    std::unique_ptr<TTextTagHandler> handler;
};

TEST_F(PreparsedBuffer, HeaderAndChunkHaveTheirGoldenBytes) {
    TVMMemoryStream h;
    TBufferSignature().Write(h);
    ASSERT_EQ(h.Data().size(), 840u);
    EXPECT_EQ(hexOf(h.Data(), 0, 4), "01 00 00 00");
    EXPECT_EQ(hexOf(h.Data(), 832, 8), "08 00 63 00 FF FE 99 AE");
    EXPECT_EQ(std::count(h.Data().begin() + 4, h.Data().begin() + 832, 0), 828);

    const std::vector<uint8_t> b = example();
    ASSERT_EQ(b.size(), 110u);
    EXPECT_EQ(hexOf(b, 16, 8), "03 00 00 00 00 00 00 00");
    EXPECT_EQ(hexOf(b, 32, 1), "01");
    // The text length, 2, fills four bytes at offset 40, lowest byte first; the text follows at 44
    // and the number of kinds, 4, at 46.
    EXPECT_EQ(hexOf(b, 40, 6), "02 00 00 00 61 62");
    EXPECT_EQ(hexOf(b, 46, 12), "04 00 00 00 02 03 02 03 00 00 00 00");
    EXPECT_EQ(hexOf(b, 58, 12), "01 00 00 00 00 00 00 00 03 00 00 00");
    // The first of the eight text markers ends at offset 70. The seven unset ones take 7 * 4 = 28
    // bytes, which puts the number of section starts at 98 and the one start, in 8 bytes, at 102.
    EXPECT_EQ(std::count(b.begin() + 70, b.begin() + 98, 0), 28);
    EXPECT_EQ(hexOf(b, 98, 12), "01 00 00 00 05 00 00 00 00 00 00 00");
}

TEST_F(PreparsedBuffer, ChunksRoundTrip) {
    TExposedProcessor out(&holder, handler.get());
    holder.filechanges.bytes[Fields::kFileFormat] = File_utils::kFormatUtf16;
    holder.filechanges.SetInt64(Fields::kFileSize, 1234);
    TVMMemoryStream s;
    out.SetChunk(u"\u00E9t\u00E9 ", true, {0x0382, 0x0382, 0x0382, 0x0048, 0, 0});
    // The second section start below, 4000000000, is above 2147483647, so a signed 32-bit field
    // could not bring it back.
    out.BufferDetailsRec.HasSectionTags = true;
    *out.BufferDetailsRec.SectionStarts = {10, 4000000000LL};
    out.SavePreparsedBuffer(s, 0, 1);
    // Reading chunk 0 has to report this position as its stream size, and reading chunk 1 the end
    // of the whole stream.
    const int64_t firstEnd = s.Position();
    out.SetChunk(u"second", true, std::vector<uint16_t>(8, 0x0102));
    out.BufferDetailsRec.Arr_OfTextMarkersFound = {1, 2, 3, 4, 5, 6, 7, 8};
    out.SavePreparsedBuffer(s, 1, 1);
    const T1ChosenFileAlteredFields saved = holder.filechanges;

    holder.filechanges = {};
    TExposedProcessor in(&holder, handler.get());
    // One seek serves both reads: the second goes on where the first record ended, so the chunks
    // are read in the order they were saved.
    s.Seek(0);
    ASSERT_TRUE(in.ReadPreparsedBuffer(s, 0, 1)) << in.LastError();
    EXPECT_TRUE(holder.filechanges.bytes == saved.bytes);
    EXPECT_TRUE(in.Text() == u"\u00E9t\u00E9 ");
    EXPECT_EQ(in.Kinds(), (std::vector<uint16_t>{0x0382, 0x0382, 0x0382, 0x0048, 0, 0}));
    EXPECT_EQ(*in.BufferDetailsRec.SectionStarts, (std::vector<int64_t>{10, 4000000000LL}));
    EXPECT_TRUE(in.BufferDetailsRec.HasSectionTags);
    EXPECT_EQ(in.StreamSize(), firstEnd);
    EXPECT_TRUE(holder.Unicode);
    ASSERT_TRUE(in.ReadPreparsedBuffer(s, 1, 1));
    EXPECT_TRUE(in.Text() == u"second");
    EXPECT_EQ(in.BufferDetailsRec.Arr_OfTextMarkersFound[7], 8);
    EXPECT_EQ(in.StreamSize(), s.Size());
}

TEST_F(PreparsedBuffer, DamagedRecordsFailAndChangeNothing) {
    const std::vector<uint8_t> good = example();
    const auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + long(at));
        return b;
    };
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    ForEachTruncation(good, [&](const std::vector<uint8_t>& cut, size_t n) {
        cases.emplace_back("cut at " + std::to_string(n), cut);
    });
    // The patched counts are little-endian: 65535 bytes of text in a 110-byte record, then -1,
    // then 1 kind for 2 characters, then 268435456 kinds, then 2 section starts where 8 bytes are
    // left for 16.
    cases.emplace_back("text longer than the file", patched(40, {0xFF, 0xFF, 0, 0}));
    cases.emplace_back("negative text length", patched(40, {0xFF, 0xFF, 0xFF, 0xFF}));
    cases.emplace_back("fewer kinds than characters", patched(46, {1, 0, 0, 0}));
    cases.emplace_back("kinds beyond the file", patched(46, {0, 0, 0, 0x10}));
    cases.emplace_back("section starts beyond the file", patched(98, {2, 0, 0, 0}));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        holder.filechanges = {};
        TExposedProcessor in(&holder, handler.get());
        // The old chunk has 4 characters and 6 kinds, so a read that stored its text or kinds
        // before it found the damage would show below.
        in.SetChunk(u"kept", false, {1, 1, 1, 1, 0, 0});
        TVMMemoryStream s(bytes);
        EXPECT_FALSE(in.ReadPreparsedBuffer(s, 0, 0));
        EXPECT_FALSE(in.LastError().empty());
        EXPECT_TRUE(in.Text() == u"kept");
        EXPECT_EQ(in.Kinds().size(), 6u);
        EXPECT_EQ(holder.filechanges.bytes[Fields::kFileFormat], 0);
    }
}

TEST_F(PreparsedBuffer, HeaderOfAnotherKindIsRefused) {
    TVMMemoryStream good;
    TBufferSignature().Write(good);
    // Offset 834 lies in the 8 bytes that close the header. The last case writes the version byte
    // that is already there, so just the missing 840th byte can cause the refusal.
    const struct {
        const char* name;
        size_t at;
        uint8_t value;
        size_t length;
    } cases[] = {
        {"signature", 834, 0x00, 840},
        {"version 0", 0, 0x00, 840},
        {"version from the future", 0, 0x02, 840},
        {"short", 0, 0x01, 839},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> b = good.Data();
        b[c.at] = c.value;
        b.resize(c.length);
        TVMMemoryStream s(b);
        TBufferSignature sig;
        EXPECT_THROW(sig.Read(s), EStreamError);
    }
}

TEST_F(PreparsedBuffer, ATextIsReadAgainFromItsPreparsedBufferFile) {
    // The loop stops at 2621440 characters or a little more. A line has 22 characters but 24 bytes
    // in UTF-8, so the file has about 2.86 million bytes, enough for the two chunks required
    // below.
    std::u16string text;
    while (text.size() < (5u << 20) / 2) text += u"pre parsed \u00E9l\u00E8ve text\n";
    WriteFile(dir.File("t.txt"), Encoded(text, "utf-8"));
    const std::u16string buffer = Utf8ToU16(dir.File("t.VMpreparsed"));

    TRecordingProcessor first(&holder, handler.get(), Utf8ToU16(dir.File("t.txt")));
    first.bufferFilename = buffer;
    first.Saving_Preparsed_Buffer = true;
    ASSERT_EQ(first.RunTheText(0), 1);
    ASSERT_GE(first.chunks.size(), 2u);

    TRecordingProcessor again(&holder, handler.get(), Utf8ToU16(dir.File("t.txt")));
    again.bufferFilename = buffer;
    ASSERT_EQ(again.RunTheText(0), 1) << again.LastError();
    EXPECT_TRUE(again.chunks == first.chunks);
    EXPECT_EQ(again.kinds, first.kinds);
    EXPECT_EQ(again.charSizes, first.charSizes);

    const std::string bytes = ReadFile(dir.File("t.VMpreparsed"));
    // The last record loses its final three bytes. The text file is still whole, so the expected 0
    // shows that a damaged buffer file ends the run and is not replaced by a fresh reading of the
    // text.
    WriteFile(dir.File("t.VMpreparsed"), bytes.substr(0, bytes.size() - 3));
    TRecordingProcessor damaged(&holder, handler.get(), Utf8ToU16(dir.File("t.txt")));
    damaged.bufferFilename = buffer;
    EXPECT_EQ(damaged.RunTheText(0), 0);
    EXPECT_FALSE(damaged.LastError().empty());
}
