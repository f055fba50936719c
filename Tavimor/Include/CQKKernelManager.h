#pragma once
// Base of every kernel manager: a kernel object that is also a manager of
// the kernel's object system.

#include "CQKKernelObject.h"
#include "CQKManager_RTTITyped.h"

class CQKKernelManager : public CQKKernelObject, public CQKManager_RTTITyped {
public:
    explicit CQKKernelManager(CQKKernelContext* context) : CQKKernelObject(context) {}
};
