#pragma once
// An event over a word of flags that a wait consumes. SetEvent sets every
// flag and marks the event signalled; a manual-reset event that is marked
// passes every wait, those already waiting included, until ResetEvent.
// ResetEvent clears the mark and the flags, so PulseEvent (set, then
// reset) releases only the threads waiting at that moment and leaves the
// event unsignalled for later ones.

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "IQKEvent.h"

class CQKMPTimer;

class CQKMPEvent : public IQKEvent {
public:
    CQKMPEvent(bool initiallySignalled, bool manualReset);
    CQKMPEvent(CQKMPEvent const&) = delete;
    CQKMPEvent& operator=(CQKMPEvent const&) = delete;

    // WaitForEvent.
    bool Lock(QKULong timeout = QK_INFINITE) override;
    // Nothing to release: true.
    bool Unlock(QKULong count = 1, QKULong* previousCount = nullptr) override;
    bool WaitForEvent(QKULong timeout = QK_INFINITE) override;
    bool SetEvent() override;
    bool PulseEvent() override;
    bool ResetEvent() override;

private:
    friend class CQKMPTimer;
    // Sets every flag without marking the event signalled, as a timer does.
    void SetFlags();

    std::mutex m_guard;
    std::condition_variable m_changed;
    std::uint32_t m_flags = 0;
    // Counts the resets that took set flags away, so a waiter that slept
    // through a pulse is released by it.
    std::uint64_t m_pulses = 0;
    bool m_signalled = false;
    bool const m_manualReset;
};
