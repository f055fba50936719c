#pragma once
// Blocks of up to kLargest bytes for the small objects a kernel makes by the
// thousand and frees in bursts: its events, their copies for the outside
// listeners, undo records and undo commands. A layout that moves fifteen
// thousand topics makes about seventy thousand of them, more than the C
// library's per-thread caches hold, and its general allocator then cost
// more than the layout. Freed blocks wait in one list per size (a multiple
// of 16 bytes) of the thread that frees them; memory taken for blocks is
// kept for reuse; its pages go back to the system when the thread says a
// burst is over (GiveBackFreeMemory). Larger sizes go to the global
// operator new and delete. With AddressSanitizer the pool takes its slabs
// from the sanitizer's heap and poisons every byte no live block holds, so
// a use after release, or past the size asked for, is reported as on that
// heap.

#include <cstddef>

namespace QKSmallBlockPool {

inline constexpr std::size_t kLargest = 1024;

void* Allocate(std::size_t nBytes);
// nBytes is the size the block was allocated with.
void Release(void* pBlock, std::size_t nBytes) noexcept;
// Blocks of the calling thread waiting for reuse, of the size class of
// nBytes (0 when the size is not pooled).
std::size_t GetFreeCount(std::size_t nBytes);
// Hands the system back the memory of the calling thread's free blocks
// (the whole pages they cover) and of what it has not cut yet, once a
// burst's objects are gone (a document closed): the blocks stay listed
// and their addresses reserved, so later bursts reuse them, on pages the
// system clears again at their first touch. Sorts the free lists; returns
// the bytes given back.
std::size_t GiveBackFreeMemory();
// False in builds that leave every size to the global operators.
bool IsPooling();

}  // namespace QKSmallBlockPool

// The class-level allocation functions of a pooled class; each class hands
// its deleting destructor the size of the most derived object, so a base's
// functions serve all its descendants.
#define QK_SMALL_BLOCK_POOLED                                                                              \
    static void* operator new(std::size_t nBytes) { return QKSmallBlockPool::Allocate(nBytes); }          \
    static void operator delete(void* pBlock, std::size_t nBytes) noexcept                                 \
    {                                                                                                      \
        QKSmallBlockPool::Release(pBlock, nBytes);                                                         \
    }

// An allocator over the pool, for the small arrays that objects made by the
// ten thousand each hold (an undoable object's few records).
template <class T>
struct TQKSmallBlockAllocator {
    using value_type = T;

    TQKSmallBlockAllocator() = default;
    template <class U>
    TQKSmallBlockAllocator(TQKSmallBlockAllocator<U> const& /*other*/) noexcept
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(QKSmallBlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { QKSmallBlockPool::Release(p, n * sizeof(T)); }

    template <class U>
    bool operator==(TQKSmallBlockAllocator<U> const& /*other*/) const noexcept
    {
        return true;
    }
};
