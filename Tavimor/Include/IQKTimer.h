#pragma once
// A timer that calls a plain function back from the main loop of the
// thread that started it, once or repeatedly. Framework code sees only this
// interface; the main-loop binding stays in its implementation.

#include <memory>

class IQKTimer;

using QKTimerHandler = void (*)(IQKTimer* timer);

class IQKTimer
{
public:
    virtual ~IQKTimer() = default;

    // The word given at creation; the handler reads (and may change) it
    // through the timer it receives.
    virtual void*& ParamObject() = 0;
    virtual void* const& ParamObject() const = 0;

    // Starts or restarts the period. Milliseconds are honoured as given; 0
    // or less means off (the timer stops and the result is false). True
    // when the timer runs afterwards.
    virtual bool Start(int milliseconds, bool repeat) = 0;
    // Stopping a stopped timer does nothing.
    virtual void Stop() = 0;

    // A stopped timer owned by the caller.
    static std::unique_ptr<IQKTimer> Create(QKTimerHandler handler, void* parameter);
};
