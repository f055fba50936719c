/*
 * Gives every grid object its shared behaviour: registration for undo, the owner reference, the
 * deleted state, and lookups that reach the grid control and the managers. A lookup goes from the
 * object to its context or object manager and gives null, false or -1 when a link is absent, so
 * callers test the result. The owner lives in the undo record, where Read supplies it and Write
 * hands out the record to change. Derived classes call Serialize here before handling their own
 * fields.
 */
#include "CQKGridControlObject.h"

#include "CQKArch.h"
#include "CQKGridControlContext.h"
#include "CQKGridControlStyleManager.h"
#include "CQKStateUndoManager.h"
#include "IQKGridControlHost.h"
#include "QKUsualCast.h"

QK_IMPLEMENT_RTTI(CQKGridControlObject, CQKObject_RTTIObject, CQKBroadcaster, CQKListener)

CQKGridControlObject::CQKGridControlObject(CQKContextT<ClassID const*>* context) : CQKObject_RTTIObject(context)
{
    // With no grid context or no undo manager the object is still built, just not registered.
    auto* grid = QKUsualCast<CQKGridControlContext, CQKGridControlContext>(context);
    if (grid != nullptr && grid->GetUndoManager() != nullptr)
        grid->GetUndoManager()->RegisterUndoObject(this);
}

void CQKGridControlObject::Serialize(CQKArch* archive)
{
    if (archive->IsStoring()) {
        WriteRef(archive, Read<CQKGridControlObjectProp>().owner);
    } else if (auto* record = Write<CQKGridControlObjectProp>()) {
        ReadRef(archive, record->owner);
    }
}

QKLong CQKGridControlObject::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* /*n*/)
{
    // Zero tells the sender that nothing was done; the row's override returns 1 for a style's
    // notification.
    return 0;
}

void CQKGridControlObject::DoDelete()
{
    SetEnabled(false);
}

void CQKGridControlObject::OnUndoRedo(EQKUndoObjectEventType type)
{
    // Undo and redo flip the same switch as DoDelete, and other event types leave it alone.
    if (type == kQKUndoObjectRestored)
        SetEnabled(true);
    else if (type == kQKUndoObjectDeleted)
        SetEnabled(false);
}

void CQKGridControlObject::SetOwner(CQKGridControlObject* owner)
{
    // Naming the owner it has already is no change: a row binding the cells
    // it read leaves them out of the transaction's writes.
    TQKGridRef<CQKGridControlObject> const named(owner);
    auto const& held = Read<CQKGridControlObjectProp>().owner;
    // The ID counts as well as the pointer: a reference may carry an ID yet resolve to no object,
    // and passing null must then still clear it.
    if (held.Get() == owner && held.GetID() == named.GetID())
        return;
    if (auto* record = Write<CQKGridControlObjectProp>())
        record->owner = named;
}

CQKGridControlObject* CQKGridControlObject::GetOwner() const
{
    return Read<CQKGridControlObjectProp>().owner.Get();
}

CQKGridControlContext* CQKGridControlObject::GetGContext() const
{
    return QKUsualCast<CQKGridControlContext, CQKGridControlContext>(GetContext());
}

CQKGDynamicFlags* CQKGridControlObject::GetFlags() const
{
    CQKGridControlContext* context = GetGContext();
    return context != nullptr ? &context->GetFlags() : nullptr;
}

void CQKGridControlObject::BeginUpdate()
{
    // EndUpdate looks the host up again, so the two calls balance only while the object keeps the
    // same grid control.
    if (IQKGridControlHost* grid = GetGridHost())
        grid->BeginGridUpdate();
}

void CQKGridControlObject::EndUpdate()
{
    if (IQKGridControlHost* grid = GetGridHost())
        grid->EndGridUpdate();
}

IQKGridControlHost* CQKGridControlObject::GetGridHost() const
{
    CQKGridControlContext* context = GetGContext();
    return context != nullptr ? context->GetGridControl() : nullptr;
}

CQKGridControlStyleManager* CQKGridControlObject::GetStyleManager() const
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    return QKUsualCast<CQKGridControlStyleManager, CQKGridControlStyleManager>(
        objects->GetManagerT(&class_CQKGridControlStyleManager));
}

bool CQKGridControlObject::IsLoading() const
{
    auto* objects = GetObjectManager();
    return objects != nullptr && objects->IsLoading();
}

int CQKGridControlObject::GetReadVersion() const
{
    auto* objects = GetObjectManager();
    return objects != nullptr ? objects->GetReadVersion() : -1;
}

void CQKGridControlObject::WriteRef(CQKArch* archive, CQKObjectPtr<ClassID const*> const& reference) const
{
    // Without an object manager a -1 stands in for the reference, the one QKLong that SkipRef
    // consumes, so the fields after it stay aligned.
    if (auto* objects = GetObjectManager())
        objects->_WriteObjectPtr(archive, reference);
    else
        *archive << static_cast<QKLong>(-1);
}

void CQKGridControlObject::SkipRef(CQKArch* archive)
{
    QKLong ignored = -1;
    *archive >> ignored;
}
