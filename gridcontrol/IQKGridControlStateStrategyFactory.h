#pragma once
// Makes the strategy of each interaction state. The application registers
// its factory at start-up; until it does, states have no strategy and show
// the framework's cursors.

#include "EGridControlState.h"

class CQKGridControlState;
class IQKGridControlStateStrategy;

class IQKGridControlStateStrategyFactory {
public:
    virtual ~IQKGridControlStateStrategyFactory() = default;
    // A new strategy bound to the state (the caller owns it), or null for
    // a value outside the states.
    virtual IQKGridControlStateStrategy* GetStateStrategy(EGridControlState id, CQKGridControlState* state) = 0;

    // The registered factory, or null.
    static IQKGridControlStateStrategyFactory* Instance();
    // The caller keeps the factory alive while grids make states; null
    // unregisters.
    static void Register(IQKGridControlStateStrategyFactory* factory);
};
