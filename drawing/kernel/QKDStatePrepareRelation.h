#pragma once
// The relation tool waits for the press on the drawing a relation starts
// from, highlighting the drawings the listeners accept as an end while the
// pointer hovers. The application switches the tool on and off.

#include "QKDState.h"

class CQKDStatePrepareRelation : public CQKDState {
public:
    // Draw-manager notification: may this drawing be an end of a relation
    // (first parameter the drawing; a non-zero second accepts it).
    static constexpr QKLong kAskRelationEnd = 1;

    using CQKDState::CQKDState;

    void OnInitialize() override { m_highlighted = false; }
    void OnFinalize() override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLDown(unsigned flags, TQKPoint<double> const& point) override;

private:
    void Unhighlight(CQKDActiveZone* last);

    // Whether this state lit the active zone's drawing; the state object's
    // own, so two views never clear each other's highlight.
    bool m_highlighted = false;
};
