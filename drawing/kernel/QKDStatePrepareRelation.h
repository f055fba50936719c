#pragma once
// The relation tool waits for the press on the drawing a relation starts
// from. The application switches the tool on and off.

#include "QKDState.h"

class CQKDStatePrepareRelation : public CQKDState {
public:
    using CQKDState::CQKDState;
};
