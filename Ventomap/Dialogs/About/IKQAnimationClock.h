#pragma once
// The time an animation reads at each step, in seconds: the monotonic clock
// in the program, a clock the test moves by hand in tests.

class IKQAnimationClock {
public:
    virtual ~IKQAnimationClock() = default;
    virtual double Now() const = 0;
};
