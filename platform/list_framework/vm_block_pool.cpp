#include "platform/list_framework/vm_block_pool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Vm_block_pool {
namespace {
constexpr size_t kGrain = 16;
constexpr size_t kClasses = 8;  // blocks of 16 to 128 bytes
constexpr size_t kKeptPerClass = size_t{1} << 16;

size_t classOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGrain; }
size_t classBytes(size_t c) { return (c + 1) * kGrain; }

struct TPool {
    std::array<std::vector<void*>, kClasses> kept;
    ~TPool() {
        for (size_t c = 0; c < kClasses; ++c)
            for (void* p : kept[c]) {
                POOL_UNPOISON(p, classBytes(c));
                ::operator delete(p);
            }
    }
};

// The thread's pool while it lives (null before its first Take and after its end:
// blocks given back then go to the heap).
thread_local TPool* tPool = nullptr;

TPool& pool() {
    struct TOwner {
        TPool pool;
        TOwner() { tPool = &pool; }
        ~TOwner() { tPool = nullptr; }
    };
    thread_local TOwner owner;
    return owner.pool;
}
}  // namespace

void* Take(size_t bytes) {
    const size_t c = classOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    std::vector<void*>& kept = pool().kept[c];
    if (kept.empty()) return ::operator new(classBytes(c));
    void* p = kept.back();
    kept.pop_back();
    POOL_UNPOISON(p, classBytes(c));
    return p;
}

void Give(void* block, size_t bytes) noexcept {
    if (!block) return;
    const size_t c = classOf(bytes);
    if (c >= kClasses || !tPool || tPool->kept[c].size() >= kKeptPerClass) {
        ::operator delete(block);
        return;
    }
    try {
        tPool->kept[c].push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);
        return;
    }
    POOL_POISON(block, classBytes(c));
}

size_t KeptBlocks() {
    size_t n = 0;
    if (tPool)
        for (const auto& k : tPool->kept) n += k.size();
    return n;
}
}  // namespace Vm_block_pool
