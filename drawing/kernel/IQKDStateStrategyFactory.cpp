/*
 * Chooses who makes state strategies: Instance gives the installed factory or the built-in one,
 * which picks a maker function from a table by state number. The choice is made per factory, not
 * per state.
 */
#include "IQKDStateStrategyFactory.h"

#include "QKDStateStrategies.h"

namespace qkd_strategy {

// Gives each strategy class a plain function of one signature, since a constructor's address can't
// be taken for the table.
template <class Strategy>
IQKDStateStrategy* MakeDefault(CQKDState* object)
{
    return new Strategy(object);
}

using DefaultMaker = IQKDStateStrategy* (*)(CQKDState*);

// By state number.
constexpr DefaultMaker kDefaults[] = {
    &MakeDefault<CQKDStateStrategyNothing>,        &MakeDefault<CQKDStateStrategyMouseOn>,
    &MakeDefault<CQKDStateStrategyHolding>,        &MakeDefault<CQKDStateStrategyWYSIWYG>,
    &MakeDefault<CQKDStateStrategySelecting>,      &MakeDefault<CQKDStateStrategyTextAZMouseDown>,
    &MakeDefault<CQKDStrategyUserDrag>,            &MakeDefault<CQKDStateStrategyHandScroll>,
    &MakeDefault<CQKDStateStrategyZoomBox>,        &MakeDefault<CQKDStateStrategyBeginDraw>,
    &MakeDefault<CQKDStateStrategyLineTo>,         &MakeDefault<CQKDStateStrategyEllipseTo>,
    &MakeDefault<CQKDStateStrategyRectTo>,         &MakeDefault<CQKDStateStrategySplineTo>,
    &MakeDefault<CQKDStateStrategyActivePointDrag>, &MakeDefault<CQKDStateStrategyPrepareRelation>,
    &MakeDefault<CQKDStateStrategyProcessRelation>,
};

class DefaultFactory : public IQKDStateStrategyFactory {
public:
    IQKDStateStrategy* GetStateStrategy(TQKDState state, CQKDState* object) override
    {
        // The table has 17 entries: state 16 makes the last one, while -1 or 17 falls back to the
        // entry at kQKDStateNothing. The order of the table must therefore follow the state
        // numbers.
        bool const known = state >= 0 && static_cast<std::size_t>(state) < std::size(kDefaults);
        return kDefaults[known ? state : kQKDStateNothing](object);
    }
};

// Returns a reference to the pointer, so Instance reads and SetFactory writes the same variable.
IQKDStateStrategyFactory*& Installed()
{
    static IQKDStateStrategyFactory* factory = nullptr;
    return factory;
}

}  // namespace qkd_strategy

IQKDStateStrategyFactory* IQKDStateStrategyFactory::Defaults()
{
    static qkd_strategy::DefaultFactory defaults;
    return &defaults;
}

IQKDStateStrategyFactory* IQKDStateStrategyFactory::Instance()
{
    IQKDStateStrategyFactory* installed = qkd_strategy::Installed();
    return installed != nullptr ? installed : Defaults();
}

void IQKDStateStrategyFactory::SetFactory(IQKDStateStrategyFactory* factory)
{
    // Only the pointer is stored; a factory installed before is not deleted.
    qkd_strategy::Installed() = factory;
}
