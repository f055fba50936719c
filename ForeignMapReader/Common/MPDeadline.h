#pragma once
// The time-outs of the companions' synchronisation objects: milliseconds,
// with QK_INFINITE waiting without limit (no deadline) and 0 trying once.

#include <chrono>
#include <optional>

#include "QKTypes.h"

using MPClock = std::chrono::steady_clock;

inline std::optional<MPClock::time_point> MPDeadline(QKULong timeout)
{
    if (timeout == QK_INFINITE)
        return std::nullopt;
    return MPClock::now() + std::chrono::milliseconds(timeout);
}

// Waits on `condition` until `ready` holds or the deadline passes; the
// answer of `ready` at the end.
template <class Lock, class Condition, class Ready>
bool MPWaitUntil(Condition& condition, Lock& lock, std::optional<MPClock::time_point> const& deadline, Ready ready)
{
    if (!deadline) {
        condition.wait(lock, ready);
        return true;
    }
    return condition.wait_until(lock, *deadline, ready);
}
