// A concordance holder over texts of a scratch folder, for the tests of its runs and
// its file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "concordance/quindle_holder.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

namespace Quindle_test {
// The shared concordance settings with no word gap allowed.
inline void NoAllowedGap() {
    // The whole record is fetched, changed in one value and stored again, which keeps the other
    // shared settings as they are.
    TConcSettingsBytes s;
    Velbuf::GetConcSaveRec(s);
    s.Set<int32_t>(Conc_settings::kAllowedGap, -1);
    Velbuf::SetConcSaveRec(s);
}
// A holder over handler that keeps every line, each with charsToSave characters.
inline std::unique_ptr<T_WholeQuindleHolder> NewHolder(TTextTagHandler& handler,
                                                       uint16_t charsToSave = 80) {
    auto h = std::make_unique<T_WholeQuindleHolder>(nullptr, nullptr, &handler, nullptr);
    // The largest int32 value keeps the wanted-lines limit from cutting a run short. It is set in
    // this holder's own settings; the shared ones stay untouched.
    h->fSettings.Set<int32_t>(Conc_settings::kEntriesWanted, 2147483647);
    h->fSettings.Set<uint16_t>(Conc_settings::kCharactersToSave, charsToSave);
    return h;
}
}  // namespace Quindle_test

// Tests write small texts to a scratch folder, concordance them with run(), and pass the holder
// through saved() and read() as bytes in memory. All holders made by fresh() share the fixture's
// handler, so they must not outlive the fixture.
class ConcHolderFixture : public ::testing::Test {
protected:
    ConcHolderFixture() : handler(1033, 1252) {
        Quindle_test::NoAllowedGap();
        holder = fresh();
    }
    // The cancel state is global, so a test that leaves it set would otherwise stop work in the
    // tests after it.
    ~ConcHolderFixture() override { My_types_mini::global_cancel_state = 0; }

    std::unique_ptr<T_WholeQuindleHolder> fresh() { return Quindle_test::NewHolder(handler); }

    // Concordances texts "<name>" with the words, text numbers from 0, in h (by
    // default the fixture's holder).
    void run(const std::vector<std::pair<std::string, std::string>>& texts,
             const std::u16string& words, T_WholeQuindleHolder* h = nullptr) {
        // The local name hides the member on purpose: with h null the fixture's holder is used,
        // otherwise the one passed in.
        T_WholeQuindleHolder* holder = h ? h : this->holder.get();
        // The words are put in place before the next line, which tells the line list how many to
        // expect.
        holder->fSWs = std::make_unique<TSearchWordItems>(words);
        holder->fConcordanceList->SetSearchWordsToSeek(holder->fSWs->Count());
        int32_t n = 0;
        for (const auto& [name, text] : texts) {
            // The temporary stream is closed at the end of this statement, so the text is complete
            // on disk before it is read. Binary mode keeps its bytes unchanged.
            std::ofstream(dir.File(name), std::ios::binary) << text;
            TChosenFileDetailsFullRec details;
            details.folder = Utf8ToU16(dir.File(""));
            details.filename = Utf8ToU16(name);
            // Dates lie 400 apart, 2450000 for the first text and 2450400 for the second, so no
            // two texts of a run share one.
            details.date = 2450000 + 400 * n;
            // An ASSERT here leaves run() but not the calling test. It also requires a void
            // function, which is why saved() uses EXPECT.
            ASSERT_TRUE(holder->MadeOneFileConcordance(
                n++, static_cast<int32_t>(texts.size()), -1, false, details, nullptr, &engine,
                holder->fSWs.get(), nullptr, nullptr, nullptr, 0, kListTypeConcordance));
        }
    }

    static std::vector<uint8_t> saved(T_WholeQuindleHolder& h) {
        TVMMemoryStream s;
        // StartSaveToFile goes first on the same stream and SaveToStream continues it, just as
        // read() takes its two steps in order.
        EXPECT_TRUE(h.StartSaveToFile(s, u"x.cnc", 400, 600, 96));
        EXPECT_TRUE(h.SaveToStream(s)) << h.LastError();
        return s.Data();
    }
    static bool read(T_WholeQuindleHolder& h, const std::vector<uint8_t>& bytes) {
        TVMMemoryStream s(bytes);
        // The second step is skipped when the first fails, and either failure gives false.
        return h.StartReadFromStream(s) && h.ReadWholeFromStream(s);
    }
    // Giving fg and bg the same value makes a tag whose colours are replaced by the style's when
    // it is read back.
    static TVisibleTagRec tag(const std::u16string& text, TTag_OnOffUnique type, int32_t fg,
                              int32_t bg) {
        TVisibleTagRec t;
        t.tag.tag = text;
        t.tag.tag_type = type;
        t.tag.foreground_colour = fg;
        t.tag.background_colour = bg;
        t.tag.description = u"d";
        t.sem_colorir = true;
        return t;
    }

    // Members are destroyed in reverse order, so this one, declared first, is built before the
    // others and goes last.
    TEnvironmentGuard env;
    TScratchDir dir;
    TTextTagHandler handler;
    TSearchAndDoEngine engine;
    // Declared last and so destroyed first, while the handler it was given still exists.
    std::unique_ptr<T_WholeQuindleHolder> holder;
};
