#pragma once
// What an interaction state leaves to the application: its mouse cursor.

#include "QKTypes.h"

class IQKGridControlStateStrategy {
public:
    virtual ~IQKGridControlStateStrategy() = default;
    virtual QKULong GetCursor() const = 0;
};
