/*
 * Makes the strategy object for each interaction state of a grid. A table indexed by state value
 * holds one maker function per strategy class, and the single factory is handed to the framework
 * by Register, which has to run before grids can get these strategies.
 */
#include "CKQGridControlStateStrategyFactory.h"

namespace {

template <class Strategy>
IQKGridControlStateStrategy* MakeKQGridStrategy(CQKGridControlState* state)
{
    return new Strategy(state);
}

using KQGridStrategyMaker = IQKGridControlStateStrategy* (*)(CQKGridControlState*);

// By state value.
constexpr KQGridStrategyMaker kKQGridStrategyMakers[kGridStateCount] = {
    &MakeKQGridStrategy<CKQGridControlStateStrategyNothing>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyRowDivide>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyRowSizing>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyColDivide>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyColSizing>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyMouseDown>,
    &MakeKQGridStrategy<CKQGridControlStateStrategySelectCell>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyDragColumn>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyDragRow>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyDragUser>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyOverText>,
    &MakeKQGridStrategy<CKQGridControlStateStrategyOverIcon>,
};

}  // namespace

// Each call makes a new strategy with new and keeps no pointer to it; a state outside the table
// gives null.
IQKGridControlStateStrategy* CKQGridControlStateStrategyFactory::GetStateStrategy(EGridControlState id,
                                                                                 CQKGridControlState* state)
{
    if (id < 0 || id >= kGridStateCount)
        return nullptr;
    // The table must follow the enumeration's order, and a state added without an entry would
    // leave a null pointer to be called here.
    return kKQGridStrategyMakers[id](state);
}

CKQGridControlStateStrategyFactory* CKQGridControlStateStrategyFactory::Get()
{
    static CKQGridControlStateStrategyFactory factory;
    return &factory;
}

void CKQGridControlStateStrategyFactory::Register()
{
    IQKGridControlStateStrategyFactory::Register(Get());
}
