#pragma once
// The brainstorm's countdown: started from the start sheet's minutes and
// seconds, one step a tick of its clock. It shows the time left, plays
// the three-minute warning on the tick that shows 3 : 00 (not when it
// started there) and, on the tick after 0 : 00, shows "Time is up!" in red,
// plays the end sound and stops its clock: ideas may still come, only the
// counting ends.
//
//     KQBrainstormCountdown countdown(clock, player, [&](auto const& shown) { field.Show(shown); });
//     countdown.Start(5, 0);   // "5 : 00"

#include <functional>
#include <string>

#include "IKQCountdownClock.h"
#include "IKQSoundPlayer.h"

class KQBrainstormCountdown {
public:
    struct SShown {
        std::wstring text;
        // Shown in red: the time is up.
        bool timeUp = false;
    };
    using ShowFunction = std::function<void(SShown const&)>;

    KQBrainstormCountdown(IKQCountdownClock& clock, IKQSoundPlayer& player, ShowFunction show);
    ~KQBrainstormCountdown();
    KQBrainstormCountdown(KQBrainstormCountdown const&) = delete;
    KQBrainstormCountdown& operator=(KQBrainstormCountdown const&) = delete;

    // Shows the start time and starts the clock.
    void Start(int minutes, int seconds);
    // Stops the clock; what shows stays.
    void Stop();
    // One second less.
    void Tick();
    bool IsRunning() const { return m_clock.IsTicking(); }
    SShown const& Shown() const { return m_shown; }

private:
    void Show(std::wstring text, bool timeUp);

    IKQCountdownClock& m_clock;
    IKQSoundPlayer& m_player;
    ShowFunction m_show;
    int m_minutes = 0;
    int m_seconds = 0;
    SShown m_shown;
};
