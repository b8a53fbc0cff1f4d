/*
 * Checks the fixed 57-byte header, the signature that names a tool, and the text names of list
 * types. A header is filled, written to a memory stream and read back, while signatures and list
 * names are converted directly.
 */
#include "platform/runtime/signatures.h"

#include <gtest/gtest.h>

#include "platform/stream/vm_stream.h"

TEST(CheckSignature, HeaderBytesAndTheMarkNeverOverwriteTheName) {
    TCheckSignature h;
    h.rec.signature = My_types::CurrentSignature(kToolProminor);
    h.rec.field1 = -96;
    h.rec.field2 = 600;
    h.rec.field3 = 800;
    h.SetName(std::string(45, 'K'));  // cut to 39
    h.SetExtraBlockMark(true);
    TVMMemoryStream s;
    h.WriteTo(s);
    const auto& b = s.Data();
    // The signature and three numbers fill bytes 0 to 15, the name length is at 16, the name at 17
    // to 55 and the mark at 56, so a full 39-character name ends right before the mark.
    ASSERT_EQ(b.size(), 57u);
    EXPECT_EQ(b[0], 0x02);
    EXPECT_EQ(b[1], 0x01);
    EXPECT_EQ(b[2], 0x4D);
    EXPECT_EQ(b[3], 0x56);
    EXPECT_EQ(b[4], 0xA0);  // -96
    EXPECT_EQ(b[16], 39);
    EXPECT_EQ(b[17 + 38], 'K');
    EXPECT_EQ(b[56], 9);
    s.Seek(0);
    TCheckSignature back;
    back.ReadFrom(s);
    EXPECT_EQ(back.Name(), std::string(39, 'K'));
    EXPECT_TRUE(back.HasExtraBlockMark());
    EXPECT_EQ(My_types::ToolOfSignature(back.rec.signature), kToolProminor);
}

TEST(CheckSignature, AnyFourBytesGiveAToolOrNone) {
    struct Case {
        int32_t signature;
        int tool;
    };
    // 0x564D00FF and 0x564D0200 probe just below and just above the accepted signatures; the
    // negative values must be refused without relying on signed subtraction, which could overflow.
    const Case cases[] = {
        {My_types::CurrentSignature(0), 0},
        {My_types::CurrentSignature(255), 255},
        {0x564D00FF, -1},
        {0x564D0200, -1},
        {0, -1},
        {INT32_MAX, -1},
        {INT32_MIN, -1},
        {static_cast<int32_t>(0x80C3A9E2u), -1},  // text bytes read as a signature
        {static_cast<int32_t>(0xD6FFFFFFu), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        EXPECT_EQ(My_types::ToolOfSignature(c.signature), c.tool);
    }
}

TEST(CheckSignature, ListNamesRoundTripAndBadHeadersFail) {
    for (int32_t t : {0, 1, 2, 17, 19, 23, 28, 99}) {
        EXPECT_EQ(Wdef::ListTypeFromSignatureText(Wdef::list_signature32(t)), t);
    }
    // One byte short of a whole header. The second bad header has the full 57 bytes but claims a
    // 41-character name where 39 fit.
    TVMMemoryStream shortHeader(std::vector<uint8_t>(56, 0));
    TCheckSignature h;
    EXPECT_THROW(h.ReadFrom(shortHeader), EStreamError);
    std::vector<uint8_t> bad(57, 0);
    bad[16] = 41;
    TVMMemoryStream badLength(bad);
    EXPECT_THROW(h.ReadFrom(badLength), EStreamError);
}
