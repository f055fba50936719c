#pragma once
// The kernel property store: values by property ID, kept as variants. Setting
// a value equal to the stored one changes nothing and posts nothing; any
// other set opens an update bracket, posts a changed-kernel-property event,
// stores the value and closes the bracket. The project kernel implements it.

#include <string>

#include "CQKObjectManager_RTTITyped.h"
#include "IQKKernelObject.h"

class CQKVariant;

class IQKKernelProperty : public virtual IQKKernelObject {
public:
    static constexpr vj_ClassID kClassID = static_cast<vj_ClassID>(2);

    virtual void SetPropertyValue(int id, int value) = 0;
    virtual void SetPropertyValue(int id, double value) = 0;
    virtual void SetPropertyValue(int id, std::wstring value) = 0;
    virtual void SetPropertyValue(int id, bool value) = 0;
    // The stored value, or null when the ID has none.
    virtual CQKVariant* GetProperty(int id) = 0;
};

template <>
struct QKManagerClassID<IQKKernelProperty> {
    static constexpr vj_ClassID value = IQKKernelProperty::kClassID;
};
