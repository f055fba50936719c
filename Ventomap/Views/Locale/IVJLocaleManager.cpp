/*
 * Hands out one function-local static MVJLocaleManager, built on first call, as the interface.
 */
#include "IVJLocaleManager.h"

#include "MVJLocaleManager.h"

IVJLocaleManager& IVJLocaleManager::GetInstance()
{
    static MVJLocaleManager manager;
    return manager;
}
