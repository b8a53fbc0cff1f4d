// Converting texts to UTF-16: the questions asked, the copy made in the private
// temporary folder, and the loop over chosen texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "buffer_test_support.h"
#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/buffer_settings.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/globals.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Buffer_test;
using Fields = T1ChosenFileAlteredFields;
namespace fs = std::filesystem;

namespace {

// The three accented letters are outside ASCII and take one byte each in windows-1252, so a
// conversion has to change them and a copy left in the old encoding would show. The text is 26
// UTF-16 units long.
const std::u16string kLatinText = u"caf\u00E9 na\u00EFve \u00E5r\nsecond line\n";

// The progress reporter exists while a test asks questions (no questions without one).
struct TProgressGuard {
    TProgressGuard() { Velmor_minimal_progress::CreateGlobalProgress(); }
    // Freed by scope, so a failed ASSERT that leaves the test early still removes the reporter.
    ~TProgressGuard() { Velmor_minimal_progress::FreeGlobalProgress(); }
};

// Collects the chunks of a text; reports to `freed` with whether it was the first.
class TCollectingProcessor : public TBufferProcessor {
public:
    // `out` and `freed` are borrowed: the callback handed to the base class keeps a copy of the
    // pointer `freed`, so both vectors must outlive the processor.
    TCollectingProcessor(TBufferHolderPart* holder, TTextTagHandler* handler,
                         const std::u16string& name, int32_t zipnum, bool first,
                         std::vector<std::u16string>* out, std::vector<bool>* freed)
        : TBufferProcessor(holder, first, false, false, 0, nullptr, name, zipnum, u"", 0, handler,
                           nullptr, [freed](bool isFirst) { freed->push_back(isFirst); }),
          fOut(out) {}
    // The length is counted in characters of the chunk's own size: UTF-16 units for a Unicode
    // chunk, bytes otherwise. Bytes are decoded as UTF-8, which ASCII also satisfies. Answering
    // true lets the run go on.
    bool ProcessAChunkOfFile(int32_t, int32_t, int32_t) override {
        const size_t n = static_cast<size_t>(ValidBufferCharacters);
        fOut->push_back(ChunkIsUnicode() ? std::u16string(TextW(), n)
                                         : Utf8ToU16(std::string(TextA(), n)));
        return true;
    }

private:
    std::vector<std::u16string>* fOut;
};

}  // namespace

class BufferConversion : public ::testing::Test {
protected:
    void SetUp() override {
        handler = std::make_unique<TTextTagHandler>(1033, 1252);
        holder.ftextsettings.SetCodePage(1252);
        // The name is looked for in the question that UnknownAnsiLanguageIsAskedAbout expects.
        holder.ftextsettings.SetLanguageName(u"Portuguese");
    }
    std::string write(const std::string& name, const std::u16string& text, const char* encoding) {
        WriteFile(dir.File(name), Encoded(text, encoding));
        return dir.File(name);
    }
    std::unique_ptr<TRecordingProcessor> make(const std::string& path, int32_t zipnum = 0) {
        return std::make_unique<TRecordingProcessor>(&holder, handler.get(), Utf8ToU16(path),
                                                     zipnum);
    }

    // Members are destroyed in reverse order, so the handler goes first and the environment last.
    // Processors are locals of the tests and are gone before either, which matters because they
    // are built on pointers to the holder and the handler.
    TEnvironmentGuard env;
    TScratchDir dir;
    TBufferHolderPart holder;
    std::unique_ptr<TTextTagHandler> handler;
};

