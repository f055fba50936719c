#pragma once
// Makes the strategy of each interaction state. The application installs
// its own factory (which may hand out subclasses of the defaults with
// other cursors and clicks); until it does, and wherever its factory has
// nothing for a state, the defaults serve.

#include "TQKDState.h"

class CQKDState;
class IQKDStateStrategy;

class IQKDStateStrategyFactory {
public:
    virtual ~IQKDStateStrategyFactory() = default;
    // A new strategy for the state object (the state will own it), or null.
    virtual IQKDStateStrategy* GetStateStrategy(TQKDState state, CQKDState* object) = 0;

    // The installed factory, else the defaults.
    static IQKDStateStrategyFactory* Instance();
    // The factory of the default strategies.
    static IQKDStateStrategyFactory* Defaults();
    // The caller keeps the factory alive while draw managers make states;
    // null returns to the defaults.
    static void SetFactory(IQKDStateStrategyFactory* factory);
};
