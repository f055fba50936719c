#pragma once
// Rubber-band selection from the press point: the drawings the band meets
// are selected as it moves (the selection held before stays with Control
// at the press or Shift during the move), and the release reports one
// change of the selection when anything changed.

#include "QKDState.h"

class CQKDStateSelecting : public CQKDState {
public:
    using CQKDState::CQKDState;

    void OnInitialize() override;
    void OnFinalize() override;
    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    // Leaving the view ends the band where the pointer was last seen.
    void DoMouseExit(unsigned flags, TQKPoint<double> const& point) override;

    bool IsChanged() const { return m_changed != 0; }

private:
    // Runs the change as one selection transaction that ends without an
    // event: the release reports the gesture once.
    template <class Change>
    void Quietly(Change&& change);

    int m_changed = 0;
    TQKPoint<double> m_lastPoint{0.0, 0.0};
};
