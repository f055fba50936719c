#pragma once
// The undo record of the kernel property store: its values by property ID.

#include <map>

#include "CQKStateUndoObjectData.h"
#include "CQKVariant.h"

class CQKKernelPropertyProp : public CQKStateUndoObjectData {
public:
    bool equal(CQKStateUndoObjectData const* other) const override
    {
        auto const* same = dynamic_cast<CQKKernelPropertyProp const*>(other);
        return same != nullptr && m_values == same->m_values;
    }
    void assign(CQKStateUndoObjectData const* other) override
    {
        if (auto const* same = dynamic_cast<CQKKernelPropertyProp const*>(other))
            m_values = same->m_values;
    }

    std::map<QKLong, CQKVariant> m_values;
};
