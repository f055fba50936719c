/*
 * Holds the process's single string manager, a CQKStringManager built on first use.
 */
#include "IQKStringManager.h"

#include "CQKStringManager.h"

IQKStringManager& IQKStringManager::GetInstance()
{
    static CQKStringManager manager;
    return manager;
}
