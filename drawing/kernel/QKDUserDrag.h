#pragma once
// A drag whose meaning the application decides: the state hands the
// gesture to the draw manager's user-drag hooks.

#include <vector>

#include "QKDActiveZone.h"
#include "QKDState.h"

class CQKDUserDrag : public CQKDState {
public:
    using CQKDState::CQKDState;

    void OnInitialize() override;
    void OnFinalize() override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoMouseExit(unsigned flags, TQKPoint<double> const& point) override;
    // A line from the dragged drawing to the pointer, when the listeners
    // take the drawing.
    void DoDraw(IGYGraphics* graphics) override;

    CQKDDrawing* GetDraggedDrawing() const { return m_dragged; }
    // Read by the strategy for the cursor; this state leaves it empty.
    std::vector<CQKDActiveZoneRef> const& GetZones() const { return m_zones; }
    TQKPoint<double> GetCurrentPoint() const { return m_current; }

private:
    CQKDDrawing* m_dragged = nullptr;
    std::vector<CQKDActiveZoneRef> m_zones;
    TQKPoint<double> m_current{0.0, 0.0};
    TQKPoint<double> m_start{0.0, 0.0};
};
