#pragma once
// The common part of the states that draw with a tool: the end point of
// the shape under construction and the area its feedback has covered.
// Until a tool state makes shapes of its own, a release drops the
// feedback and returns to Nothing.

#include "QKDState.h"

class CQKDStateDrawingTool : public CQKDState {
public:
    // Feedback is repainted this far around the figure.
    static constexpr double kFeedbackMargin = 4.0;

    using CQKDState::CQKDState;

    void OnInitialize() override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    // Drops the unfinished shape: its feedback is repainted away.
    virtual void ResetTool();
    virtual TQKRect<double> GetInvRect() const { return m_invalid; }

    TQKPoint<double> GetLastPoint() const { return m_lastPoint; }

protected:
    // The pointer moved to point: the feedback covers the figure to it.
    void TrackTo(TQKPoint<double> const& point);

    TQKPoint<double> m_lastPoint{0.0, 0.0};
    TQKRect<double> m_invalid;
};