// Conversion takes two runs of one processor. The first ReadAndProcess answers 2 and hands on no
// chunk; HandleDelayedMidStreamFileConversion then writes the copy and points both the processor
// and `details` to it; a second set-up and read deliver the text from there.
TEST_F(BufferConversion, ConvertingMakesACopyAndNeverTouchesTheText) {
    Buffer_settings::SetConvertTextFileOptions(Buffer_settings::kConvertToUnicode);
    const std::string source = write("latin.txt", kLatinText, "windows-1252");
    const std::string before = ReadFile(source);
    auto p = make(source);
    TChosenFileDetailsFullRec details;
    details.folder = Utf8ToU16(dir.Path() + "/");
    details.filename = u"latin.txt";

    ASSERT_EQ(p->SetupTheBuffer(), 1);
    EXPECT_EQ(p->ReadAndProcess(0), 2);
    EXPECT_TRUE(p->chunks.empty());
    ASSERT_TRUE(p->HandleDelayedMidStreamFileConversion(details));
    // The processor now has another file name, so the buffer is set up again before reading.
    ASSERT_EQ(p->SetupTheBuffer(), 1);
    EXPECT_EQ(p->ReadAndProcess(0), 1);

    EXPECT_EQ(ReadFile(source), before);
    const std::string copy = U16ToUtf8(p->FullFilename());
    EXPECT_NE(copy, source);
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(copy.rfind(env.temp.Path(), 0), 0u) << copy;
    EXPECT_EQ(ReadFile(copy), Encoded(kLatinText, "utf-16le", true));
    // parent_path drops the final slash, while the folder in `details` keeps it.
    EXPECT_EQ(U16ToUtf8(details.folder), fs::path(copy).parent_path().string() + "/");
    EXPECT_TRUE(p->filename_changed);
    EXPECT_EQ(holder.filechanges.bytes[Fields::kCopiedToTemp], 1);
    EXPECT_EQ(holder.filechanges.bytes[Fields::kConverted], 1);
    EXPECT_EQ(holder.filechanges.bytes[Fields::kDetectedFormat], File_utils::kFormatUtf16);
    ASSERT_EQ(p->chunks.size(), 1u);
    // The chunk has the copy's byte order mark, the 26 units of the text and one blank added at
    // the end: 28 units.
    EXPECT_TRUE(p->chunks[0] == u"\uFEFF" + kLatinText + u" ");
}

TEST_F(BufferConversion, AFailedConversionReadsTheTextInMemory) {
    Buffer_settings::SetConvertTextFileOptions(Buffer_settings::kConvertToUnicode);
    const std::string source = write("latin.txt", kLatinText, "windows-1252");
    // Folders cannot be created under /proc on Linux, so making the copy fails.
    Velmor_paths::SetTempPathForTesting("/proc/no-such-folder/");
    auto p = make(source);
    EXPECT_EQ(p->RunTheText(0), 1);
    ASSERT_EQ(p->chunks.size(), 1u);
    // Compared with the converted copy there is no leading U+FEFF: the source had no mark and none
    // is added in memory.
    EXPECT_TRUE(p->chunks[0] == kLatinText + u" ");
    EXPECT_EQ(U16ToUtf8(p->FullFilename()), source);
    EXPECT_TRUE(holder.Unicode);
}

TEST_F(BufferConversion, EachTextQuestionDecidesAndMayStopAsking) {
    TProgressGuard progress;
    const struct {
        TMsgResult reply;
        int32_t answer;
        bool askingKept;
    } cases[] = {
        {TMsgResult::Yes, 2, true},
        {TMsgResult::No, 1, true},
        {TMsgResult::YesToAll, 2, false},
        {TMsgResult::NoToAll, 1, false},
    };
    const std::string source = write("plain.txt", u"only ascii words\n", "ascii");
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.reply));
        const int32_t options =
            Buffer_settings::kConvertToUnicode | Buffer_settings::kConvertAskEachText;
        // Set afresh in each round, because a ToAll reply drops the asking flag from the global
        // options. Without this the NoToAll case, which follows YesToAll, would find asking
        // already off.
        Buffer_settings::SetConvertTextFileOptions(options);
        env.dialogs.asked.clear();
        env.dialogs.answers = {c.reply};
        auto p = make(source);
        ASSERT_EQ(p->SetupTheBuffer(), 1);
        EXPECT_EQ(p->ReadAndProcess(0), c.answer);
        ASSERT_EQ(env.dialogs.asked.size(), 1u);
        EXPECT_NE(env.dialogs.asked[0].text.find(Utf8ToU16(source)), std::u16string::npos);
        EXPECT_EQ(Buffer_settings::GetConvertTextFileOptions(),
                  c.askingKept ? options : Buffer_settings::kConvertToUnicode);
        // Answer 2 stops before the first chunk; answer 1 means the text itself was read.
        EXPECT_EQ(p->chunks.size(), c.answer == 1 ? 1u : 0u);
        if (c.answer == 1) {
            EXPECT_EQ(p->charSizes[0], 2) << "the holder is Unicode from now on";
        }
    }
}

