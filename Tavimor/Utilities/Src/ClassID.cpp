#include "ClassID.h"

#include "RegisteredClasses.h"

RegisteredClasses& ClassID::GetRegisteredClasses()
{
    static RegisteredClasses registry;
    return registry;
}

void ClassID::Register() const
{
    RegisteredClasses& registry = GetRegisteredClasses();
    if (m_id != 0)
        registry.RegisterClass(m_id, this);
    else if (m_name != nullptr)
        registry.RegisterClass(m_name, this);
}

ClassID const* ClassID::FromIndex(QKULong id)
{
    return GetRegisteredClasses().GetClassID(id);
}

ClassID const* ClassID::FromName(char const* name)
{
    return GetRegisteredClasses().GetClassID(name);
}

bool ClassID::IsDerivedFrom(ClassID const* record) const
{
    if (record == this)
        return true;
    if (record == nullptr)
        return false;
    for (ClassID const* base : GetBases())
        if (base->IsDerivedFrom(record))
            return true;
    return false;
}

RTTIObject* ClassID::CreateObject(RTTIObject* parent) const
{
    return m_create == nullptr ? nullptr : m_create(parent);
}
