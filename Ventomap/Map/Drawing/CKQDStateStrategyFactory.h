#pragma once
// The map's factory of interaction strategies (CKQDStateStrategies.h), and
// the cursors of its resize handles: installed once at start-up in place
// of the drawing kernel's defaults.

#include "IQKDActiveZoneService.h"
#include "IQKDStateStrategyFactory.h"

class CKQDStateStrategyFactory : public IQKDStateStrategyFactory {
public:
    // A strategy for states 0 to 16; null for any other.
    IQKDStateStrategy* GetStateStrategy(TQKDState state, CQKDState* object) override;

    // Installs the factory and the zone service of the map (process-wide).
    static void Install();
};

class CKQDActiveZoneService : public IQKDActiveZoneService {
public:
    // 1 and 2 (left, right) "rhor"; 4 and 8 (top, bottom) "rver"; 16 and
    // 64 (right-top, left-bottom) "dgrg"; 32 and 128 (right-bottom,
    // left-top) "dglf"; any other 1.
    QKULong GetResizeCursor(unsigned side) const override;
    QKULong GetStdCursor() const override;
};
