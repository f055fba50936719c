/*
 * Gives objects a runtime class record and lets an archive store and rebuild them through it.
 * Storing saves the class record first and then the object's fields; reading loads the record,
 * creates an object from it and lets that object read its own fields. The base class supplies
 * empty hooks for the fields, for the step after creation and for the step before destruction.
 */
#include "RTTIObject.h"

#include "CQKArch.h"

RTTIObject::~RTTIObject() = default;

ClassID const* RTTIObject::GetClassID() const
{
    return &class_RTTIObject;
}

bool RTTIObject::IsKindOf(ClassID const* record) const
{
    return QKRtti::IsKindOf(GetClassID(), record);
}

void* RTTIObject::AddressOf(ClassID const* record) const
{
    return record == &class_RTTIObject ? const_cast<RTTIObject*>(this) : nullptr;
}

void RTTIObject::Serialize(CQKArch& /*archive*/) {}

void RTTIObject::AfterCreate() {}

void RTTIObject::BeforeDestroy() {}

ClassID const* RTTIObject::GetTypeID()
{
    return &class_RTTIObject;
}

RTTIObject* RTTIObject::CreateObject(ClassID const* record, RTTIObject* parent)
{
    if (record == nullptr)
        return nullptr;
    RTTIObject* const object = record->CreateObject(parent);
    if (object != nullptr)
        object->AfterCreate();
    return object;
}

void RTTIObject::DestroyObject(RTTIObject*& object)
{
    if (object == nullptr)
        return;
    // The hook runs before the delete, while virtual calls still reach the derived class; in this
    // class's destructor the derived part would already be gone.
    object->BeforeDestroy();
    delete object;
    object = nullptr;
}

CQKArch& operator<<(CQKArch& archive, RTTIObject const* object)
{
    if (object == nullptr)
        return archive;
    object->GetClassID()->Save(archive);
    // One Serialize serves both directions; storing leaves the object as it was.
    const_cast<RTTIObject*>(object)->Serialize(archive);
    return archive;
}

CQKArch& operator>>(CQKArch& archive, RTTIObject*& object)
{
    // Cleared first, so that a failed read leaves null and no old pointer. An object held there
    // before is not deleted.
    object = nullptr;
    ClassID const* const record = ClassID::Load(archive);
    if (record == nullptr)
        return archive;
    object = RTTIObject::CreateObject(record, nullptr);
    if (object == nullptr) {
        // The object's fields follow the name and nobody can read them.
        archive.SetError(EQKArchError::ObjectNotCreated);
        return archive;
    }
    object->Serialize(archive);
    return archive;
}
