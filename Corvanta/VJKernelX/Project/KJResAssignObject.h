#pragma once
// What an assignment can be assigned to: the base of resources, so that
// assignments hold a typed reference without depending on the resource
// class. It is never created by itself.

#include "CQKKernelObject.h"
#include "CQKStateUndoObjectData.h"
#include "IKJResource.h"
#include "KJClassID.h"

class CKJResAssignObjectProp : public CQKStateUndoObjectData {
public:
    bool equal(CQKStateUndoObjectData const*) const override { return true; }
    void assign(CQKStateUndoObjectData const*) override {}
};

class CKJResAssignObject : public IKJResource, public CQKKernelObject {
public:
    explicit CKJResAssignObject(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}

    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJResAssignObjectProp; }
    vj_ClassID GetClassID() const override { return KJClassID::ResAssignObject; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::ResAssignObject; }
};
