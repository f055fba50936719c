#pragma once
// Makes memory resident ahead of its first use, on threads of its own.
// A burst of allocation that first touches hundreds of megabytes (a big
// document being read) otherwise waits, page after page, for the system to
// find and clear each one; on a virtual machine that costs as much as the
// reading itself. Done beside the burst, on other cores, the clearing is
// off its path.
//
// Population never writes: a page already in use keeps its bytes, a range
// unmapped meanwhile is skipped, so the ranges may be in use or go away
// while queued. The workers hold the queue with the owner; dropping a
// prefaulter waits for the chunk in hand and joins them, so no worker
// outlives it. In a forked child the parent's workers are gone and the
// child starts its own. Several workers
// share a queue, each taking the next chunk of the front range, so the
// memory is made resident in the order it was queued.
// Advice only: where the system cannot populate ahead (kernels before
// 5.14), nothing happens.

#include <cstddef>
#include <memory>

namespace platform::memory {

class Prefaulter {
public:
    static constexpr unsigned kMostWorkers = 2;

    // At most nMostWorkers workers, fewer on a machine of under eight cores.
    explicit Prefaulter(unsigned nMostWorkers = kMostWorkers);
    // Stops after the chunk in hand; what is queued is dropped.
    ~Prefaulter();
    Prefaulter(Prefaulter const&) = delete;
    Prefaulter& operator=(Prefaulter const&) = delete;

    // Queues a range to be made resident, from its first byte on.
    void Populate(void* first, std::size_t nBytes);
    // Until the queue is empty and the worker idle (tests).
    void Wait() const;
    // Bytes populated so far.
    std::size_t GetPopulatedBytes() const;

    static bool IsSupported();
    // A quarter of the machine's memory (0 when unknown): the most a figure
    // from outside (a file's size) should have made resident.
    static std::size_t MachineQuarter();

private:
    struct State;
    // False when no thread could be made. The caller holds the state's lock.
    static bool StartWorker(std::shared_ptr<State> const& state);
    static void Work(std::shared_ptr<State> state);

    std::shared_ptr<State> m_pState;
};

}  // namespace platform::memory
