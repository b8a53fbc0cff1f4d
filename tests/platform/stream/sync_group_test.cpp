/*
 * Checks that saves into a sync group's folder keep their final names back until Finish, or until
 * kFlushEvery of them have gathered. The saves go through WriteWholeFileAtomically, which is not
 * handed a group: the innermost living group, seen through TSyncGroup::Current, takes them. A
 * group that leaves its scope without Finish drops what it still holds, temporary files included.
 */
#include "platform/stream/sync_group.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/stream/vm_stream.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {
std::string text(const std::string& path) {
    const std::vector<uint8_t> b = ReadWholeFile(path);
    return {b.begin(), b.end()};
}
void save(const std::string& path, const std::string& s) {
    WriteWholeFileAtomically(path, s.data(), s.size());
}
// Counts entries of whatever name, so a temporary file left behind shows as a surplus.
size_t filesIn(const std::string& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
}
}  // namespace

TEST(SyncGroup, FilesTakeTheirNamesTogetherAtTheEnd) {
    TScratchDir dir, elsewhere;
    const std::string old = dir.File("old.kws"), fresh = dir.File("new.kws");
    save(old, "before");
    {
        TSyncGroup group({dir.Path()});
        save(old, "after");
        save(fresh, "made");
        save(elsewhere.File("at-once.txt"), "named");  // not in the group's folder
        EXPECT_EQ(group.Pending(), 2u);
        EXPECT_EQ(text(elsewhere.File("at-once.txt")), "named");
        EXPECT_EQ(text(old), "before");  // nothing named yet
        EXPECT_FALSE(fs::exists(fresh));
        group.Finish();
        EXPECT_EQ(group.Pending(), 0u);
    }
    EXPECT_EQ(text(old), "after");
    EXPECT_EQ(text(fresh), "made");
    EXPECT_EQ(filesIn(dir.Path()), 2u);  // no temporary file left
    EXPECT_EQ(TSyncGroup::Current(), nullptr);
}

TEST(SyncGroup, AGroupLeftWithoutFinishChangesNothing) {
    TScratchDir dir;
    const std::string old = dir.File("old.lst");
    save(old, "before");
    {
        TSyncGroup group({dir.Path()});
        save(old, "after");
        save(dir.File("other.lst"), "made");
    }
    EXPECT_EQ(text(old), "before");
    EXPECT_EQ(filesIn(dir.Path()), 1u);
    save(old, "later");  // outside a group a save is named at once
    EXPECT_EQ(text(old), "later");
}

TEST(SyncGroup, ALongBatchIsNamedInGroupsAndNestedGroupsServeInside) {
    TScratchDir dir;
    TSyncGroup outer({dir.Path()});
    // Three saves more than one batch: the full batch gets its names without Finish, so 0.txt
    // exists already while the last 3 stay pending.
    for (size_t i = 0; i < TSyncGroup::kFlushEvery + 3; ++i)
        save(dir.File(std::to_string(i) + ".txt"), "x");
    EXPECT_EQ(outer.Pending(), 3u);
    EXPECT_TRUE(fs::exists(dir.File("0.txt")));
    {
        // The trailing slash still means the same folder, and the save counts for the inner group,
        // not for the outer one's 3.
        TSyncGroup inner({dir.Path() + "/"});
        save(dir.File("inner.txt"), "y");
        EXPECT_EQ(inner.Pending(), 1u);
        EXPECT_EQ(TSyncGroup::Current(), &inner);
        inner.Finish();
    }
    EXPECT_EQ(TSyncGroup::Current(), &outer);
    EXPECT_TRUE(fs::exists(dir.File("inner.txt")));
    outer.Finish();
    // kFlushEvery + 3 files from the loop and inner.txt make kFlushEvery + 4.
    EXPECT_EQ(filesIn(dir.Path()), TSyncGroup::kFlushEvery + 4);
}
