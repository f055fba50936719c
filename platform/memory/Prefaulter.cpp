#include "Prefaulter.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "UsableCores.h"

#if !defined(MADV_POPULATE_WRITE)
#define MADV_POPULATE_WRITE 23
#endif

namespace platform::memory {

namespace {

// Small enough that a stop waits little, large enough for one large page.
constexpr std::size_t kChunk = std::size_t{2} << 20;
constexpr std::chrono::milliseconds kLinger{50};

std::uintptr_t PageSize()
{
    static std::uintptr_t const size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// Asked once, of a page of our own.
bool SystemPopulates()
{
#if defined(__linux__)
    void* page = mmap(nullptr, PageSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        return false;
    bool const populated = madvise(page, PageSize(), MADV_POPULATE_WRITE) == 0;
    munmap(page, PageSize());
    return populated;
#else
    return false;
#endif
}

// False once the range is gone.
bool PopulateChunk(std::uintptr_t at, std::size_t nBytes)
{
    return madvise(reinterpret_cast<void*>(at), nBytes, MADV_POPULATE_WRITE) == 0;
}

// Clearing pages is the system's work, and where it has to fetch them
// first (memory a virtual machine handed back to its host while idle) one
// thread clears a big load's memory slower than the load uses it; a few
// keep ahead. A prefaulter of at most nMost workers takes nMost eighths of
// the usable cores: a big load runs two at once (the small blocks' pool's
// and the heap's), which together leave the reading thread, which the
// others serve, and the helpers measuring its texts their cores.
unsigned WorkerCount(unsigned nMost)
{
    nMost = std::max(nMost, 1u);
    return std::clamp(platform::threads::UsableCores() * nMost / 8, 1u, nMost);
}

}  // namespace

struct Prefaulter::State {
    explicit State(unsigned nWorkers) : wantedWorkers(nWorkers) {}

    struct Range {
        std::uintptr_t first;
        std::uintptr_t end;
        // Ranges queued so far: a chunk that fails drops the rest of its own range only.
        std::uint64_t serial;
    };

    mutable std::mutex mutex;
    std::condition_variable work;
    mutable std::condition_variable idle;
    std::deque<Range> queue;
    std::uint64_t queued = 0;
    // Workers populating a chunk, and workers alive, of workerProcess.
    unsigned busy = 0;
    unsigned workers = 0;
    // The process whose workers run: a forked child has none.
    pid_t workerProcess = 0;
    bool stopped = false;
    std::size_t populated = 0;
    // Every worker of workerProcess not yet joined, and those of them that
    // have left their loop, joined when the next one starts.
    std::vector<std::thread> threads;
    std::vector<std::thread::id> ended;
    // Counted as the prefaulter is made rather than at each chunk.
    unsigned const wantedWorkers;

    bool WorkerRuns() const { return workerProcess == getpid() && workers > 0; }
    // The next chunk of the front range, taken off the queue.
    bool TakeChunk(std::uintptr_t& at, std::size_t& nBytes, std::uint64_t& serial);
    void DropRange(std::uint64_t serial);
    void JoinEnded();
    // A forked child has the handles of its parent's workers, not the threads.
    void ForgetThreads();
};

bool Prefaulter::State::TakeChunk(std::uintptr_t& at, std::size_t& nBytes, std::uint64_t& serial)
{
    if (queue.empty())
        return false;
    Range& front = queue.front();
    at = front.first;
    nBytes = std::min<std::size_t>(kChunk, front.end - front.first);
    serial = front.serial;
    front.first += nBytes;
    if (front.first >= front.end)
        queue.pop_front();
    return true;
}

void Prefaulter::State::DropRange(std::uint64_t serial)
{
    if (!queue.empty() && queue.front().serial == serial)
        queue.pop_front();
}

void Prefaulter::State::JoinEnded()
{
    for (std::thread::id const id : ended) {
        auto const found = std::find_if(threads.begin(), threads.end(),
                                        [id](std::thread const& thread) { return thread.get_id() == id; });
        if (found == threads.end())
            continue;
        // It has left its loop and only returns: the join waits no longer.
        found->join();
        threads.erase(found);
    }
    ended.clear();
}

void Prefaulter::State::ForgetThreads()
{
    for (std::thread& thread : threads)
        thread.detach();
    threads.clear();
    ended.clear();
}

Prefaulter::Prefaulter(unsigned nMostWorkers) : m_pState(std::make_shared<State>(WorkerCount(nMostWorkers))) {}

Prefaulter::~Prefaulter()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard const lock(m_pState->mutex);
        m_pState->stopped = true;
        m_pState->queue.clear();
        m_pState->work.notify_all();
        if (m_pState->workerProcess != getpid())
            m_pState->ForgetThreads();
        threads.swap(m_pState->threads);
    }
    // No worker outlives its prefaulter: one still on its way out when the
    // process ends is a thread the leak checker cannot stop.
    for (std::thread& thread : threads)
        thread.join();
}

bool Prefaulter::IsSupported()
{
    static bool const supported = SystemPopulates();
    return supported;
}

void Prefaulter::Populate(void* first, std::size_t nBytes)
{
    // The system populates whole pages: those the range covers entirely.
    auto const low = reinterpret_cast<std::uintptr_t>(first);
    std::uintptr_t const at = (low + PageSize() - 1) & ~(PageSize() - 1);
    std::uintptr_t const end = (low + nBytes) & ~(PageSize() - 1);
    if (first == nullptr || end <= at || !IsSupported())
        return;
    std::lock_guard const lock(m_pState->mutex);
    m_pState->queue.push_back({at, end, m_pState->queued++});
    if (m_pState->workerProcess != getpid()) {
        m_pState->workerProcess = getpid();
        m_pState->workers = 0;
        m_pState->ForgetThreads();
        m_pState->busy = 0;
    }
    m_pState->work.notify_all();
    // One worker from here, and each worker starts the next: making a
    // thread changes the memory map, which waits while population holds it.
    if (m_pState->workers == 0 && StartWorker(m_pState))
        ++m_pState->workers;
    // No thread to spare: the memory is touched where it is used.
    if (m_pState->workers == 0)
        m_pState->queue.clear();
}

void Prefaulter::Wait() const
{
    std::unique_lock lock(m_pState->mutex);
    m_pState->idle.wait(lock, [this] {
        return !m_pState->WorkerRuns() || (m_pState->queue.empty() && !m_pState->busy);
    });
}

std::size_t Prefaulter::MachineQuarter()
{
    long const pages = sysconf(_SC_PHYS_PAGES);
    long const pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize);
}

