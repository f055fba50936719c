/*
 * Maps ids to class records; a name is hashed to an id first, so both kinds of key share one
 * table.
 */
#include "RegisteredClasses.h"

#include "ClassID.h"

void RegisteredClasses::RegisterClass(QKULong id, ClassID const* record)
{
    // Id 0 is not stored and finds nothing; a later record under the same id replaces the earlier
    // one.
    if (id != 0)
        m_records[id] = record;
}

void RegisteredClasses::RegisterClass(char const* name, ClassID const* record)
{
    RegisterClass(ClassID::HashName(name), record);
}

ClassID const* RegisteredClasses::GetClassID(QKULong id) const
{
    if (id == 0)
        return nullptr;
    auto const found = m_records.find(id);
    return found == m_records.end() ? nullptr : found->second;
}

ClassID const* RegisteredClasses::GetClassID(char const* name) const
{
    return GetClassID(ClassID::HashName(name));
}
