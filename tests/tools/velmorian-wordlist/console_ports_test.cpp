/*
 * Checks that the bar writes nothing until SetLabel names a run, reading its stream while the bar
 * is still alive.
 */
#include "tools/velmorian-wordlist/console_ports.h"

#include <gtest/gtest.h>

namespace {
std::string written(std::FILE* f) {
    // The file is left open, so the bar can go on writing and the test can read it again.
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}
}  // namespace

TEST(ConsoleStatusBar, ShowsNothingBeforeARunIsNamed) {
    std::FILE* f = std::tmpfile();
    {
        TConsoleStatusBar bar(f);
        bar.SetPanelProgress(3, 0);  // what the progress reporter shows as it is made
        bar.SetPanelText(1, u"reading");
        EXPECT_EQ(written(f), "");
        bar.SetLabel("1 text");
        bar.SetPanelProgress(3, 40);
        EXPECT_NE(written(f).find("1 text"), std::string::npos);
    }
    std::fclose(f);
}
