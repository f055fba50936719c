#include "QKSmallBlockPool.h"
#include "QKSmallBlockPoolStats.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QK_SMALL_BLOCK_POOL_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QK_SMALL_BLOCK_POOL_POISON 1
#endif
#endif

#if defined(QK_SMALL_BLOCK_POOL_POISON)
#include <mutex>
#include <vector>

#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define QK_POISON(pBlock, nBytes) ASAN_POISON_MEMORY_REGION(pBlock, nBytes)
#define QK_UNPOISON(pBlock, nBytes) ASAN_UNPOISON_MEMORY_REGION(pBlock, nBytes)
#else
#define QK_POISON(pBlock, nBytes) ((void)(pBlock), (void)(nBytes))
#define QK_UNPOISON(pBlock, nBytes) ((void)(pBlock), (void)(nBytes))
#endif

namespace {

constexpr std::size_t kQKGranule = 16;
constexpr std::size_t kQKClasses = QKSmallBlockPool::kLargest / kQKGranule;
// Fresh blocks are cut from chunks of this size, one size class at a time.
constexpr std::size_t kQKChunk = 64 * 1024;
// Chunks are cut from slabs of this size, aligned to it: one huge page of
// the system's memory where it has them. A big map puts tens of megabytes
// of objects in the pool at once, and where every first touch of a small
// page is a fault of its own (notably in virtual machines) those faults
// would cost more than reading the map.
constexpr std::size_t kQKSlab = 2 * 1024 * 1024;
// Slabs are cut from runs of this many, mapped at once: address space
// only until touched, and one mapping call for 64 MiB of blocks.
constexpr std::size_t kQKRunSlabs = 32;

// The free blocks of one size: their addresses on a stack, so that taking
// one reads the stack (in order, prefetched) rather than a link stored in a
// block freed long ago, which a burst of thousands would read cold.
struct SQKFreeStack {
    void** blocks;
    std::size_t count;
    std::size_t capacity;
};

// Plain data, so that a thread's first use costs no initialisation check.
struct SQKThreadPool {
    SQKFreeStack free[kQKClasses];
    char* chunkNext[kQKClasses];
    char* chunkEnd[kQKClasses];
    char* slabNext;
    char* slabEnd;
    // The run the slabs are cut from.
    char* runNext;
    char* runEnd;
    // Bytes of all blocks ever cut (by size class), for GetLiveBytes.
    std::size_t cutBytes;
};

thread_local SQKThreadPool t_qkPool;

std::size_t QKClassOf(std::size_t nBytes) { return nBytes == 0 ? 0 : (nBytes - 1) / kQKGranule; }

bool QKPooled(std::size_t nBytes)
{
#if defined(QK_SMALL_BLOCK_POOL_OFF)
    (void)nBytes;
    return false;
#else
    return nBytes <= QKSmallBlockPool::kLargest;
#endif
}

#if defined(QK_SMALL_BLOCK_POOL_POISON)
// With AddressSanitizer the slabs come from its heap, one at a time and
// listed here for good: its leak check scans its own blocks only, so
// objects in memory mapped apart would hide what they point to, and a
// slab no pointer reaches any more would count as leaked.
char* QKSanitizedSlab()
{
    static std::mutex lock;
    static std::vector<void*> slabs;
    // Aligned as the chunks cut from it must be (see QKChunkEndOf).
    void* pSlab = ::operator new(kQKSlab, std::align_val_t{kQKChunk}, std::nothrow);
    if (pSlab == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> const guard(lock);
    slabs.push_back(pSlab);
    return static_cast<char*>(pSlab);
}
#endif

// A run of nSlabs slabs aligned to the slab size and advised for huge
// pages; null when the system has no memory to map (the caller falls back
// to operator new). Only address space until touched.
char* QKMapRun(std::size_t nSlabs)
{
#if defined(QK_SMALL_BLOCK_POOL_POISON)
    (void)nSlabs;
    return QKSanitizedSlab();
#elif defined(__linux__) && defined(MADV_HUGEPAGE)
    std::size_t const nRun = nSlabs * kQKSlab;
    void* pMapped = mmap(nullptr, nRun + kQKSlab, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapped == MAP_FAILED)
        return nullptr;
    auto const nStart = reinterpret_cast<std::uintptr_t>(pMapped);
    std::uintptr_t const nAligned = (nStart + kQKSlab - 1) & ~(kQKSlab - 1);
    if (nAligned > nStart)
        munmap(pMapped, nAligned - nStart);
    if (std::uintptr_t const nTail = nStart + nRun + kQKSlab - (nAligned + nRun); nTail > 0)
        munmap(reinterpret_cast<void*>(nAligned + nRun), nTail);
    auto* pRun = reinterpret_cast<char*>(nAligned);
    madvise(pRun, nRun, MADV_HUGEPAGE);
    return pRun;
#else
    (void)nSlabs;
    return nullptr;
#endif
}

bool QKStartRun(SQKThreadPool& pool)
{
#if defined(QK_SMALL_BLOCK_POOL_POISON)
    std::size_t const nSlabs = 1;
#else
    std::size_t const nSlabs = kQKRunSlabs;
#endif
    char* pRun = QKMapRun(nSlabs);
    if (pRun == nullptr)
        return false;
    pool.runNext = pRun;
    pool.runEnd = pRun + nSlabs * kQKSlab;
    return true;
}

char* QKTakeSlab(SQKThreadPool& pool)
{
    if (pool.runNext == pool.runEnd && !QKStartRun(pool))
        return nullptr;
    char* pSlab = pool.runNext;
    pool.runNext += kQKSlab;
    return pSlab;
}

char* QKNewChunk(SQKThreadPool& pool)
{
    if (pool.slabNext == nullptr || pool.slabNext == pool.slabEnd) {
        char* pSlab = QKTakeSlab(pool);
        if (pSlab == nullptr)
            return static_cast<char*>(::operator new(kQKChunk, std::align_val_t{kQKChunk}));
        pool.slabNext = pSlab;
        pool.slabEnd = pSlab + kQKSlab;
    }
    char* pChunk = pool.slabNext;
    pool.slabNext += kQKChunk;
    // No block of it is handed out yet.
    QK_POISON(pChunk, kQKChunk);
    return pChunk;
}

}  // namespace

void* QKSmallBlockPool::Allocate(std::size_t nBytes)
{
    if (!QKPooled(nBytes))
        return ::operator new(nBytes);
    std::size_t const nClass = QKClassOf(nBytes);
    SQKThreadPool& pool = t_qkPool;
    SQKFreeStack& stack = pool.free[nClass];
    if (stack.count > 0) {
        void* pReused = stack.blocks[--stack.count];
        QK_UNPOISON(pReused, nBytes);
        return pReused;
    }
    std::size_t const nSize = (nClass + 1) * kQKGranule;
    if (pool.chunkNext[nClass] == nullptr ||
        static_cast<std::size_t>(pool.chunkEnd[nClass] - pool.chunkNext[nClass]) < nSize) {
        // The rest of an old chunk is too small for a block of this class:
        // it stays unused. Chunks are never freed, since blocks of them may
        // be freed to any thread's lists.
        char* pChunk = QKNewChunk(pool);
        pool.chunkNext[nClass] = pChunk;
        pool.chunkEnd[nClass] = pChunk + kQKChunk;
    }
    void* pBlock = pool.chunkNext[nClass];
    pool.chunkNext[nClass] += nSize;
    pool.cutBytes += nSize;
    // Only the bytes asked for: the rest of the size class stays poisoned,
    // so a write past the object is caught as on the sanitizer's heap.
    QK_UNPOISON(pBlock, nBytes);
    return pBlock;
}

void QKSmallBlockPool::Release(void* pBlock, std::size_t nBytes) noexcept
{
    if (pBlock == nullptr)
        return;
    if (!QKPooled(nBytes)) {
        ::operator delete(pBlock);
        return;
    }
    std::size_t const nClass = QKClassOf(nBytes);
    QK_POISON(pBlock, (nClass + 1) * kQKGranule);
    SQKFreeStack& stack = t_qkPool.free[nClass];
    if (stack.count == stack.capacity) {
        // Grows by half; a failure to grow keeps the block for good rather
        // than throwing from a deallocation.
        std::size_t const nCapacity = stack.capacity < 64 ? 64 : stack.capacity + stack.capacity / 2;
        auto** pBlocks = static_cast<void**>(::operator new(nCapacity * sizeof(void*), std::nothrow));
        if (pBlocks == nullptr)
            return;
#if defined(QK_SMALL_BLOCK_POOL_POISON)
        // A thread's lists stay with the pool when it ends, as its slabs do.
        __lsan_ignore_object(pBlocks);
#endif
        if (stack.count > 0)
            std::memcpy(pBlocks, stack.blocks, stack.count * sizeof(void*));
        ::operator delete(stack.blocks);
        stack.blocks = pBlocks;
        stack.capacity = nCapacity;
    }
    stack.blocks[stack.count++] = pBlock;
}

bool QKSmallBlockPool::IsPooling() { return QKPooled(1); }

std::size_t QKSmallBlockPool::GetLiveBytes()
{
    SQKThreadPool const& pool = t_qkPool;
    std::size_t nFree = 0;
    for (std::size_t nClass = 0; nClass < kQKClasses; ++nClass)
        nFree += pool.free[nClass].count * (nClass + 1) * kQKGranule;
    return pool.cutBytes > nFree ? pool.cutBytes - nFree : 0;
}

std::size_t QKSmallBlockPool::GetFreeCount(std::size_t nBytes)
{
    return QKPooled(nBytes) ? t_qkPool.free[QKClassOf(nBytes)].count : 0;
}

namespace {

constexpr std::uintptr_t kQKPage = 4096;

// Hands the system back the whole pages inside [pFirst, pEnd): their bytes
// are no block's, and the pages come back cleared when a block there is
// taken again. The mapping stays, so every address keeps its place.
std::size_t QKGiveBackPages(char* pFirst, char* pEnd)
{
#if defined(__linux__)
    auto const nFirst = (reinterpret_cast<std::uintptr_t>(pFirst) + kQKPage - 1) & ~(kQKPage - 1);
    auto const nEnd = reinterpret_cast<std::uintptr_t>(pEnd) & ~(kQKPage - 1);
    if (pFirst == nullptr || nEnd <= nFirst)
        return 0;
    if (madvise(reinterpret_cast<void*>(nFirst), nEnd - nFirst, MADV_DONTNEED) != 0)
        return 0;
    return nEnd - nFirst;
#else
    (void)pFirst;
    (void)pEnd;
    return 0;
#endif
}

// The end of the chunk a block was cut from: every chunk is aligned to its
// size (slabs are, and chunks lie at multiples of it in them).
char* QKChunkEndOf(void* pBlock)
{
    auto const nBlock = reinterpret_cast<std::uintptr_t>(pBlock);
    return reinterpret_cast<char*>((nBlock & ~(std::uintptr_t{kQKChunk} - 1)) + kQKChunk);
}

// The free blocks of one size class, sorted by address, in runs of
// neighbours; a run that reaches the part of its chunk not cut yet goes on
// to the chunk's end. Chunks hold one class each and start on a page, so
// no page is shared with a free block of another class.
std::size_t QKGiveBackClass(SQKThreadPool& pool, std::size_t nClass)
{
    SQKFreeStack& stack = pool.free[nClass];
    std::size_t const nSize = (nClass + 1) * kQKGranule;
    std::sort(stack.blocks, stack.blocks + stack.count, std::greater<>());
    std::size_t nGiven = 0;
    bool bTailJoined = false;
    // Sorted downwards, so that reuse takes the lowest addresses first.
    for (std::size_t nEnd = stack.count; nEnd > 0;) {
        std::size_t nStart = nEnd - 1;
        while (nStart > 0 && static_cast<char*>(stack.blocks[nStart - 1]) == static_cast<char*>(stack.blocks[nStart]) + nSize)
            --nStart;
        char* pFirst = static_cast<char*>(stack.blocks[nEnd - 1]);
        char* pLast = static_cast<char*>(stack.blocks[nStart]) + nSize;
        if (pLast == pool.chunkNext[nClass]) {
            pLast = pool.chunkEnd[nClass];
            bTailJoined = true;
        } else if (char* pChunkEnd = QKChunkEndOf(stack.blocks[nStart]);
                   static_cast<std::size_t>(pChunkEnd - pLast) < nSize) {
            // The rest of a full chunk, too small for a block, is no
            // block's: without it, a size that does not divide the chunk
            // kept the chunk's last page.
            pLast = pChunkEnd;
        }
        nGiven += QKGiveBackPages(pFirst, pLast);
        nEnd = nStart;
    }
    if (!bTailJoined)
        nGiven += QKGiveBackPages(pool.chunkNext[nClass], pool.chunkEnd[nClass]);
    return nGiven;
}

}  // namespace

std::size_t QKSmallBlockPool::GiveBackFreeMemory()
{
    if (!QKPooled(1))
        return 0;
    SQKThreadPool& pool = t_qkPool;
    std::size_t nGiven = 0;
    for (std::size_t nClass = 0; nClass < kQKClasses; ++nClass) {
        nGiven += QKGiveBackClass(pool, nClass);
    }
    // The slab's chunks not cut yet.
    nGiven += QKGiveBackPages(pool.slabNext, pool.slabEnd);
    return nGiven;
}
