#pragma once
// An appearance of a topic on a page (class 0x2002): the topic's position
// there and whether it and its subtopics are shown. It keeps no parent or
// children of its own: navigation goes through its tree item and back
// through the branch manager, so it always answers from the tree as it is.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelObject.h"
#include "CQKObjectPtrT.h"
#include "CQKStateUndoObjectData.h"
#include "IKQBranchPos.h"
#include "KJTreeItem.h"
#include "KQClassID.h"

#include <cstdint>
#include <tuple>

class CKJTreeItem;
class CKQBranch;
class CKQBranchManager;

class CKQBranchPosProp : public CQKStateUndoObjectDataT<CKQBranchPosProp> {
public:
    CQKObjectPtrT<CKJTreeItem, vj_ClassID> m_pTreeItem;
    TQKPoint<double> m_ptPos{0.0, 0.0};
    bool m_bDefaultPos = true;
    bool m_bVisibleSubItems = true;
    bool m_bVisible = true;

    auto Fields() const { return std::tie(m_pTreeItem, m_ptPos, m_bDefaultPos, m_bVisibleSubItems, m_bVisible); }
};

class CKQBranchPos : public IKQBranchPos, public CQKKernelObject {
public:
    explicit CKQBranchPos(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKQBranchPos>(pContext);
    }

    // IKQBranchPos.
    QKLong GetID() const override { return CQKKernelObject::GetID(); }
    bool IsDelete() const override { return CQKKernelObject::IsDelete(); }
    IKQBranch* GetBranch() override;
    IKQBranchPos* GetParent() override;
    IKJTreeItem* GetTreeItem() override;
    void ChangeParent(IKQBranchPos* pNewParent, int nIndex) override;
    IKQBranchPos* GetSubBranchPos(int nIndex) override;
    int GetSubBranchPosCount() override;
    void SetPos(TQKPoint<double> const& ptPos) override;
    void SetPos(TQKPoint<double> const& ptPos, bool bReposition, bool bDefaultPos, bool bNoSort) override;
    TQKPoint<double> GetPos() override { return Fields().m_ptPos; }
    TQKPoint<double> GetModPos() override { return Fields().m_ptPos; }
    bool IsDefaultPos() override { return Fields().m_bDefaultPos; }
    bool IsParent(IKQBranchPos* pOther) override;
    bool IsVisible() override { return Fields().m_bVisible; }
    void ShowSubItems(bool bShow) override;
    bool IsVisibleSubItems() override { return Fields().m_bVisibleSubItems; }
    bool IsMainTopic() override;
    bool IsFloat() override;
    bool IsCalloutChild() override;
    void ShakeUpChilds() override;
    bool IsDisableApplyingProperties() override { return m_bDisableApplyingProperties; }
    void SetDisableApplyingProperties(bool bDisable) override { m_bDisableApplyingProperties = bDisable; }

    // Kernel object.
    vj_ClassID GetClassID() const override { return KQClassID::BranchPos; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KQClassID::BranchPos; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQBranchPosProp; }
    void Serialize(CQKArch* pArchive) override;

    CKJTreeItem* GetTreeItemIn() const { return Fields().m_pTreeItem.Get(); }
    void SetTreeItem(CKJTreeItem* pItem);
    CKQBranch* GetBranchIn() const;
    CKQBranchPos* GetParentIn() const;
    CKQBranchPos* GetSubBranchPosIn(int nIndex) const;
    // The tree item's level: -1 for the page root, 0 for central and
    // floating topics; -2 without a tree item.
    int GetLevel() const;

    // Only stick-together clears it, for the appearance whose gap it closes.
    bool IsInReposition() const { return m_bInReposition; }
    void SetInReposition(bool bIn) { m_bInReposition = bIn; }

    // The event queues' generation under which the last announcement of a
    // move was queued (see CKQEventManager::AnnounceBranchPosMove).
    std::uint64_t GetMoveGeneration() const { return m_nMoveGeneration; }
    void SetMoveGeneration(std::uint64_t nGeneration) { m_nMoveGeneration = nGeneration; }
    // The views' queue's generation under which the last announcement of a
    // move was queued there.
    std::uint64_t GetViewsMoveGeneration() const { return m_nViewsMoveGeneration; }
    void SetViewsMoveGeneration(std::uint64_t nGeneration) { m_nViewsMoveGeneration = nGeneration; }

    CKQBranchPosProp* Data() { return static_cast<CKQBranchPosProp*>(data_x()); }
    CKQBranchPosProp const* ReadData() const { return static_cast<CKQBranchPosProp const*>(data_x()); }
    CKQBranchPosProp const& Fields() const;

private:
    CKQBranchManager* Manager() const;

    std::uint64_t m_nMoveGeneration = 0;
    std::uint64_t m_nViewsMoveGeneration = 0;
    bool m_bInReposition = true;
    bool m_bDisableApplyingProperties = false;
};
