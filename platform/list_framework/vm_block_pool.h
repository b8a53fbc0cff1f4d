// Vm_block_pool: small heap blocks kept for reuse. A list's rows and their strings are
// many small blocks of a few sizes, freed together when a list goes and made again
// for the next list: each thread keeps the blocks it frees (up to a bound per size)
// and hands them out again, in place of the general heap's search.
#pragma once

#include <cstddef>

namespace Vm_block_pool {
// A block of at least bytes, aligned as operator new's. Throws std::bad_alloc.
void* Take(size_t bytes);
// Gives back a block of Take(bytes), bytes the same.
void Give(void* block, size_t bytes) noexcept;
// The blocks this thread keeps (tests).
size_t KeptBlocks();
}  // namespace Vm_block_pool
