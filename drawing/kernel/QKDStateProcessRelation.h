#pragma once
// The drag of a relation from its source to a destination.

#include "QKDState.h"

class CQKDStateProcessRelation : public CQKDState {
public:
    using CQKDState::CQKDState;
    // Until the drag is drawn, a release ends the tool.
    void DoMLUp(unsigned /*flags*/, TQKPoint<double> const& /*point*/) override { SetState(kQKDStateNothing); }
};
