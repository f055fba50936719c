/*
 * Handles what the attribute kinds share: the identifier, the owning style, the news of a change
 * and the copying of a whole record. A change is reported through the owner, so while no style
 * owns the attribute NotifyChange tells nobody.
 */
#include "QKDStyleAttrib.h"

#include "QKDStyle.h"
#include "QKDStyleNotification.h"

QK_IMPLEMENT_RTTI(CQKDStyleAttrib, CQKDObject)

void CQKDStyleAttrib::Serialize(CQKArch* archive)
{
    CQKDObject::Serialize(archive);
    if (archive->IsStoring()) {
        *archive << static_cast<QKLong>(GetAttribID());
    } else {
        QKLong id = 0;
        *archive >> id;
        // The identifier has been taken from the archive by now, even if no record can be written,
        // so SerializeValue starts at its own data.
        if (auto* data = Write<CQKDStyleAttribProp>())
            data->m_id = static_cast<EQKDStyleAttribID>(id);
    }
    SerializeValue(archive);
}

void CQKDStyleAttrib::SetAttribID(EQKDStyleAttribID id)
{
    if (auto* data = Write<CQKDStyleAttribProp>())
        data->m_id = id;
}

void CQKDStyleAttrib::SetStyle(CQKDStyle* style)
{
    SetOwner(style);
}

CQKDStyle* CQKDStyleAttrib::GetStyle() const
{
    CQKDObject* owner = GetOwner();
    return owner != nullptr && owner->IsKindOf(&class_CQKDStyle) ? dynamic_cast<CQKDStyle*>(owner) : nullptr;
}

void CQKDStyleAttrib::NotifyChange()
{
    if (CQKDStyle* style = GetStyle()) {
        CQKDStyleNotification notification(style);
        style->NotifyAll(&notification);
    }
}

CQKDStyleAttrib& CQKDStyleAttrib::operator=(CQKDStyleAttrib const& other)
{
    CQKStateUndoObjectData const* from = static_cast<CQKStateUndoObject const&>(other).data_x();
    if (from != nullptr && this != &other) {
        if (CQKStateUndoObjectData* to = data_x())
            to->assign(from);
    }
    return *this;
}
