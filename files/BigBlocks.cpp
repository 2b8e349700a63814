/*
 * Maps big blocks as private anonymous memory in whole kBigBlock units. FreeBigBlock unmaps the
 * same rounded size, so it needs the byte count that was allocated.
 */
#include "BigBlocks.h"

#include <sys/mman.h>

namespace {

// kBigBlock is a power of two, so masking rounds up: 3 MiB becomes 4 MiB.
size_t Rounded(size_t bytes) { return (bytes + kBigBlock - 1) & ~(kBigBlock - 1); }

}  // namespace

void* AllocateBigBlock(size_t bytes) {
    // Keeps the rounding in Rounded from overflowing.
    if (bytes > SIZE_MAX - kBigBlock) return nullptr;
    const size_t size = Rounded(bytes);
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    madvise(block, size, MADV_HUGEPAGE);  // a hint: without it the block works on small pages
    return block;
}

void FreeBigBlock(void* block, size_t bytes) {
    if (block) munmap(block, Rounded(bytes));
}
