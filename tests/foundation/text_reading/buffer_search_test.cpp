// The search engine over the chunks of a real text: running word numbers and sentence
// numbers go on from chunk to chunk as the buffer processor hands them over.
#include <gtest/gtest.h>

#include "buffer_test_support.h"
#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/search_engines.h"
#include "platform/runtime/search_state.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Buffer_test;

namespace {

constexpr int32_t kLines = 100000;  // 23 bytes a line in ASCII: more than 2 MiB

// Line i holds words 4i + 1 to 4i + 4; the needles stand at words 5, 380001 and
// 399999; every line ends a sentence.
std::u16string text() {
    std::u16string t;
    for (int32_t i = 0; i < kLines; ++i) {
        const bool first = i == 1 || i == 95000;
        const bool third = i == kLines - 1;
        t += first ? u"needle" : u"alpha";
        t += u" beta ";
        t += third ? u"needle" : u"gamma";
        t += u" delta.\n";
    }
    return t;
}

TEST(BufferSearch, WordAndSentenceNumbersRunOnAcrossChunks) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const std::u16string all = text();
    for (const char* encoding : {"ascii", "utf-16le"}) {
        SCOPED_TRACE(encoding);
        WriteFile(dir.File("t.txt"), Encoded(all, encoding));
        TBufferHolderPart holder;
        holder.ftextsettings.SetCodePage(1252);
        TTextTagHandler handler(1033, 1252);
        TRecordingProcessor p(&holder, &handler, Utf8ToU16(dir.File("t.txt")));
        TSearchAndDoEngine engine;
        std::vector<std::pair<int32_t, int32_t>> hits;  // word, sentence
        p.onChunk = [&](TRecordingProcessor& b) {
            const int32_t before = Search_engines::global_running_stats.Get<int32_t>(0);
            // Sentence ends as the tag engine marks them.
            std::vector<uint16_t>& kinds = b.kinds.back();
            const std::u16string& chunk = b.chunks.back();
            for (size_t i = 0; i < chunk.size(); ++i)
                if (chunk[i] == u'.') kinds[i] = Char_kinds::kSentenceEnd;
            TSearchBufferRec r;
            r.text_start = b.StartOfText;
            r.characters = b.ValidBufferCharacters;
            r.unicode = b.ChunkIsUnicode();
            r.kinds_start = kinds.data();
            r.file_byte_pos = b.StartReadingFromByte;
            engine.PrepareForConcordancing(
                r, nullptr, [&](TSearchAndDoEngine&, const TSearchFound_Rec& f) {
                    hits.emplace_back(before + f.stats.Get<int32_t>(0) + 1,
                                      f.stats.Get<int32_t>(4));
                    return true;
                });
            engine.SearchAndDo(TSearchWordItems(u"needle").Get(0));
            Search_engines::global_running_stats = engine.RunningStatsAfterBuffer();
        };
        ASSERT_EQ(p.SetupTheBuffer(), 1);
        ASSERT_EQ(p.ReadAndProcess(0), 1);
        ASSERT_GE(p.chunks.size(), 2u);
        EXPECT_EQ(hits, (std::vector<std::pair<int32_t, int32_t>>{
                            {5, 2}, {380001, 95001}, {399999, kLines}}));
        EXPECT_EQ(Search_engines::global_running_stats.Get<int32_t>(0), 4 * kLines);
    }
}

}  // namespace
