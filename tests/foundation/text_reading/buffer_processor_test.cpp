/*
 * Runs a recording processor over scratch texts and checks what its chunk hook receives: where
 * chunks begin and end, how encodings and zip entries are read, and which texts are turned away. A
 * test writes a file or an archive entry, builds a processor on the fixture's holder and tag
 * handler, and calls SetupTheBuffer before ReadAndProcess, or RunTheText for the whole run. The
 * recorded chunks, starts, numbers and kinds are then compared with the text written. The holder
 * outlives the processors, so the format flags read from it belong to the text read last.
 */
#include "foundation/text_reading/buffer_processor.h"

#include <gtest/gtest.h>

#include "buffer_test_support.h"
#include "foundation/text_reading/buffer_settings.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/search_state.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Buffer_test;
using Fields = T1ChosenFileAlteredFields;

namespace {

constexpr size_t kTwoMiB = 2u << 20;

// Lines of `line` until the text takes `bytes` bytes in `encoding`, then ASCII 'x'
// up to exactly that size (for 8-bit and UTF-8 texts; UTF-16 lands on an even size).
std::u16string textOfSize(const std::u16string& line, const std::string& encoding, size_t bytes) {
    const size_t lineBytes = Encoded(line, encoding).size();
    const size_t unit = encoding.rfind("utf-16", 0) == 0 ? 2 : 1;
    std::u16string text;
    size_t size = 0;
    while (size + lineBytes <= bytes) {
        text += line;
        size += lineBytes;
    }
    text.append((bytes - size) / unit, u'x');
    return text;
}

// Lines, then a run of `ch` with no break for more than 10,000 bytes before the
// 2 MiB boundary, which falls `offset` bytes into one of its characters.
std::u16string runOverTheBoundary(char16_t ch, size_t offset) {
    // `ch` is one UTF-16 unit taking two or three bytes in UTF-8. The run starts 6000 characters
    // and `offset` bytes before the boundary, so for a three-byte character and offset 1 the
    // boundary falls 18,001 bytes into the run, after the first byte of character 6001. The offset
    // must be at least 1 and below the character's size to cut one. With 8000 characters the run
    // also reaches well past the boundary.
    const size_t charBytes = Encoded(std::u16string(1, ch), "utf-8").size();
    std::u16string text =
        textOfSize(u"one two three\n", "utf-8", kTwoMiB - charBytes * 6000 - offset);
    text.append(8000, ch);
    text += u"\nfour five six\n";
    return text;
}

struct TChunkCase {
    const char* name;
    std::string encoding;
    std::u16string text;
    bool endsAtBreak;  // every chunk but the last ends at a character of code 32 or less
};

}  // namespace

