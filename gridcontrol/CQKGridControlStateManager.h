#pragma once
// Holds one object of each interaction state of a grid, made on first use,
// and hands every mouse event and the overlay drawing to the current one.
// A press holds the grid's selection changes; the release reports them.

#include <array>
#include <memory>

#include "EGridControlState.h"
#include "SQKGridStateMemory.h"
#include "TQKPoint.h"

class CQKGridControlCustom;
class CQKGridControlState;
class IGYGraphics;

class CQKGridControlStateManager {
public:
    CQKGridControlStateManager();
    CQKGridControlStateManager(CQKGridControlStateManager const&) = delete;
    CQKGridControlStateManager& operator=(CQKGridControlStateManager const&) = delete;
    virtual ~CQKGridControlStateManager();

    virtual bool DoMMove(unsigned flags, TQKPoint<double> point);
    virtual bool DoMLUp(unsigned flags, TQKPoint<double> point);
    virtual bool DoMLDown(unsigned flags, TQKPoint<double> point);
    virtual bool DoMRDown(unsigned flags, TQKPoint<double> point);
    virtual bool DoMRUp(unsigned flags, TQKPoint<double> point);
    virtual bool DoMDblClick(unsigned flags, TQKPoint<double> point);
    virtual bool DoMExit(unsigned flags, TQKPoint<double> point);
    virtual void DoDraw(IGYGraphics* graphics);
    virtual CQKGridControlCustom* GetGrid() = 0;

    // The state object, made on first use; null outside the states.
    CQKGridControlState* GetState(EGridControlState state);
    // True when the state is current afterwards; the cursor follows the
    // current state in every case.
    bool SetState(EGridControlState state);
    // The current state; the first call makes idle current without
    // Initiate and without a cursor change.
    CQKGridControlState* GetState();
    SQKGridStateMemory& GetStateMemory() { return m_memory; }

private:
    static std::unique_ptr<CQKGridControlState> MakeState(CQKGridControlStateManager* manager, EGridControlState id);
    void ReleaseHold();

    std::array<std::unique_ptr<CQKGridControlState>, kGridStateCount> m_states;
    CQKGridControlState* m_current = nullptr;
    SQKGridStateMemory m_memory;
};
