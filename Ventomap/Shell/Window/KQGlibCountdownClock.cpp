#include "KQGlibCountdownClock.h"

#include <glibmm/main.h>

namespace kq_glib_countdown_clock {

constexpr unsigned kSecond = 1000;

}  // namespace kq_glib_countdown_clock

KQGlibCountdownClock::~KQGlibCountdownClock()
{
    Stop();
}

void KQGlibCountdownClock::Start(std::function<void()> tick)
{
    Stop();
    m_tick = std::move(tick);
    m_timer = Glib::signal_timeout().connect(
        [this] {
            // The tick may stop the clock (time up): the handler's own
            // answer then no longer matters, the connection is gone.
            if (m_tick)
                m_tick();
            return m_timer.connected();
        },
        kq_glib_countdown_clock::kSecond);
}

void KQGlibCountdownClock::Stop()
{
    m_timer.disconnect();
}
