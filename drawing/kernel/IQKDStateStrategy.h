#pragma once
// The root of the draw kernel's mouse-state strategies.

#include "QKTypes.h"

class IQKDStateStrategy {
public:
    virtual ~IQKDStateStrategy() = default;

    virtual QKULong GetCursor() const = 0;
};
