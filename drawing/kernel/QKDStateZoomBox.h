#pragma once
// Zooming to a dragged rectangle; current between gestures until the draw
// manager turns it off.

#include "QKDState.h"

class CQKDStateZoomBox : public CQKDState {
public:
    using CQKDState::CQKDState;

    void DoMLDown(unsigned flags, TQKPoint<double> const& point) override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoMouseExit(unsigned flags, TQKPoint<double> const& point) override;
    virtual bool IsZoomBoxing() const { return m_zooming != 0; }

private:
    TQKPoint<double> m_start{0.0, 0.0};
    int m_zooming = 0;
};
