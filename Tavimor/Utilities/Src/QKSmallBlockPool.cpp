#include "QKSmallBlockPool.h"

#include <new>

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

struct SQKFreeBlock {
    SQKFreeBlock* next;
};

// Plain data, so that a thread's first use costs no initialisation check.
struct SQKThreadPool {
    SQKFreeBlock* free[kQKClasses];
    std::size_t freeCount[kQKClasses];
    char* chunkNext[kQKClasses];
    char* chunkEnd[kQKClasses];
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

}  // namespace

void* QKSmallBlockPool::Allocate(std::size_t nBytes)
{
    if (!QKPooled(nBytes))
        return ::operator new(nBytes);
    std::size_t const nClass = QKClassOf(nBytes);
    SQKThreadPool& pool = t_qkPool;
    if (SQKFreeBlock* pBlock = pool.free[nClass]) {
        pool.free[nClass] = pBlock->next;
        --pool.freeCount[nClass];
        return pBlock;
    }
    std::size_t const nSize = (nClass + 1) * kQKGranule;
    if (pool.chunkNext[nClass] == nullptr ||
        static_cast<std::size_t>(pool.chunkEnd[nClass] - pool.chunkNext[nClass]) < nSize) {
        // The rest of an old chunk is too small for a block of this class:
        // it stays unused. Chunks are never freed, since blocks of them may
        // be freed to any thread's lists.
        auto* pChunk = static_cast<char*>(::operator new(kQKChunk));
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
    std::size_t const nClass = QKClassOf(nBytes);
    SQKThreadPool& pool = t_qkPool;
    auto* pFree = static_cast<SQKFreeBlock*>(pBlock);
    pFree->next = pool.free[nClass];
    pool.free[nClass] = pFree;
    ++pool.freeCount[nClass];
}

bool QKSmallBlockPool::IsPooling() { return QKPooled(1); }

std::size_t QKSmallBlockPool::GetFreeCount(std::size_t nBytes)
{
    return QKPooled(nBytes) ? t_qkPool.freeCount[QKClassOf(nBytes)] : 0;
}
