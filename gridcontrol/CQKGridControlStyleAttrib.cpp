/*
 * Keeps an attribute's ID in its undo record and in the archive, and finds its style through the
 * object's owner. A change goes from NotifyChange to that style, which passes it to its own
 * listeners.
 */
#include "CQKGridControlStyleAttrib.h"

#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleNotification.h"

QK_IMPLEMENT_RTTI(CQKGridControlStyleAttrib, CQKGridControlObject)

void CQKGridControlStyleAttrib::Serialize(CQKArch* archive)
{
    CQKGridControlObject::Serialize(archive);
    if (archive->IsStoring()) {
        *archive << static_cast<QKLong>(GetAttribID());
    } else {
        // The ID is archived as a QKLong, so it is read back through the same type.
        QKLong id = 0;
        *archive >> id;
        SetAttribID(static_cast<EQKDStyleAttribID>(id));
    }
}

EQKDStyleAttribID CQKGridControlStyleAttrib::GetAttribID() const
{
    return Read<CQKGridControlStyleAttribProp>().attribID;
}

void CQKGridControlStyleAttrib::SetAttribID(EQKDStyleAttribID id)
{
    if (auto* record = Write<CQKGridControlStyleAttribProp>())
        record->attribID = id;
}

void CQKGridControlStyleAttrib::SetStyle(CQKGridControlStyle* style)
{
    SetOwner(style);
}

CQKGridControlStyle* CQKGridControlStyleAttrib::GetStyle() const
{
    return dynamic_cast<CQKGridControlStyle*>(GetOwner());
}

void CQKGridControlStyleAttrib::NotifyChange()
{
    // An attribute without an owning grid style announces nothing.
    if (CQKGridControlStyle* style = GetStyle()) {
        CQKGridControlStyleNotification n(style);
        style->NotifyAll(&n);
    }
}

void CQKGridControlStyleAttrib::CopyFrom(CQKGridControlStyleAttrib const& other)
{
    if (&other == this)
        return;
    auto* record = Write<CQKGridControlStyleAttribProp>();
    auto const* source = other.data_t<CQKGridControlStyleAttribProp>();
    if (record == nullptr || source == nullptr)
        return;
    if (typeid(*record) == typeid(*source)) {
        record->assign(source);
    } else {
        // Records of different classes share only these fields, so this attribute keeps its own
        // value.
        record->owner = source->owner;
        record->attribID = source->attribID;
    }
}
