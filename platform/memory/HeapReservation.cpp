#include "HeapReservation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_HEAP_RESERVATION_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define PLATFORM_HEAP_RESERVATION_OFF 1
#endif
#endif

namespace platform::memory {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Below the C library's largest threshold for serving a block by its own
// mapping, so that every block comes from the heap.
constexpr std::size_t kHeapBlock = std::size_t{16} << 20;
constexpr int kHeapThreshold = 32 << 20;
// The C library's documented defaults, restored after the burst.
constexpr int kDefaultThreshold = 128 * 1024;
// Smaller bursts gain too little for the tuning.
constexpr std::size_t kSmallest = std::size_t{16} << 20;

[[maybe_unused]] std::size_t MachineQuarter()
{
    long const pages = sysconf(_SC_PHYS_PAGES);
    long const pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize);
}

}  // namespace

HeapReservation::HeapReservation(std::size_t nBytes)
{
#if defined(PLATFORM_HEAP_RESERVATION_OFF)
    (void)nBytes;
#else
    nBytes = std::min(nBytes, MachineQuarter());
    if (nBytes < kSmallest)
        return;
    // The freed blocks join the heap's top, which must stay for the burst
    // rather than go back to the system at once.
    m_bTuned = mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max()) == 1 &&
               mallopt(M_MMAP_THRESHOLD, kHeapThreshold) == 1;
    if (!m_bTuned)
        return;
    std::vector<void*> blocks;
    blocks.reserve(nBytes / kHeapBlock + 1);
    auto low = UINTPTR_MAX;
    std::uintptr_t high = 0;
    for (std::size_t nTaken = 0; nTaken < nBytes; nTaken += kHeapBlock) {
        void* block = std::malloc(kHeapBlock);
        if (block == nullptr)
            break;
        blocks.push_back(block);
        auto const at = reinterpret_cast<std::uintptr_t>(block);
        low = std::min(low, at);
        high = std::max(high, at + kHeapBlock);
    }
    // Only a heap that grew in one piece is advised: blocks spread over
    // separate mappings would have the advice fall on memory of others.
    std::uintptr_t const first = (low + kLargePage - 1) & ~(kLargePage - 1);
    std::uintptr_t const last = high & ~(kLargePage - 1);
    bool const contiguous = !blocks.empty() && high - low < (blocks.size() + 1) * kHeapBlock;
    if (contiguous && last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0) {
        m_first = first;
        m_nAdvised = last - first;
    }
    for (void* block : blocks)
        std::free(block);
#endif
}

bool HeapReservation::IsSupported()
{
#if defined(PLATFORM_HEAP_RESERVATION_OFF)
    return false;
#else
    return true;
#endif
}

bool HeapReservation::Holds(void const* block) const
{
    auto const at = reinterpret_cast<std::uintptr_t>(block);
    return m_nAdvised > 0 && at >= m_first && at - m_first < m_nAdvised;
}

HeapReservation::~HeapReservation()
{
    if (!m_bTuned)
        return;
    mallopt(M_MMAP_THRESHOLD, kDefaultThreshold);
    mallopt(M_TRIM_THRESHOLD, kDefaultThreshold);
}

}  // namespace platform::memory
