#pragma once
// The left button is down on a drawing or zone and has not moved far: a
// move beyond the drag distance starts a live or a user drag, a release
// settles the selection and clicks the zone.

#include "QKDState.h"

class CQKDStateHolding : public CQKDState {
public:
    // A move must go further than this from the press to start a drag.
    static constexpr double kDragDistance = 5.0;

    using CQKDState::CQKDState;

    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
};
