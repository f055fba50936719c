#pragma once
// Room in the C library's heap for a burst of allocations whose total is
// known beforehand (a document being read makes hundreds of thousands of
// small objects). The heap grows once by the whole amount and the system
// is asked to back it with large pages: memory touched for the first time
// then costs one fault per large page instead of one per 4 KB page, which
// on a virtual machine is most of the time of such a burst.
//
// While the reservation lasts every block comes from the heap, big ones
// too (a file read whole). The part the burst is expected to use may be
// made resident beside it, on another core (see Prefaulter); the rest is
// not touched, so what the burst does not use costs only address space.
// After the burst the heap hands back its unused top again. Reservations stop short of 2 GB, the
// most the C library keeps at its heap's top.
// Advice only: where the system has no large pages, or the heap cannot grow
// as one run of memory, allocation goes on as before. One reservation at a
// time: one made while another lasts (a page read inside a document's
// load) does nothing, the outer one being sized for the whole burst.

#include <cstddef>
#include <cstdint>

#include "Prefaulter.h"

namespace platform::memory {

class HeapReservation {
public:
    // At most a quarter of the machine's memory is reserved; of it, the
    // first nResident bytes are made resident ahead of the burst.
    explicit HeapReservation(std::size_t nBytes, std::size_t nResident = 0);
    ~HeapReservation();
    HeapReservation(HeapReservation const&) = delete;
    HeapReservation& operator=(HeapReservation const&) = delete;

    // False in builds whose allocator is not the C library's (sanitizers).
    static bool IsSupported();
    // The bytes advised for large pages (0 when nothing was), and whether a
    // block lies in them.
    std::size_t GetAdvisedBytes() const { return m_nAdvised; }
    bool Holds(void const* block) const;

private:
    // Declared first, so that it stops before the C library's settings
    // are restored. Two workers, one fewer than the pool's: a load's
    // objects and their records come from the kernels' pool, the heap
    // takes about a quarter of its fresh memory (texts and arrays), but
    // early on, while the plan's tasks are read, mostly heap; where the
    // host was slow to hand memory back, one worker fell behind there and
    // the reading thread cleared pages itself.
    static constexpr unsigned kMostWorkers = 2;
    Prefaulter m_prefaulter{kMostWorkers};
    bool m_bTuned = false;
    bool m_bOuter = false;
    std::uintptr_t m_first = 0;
    std::size_t m_nAdvised = 0;
};

}  // namespace platform::memory
