#pragma once
// The pointer is over a zone: hovering highlights the drawings listeners
// accept, a press selects and holds, a right release selects the drawing
// alone and reports it.

#include "QKDState.h"

class CQKDStateMouseOn : public CQKDState {
public:
    using CQKDState::CQKDState;

    void OnInitialize() override;
    void OnFinalize() override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLDown(unsigned flags, TQKPoint<double> const& point) override;
    void DoMRDown(unsigned flags, TQKPoint<double> const& point) override;
    void DoMRUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoMDblClick(unsigned flags, TQKPoint<double> const& point) override;

    CQKDActiveZone* GetLastZone() const { return m_lastZone; }
    TQKPoint<double> GetLastPoint() const { return m_lastPoint; }
    bool IsHighlighting() const { return m_highlighting; }

private:
    // The drawing of the zone hovered before loses its highlight.
    void Unhighlight(CQKDActiveZone* last);
    // A press with a drawing tool: true when it chose the next state.
    bool PressWithTool(CQKDDrawing* drawing);

    CQKDActiveZone* m_lastZone = nullptr;
    TQKPoint<double> m_lastPoint{0.0, 0.0};
    // A drawing is highlighted by this view's hovering.
    bool m_highlighting = false;
};
