#pragma once
// The countdown's one-second tick on the main loop's timer. The timer
// also runs while a menu is open or a modal dialog runs (a popover has no
// loop of its own; the nested loop of a modal run dispatches timers that
// touch no model, and a tick only changes a label). Stop and the clock's
// end remove the timer, so no tick reaches a window that is gone.

#include <sigc++/connection.h>

#include "IKQCountdownClock.h"

class KQGlibCountdownClock : public IKQCountdownClock {
public:
    KQGlibCountdownClock() = default;
    ~KQGlibCountdownClock() override;

    void Start(std::function<void()> tick) override;
    void Stop() override;
    bool IsTicking() const override { return m_timer.connected(); }

private:
    sigc::connection m_timer;
    std::function<void()> m_tick;
};
