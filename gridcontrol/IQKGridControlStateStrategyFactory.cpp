#include "IQKGridControlStateStrategyFactory.h"

namespace {

// Start-up registers one factory for the program; reading it is the hot
// path of every first use of a state, so it is a plain pointer.
IQKGridControlStateStrategyFactory*& RegisteredGridStateFactory()
{
    static IQKGridControlStateStrategyFactory* factory = nullptr;
    return factory;
}

}  // namespace

IQKGridControlStateStrategyFactory* IQKGridControlStateStrategyFactory::Instance()
{
    return RegisteredGridStateFactory();
}

void IQKGridControlStateStrategyFactory::Register(IQKGridControlStateStrategyFactory* factory)
{
    RegisteredGridStateFactory() = factory;
}
