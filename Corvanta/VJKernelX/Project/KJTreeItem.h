#pragma once
// One node of a page tree (class 0x1007). A master item owns its task; a
// slave item mirrors a master item of another page where that page is
// inserted as a sub-project. The item only holds structure: every edit
// that must keep mirrors in step goes through the tree item manager.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelObject.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKJTreeItem.h"
#include "KJClassID.h"
#include "KJTreeItemObject.h"

#include <cstddef>
#include <tuple>
#include <vector>

class CKJTreeItemManager;
class CKJTreeItemProp;

class CKJTreeItem : public IKJTreeItem, public CQKKernelObject {
public:
    using ItemRef = CQKObjectPtrT<CKJTreeItem, vj_ClassID>;

    explicit CKJTreeItem(CQKKernelContext* pContext);
    ~CKJTreeItem() override;
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJTreeItem>(pContext);
    }

    // IKJTreeItem.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    bool IsTask() override;
    bool IsProject() override;
    IKJTask* AsTask() override;
    IKJProject* AsProject() override;
    int GetPos() override;
    int GetLevel() override;
    int GetTreePos() override;
    void ShiftLeft() override;
    void ShiftRight() override;
    void MoveUp() override;
    void MoveDown() override;
    bool IsParent(IKJTreeItem* pItem) override;
    IKJTreeItem* ChangeParent(IKJTreeItem* pParent, int nPos) override;
    IKJTreeItem* GetParent() override { return GetParentIn(); }
    int GetSubTreeItemCount() override;
    IKJTreeItem* GetSubTreeItem(int nIndex) override { return GetSubTreeItemIn(nIndex); }
    int GetSlaveTreeItemCount() override;
    IKJTreeItem* GetSlaveTreeItem(int nIndex) override { return GetSlaveTreeItemIn(nIndex); }
    IKJTreeItemManager* GetTreeItemManager() override;

    // Kernel object.
    void Serialize(CQKArch* pArchive) override;
    vj_ClassID GetClassID() const override { return KJClassID::TreeItem; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::TreeItem; }
    CQKStateUndoObjectData* CreateDataPrototype() const override;

    CKJTreeItemProp* Data();
    CKJTreeItemProp const* Data() const;
    // For getters: a read must not join the item to the open transaction.
    CKJTreeItemProp const* ReadData() const;

    // Navigation.
    CKJTreeItem* GetParentIn();
    bool IsRoot() { return GetParentIn() == nullptr; }
    CKJTreeItem* GetSubTreeItemIn(int nIndex);
    CKJTreeItem* GetSlaveTreeItemIn(int nIndex);
    CKJTreeItem* GetMasterTreeItemIn();
    bool IsMaster() { return GetMasterTreeItemIn() == nullptr; }
    CKJTreeItem* GetMasterTreeItemSafeIn();
    bool IsParent(CKJTreeItem* pItem);
    CKJTreeItemObject* GetTreeItemObject();
    CKJTreeItemManager* GetTreeItemManagerIn() const;
    CKJProject* GetProjectIn();

    CKJTask* AsTaskIn();
    CKJProject* AsProjectIn();

    void SetTreePos(int nTreePos);

    // Structure primitives of the tree item manager: no events, no mirrors.
    void AppendSubTreeItem(CKJTreeItem* pItem);
    void InsertSubTreeItem(CKJTreeItem* pItem, int nIndex);
    void RemoveSubTreeItem(int nIndex);
    void RemoveSubTreeItem(CKJTreeItem* pItem);
    void SwapTreeItem(int nPos1, int nPos2);
    void SetParentIn(CKJTreeItem* pParent);
    void SetTreeItemManager(CKJTreeItemManager* pManager);
    void SetTreeItemObject(CKJTreeItemObject* pObject);
    void SetTreeItemObject_Wrap(CKJTreeItemObject* pObject);
    void SetMasterTreeItem(CKJTreeItem* pMaster);
    void AddSlaveTreeItem(CKJTreeItem* pSlave);
    void RemoveSlaveTreeItem(CKJTreeItem* pSlave);

    // Forwarders to the tree item manager.
    CKJTreeItem* NewSubTreeItem(int nPos);
    void DeleteSubTreeItem(int nIndex);
    void DeleteSelf();
    CKJTreeItem* ChangeParent(CKJTreeItem* pParent, int nPos);
    void RemoveSubProject(int nIndex);
    CKJTreeItem* InsertProject(int nPos, CKJTreeItem* pRoot);

private:
    std::size_t WalkBound() const;

    CQKObjectPtrT<CKJTreeItemManager, vj_ClassID> m_pTreeItemManager;
    // Where GetPos last found the item: checked before it is trusted, so
    // undo, moves and loads never make it wrong, and a page that reads the
    // places of thousands of new rows does not search their lists.
    mutable int m_iPosHint = -1;
};

// The task a tree item stands for; none for a page's root or for no item.
inline CKJTask* TaskOf(CKJTreeItem* pItem) { return pItem != nullptr ? pItem->AsTaskIn() : nullptr; }
inline CKJTask* TaskOf(IKJTreeItem* pItem) { return TaskOf(dynamic_cast<CKJTreeItem*>(pItem)); }

class CKJTreeItemProp : public CQKStateUndoObjectDataT<CKJTreeItemProp> {
public:
    CQKObjectPtrT<CKJTreeItemObject, vj_ClassID> m_pTreeItemObject;
    CKJTreeItem::ItemRef m_pParent;
    std::vector<CKJTreeItem::ItemRef> m_aSubTreeItems;
    std::vector<CKJTreeItem::ItemRef> m_aSlaveTreeItems;
    CKJTreeItem::ItemRef m_pMasterTreeItem;
    int m_iTreePos = -1;

    auto Fields() const
    {
        return std::tie(m_pTreeItemObject, m_pParent, m_aSubTreeItems, m_aSlaveTreeItems, m_pMasterTreeItem,
                        m_iTreePos);
    }
};