std::size_t Prefaulter::GetPopulatedBytes() const
{
    std::lock_guard const lock(m_pState->mutex);
    return m_pState->populated;
}

bool Prefaulter::StartWorker(std::shared_ptr<State> const& state)
{
    state->JoinEnded();
    try {
        state->threads.emplace_back(Work, state);
        return true;
    } catch (std::system_error const&) {
        return false;
    }
}

void Prefaulter::Work(std::shared_ptr<State> state)
{
    std::unique_lock lock(state->mutex);
    for (;;) {
        if (state->busy == 0 && state->queue.empty())
            state->idle.notify_all();
        // A burst queues range after range: a worker waits a little for the
        // next rather than leave and be started again.
        if (!state->work.wait_for(lock, kLinger, [&state] { return state->stopped || !state->queue.empty(); }) ||
            state->stopped) {
            state->ended.push_back(std::this_thread::get_id());
            --state->workers;
            state->idle.notify_all();
            return;
        }
        std::uintptr_t at = 0;
        std::size_t nBytes = 0;
        std::uint64_t serial = 0;
        if (!state->TakeChunk(at, nBytes, serial))
            continue;
        ++state->busy;
        bool startNext = !state->queue.empty() && state->workers < state->wantedWorkers;
        if (startNext && !StartWorker(state))
            startNext = false;
        if (startNext)
            ++state->workers;
        lock.unlock();
        bool const populated = PopulateChunk(at, nBytes);
        lock.lock();
        --state->busy;
        if (populated)
            state->populated += nBytes;
        else
            state->DropRange(serial);
    }
}

}  // namespace platform::memory
