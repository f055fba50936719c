#pragma once
// Scrolling with the hand; current between gestures until the draw manager
// turns it off. The press is kept in view coordinates, so the content
// under the pointer follows it.

#include "QKDState.h"

class CQKDStateHandScroll : public CQKDState {
public:
    using CQKDState::CQKDState;

    void DoMLDown(unsigned flags, TQKPoint<double> const& point) override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoMouseExit(unsigned flags, TQKPoint<double> const& point) override;

private:
    TQKPoint<double> m_start{0.0, 0.0};
    TQKPoint<double> m_startScroll{0.0, 0.0};
    int m_scrolling = 0;
};
