#pragma once
// What a tree item can show: a task, or a project standing for its page.
// Tree items reach their shown object only through these operations.

#include "CQKKernelObject.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "KJClassID.h"

class CKJTask;
class CKJProject;
class CKJTreeItem;
class CKJTreeItemManager;

// References to these classes are held where the classes are only declared;
// each one's type check is instantiated beside the class's own source.
extern template class CQKObjectPtrT<CKJProject, vj_ClassID>;
extern template class CQKObjectPtrT<CKJTreeItem, vj_ClassID>;
extern template class CQKObjectPtrT<CKJTreeItemManager, vj_ClassID>;

// Base of the records of tasks and projects; it has no fields of its own.
class CKJTreeItemObjectProp : public CQKStateUndoObjectData {
public:
    bool equal(CQKStateUndoObjectData const* /*pOther*/) const override { return true; }
    void assign(CQKStateUndoObjectData const* /*pOther*/) override {}
};

class CKJTreeItemObject : public CQKKernelObject {
public:
    explicit CKJTreeItemObject(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}

    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::TreeItemObject; }
    vj_ClassID GetClassID() const override { return KJClassID::TreeItemObject; }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJTreeItemObjectProp; }

    virtual bool IsTreeItemTask() = 0;
    virtual bool IsTreeItemProject() = 0;
    virtual CKJTask* AsTaskIn() = 0;
    virtual CKJProject* AsProjectIn() = 0;
    virtual CKJTreeItem* GetTreeItemMasterIn() = 0;
    virtual CKJTreeItem* GetTreeItemSlaveIn(int nIndex) = 0;
    virtual int GetTreeItemSlaveCount() = 0;
};
