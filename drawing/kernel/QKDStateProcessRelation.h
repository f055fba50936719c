#pragma once
// The drag of a relation from its source to a destination: a dashed line
// follows the pointer, accepted drawings under it are highlighted one at a
// time, and the release on another drawing queues AddRelation.

#include "QKDState.h"

class CQKDDrawing;

class CQKDStateProcessRelation : public CQKDState {
public:
    // The feedback's repaint area reaches this far past the line.
    static constexpr double kFeedbackMargin = 5.0;

    using CQKDState::CQKDState;

    void OnInitialize() override;
    void OnFinalize() override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoDraw(IGYGraphics* graphics) override;

    CQKDDrawing* GetSource() const { return m_source; }
    // Queues AddRelation (flag, no style); never with a missing end.
    void AddRelationEvent(CQKDDrawing* source, CQKDDrawing* destination, bool flag);

private:
    bool HasLiveSource() const;
    TQKPoint<double> SourceCentre() const;
    void InvalidateFeedback();
    // Puts out last's drawing when this state lit it, never the source.
    void Unhighlight(CQKDActiveZone* last);

    CQKDDrawing* m_source = nullptr;
    TQKPoint<double> m_current{0.0, 0.0};
    TQKPoint<double> m_previous{0.0, 0.0};
    // The state object's own, so per draw manager.
    bool m_highlighted = false;
};
