#include "QKSmallBlockPool.h"

#include <cstdint>
#include <cstring>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QK_SMALL_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QK_SMALL_BLOCK_POOL_OFF 1
#endif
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

// A slab aligned to its size and advised for huge pages; null when the
// system has no memory to map (the caller falls back to operator new).
char* QKMapSlab()
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    void* pMapped = mmap(nullptr, 2 * kQKSlab, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pMapped == MAP_FAILED)
        return nullptr;
    auto const nStart = reinterpret_cast<std::uintptr_t>(pMapped);
    std::uintptr_t const nAligned = (nStart + kQKSlab - 1) & ~(kQKSlab - 1);
    if (nAligned > nStart)
        munmap(pMapped, nAligned - nStart);
    if (std::uintptr_t const nTail = nStart + 2 * kQKSlab - (nAligned + kQKSlab); nTail > 0)
        munmap(reinterpret_cast<void*>(nAligned + kQKSlab), nTail);
    auto* pSlab = reinterpret_cast<char*>(nAligned);
    madvise(pSlab, kQKSlab, MADV_HUGEPAGE);
    return pSlab;
#else
    return nullptr;
#endif
}

char* QKNewChunk(SQKThreadPool& pool)
{
    if (pool.slabNext == nullptr || pool.slabNext == pool.slabEnd) {
        char* pSlab = QKMapSlab();
        if (pSlab == nullptr)
            return static_cast<char*>(::operator new(kQKChunk));
        pool.slabNext = pSlab;
        pool.slabEnd = pSlab + kQKSlab;
    }
    char* pChunk = pool.slabNext;
    pool.slabNext += kQKChunk;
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
    if (stack.count > 0)
        return stack.blocks[--stack.count];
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
    SQKFreeStack& stack = t_qkPool.free[QKClassOf(nBytes)];
    if (stack.count == stack.capacity) {
        // Grows by half; a failure to grow keeps the block for good rather
        // than throwing from a deallocation.
        std::size_t const nCapacity = stack.capacity < 64 ? 64 : stack.capacity + stack.capacity / 2;
        auto** pBlocks = static_cast<void**>(::operator new(nCapacity * sizeof(void*), std::nothrow));
        if (pBlocks == nullptr)
            return;
        if (stack.count > 0)
            std::memcpy(pBlocks, stack.blocks, stack.count * sizeof(void*));
        ::operator delete(stack.blocks);
        stack.blocks = pBlocks;
        stack.capacity = nCapacity;
    }
    stack.blocks[stack.count++] = pBlock;
}

bool QKSmallBlockPool::IsPooling() { return QKPooled(1); }

std::size_t QKSmallBlockPool::GetFreeCount(std::size_t nBytes)
{
    return QKPooled(nBytes) ? t_qkPool.free[QKClassOf(nBytes)].count : 0;
}
