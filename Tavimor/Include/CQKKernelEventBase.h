#pragma once
// Base of every kernel event: it can copy itself, so that the kernel's
// external event manager receives a duplicate of every internal event.

#include "CQKEventEnum.h"
#include "CQKEventT.h"
#include "QKSmallBlockPool.h"

class CQKKernelEventBase : public CQKEventT<CQKEventEnum> {
public:
    virtual CQKKernelEventBase* Duplicate() const = 0;

    // A layout posts an event and its copy per moved topic.
    QK_SMALL_BLOCK_POOLED
};
