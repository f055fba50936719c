#include "HeapReservation.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include <malloc.h>
#include <sys/mman.h>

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
// The C library keeps a free top of the heap only up to its trim threshold,
// an int: a larger reservation would go back to the system at once.
constexpr std::size_t kLargest = (std::size_t{1} << 31) - (std::size_t{64} << 20);
// The C library's documented defaults, restored after the burst.
constexpr int kDefaultTrimThreshold = 128 * 1024;
constexpr int kDefaultMappedBlocks = 65536;
// Smaller bursts gain too little for the tuning.
constexpr std::size_t kSmallest = std::size_t{16} << 20;

// The C library's heap and settings are the process's: one reservation
// holds them at a time.
std::atomic<bool> g_bReserved{false};

}  // namespace

HeapReservation::HeapReservation(std::size_t nBytes, std::size_t nResident)
{
#if defined(PLATFORM_HEAP_RESERVATION_OFF)
    (void)nBytes;
    (void)nResident;
#else
    nBytes = std::min({nBytes, Prefaulter::MachineQuarter(), kLargest});
    if (nBytes < kSmallest || g_bReserved.exchange(true))
        return;
    m_bOuter = true;
    // During the burst every block comes from the heap (a big one, such as
    // a file read whole, would otherwise get a mapping of small pages of its
    // own), and the freed reservation stays at the heap's top rather than
    // going back to the system at once.
    m_bTuned = mallopt(M_MMAP_MAX, 0) == 1 && mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max()) == 1;
    if (!m_bTuned)
        return;
    void* block = std::malloc(nBytes);
    if (block == nullptr)
        return;
    auto const low = reinterpret_cast<std::uintptr_t>(block);
    std::uintptr_t const first = (low + kLargePage - 1) & ~(kLargePage - 1);
    std::uintptr_t const last = (low + nBytes) & ~(kLargePage - 1);
    if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0) {
        m_first = first;
        m_nAdvised = last - first;
    }
    // Once freed, the block is the heap's top, which the burst's blocks are
    // cut from in order: its start is used first.
    m_prefaulter.Populate(block, std::min(nResident, nBytes));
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
    if (m_bTuned) {
        mallopt(M_MMAP_MAX, kDefaultMappedBlocks);
        mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    }
    if (m_bOuter)
        g_bReserved.store(false);
}

}  // namespace platform::memory
