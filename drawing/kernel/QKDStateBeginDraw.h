#pragma once
// A press with a drawing tool: the first move chooses the tool's state
// (or the drag of a selected shape's edit points), a release without a
// move settles the selection.

#include "QKDState.h"

class CQKDStateBeginDraw : public CQKDState {
public:
    using CQKDState::CQKDState;

    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    virtual void setPoint(TQKPoint<double> const& point) { m_point = point; }

private:
    TQKPoint<double> m_point{0.0, 0.0};
};