// One holder and one tag handler serve the processors of a test, as they would serve a run over
// several texts.
class BufferProcessor : public ::testing::Test {
protected:
    void SetUp() override {
        handler = std::make_unique<TTextTagHandler>(1033, 1252);
        holder.ftextsettings.SetCodePage(1252);
    }
    // `jumps` is passed on as a pointer, so a list given here has to live until the reading is
    // over; null means no jumps.
    std::unique_ptr<TRecordingProcessor> make(const std::u16string& name, int32_t zipnum = 0,
                                              TJumpPositions* jumps = nullptr) {
        return std::make_unique<TRecordingProcessor>(&holder, handler.get(), name, zipnum, jumps);
    }
    // Sets up and reads a text; the answer of ReadAndProcess must be `expected`.
    std::unique_ptr<TRecordingProcessor> read(const std::u16string& name, int32_t zipnum = 0,
                                              int32_t expected = 1) {
        auto p = make(name, zipnum);
        EXPECT_EQ(p->SetupTheBuffer(), 1);
        EXPECT_EQ(p->ReadAndProcess(0), expected);
        return p;
    }
    // Writes over an earlier file of the same name and answers its path in the UTF-16 form the
    // processor takes.
    std::u16string file(const std::string& name, const std::string& bytes) {
        WriteFile(dir.File(name), bytes);
        return Utf8ToU16(dir.File(name));
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    TBufferHolderPart holder;
    std::unique_ptr<TTextTagHandler> handler;
};

TEST_F(BufferProcessor, ChunksTogetherHoldTheTextExactlyOnce) {
    // The sizes go just past 2 MiB, by one byte or by one UTF-16 unit, which is enough to force a
    // second chunk. The texts built by runOverTheBoundary have no break near the boundary, so the
    // cut must fall between characters instead.
    const std::vector<TChunkCase> cases = {
        {"ascii", "ascii", textOfSize(u"alpha beta gamma\n", "ascii", kTwoMiB + 1), true},
        {"utf-8 with breaks", "utf-8",
         textOfSize(u"caf\u00E9 \u4E2D\u6587 na\u00EFve\n", "utf-8", kTwoMiB + 1), true},
        {"utf-8 two-byte character cut", "utf-8", runOverTheBoundary(u'\u00E9', 1), false},
        {"utf-8 three-byte character cut after one", "utf-8", runOverTheBoundary(u'\u4E2D', 1),
         false},
        {"utf-8 three-byte character cut after two", "utf-8", runOverTheBoundary(u'\u4E2D', 2),
         false},
        {"windows-1252", "windows-1252",
         textOfSize(u"caf\u00E9 na\u00EFve \u00E5r\n", "windows-1252", kTwoMiB + 1), true},
        {"windows-1251", "windows-1251",
         textOfSize(u"\u043F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440\n", "windows-1251",
                    kTwoMiB + 1),
         true},
        {"utf-16", "utf-16le", textOfSize(u"alpha \u4E2D\u6587\n", "utf-16le", kTwoMiB + 2), true},
    };
    for (const TChunkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes of an 8-bit text do not tell their code page, so the holder must name the
        // right one before reading; Cyrillic read as 1252 would give other letters.
        holder.ftextsettings.SetCodePage(c.encoding == "windows-1251" ? 1251 : 1252);
        const std::string bytes = Encoded(c.text, c.encoding);
        if (!c.endsAtBreak) {
            // In UTF-8 a byte of the form 10xxxxxx continues a character. Finding one at the
            // boundary proves that the test text really has a character cut there.
            ASSERT_EQ(uint8_t(bytes[kTwoMiB]) & 0xC0, 0x80) << "the boundary cuts a character";
        }
        auto p = read(file("text.txt", bytes));
        ASSERT_GE(p->chunks.size(), 2u);
        // The blank is added once, after the last chunk; one at each chunk's end would show up
        // here as extra characters.
        EXPECT_TRUE(p->Joined() == c.text + u" ") << "lost or doubled text";
        // Leaves out the last chunk, which ends where the text does.
        for (size_t i = 0; i + 1 < p->chunks.size(); ++i) {
            if (c.endsAtBreak) {
                EXPECT_LE(p->chunks[i].back(), u' ') << "chunk " << i;
            }
            EXPECT_EQ(p->chunkNumbers[i], int32_t(i));
        }
        // ASCII stays at one byte per character; the other encodings reach the hook as UTF-16.
        EXPECT_EQ(p->charSizes.front(), c.encoding == "ascii" ? 1 : 2);
    }
}

TEST_F(BufferProcessor, FirstChunkEndsAtTheLastLineBreakBeforeTwoMiB) {
    const std::u16string text = textOfSize(u"alpha beta gamma delta\n", "ascii", kTwoMiB + 1);
    auto p = read(file("a.txt", Encoded(text, "ascii")));
    ASSERT_EQ(p->chunks.size(), 2u);
    // The text has 23-byte lines, and 91,180 of them take 2,097,140 bytes, 12 short of 2 MiB. The
    // first chunk ends there, and the second holds the 13 filling characters and the final blank.
    EXPECT_EQ(p->chunks[0].size(), text.rfind(u'\n', kTwoMiB - 1) + 1);
    EXPECT_EQ(p->starts[1], int64_t(p->chunks[0].size()));
    // Two chunks were handed on, yet the value is 1: it equals the number of the last chunk,
    // counted from 0.
    EXPECT_EQ(p->ChunksToDo(), 1);
}

TEST_F(BufferProcessor, BigEndianUtf16GivesTheChunksOfLittleEndian) {
    // The line has a surrogate pair, so swapped bytes and a pair split between chunks would both
    // show in the comparison.
    const std::u16string text =
        textOfSize(u"\u03B1\u03B2\u03B3 \U0001D400 word\n", "utf-16le", 2 * kTwoMiB + 5000);
    auto le = read(file("le.txt", Encoded(text, "utf-16le", true)));
    auto be = read(file("be.txt", Encoded(text, "utf-16be", true)));
    ASSERT_GE(le->chunks.size(), 3u);
    EXPECT_TRUE(le->chunks == be->chunks);
    EXPECT_TRUE(le->Joined() == u"\uFEFF" + text + u" ");
    // These flags describe the big-endian file, which was read second. The detected format keeps
    // the byte order, while the file format names UTF-16 in general.
    EXPECT_EQ(holder.filechanges.bytes[Fields::kBigEndian], 1);
    EXPECT_EQ(holder.filechanges.bytes[Fields::kFileFormat], File_utils::kFormatUtf16);
    EXPECT_EQ(holder.filechanges.bytes[Fields::kDetectedFormat], File_utils::kFormatUtf16BE);
}

TEST_F(BufferProcessor, ZipEntryGivesTheChunksOfThePlainFile) {
    // The cases cover a character cut by the boundary, swapped bytes and more than one boundary.
    // An entry must give the same chunks and the same start bytes as the plain file in each of
    // them.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf-8 cut inside a character", Encoded(runOverTheBoundary(u'\u4E2D', 2), "utf-8")},
        {"utf-16 big-endian",
         Encoded(textOfSize(u"zip me \u00E9\n", "utf-16le", kTwoMiB * 2 + 10), "utf-16be", true)},
        {"ascii, three chunks",
         Encoded(textOfSize(u"plain words here\n", "ascii", kTwoMiB * 2 + 77), "ascii")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto plain = read(file("plain.txt", c.bytes));
        WriteZip(dir.File("texts.zip"), "inner/text.txt", c.bytes);
        auto zipped = read(Utf8ToU16(dir.File("texts.zip")) + u"|inner/text.txt", 1);
        ASSERT_GE(plain->chunks.size(), 2u);
        EXPECT_TRUE(zipped->chunks == plain->chunks);
        EXPECT_EQ(zipped->starts, plain->starts);
        // Checked after the zipped read, the later of the two on this holder.
        EXPECT_EQ(holder.filechanges.bytes[Fields::kIsZipEntry], 1);
    }
}

TEST_F(BufferProcessor, EmptyTextNeverCallsTheHook) {
    WriteZip(dir.File("e.zip"), "empty.txt", "");
    const std::u16string names[] = {file("empty.txt", ""),
                                    Utf8ToU16(dir.File("e.zip")) + u"|empty.txt"};
    for (const std::u16string& name : names) {
        SCOPED_TRACE(U16ToUtf8(name));
        auto p = make(name, name.find(u'|') != std::u16string::npos ? 1 : 0);
        // Set-up answers 0 for an empty text, and so does RunTheText, while ReadAndProcess still
        // answers 1: having nothing to read is not a failed read. The hook is not called in any of
        // these.
        EXPECT_EQ(p->SetupTheBuffer(), 0);
        EXPECT_EQ(p->ReadAndProcess(0), 1);
        EXPECT_EQ(p->RunTheText(0), 0);
        EXPECT_TRUE(p->chunks.empty());
    }
}

TEST_F(BufferProcessor, NulIsABlankAndTheTextGoesOn) {
    // The length 11 is given because a string built from the bare literal would end at the NUL.
    const std::u16string ascii(u"abc\0def\nghi", 11);
    const std::u16string accented(u"ab\u00E9\0d\u00E9f\ngh\u00EF", 11);
    const struct {
        const char* encoding;
        std::u16string text;
        bool bom;
    } cases[] = {
        {"ascii", ascii, false},      {"windows-1252", accented, false}, {"utf-8", accented, false},
        {"utf-16le", accented, true}, {"utf-16be", accented, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        auto p = read(file("nul.txt", Encoded(c.text, c.encoding, c.bom)));
        ASSERT_EQ(p->chunks.size(), 1u);
        std::u16string expected = (c.bom ? u"\uFEFF" : u"") + c.text + u" ";
        // The NUL is at place 3, or at 4 when a byte order mark comes first.
        const size_t nul = expected.find(u'\0');
        expected[nul] = u' ';
        EXPECT_TRUE(p->chunks[0] == expected);
        // The kind must be the blank's as well, so the replacement comes before kinds are taken or
        // is made in both.
        EXPECT_EQ(p->kinds[0][nul], Char_kinds::KindOf(U' '));
    }
}

TEST_F(BufferProcessor, WindowReadStartsAtA256ByteBoundary) {
    const std::u16string ascii = textOfSize(u"window text line\n", "ascii", 40000);
    // Five bytes to a line: two letters of two bytes and a line break. Byte 256 is place 1 of its
    // line, the second half of a letter, and 257 begins the next one.
    const std::u16string accented = textOfSize(u"\u00E9\u00E9\n", "utf-8", 40000);
    const std::string accentedBytes = Encoded(accented, "utf-8");
    const std::string asciiBytes = Encoded(ascii, "ascii");
    WriteZip(dir.File("w.zip"), "w.txt", asciiBytes);
    // The start is the wanted byte rounded down to a multiple of 256: 1000 gives 768 and 30000
    // gives 29,952. The window ends 9998 bytes after that multiple, even when its start has moved
    // on to a whole character, so the UTF-8 case holds 9997 bytes.
    const struct {
        const char* name;
        std::u16string path;
        int32_t zipnum;
        int64_t from;
        int64_t start;        // where the window begins
        std::u16string text;  // what it holds, before the final blank
    } cases[] = {
        {"plain", file("w.txt", asciiBytes), 0, 1000, 768, ascii.substr(768, 9998)},
        {"zip entry", Utf8ToU16(dir.File("w.zip")) + u"|w.txt", 1, 30000, 29952,
         ascii.substr(29952, 9998)},
        // 257 is the second byte of a character: the window starts at the next one.
        {"utf-8 from inside a character", file("u.txt", accentedBytes), 0, 300, 257,
         Utf8ToU16(accentedBytes.substr(257, 256 + 9998 - 257))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = make(c.path, c.zipnum);
        ASSERT_EQ(p->SetupTheBuffer(), 1);
        // Both values are set after the set-up and before the read.
        p->SetReadTheWholeFile(false);
        p->StartReadingFromByte = c.from;
        EXPECT_EQ(p->ReadAndProcess(0), 1);
        ASSERT_EQ(p->chunks.size(), 1u);
        // A window is no numbered chunk of the text and is reported as -1.
        EXPECT_EQ(p->chunkNumbers[0], -1);
        EXPECT_EQ(p->starts[0], c.start);
        EXPECT_TRUE(p->chunks[0] == c.text + u" ");
    }
}

TEST_F(BufferProcessor, ChunksBeforeTheFirstJumpAreNotHandedOn) {
    const std::u16string text = textOfSize(u"jump over here\n", "ascii", kTwoMiB + 5000);
    // The jump lies 100 bytes past the boundary, so it falls into the second chunk.
    TJumpPositions jumps = {int32_t(kTwoMiB) + 100};
    auto p = make(file("j.txt", Encoded(text, "ascii")), 0, &jumps);
    ASSERT_EQ(p->SetupTheBuffer(), 1);
    EXPECT_EQ(p->ReadAndProcess(0), 1);
    ASSERT_EQ(p->chunkNumbers, std::vector<int32_t>{1});
    // Jumps are handed on relative to their chunk. With 15-byte lines the second chunk starts at
    // 2,097,150, which turns the jump at 2,097,252 into 102.
    EXPECT_EQ(p->lowestJumps[0], int32_t(kTwoMiB) + 100 - int32_t(p->starts[0]));
}

// Both ways end after one chunk of a text that has more, but the answers differ: a cancelled run
// still gives 1, a hook that answers false gives 0.
TEST_F(BufferProcessor, PanicStopsTheChunkLoopAndAFalseHookFails) {
    const std::string bytes = Encoded(textOfSize(u"stop me now\n", "ascii", kTwoMiB * 2), "ascii");
    auto p = make(file("s.txt", bytes));
    p->onChunk = [](TRecordingProcessor&) { My_types_mini::global_cancel_state = 3; };
    ASSERT_EQ(p->SetupTheBuffer(), 1);
    EXPECT_EQ(p->ReadAndProcess(0), 1);
    EXPECT_EQ(p->chunks.size(), 1u);
    // The state is global and would also stop the second processor. Nothing between setting it and
    // this line can leave the test early, as the checks there are EXPECTs.
    My_types_mini::global_cancel_state = 0;

    auto q = make(file("s.txt", bytes));
    q->answer = false;
    ASSERT_EQ(q->SetupTheBuffer(), 1);
    EXPECT_EQ(q->ReadAndProcess(0), 0);
    EXPECT_EQ(q->chunks.size(), 1u);
}

// The content is the same in the five cases, so the name and the mark alone decide. The extension
// is enough by itself, in any mix of case. The mark counts for c.html but not for d.txt.
TEST_F(BufferProcessor, EncipheredTextsAreRefused) {
    const struct {
        const char* name;
        bool marked;
        bool refused;
    } cases[] = {
        {"a.VMencrypted", false, true}, {"b.vmENCRYPTED", false, true}, {"c.html", true, true},
        {"d.txt", true, false},         {"e.html", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of questions belongs to the fixture and would otherwise still hold the message
        // of the case before.
        env.dialogs.asked.clear();
        TRecordingProcessor p(&holder, handler.get(), file(c.name, "some words\n"), 0, nullptr,
                              c.marked);
        EXPECT_EQ(p.IsEncipheredText(), c.refused);
        EXPECT_EQ(p.RunTheText(0), c.refused ? 0 : 1);
        EXPECT_EQ(p.chunks.empty(), c.refused);
        ASSERT_EQ(env.dialogs.asked.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_NE(env.dialogs.asked[0].text.find(u"Enciphered texts cannot be read here"),
                      std::u16string::npos);
        }
    }
}

TEST_F(BufferProcessor, MissingTextsAndEntriesFailTheSetUp) {
    WriteZip(dir.File("z.zip"), "a.txt", "words\n");
    // The archive exists and holds a.txt, so the two cases using z.zip with a wrong entry fail
    // because of the entry's name.
    const struct {
        const char* name;
        std::u16string path;
        int32_t zipnum;
    } cases[] = {
        {"no file", Utf8ToU16(dir.File("none.txt")), 0},
        {"no entry", Utf8ToU16(dir.File("z.zip")) + u"|b.txt", 1},
        {"no archive", Utf8ToU16(dir.File("none.zip")) + u"|a.txt", 1},
        {"entry name climbing out", Utf8ToU16(dir.File("z.zip")) + u"|../a.txt", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = make(c.path, c.zipnum);
        EXPECT_EQ(p->SetupTheBuffer(), 0);
        EXPECT_EQ(p->FileSize(), 0);
    }
}

TEST_F(BufferProcessor, TagHandlerForgetsTheProcessorsLists) {
    {
        // The handler points straight into the processor's own record. It outlives the processor,
        // so when the inner block ends both pointers must become null; otherwise they would lead
        // to freed memory.
        auto p = make(file("t.txt", "x\n"));
        EXPECT_EQ(handler->BufsSectionStarts, p->BufferDetailsRec.SectionStarts.get());
        EXPECT_EQ(handler->ArrayOfTextMarkersFoundPtr, &p->BufferDetailsRec.Arr_OfTextMarkersFound);
    }
    EXPECT_EQ(handler->BufsSectionStarts, nullptr);
    EXPECT_EQ(handler->ArrayOfTextMarkersFoundPtr, nullptr);
}
