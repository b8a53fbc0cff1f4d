// A small text index made from texts given as words, for the tests of the walks over
// an index (relationships, clusters, the moving window).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/lists/stats_list.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_indexer.h"

class IndexOfTexts : public ::testing::Test {
protected:
    IndexOfTexts() { Vm_dialogs::SetDialogs(&env.dialogs); }
    ~IndexOfTexts() override { Vm_dialogs::SetDialogs(nullptr); }

    // Builds h, the index of the texts: words separated by spaces, 10 bytes apart; a
    // word ending in '.' carries a sentence end (its mark given as text feature 2);
    // sections[i], when given, are text i's section starts.
    void buildIndex(const std::vector<std::string>& texts,
                    const std::vector<std::vector<int64_t>>& sections = {}) {
        h = std::make_unique<TIndexHandler>(nullptr, nullptr, stats.get(),
                                            std::filesystem::path(dir.File("idx")).u16string(),
                                            kIndexCreate);
        ASSERT_TRUE(h->LoadedTheFiles());
        ASSERT_TRUE(h->ReadyToStartComputing());
        int32_t running = 0;
        for (size_t t = 0; t < texts.size(); ++t) {
            h->SetRunningWordsAtFileStart(running);
            std::istringstream in(texts[t]);
            std::string w;
            int32_t pos = 0;
            while (in >> w) {
                uint8_t feature = 0;
                if (w.back() == '.') {
                    w.pop_back();
                    feature = 2;
                }
                int32_t valid = 0;
                ++running;
                ASSERT_TRUE(h->HandleAWord(valid, w.data(), false, nullptr, 0, 0,
                                           static_cast<int32_t>(w.size()), 0,
                                           static_cast<int32_t>(t) + 1, pos, running, 0, feature));
                pos += 10;
            }
            h->MakeLastEntryEOT();
            std::vector<int64_t> s = t < sections.size() ? sections[t] : std::vector<int64_t>{};
            h->UpdatedMarkupSections(s);
        }
        h->ProcessAfterWordHandling(1, TMyStreamableStringlist());
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    std::unique_ptr<TVMStatsList> stats =
        std::make_unique<TVMStatsList>(nullptr, 19, kGridStatistics, nullptr,
                                       My_types::CurrentSignature(My_types_mini::current_tool_var));
    std::unique_ptr<TIndexHandler> h;
};
