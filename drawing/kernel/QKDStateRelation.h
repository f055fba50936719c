#pragma once
// The relation tool's states: waiting for the press on a source, and the
// drag to a destination. The application switches the tool on and off.

#include "QKDState.h"

class CQKDStatePrepareRelation : public CQKDState {
public:
    using CQKDState::CQKDState;
};

class CQKDStateProcessRelation : public CQKDState {
public:
    using CQKDState::CQKDState;
    // Until the drag is drawn, a release ends the tool.
    void DoMLUp(unsigned /*flags*/, TQKPoint<double> const& /*point*/) override { SetState(kQKDStateNothing); }
};
