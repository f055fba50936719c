#pragma once
// The root of every public kernel interface (tasks, projects, topics and
// their managers).

#include "QKTypes.h"

class IQKObject {
public:
    virtual QKLong GetID() const = 0;
    // Marked deleted by the state-snapshot undo (the object still exists).
    virtual bool IsDelete() const = 0;
    virtual ~IQKObject() = default;
};