TEST_F(BufferConversion, UnknownAnsiLanguageIsAskedAbout) {
    TProgressGuard progress;
    Buffer_settings::SetConvertTextFileOptions(Buffer_settings::kConvertToUnicode);
    const std::string source = write("latin.txt", kLatinText, "windows-1252");
    // No comes first: it leaves the language unknown, while Yes marks it as known. The read after
    // the loop relies on that last state. The source can be read repeatedly because the delayed
    // conversion is never carried out here.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        handler->ANSI_Language_Known = false;
        env.dialogs.asked.clear();
        env.dialogs.answers = {yes ? TMsgResult::Yes : TMsgResult::No};
        auto p = make(source);
        ASSERT_EQ(p->SetupTheBuffer(), 1);
        EXPECT_EQ(p->ReadAndProcess(0), yes ? 2 : 1);
        ASSERT_EQ(env.dialogs.asked.size(), 1u);
        EXPECT_NE(env.dialogs.asked[0].text.find(u"Portuguese"), std::u16string::npos);
        EXPECT_EQ(env.dialogs.asked[0].helpNumber, 6400);
        EXPECT_EQ(handler->ANSI_Language_Known, yes);
    }
    env.dialogs.asked.clear();
    auto known = make(source);
    ASSERT_EQ(known->SetupTheBuffer(), 1);
    EXPECT_EQ(known->ReadAndProcess(0), 2);
    EXPECT_TRUE(env.dialogs.asked.empty()) << "a known language is not asked about again";
}

TEST_F(BufferConversion, ZipEntriesAreReadInMemoryInsteadOfConverted) {
    Buffer_settings::SetConvertTextFileOptions(Buffer_settings::kConvertToUnicode);
    WriteZip(dir.File("t.zip"), "latin.txt", Encoded(kLatinText, "windows-1252"));
    // An entry is named as archive, a bar and the path inside it, together with a zip number other
    // than 0.
    auto p = std::make_unique<TRecordingProcessor>(&holder, handler.get(),
                                                   Utf8ToU16(dir.File("t.zip")) + u"|latin.txt", 1);
    EXPECT_EQ(p->RunTheText(0), 1);
    ASSERT_EQ(p->chunks.size(), 1u);
    EXPECT_TRUE(p->chunks[0] == kLatinText + u" ");
    EXPECT_EQ(p->formatsDetermined.back(), File_utils::kFormatUtf16);
}

TEST_F(BufferConversion, ChosenTextsRunOneProcessorEach) {
    write("a.txt", u"first text\n", "ascii");
    write("b.txt", u"second text \u00E9\n", "utf-8");
    WriteZip(dir.File("c.zip"), "inner.txt", Encoded(u"third text\n", "utf-16le", true));
    TSharedChosenFilesClass files(false, nullptr, kToolProminor);
    const std::u16string folder = Utf8ToU16(dir.Path() + "/");
    for (const char* name : {"a.txt", "b.txt"}) {
        TChosenFile_BaseRec r;
        r.filename = Utf8ToU16(name);
        // A nominal size: a.txt really holds 11 bytes and b.txt 15, and the loop must still read
        // both whole.
        r.size = 10;
        ASSERT_TRUE(files.AddedAFile(r, folder));
    }
    TChosenFile_BaseRec z;
    z.filename = u"c.zip|inner.txt";
    z.zip_number = 1;
    z.size = 10;
    ASSERT_TRUE(files.AddedAFile(z, folder));

    std::vector<std::u16string> texts;
    std::vector<bool> freed;
    // The factory is called with the index, the details and whether the text is the first. The
    // processors share the holder and handler and append to the same two vectors, so the order of
    // `texts` is the order of the list.
    const int32_t done = ProcessChosenTexts(
        files, holder, [&](int32_t i, const TChosenFileDetailsFullRec& d, bool first) {
            return std::make_unique<TCollectingProcessor>(
                &holder, handler.get(), files.FullFilename(i), d.zip_number, first, &texts, &freed);
        });
    EXPECT_EQ(done, 3);
    // One report per processor, in list order, with the first flag set for a.txt alone.
    EXPECT_EQ(freed, (std::vector<bool>{true, false, false}));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_TRUE(texts[2] == u"\uFEFFthird text\n ");
    // The loop writes the format it found back into the records of the list; pure ASCII counts as
    // 8-bit.
    EXPECT_EQ(files.Files(0)->data.text_format, File_utils::kFormat8Bit);
    EXPECT_EQ(files.Files(1)->data.text_format, File_utils::kFormatUtf8);
    EXPECT_EQ(files.Files(2)->data.text_format, File_utils::kFormatUtf16);
}
