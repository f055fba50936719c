#pragma once
// Base of every kernel event: it can copy itself, so that the kernel's
// external event manager receives a duplicate of every internal event.

#include "CQKEventEnum.h"
#include "CQKEventT.h"

class CQKKernelEventBase : public CQKEventT<CQKEventEnum> {
public:
    virtual CQKKernelEventBase* Duplicate() const = 0;
};
