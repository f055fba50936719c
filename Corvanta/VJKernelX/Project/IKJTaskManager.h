#pragma once
// The kernel's tasks in the order they were entered.

#include "IQKObject.h"
#include "IteratorT.h"

class IKJTask;

class IKJTaskManager : public virtual IQKObject {
public:
    virtual IteratorT<IKJTask*> CreateIterator(bool bTaskOnly) = 0;
    virtual IteratorT<IKJTask*> CreateRIterator(bool bTaskOnly) = 0;
};
