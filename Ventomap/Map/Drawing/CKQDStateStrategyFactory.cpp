/*
 * Turns a state number into a new strategy object through a table of maker functions, and supplies
 * the cursor codes of the resize handles. Install registers one instance of each class with the
 * kernel's interfaces.
 */
#include "CKQDStateStrategyFactory.h"

#include "CKQDStateStrategies.h"

namespace kq_strategy_factory {

// The object comes from new and the factory keeps no pointer to it, so releasing it falls to the
// receiver.
template <class Strategy>
IQKDStateStrategy* Make(CQKDState* state)
{
    return new Strategy(state);
}

using Maker = IQKDStateStrategy* (*)(CQKDState*);

// By state number; the kernel's own strategies where the map changes
// nothing (the text press, hand scrolling, the point drag, relations).
constexpr Maker kMakers[] = {
    &Make<CKQDStateStrategyNothing>,
    &Make<CKQDStateStrategyMouseOn>,
    &Make<TKQDStateStrategyZone<CQKDStateStrategyHolding>>,
    &Make<TKQDStateStrategyZone<CQKDStateStrategyWYSIWYG>>,
    &Make<CKQDStateStrategySelecting>,
    &Make<CQKDStateStrategyTextAZMouseDown>,
    &Make<CKQDStrategyUserDrag>,
    &Make<CQKDStateStrategyHandScroll>,
    &Make<CKQDStateStrategyZoomBox>,
    &Make<CKQDStateStrategyBeginDraw>,
    &Make<TKQDStateStrategyTool<CQKDStateStrategyLineTo, 1>>,
    &Make<TKQDStateStrategyTool<CQKDStateStrategyEllipseTo, 3>>,
    &Make<TKQDStateStrategyTool<CQKDStateStrategyRectTo, 2>>,
    &Make<TKQDStateStrategyTool<CQKDStateStrategySplineTo, 4>>,
    &Make<CQKDStateStrategyActivePointDrag>,
    &Make<CQKDStateStrategyPrepareRelation>,
    &Make<CQKDStateStrategyProcessRelation>,
};

}  // namespace kq_strategy_factory

IQKDStateStrategy* CKQDStateStrategyFactory::GetStateStrategy(TQKDState state, CQKDState* object)
{
    auto const index = static_cast<std::size_t>(state);
    // The table holds 17 makers, so 16 is the last valid state. Its order is that of the states,
    // not of the tools: state 11 gives the ellipse and 12 the rectangle, though their tools are 3
    // and 2.
    if (state < 0 || index >= std::size(kq_strategy_factory::kMakers))
        return nullptr;
    return kq_strategy_factory::kMakers[index](object);
}

void CKQDStateStrategyFactory::Install()
{
    // Static objects keep the registered pointers valid after the return, and a second call
    // registers the same two again.
    static CKQDStateStrategyFactory factory;
    static CKQDActiveZoneService zones;
    IQKDStateStrategyFactory::SetFactory(&factory);
    IQKDActiveZoneService::SetInstance(&zones);
}

QKULong CKQDActiveZoneService::GetResizeCursor(unsigned side) const
{
    switch (side) {
    case 1:
    case 2: return QKDCursorCode("rhor");
    case 4:
    case 8: return QKDCursorCode("rver");
    case 16:
    case 64: return QKDCursorCode("dgrg");
    case 32:
    case 128: return QKDCursorCode("dglf");
    default: return 1;
    }
}

QKULong CKQDActiveZoneService::GetStdCursor() const
{
    return QKDCursorCode("main");
}
