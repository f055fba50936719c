#include "CQKStateGeneration.h"

#include <mutex>

namespace {

// The live counts: a manager joins when made and leaves when destroyed, a
// cache sums them when it checks; writes never take the lock.
struct Registry {
    std::mutex lock;
    CQKStateGeneration* first = nullptr;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

std::atomic<std::uint64_t>& CQKStateGeneration::Shared()
{
    static std::atomic<std::uint64_t> shared{0};
    return shared;
}

CQKStateGeneration::CQKStateGeneration()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> const hold(registry.lock);
    m_pNext = registry.first;
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = this;
    registry.first = this;
}

CQKStateGeneration::~CQKStateGeneration()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> const hold(registry.lock);
    // Handed over under the lock: a sum sees the count in one place or the
    // other. One more for the manager's going, so that a manager made next
    // at the same address starts from a different total.
    Shared().fetch_add(m_count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    (m_pPrev != nullptr ? m_pPrev->m_pNext : registry.first) = m_pNext;
    if (m_pNext != nullptr)
        m_pNext->m_pPrev = m_pPrev;
}

std::uint64_t CQKStateGeneration::Current()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> const hold(registry.lock);
    std::uint64_t sum = Shared().load(std::memory_order_relaxed);
    for (CQKStateGeneration const* it = registry.first; it != nullptr; it = it->m_pNext)
        sum += it->m_count.load(std::memory_order_relaxed);
    return sum;
}
