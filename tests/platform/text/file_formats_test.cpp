/*
 * Checks how a text's encoding is judged from its bytes, how the text is turned into a UTF-16
 * copy, and where such copies are kept. FileBufferType judges a sample in memory and
 * FileContentsFormat a file on disk; ConvertTextFileToUnicode takes such a format, plus a code
 * page number for ANSI text. MadeTempCopyFolderFor gives each source folder a copy folder of its
 * own.
 */
#include "platform/text/file_formats.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace File_utils;

namespace {
void writeFile(const std::string& path, const std::string& bytes) {
    WriteWholeFileAtomically(path, bytes.data(), bytes.size());
}
std::string readFile(const std::string& path) {
    const std::vector<uint8_t> b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}
// Adds no byte order mark; tests that expect one put FF FE in front themselves.
std::string utf16le(const std::u16string& s) { return Code_pages::FromUtf16(1200, s); }
}  // namespace

TEST(FileFormats, TheFormatOfATextFromItsFirstBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        TVMFileFormat format;
        size_t bom;
    };
    // Pure ASCII and empty text fit several encodings, so they get kFormat8Bit rather than UTF-8
    // or ANSI. An unfinished character at the very end does not count against UTF-8, since a
    // sample may stop anywhere. C0 AF spells a slash in two bytes where one is enough, which UTF-8
    // forbids.
    const Case cases[] = {
        {"empty", "", kFormat8Bit, 0},
        {"ASCII", "plain text\r\n", kFormat8Bit, 0},
        {"UTF-8 with a mark", "\xEF\xBB\xBFplain", kFormatUtf8, 3},
        {"UTF-8 without a mark", "caf\xC3\xA9", kFormatUtf8, 0},
        {"UTF-8 cut at the end of the sample", "caf\xC3\xA9 \xE2\x82", kFormatUtf8, 0},
        {"overlong UTF-8 is not UTF-8", "\xC0\xAF", kFormatAnsi, 0},
        {"windows-1252", "caf\xE9 \x93x\x94", kFormatAnsi, 0},
        {"UTF-16 with a mark", "\xFF\xFE" + utf16le(u"ab"), kFormatUtf16, 2},
        {"UTF-16 BE with a mark", std::string("\xFE\xFF\0a\0b", 6), kFormatUtf16BE, 2},
        {"UTF-16 without a mark", utf16le(u"plain words here"), kFormatUtf16, 0},
        {"UTF-16 BE without a mark", Code_pages::FromUtf16(1201, u"plain words"), kFormatUtf16BE,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 99 is no possible mark length, so the check also proves that 0 is written when there is
        // no mark.
        size_t bom = 99;
        EXPECT_EQ(
            FileBufferType(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &bom),
            c.format);
        EXPECT_EQ(bom, c.bom);
    }
    EXPECT_TRUE(VariantFlavoursOfUTF16(kFormatUtf16, kFormatUtf16BE));
    EXPECT_FALSE(VariantFlavoursOfUTF16(kFormatUtf16, kFormatUtf8));
    EXPECT_LT(FileFormatComparison(kFormatUtf16, kFormatUtf16BE), 0);
    EXPECT_LT(FileFormatComparison(kFormatUtf16BE, kFormatZipped), 0);
    EXPECT_EQ(FileFormatComparison(kFormatAnsi, kFormatAnsi), 0);
}

