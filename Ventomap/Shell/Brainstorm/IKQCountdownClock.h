#pragma once
// A repeating one-second tick for the brainstorm countdown: the main
// loop's timer in the program, a hand-driven one in the tests. Stop, and
// the clock's end, end the ticks: none comes after.

#include <functional>

class IKQCountdownClock {
public:
    IKQCountdownClock() = default;
    IKQCountdownClock(IKQCountdownClock const&) = delete;
    IKQCountdownClock& operator=(IKQCountdownClock const&) = delete;
    virtual ~IKQCountdownClock() = default;

    // Starts ticking once a second, the first tick a second from now; a
    // clock already ticking starts again.
    virtual void Start(std::function<void()> tick) = 0;
    virtual void Stop() = 0;
    virtual bool IsTicking() const = 0;
};
