#pragma once
// The idle state: the pointer is over no zone. A move onto a zone hovers
// it, a press with a drawing tool starts drawing, a press on free space
// that no listener takes starts a rubber band, and releases and double
// clicks on free space are the strategy's.

#include "QKDState.h"

class CQKDStateStrategyNothing;

class CQKDStateNothing : public CQKDState {
public:
    using CQKDState::CQKDState;

    void DoMMove(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLDown(unsigned flags, TQKPoint<double> const& point) override;
    void DoMLUp(unsigned flags, TQKPoint<double> const& point) override;
    void DoMDblClick(unsigned flags, TQKPoint<double> const& point) override;
    void DoMRDown(unsigned flags, TQKPoint<double> const& point) override;
    void DoMRUp(unsigned flags, TQKPoint<double> const& point) override;

private:
    // The strategy's clicks; the default's when the application gave a
    // strategy of another kind.
    template <class Click>
    void WithStrategy(Click&& click);
};
