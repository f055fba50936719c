#pragma once
// A count of the changes of object state made through one undo manager.
//
// Caches derived from object state compare the process-wide generation
// (Current) to know they are current. A single counter bumped with a locked
// add on every write cost a read of a big document half of the time spent
// in its objects' data access, as a locked instruction waits for every
// store before it. A manager and its objects are used by one thread at a
// time, so each manager counts its own changes with plain stores, and only
// objects outside any manager share the atomic one. The process-wide value
// is the sum over the shared count and every live manager's: each change
// adds one to a part, and a manager that goes adds its count to the shared
// one as it leaves, so the sum never comes back to a value a cache holds.

#include <atomic>
#include <cstdint>

class CQKStateGeneration {
public:
    CQKStateGeneration();
    CQKStateGeneration(CQKStateGeneration const&) = delete;
    CQKStateGeneration& operator=(CQKStateGeneration const&) = delete;
    ~CQKStateGeneration();

    // Only the thread using the manager writes: a load and a store, no
    // locked instruction (the atomic type only lets other threads sum it).
    void Advance() { m_count.store(m_count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }

    // A change of an object outside any manager.
    static void AdvanceShared() { Shared().fetch_add(1, std::memory_order_relaxed); }
    // Moves whenever any object's state may have changed, in any manager.
    static std::uint64_t Current();

private:
    static std::atomic<std::uint64_t>& Shared();

    std::atomic<std::uint64_t> m_count{0};
    // The live counts, linked under the registry's lock.
    CQKStateGeneration* m_pPrev = nullptr;
    CQKStateGeneration* m_pNext = nullptr;
};
