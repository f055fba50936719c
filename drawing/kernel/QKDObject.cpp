/*
 * Ties a kernel object to its undo manager, its owner and its drawing context. The constructor
 * finds the undo manager through the context; the owner is read and written through the undoable
 * record. Deletion switches the object off as a listener, and undo events switch it off or on
 * again. CQKDUpdateScope pairs BeginUpdate with EndUpdate on the context it looked up when it was
 * made.
 */
#include "QKDObject.h"

#include <typeinfo>

#include "QKDActiveZone.h"
#include "QKDContext.h"

QK_IMPLEMENT_RTTI(CQKDObject, CQKObject_RTTIObject)

CQKStateUndoManager* CQKDObject::UndoManagerOf(Context* context)
{
    auto* drawing = DrawingContextOf(context);
    return drawing != nullptr ? drawing->GetUndoManager() : nullptr;
}

CQKDObject::CQKDObject(Context* context)
    : CQKObject_RTTIObject(context), CQKStateUndoObject(UndoManagerOf(context))
{
}

// Assigns the store object and listener parts only; the preview mark and the undo part are not
// copied here.
CQKDObject& CQKDObject::operator=(CQKDObject const& other)
{
    CQKObject_RTTIObject::operator=(other);
    CQKListener::operator=(other);
    return *this;
}

void CQKDObject::Serialize(CQKArch* archive)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        objects->_WriteObjectPtr(archive, Read<CQKDObjectProp>().m_owner);
        return;
    }
    if (auto* data = Write<CQKDObjectProp>())
        objects->_ReadObjectPtr(archive, data->m_owner, true);
}

void CQKDObject::DoDelete()
{
    SetEnabled(false);
}

void CQKDObject::OnUndoRedo(EQKUndoObjectEventType type)
{
    if (type == kQKUndoObjectDeleted)
        SetEnabled(false);
    else if (type == kQKUndoObjectRestored)
        SetEnabled(true);
}

QKLong CQKDObject::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* /*n*/)
{
    return 0;
}

CQKDObject* CQKDObject::GetOwner() const
{
    return Read<CQKDObjectProp>().m_owner.Get();
}

void CQKDObject::SetOwner(CQKDObject* owner)
{
    SetOwnerProp(owner);
}

void CQKDObject::SetOwnerProp(CQKDObject* owner)
{
    auto* data = Write<CQKDObjectProp>();
    if (data == nullptr)
        return;
    // The zone is handed the old owner reference while the record still holds it; the assignment
    // below overwrites it.
    if (CQKDActiveZone* zone = AsActiveZone(); zone != nullptr && data->m_owner.Get() != owner)
        zone->KeepReadOwnerAsListener(data->m_owner);
    data->m_owner = CQKDObjectRef(owner);
}

CQKDContext* CQKDObject::GetDContext() const
{
    return DrawingContextOf(GetContext());
}

// Asked by every object made and every change and repaint of every
// drawing, and the context is nearly always the kernel's own class: the
// exact type answers before the general cast.
CQKDContext* CQKDObject::DrawingContextOf(Context* context)
{
    // Applying typeid to a dereferenced null pointer throws, hence the null test. A class derived
    // from CQKDContext fails the exact match and is left to the cast.
    if (context != nullptr && typeid(*context) == typeid(CQKDContext))
        return static_cast<CQKDContext*>(context);
    return dynamic_cast<CQKDContext*>(context);
}

CQKDUpdateScope::CQKDUpdateScope(CQKDObject const* object)
    : m_context(object != nullptr ? object->GetDContext() : nullptr)
{
    if (m_context != nullptr)
        m_context->BeginUpdate();
}

CQKDUpdateScope::~CQKDUpdateScope()
{
    if (m_context != nullptr)
        m_context->EndUpdate();
}
