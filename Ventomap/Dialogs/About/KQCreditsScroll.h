#pragma once
// The About box's credits: a tall picture that stands still for ten seconds
// after the box opens, then rises by 20 points a second and comes in again
// from below the view once its bottom edge is more than half its height
// above the view's bottom. Positions are the picture's bottom edge above
// the view's bottom, in points; the window turns them into its own
// top-down coordinates. The window calls Tick from a timer of its own and
// Stop at every close, whatever closes the box.

#include "IKQAnimationClock.h"

class KQCreditsScroll {
public:
    static constexpr double kPauseSeconds = 10.0;
    static constexpr double kPointsPerSecond = 20.0;
    static constexpr int kTickMilliseconds = 1000 / 30;

    explicit KQCreditsScroll(const IKQAnimationClock& clock) : m_clock(clock) {}

    // The picture's top at the view's top, paused, running.
    void Start(double viewHeight, double pictureHeight);
    void Stop() { m_bRunning = false; }
    bool IsRunning() const { return m_bRunning; }
    bool IsPaused() const { return m_bPaused; }

    // One step of the timer: the pause ends after ten seconds; afterwards
    // the picture moves by the time since the last step. True when the
    // picture moved (the view redraws).
    bool Tick();
    // The drawing: where the picture is drawn now; once it is drawn more
    // than half its height up, it starts again from below the view.
    double Draw();

    double GetPosition() const { return m_fImagePos; }
    // The picture's top edge in top-down view coordinates.
    double TopInView() const { return m_fViewHeight - m_fImagePos - m_fPictureHeight; }

private:
    const IKQAnimationClock& m_clock;
    double m_lastTime = 0.0;
    double m_fImagePos = 0.0;
    double m_fViewHeight = 0.0;
    double m_fPictureHeight = 0.0;
    bool m_bPaused = false;
    bool m_bRunning = false;
};
