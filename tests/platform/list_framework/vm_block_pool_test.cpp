#include "platform/list_framework/vm_block_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/list_framework/vm_pointer_string.h"

// A block given back is handed out again for any size of its class, whole; blocks
// above the largest class go to the heap.
TEST(BlockPool, BlocksOfAClassAreReusedAndLargeOnesAreNot) {
    void* a = Vm_block_pool::Take(40);
    std::memset(a, 0x5A, 48);  // the whole class (33 to 48 bytes) is usable
    const size_t before = Vm_block_pool::KeptBlocks();
    Vm_block_pool::Give(a, 40);
    EXPECT_EQ(Vm_block_pool::KeptBlocks(), before + 1);
    void* b = Vm_block_pool::Take(33);
    EXPECT_EQ(b, a);
    EXPECT_EQ(Vm_block_pool::KeptBlocks(), before);
    Vm_block_pool::Give(b, 33);

    void* big = Vm_block_pool::Take(4096);
    std::memset(big, 1, 4096);
    const size_t kept = Vm_block_pool::KeptBlocks();
    Vm_block_pool::Give(big, 4096);
    EXPECT_EQ(Vm_block_pool::KeptBlocks(), kept);
    Vm_block_pool::Give(nullptr, 16);
}

// A thread that frees blocks another made keeps them for itself, or gives them to the
// heap when it has no pool yet; its pool goes with it.
TEST(BlockPool, BlocksFreedOnAnotherThread) {
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i) blocks.push_back(Vm_block_pool::Take(24));
    std::thread([&] {
        EXPECT_EQ(Vm_block_pool::KeptBlocks(), 0u);
        Vm_block_pool::Give(blocks[0], 24);  // no pool in this thread yet: to the heap
        EXPECT_EQ(Vm_block_pool::KeptBlocks(), 0u);
        Vm_block_pool::Give(Vm_block_pool::Take(24), 24);
        for (size_t i = 1; i < blocks.size(); ++i) Vm_block_pool::Give(blocks[i], 24);
        EXPECT_EQ(Vm_block_pool::KeptBlocks(), blocks.size());
    }).join();
}

// Row strings live in pool blocks: strings made, copied, moved and dropped in any order
// keep their own text.
TEST(BlockPool, RowStringsInReusedBlocks) {
    struct TKept {
        std::u16string want;
        std::unique_ptr<TVMPointerString> s;
    };
    std::vector<TKept> strings;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) {
            std::u16string text(static_cast<size_t>(i % 60 + 1),
                                static_cast<char16_t>(u'a' + i % 26));
            auto s = std::make_unique<TVMPointerString>(text);
            strings.push_back({std::move(text), std::move(s)});
        }
        std::vector<TKept> left;
        for (size_t i = 0; i < strings.size(); ++i) {
            if (i % 2 == 0) continue;  // dropped: its block goes back
            TKept& k = strings[i];
            EXPECT_EQ(k.s->View(), k.want);
            TVMPointerString copy(*k.s);
            TVMPointerString moved(std::move(copy));
            EXPECT_EQ(moved.View(), k.want);
            EXPECT_EQ(moved.Length(), static_cast<int32_t>(k.want.size()));
            left.push_back(std::move(k));
        }
        strings = std::move(left);
    }
    for (const TKept& k : strings) EXPECT_EQ(k.s->View(), k.want);
}
