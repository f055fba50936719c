#pragma once
// What every kernel object answers through any of its interfaces.

#include "QKTypes.h"

class IQKKernelObject {
public:
    virtual ~IQKKernelObject() = default;
    virtual bool IsDelete() const = 0;
    virtual QKLong GetID() const = 0;
};
