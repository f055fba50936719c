/*
 * Counts minutes and seconds down, one Tick per clock tick, and passes each new text to the show
 * hook. Start sets the time and hands the clock a callback to this object, so the clock and player
 * must outlive it.
 */
#include "KQBrainstormCountdown.h"

#include "KQBrainstormStrings.h"
#include "KQBrainstormTime.h"

namespace kq_brainstorm_countdown {

constexpr int kWarningMinutes = 3;

}  // namespace kq_brainstorm_countdown

KQBrainstormCountdown::KQBrainstormCountdown(IKQCountdownClock& clock, IKQSoundPlayer& player, ShowFunction show)
    : m_clock(clock), m_player(player), m_show(std::move(show)), m_shown{kq_brainstorm_time::NotStarted(), false}
{
}

KQBrainstormCountdown::~KQBrainstormCountdown()
{
    // No tick may reach a countdown that is gone.
    m_clock.Stop();
}

void KQBrainstormCountdown::Start(int minutes, int seconds)
{
    m_minutes = minutes;
    m_seconds = seconds;
    Show(kq_brainstorm_time::Format(minutes, seconds), false);
    m_clock.Start([this] { Tick(); });
}

void KQBrainstormCountdown::Stop()
{
    m_clock.Stop();
}

void KQBrainstormCountdown::Tick()
{
    // May reach -1, which means a minute must be borrowed: 2 : 00 goes to -1 and then shows 1 :
    // 59.
    --m_seconds;
    if (m_minutes == kq_brainstorm_countdown::kWarningMinutes && m_seconds == 0)
        m_player.Play(EKQBrainstormSound::LastSeconds);
    if (m_seconds >= 0) {
        Show(kq_brainstorm_time::Format(m_minutes, m_seconds), false);
    } else if (m_minutes > 0) {
        --m_minutes;
        m_seconds = kq_brainstorm_time::kMostSeconds;
        Show(kq_brainstorm_time::Format(m_minutes, m_seconds), false);
    } else {
        // Stopped before the hook runs, so a Start made from within the hook is not cancelled
        // here.
        m_clock.Stop();
        Show(BrainstormString(EBrainstormString::TimeIsUp), true);
        m_player.Play(EKQBrainstormSound::TimerEnds);
    }
}

void KQBrainstormCountdown::Show(std::wstring text, bool timeUp)
{
    m_shown = {std::move(text), timeUp};
    if (m_show)
        m_show(m_shown);
}
