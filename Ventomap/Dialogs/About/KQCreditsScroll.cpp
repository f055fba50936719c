/*
 * Moves the credits picture by elapsed time, not by counting ticks, so uneven timer calls do not
 * change its speed. Start places it, Tick moves it and Draw wraps it round.
 */
#include "KQCreditsScroll.h"

void KQCreditsScroll::Start(double viewHeight, double pictureHeight)
{
    m_fViewHeight = viewHeight;
    m_fPictureHeight = pictureHeight;
    // A view of 200 and a picture of 716 give -516, for which TopInView returns 0.
    m_fImagePos = viewHeight - pictureHeight;
    m_lastTime = m_clock.Now();
    m_bPaused = true;
    m_bRunning = true;
}

bool KQCreditsScroll::Tick()
{
    if (!m_bRunning) return false;
    const double now = m_clock.Now();
    if (m_bPaused) {
        if (now - m_lastTime > kPauseSeconds) {
            m_lastTime = now;
            m_bPaused = false;
        }
        return false;
    }
    m_fImagePos += (now - m_lastTime) * kPointsPerSecond;
    m_lastTime = now;
    return true;
}

double KQCreditsScroll::Draw()
{
    const double drawnAt = m_fImagePos;
    // The wrap takes effect at the next drawing; this one still uses the old position.
    if (m_fImagePos > m_fPictureHeight / 2.0) m_fImagePos = -m_fPictureHeight;
    return drawnAt;
}
