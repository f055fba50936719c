#pragma once
// A live drag: the preview's clones (or the clone's zone that the drag
// holds) follow the pointer; the release moves the selected drawings, or
// moves the real zone (a handle resizes its drawing), and reports it. The
// draw manager's bracket stays open for the whole drag.

#include <vector>

#include "QKDActiveZone.h"
#include "QKDState.h"

class CQKDStateWYSIWYG : public CQKDState {
public:
    using CQKDState::CQKDState;

    void OnInitialize() override;
    void OnFinalize() override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoMouseExit(unsigned flags, TQKPoint<double> const& point) override;
    // For callers that abort the drag; SetState(0) then finishes it.
    void Cancel() {}

    std::vector<CQKDActiveZoneRef> const& GetMovedZones() const { return m_moved; }

private:
    void MoveSelection(unsigned flags, TQKPoint<double> const& delta);

    std::vector<CQKDActiveZoneRef> m_moved;
    TQKPoint<double> m_lastPoint{0.0, 0.0};
};
