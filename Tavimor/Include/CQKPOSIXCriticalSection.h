#pragma once
// A critical section: a recursive mutex that starts free.

#include "CQKPOSIXMutex.h"

class CQKPOSIXCriticalSection final : public CQKPOSIXMutex {
public:
    CQKPOSIXCriticalSection() : CQKPOSIXMutex(false) {}
};