TEST(FileFormats, ConversionWritesAUtf16CopyAndLeavesTheSourceAlone) {
    TScratchDir dir;
    // A UTF-8 text longer than one read, with a character across the read boundary.
    std::string utf8 = "\xEF\xBB\xBF" + std::string((1 << 20) - 4, 'a') + "\xE2\x82\xAC tail";
    // The mark and the letters take 3 + 1,048,572 = 1,048,575 bytes, so the euro sign has its
    // first byte at the end of the first 1,048,576 and its other two after it.
    writeFile(dir.File("u8.txt"), utf8);
    writeFile(dir.File("w.txt"), "caf\xE9 \x80");
    writeFile(dir.File("r.txt"), "\xCF\xF0\xE8");

    // The format alone settles how UTF-8 is decoded, so the code page is 0; the ANSI files need
    // theirs.
    ConvertTextFileToUnicode(dir.File("u8.txt"), dir.File("u8.u16"), kFormatUtf8, 0);
    ConvertTextFileToUnicode(dir.File("w.txt"), dir.File("w.u16"), kFormatAnsi, 1252);
    ConvertTextFileToUnicode(dir.File("r.txt"), dir.File("r.u16"), kFormatAnsi, 1251);

    // The source's UTF-8 mark must not come through as a character: the copy has a single mark,
    // its own.
    EXPECT_EQ(readFile(dir.File("u8.u16")),
              "\xFF\xFE" + utf16le(std::u16string((1 << 20) - 4, u'a') + u"\u20AC tail"));
    EXPECT_EQ(readFile(dir.File("w.u16")), "\xFF\xFE" + utf16le(u"caf\u00E9 \u20AC"));
    EXPECT_EQ(readFile(dir.File("r.u16")), "\xFF\xFE" + utf16le(u"\u041F\u0440\u0438"));
    EXPECT_EQ(readFile(dir.File("u8.txt")), utf8);

    EXPECT_THROW(ConvertTextFileToUnicode(dir.File("w.txt"), dir.File("w.txt"), kFormatAnsi, 1252),
                 std::runtime_error);
    // The same file spelled differently is refused too, so comparing the two path strings would
    // not be enough.
    EXPECT_THROW(
        ConvertTextFileToUnicode(dir.File("w.txt"), dir.File("./w.txt"), kFormatAnsi, 1252),
        std::runtime_error);
    EXPECT_THROW(
        ConvertTextFileToUnicode(dir.File("none.txt"), dir.File("x.u16"), kFormatAnsi, 1252),
        std::runtime_error);
    EXPECT_EQ(readFile(dir.File("w.txt")), "caf\xE9 \x80");
}

TEST(FileFormats, CopyFoldersLieInTheTempFolderOnePerSourceFolder) {
    // Stands before the first call so that the copy folders are made inside the guard's temp
    // folder.
    TEnvironmentGuard env;
    const std::string a = MadeTempCopyFolderFor("/home/u/corpus/");
    EXPECT_EQ(MadeTempCopyFolderFor("/home/u/corpus"), a);
    // Both sources end in corpus, so the name must depend on the whole path and not just its last
    // part.
    EXPECT_NE(MadeTempCopyFolderFor("/home/v/corpus/"), a);
    EXPECT_EQ(a.rfind(env.temp.Path(), 0), 0u);
    EXPECT_TRUE(std::filesystem::is_directory(a));
    EXPECT_NE(a.find("corpus_"), std::string::npos);
}

// A long folder name is cut at a character boundary: a cut inside a UTF-8 character
// would make a name that no later conversion gives back, and the copy unreachable.
TEST(FileFormats, ALongCopyFolderNameIsCutBetweenCharacters) {
    TEnvironmentGuard env;
    std::string name(59, 'a');
    name += "\xC3\xA9\xC3\xA9";  // an accented letter straddles byte 60
    const std::string made = MadeTempCopyFolderFor("/home/u/" + name + "/");
    // The result ends in a slash, and filename() of such a path is empty, so the slash is taken
    // off first.
    const std::string base =
        std::filesystem::path(made.substr(0, made.size() - 1)).filename().string();
    EXPECT_TRUE(IsValidUtf8(base)) << base;
    // Keeping 60 bytes would leave half of the accented letter, so the cut falls back to 59 and
    // the underscore follows the last a directly.
    EXPECT_EQ(base.rfind(std::string(59, 'a') + "_", 0), 0u) << base;
    EXPECT_EQ(U16ToUtf8(Utf8ToU16(made)), made);
}

TEST(FileFormats, FileContentsFormatReadsTheFile) {
    TScratchDir dir;
    writeFile(dir.File("a.txt"), "caf\xC3\xA9");
    EXPECT_EQ(FileContentsFormat(dir.File("a.txt")), kFormatUtf8);
    // A missing file is an answer here and not an exception, unlike in ConvertTextFileToUnicode,
    // which throws when its source does not exist.
    EXPECT_EQ(FileContentsFormat(dir.File("missing.txt")), kFormatUnknown);
}
