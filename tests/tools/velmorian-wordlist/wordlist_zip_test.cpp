// Why a text in a zip archive could not be read reaches the user: unsafe names are
// counted, an entry over the size cap says so, a short entry is an error.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/zip/vm_zip.h"
#include "support/scratch.h"
#include "tools/velmorian-wordlist/wordlist_making.h"

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A zip of (name, text) entries, written through the writer and then patched.
std::string zipOf(const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
    Vm_zip::TZipWriter w(path, Vm_zip::TZipWriteMode::CreateNew);
    for (const auto& [name, text] : entries)
        w.AddBytes(name, std::vector<uint8_t>(text.begin(), text.end()), 1700000000);
    w.Commit();
    return bytesOf(path);
}

// Sets the uncompressed size the central directory gives the first entry.
void declareSize(std::string& zip, uint32_t size) {
    const size_t at = zip.find("PK\x01\x02");
    ASSERT_NE(at, std::string::npos);
    std::memcpy(&zip[at + 24], &size, 4);
}

}  // namespace

TEST(WordlistZip, UnsafeNamesAreCountedAndTheRestRead) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::string path = dir.File("texts.zip");
    std::string zip = zipOf(
        path,
        {{"aa/one.txt", "first text"}, {"bb/two.txt", "second text"}, {"ok.txt", "third text"}});
    for (size_t at = zip.find("aa/one"); at != std::string::npos; at = zip.find("aa/one", at))
        zip.replace(at, 3, "../");
    for (size_t at = zip.find("bb/two"); at != std::string::npos; at = zip.find("bb/two", at))
        zip.replace(at, 3, "/bb");
    put(path, zip);
    TToolChosenTexts texts;
    std::string error;
    ASSERT_TRUE(texts.AddInput(path, "*.txt", true, error)) << error;
    EXPECT_EQ(texts.FileCount(), 1);
    EXPECT_EQ(texts.ZipEntriesRefused(), 2);
}

TEST(WordlistZip, AnEntryOverTheCapOrShorterThanItsHeaderFailsWithItsReason) {
    struct Case {
        const char* name;
        uint32_t declared;
        const char* reason;
    };
    const Case cases[] = {
        {"over the cap", 600u << 20, "more than the 536,870,912 bytes a text in a zip archive may"},
        // libzip finds a stored entry inconsistent; a deflated one comes out short
        {"short, stored", 4000, "texts.zip: emma.txt: "},
        {"short, deflated", 40000, "the entry ends after 3000 of the 40000 bytes its header gives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEnvironmentGuard env;
        TScratchDir dir;
        const std::string path = dir.File("texts.zip");
        const std::string text =
            c.declared == 40000 ? std::string(3000, 'e') : "Emma Woodhouse, ok";
        std::string zip = zipOf(path, {{"emma.txt", text}});
        declareSize(zip, c.declared);
        put(path, zip);
        TToolChosenTexts texts;
        std::string error;
        ASSERT_TRUE(texts.AddInput(path, "*.txt", true, error)) << error;
        TMadeWordlist made;
        EXPECT_FALSE(MakeAndSaveWordlist(texts, dir.File("e.lst"), "", made, error));
        EXPECT_NE(error.find("texts.zip|emma.txt"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
