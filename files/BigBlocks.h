// Memory for the few big arrays of a large document or generation (the
// reader's node, attribute and text arrays, the generated lines): blocks of
// 2 MiB and more are mapped on their own and asked for huge pages, so that
// filling tens of megabytes once does not cost a page fault every 4 KiB.
// Smaller blocks come from the usual heap.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// Returns nullptr when the system gives no memory; the size is rounded up.
void* AllocateBigBlock(size_t bytes);
void FreeBigBlock(void* block, size_t bytes);

constexpr size_t kBigBlock = size_t{2} << 20;

template <class T>
struct TBigBlockAllocator {
    using value_type = T;
    TBigBlockAllocator() = default;
    template <class U>
    TBigBlockAllocator(const TBigBlockAllocator<U>&) {}

    T* allocate(size_t n) {
        if (n * sizeof(T) < kBigBlock) return std::allocator<T>().allocate(n);
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        void* block = AllocateBigBlock(n * sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* p, size_t n) {
        if (n * sizeof(T) < kBigBlock)
            std::allocator<T>().deallocate(p, n);
        else
            FreeBigBlock(p, n * sizeof(T));
    }
    template <class U>
    bool operator==(const TBigBlockAllocator<U>&) const {
        return true;
    }
};

using TBigString = std::basic_string<char, std::char_traits<char>, TBigBlockAllocator<char>>;
