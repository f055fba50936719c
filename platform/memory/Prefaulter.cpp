#include "Prefaulter.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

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

}  // namespace

struct Prefaulter::State {
    struct Range {
        std::uintptr_t first;
        std::uintptr_t end;
    };

    mutable std::mutex mutex;
    std::condition_variable work;
    mutable std::condition_variable idle;
    std::deque<Range> queue;
    bool busy = false;
    // The process whose worker runs: a forked child has none.
    pid_t workerProcess = 0;
    bool stopped = false;
    std::size_t populated = 0;

    bool WorkerRuns() const { return workerProcess == getpid(); }
};

Prefaulter::Prefaulter() : m_pState(std::make_shared<State>()) {}

Prefaulter::~Prefaulter()
{
    std::lock_guard const lock(m_pState->mutex);
    m_pState->stopped = true;
    m_pState->queue.clear();
    m_pState->work.notify_all();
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
    m_pState->queue.push_back({at, end});
    if (m_pState->WorkerRuns()) {
        m_pState->work.notify_one();
        return;
    }
    try {
        std::thread(Work, m_pState).detach();
        m_pState->workerProcess = getpid();
    } catch (std::system_error const&) {
        // No thread to spare: the memory is touched where it is used.
        m_pState->queue.clear();
    }
}

void Prefaulter::Wait() const
{
    std::unique_lock lock(m_pState->mutex);
    m_pState->idle.wait(lock, [this] {
        return !m_pState->WorkerRuns() || (m_pState->queue.empty() && !m_pState->busy);
    });
}

std::size_t Prefaulter::GetPopulatedBytes() const
{
    std::lock_guard const lock(m_pState->mutex);
    return m_pState->populated;
}

void Prefaulter::Work(std::shared_ptr<State> state)
{
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->busy = false;
        state->idle.notify_all();
        // A burst queues range after range: the worker waits a little for
        // the next rather than leave and be started again.
        if (!state->work.wait_for(lock, kLinger, [&state] { return state->stopped || !state->queue.empty(); }) ||
            state->stopped) {
            state->workerProcess = 0;
            state->idle.notify_all();
            return;
        }
        State::Range const range = state->queue.front();
        state->queue.pop_front();
        state->busy = true;
        for (std::uintptr_t at = range.first; at < range.end && !state->stopped; at += kChunk) {
            std::size_t const nBytes = std::min<std::size_t>(kChunk, range.end - at);
            lock.unlock();
            bool const populated = PopulateChunk(at, nBytes);
            lock.lock();
            if (!populated)
                break;
            state->populated += nBytes;
        }
    }
}

}  // namespace platform::memory
