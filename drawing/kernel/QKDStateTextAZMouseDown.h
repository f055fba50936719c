#pragma once
// The left button is down on a text area (entered only when a caller sets
// it): a move drags what holds the text live, a release clicks the area.

#include "QKDState.h"

class CQKDStateTextAZMouseDown : public CQKDState {
public:
    using CQKDState::CQKDState;

    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
};
