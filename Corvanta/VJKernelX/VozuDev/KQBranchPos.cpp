/*
 * Lets an appearance of a topic answer questions about its place and pass on changes to it.
 * Questions go from the data block to the tree item, and where another appearance or a branch is
 * wanted, the branch manager maps the item found back to it. Changes of position, visibility and
 * layout are handed to the manager, and a change of parent to the tree item, so little is written
 * here directly. Without a data block, tree item or manager, queries give null, zero, false or a
 * marker value, and changes do nothing.
 */
#include "KQBranchPos.h"

#include "CQKArch.h"
#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJTreeItem.h"
#include "KQBranch.h"
#include "KQBranchManager.h"
#include "KQTypes.h"
#include "KQUpdateBracket.h"

// Without a data block this returns a shared default record: null tree item, position (0, 0), all
// three flags true. Getters can thus read it unconditionally, and navigation stops at the null
// item.
CKQBranchPosProp const& CKQBranchPos::Fields() const
{
    static CKQBranchPosProp const kDeleted;
    // Read a hundred times and more for each topic a bracket makes.
    auto const* pData = data_t<CKQBranchPosProp>();
    return pData != nullptr ? *pData : kDeleted;
}

// The cast is not checked at run time: the object manager has to be the RTTI-typed one. Callers
// must handle a null result.
CKQBranchManager* CKQBranchPos::Manager() const
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKQBranchManager>() : nullptr;
}

void CKQBranchPos::SetTreeItem(CKJTreeItem* pItem)
{
    if (ReadData() != nullptr)
        Data()->m_pTreeItem = CQKObjectPtrT<CKJTreeItem, vj_ClassID>(pItem);
}

// --- Navigation ----------------------------------------------------------------------

IKJTreeItem* CKQBranchPos::GetTreeItem() { return GetTreeItemIn(); }
IKQBranch* CKQBranchPos::GetBranch() { return GetBranchIn(); }
IKQBranchPos* CKQBranchPos::GetParent() { return GetParentIn(); }
IKQBranchPos* CKQBranchPos::GetSubBranchPos(int nIndex) { return GetSubBranchPosIn(nIndex); }

// The lookup key is the item's task, not the item itself, unlike the lookups of parent and
// children.
CKQBranch* CKQBranchPos::GetBranchIn() const
{
    CKJTreeItem* pItem = GetTreeItemIn();
    CKQBranchManager* pManager = Manager();
    if (pItem == nullptr || pManager == nullptr)
        return nullptr;
    return pManager->GetBranch(pItem->AsTaskIn());
}

CKQBranchPos* CKQBranchPos::GetParentIn() const
{
    CKJTreeItem* pItem = GetTreeItemIn();
    CKQBranchManager* pManager = Manager();
    if (pItem == nullptr || pManager == nullptr)
        return nullptr;
    return pManager->GetBranchPos(pItem->GetParentIn());
}

int CKQBranchPos::GetSubBranchPosCount()
{
    CKJTreeItem* pItem = GetTreeItemIn();
    return pItem != nullptr ? pItem->GetSubTreeItemCount() : 0;
}

CKQBranchPos* CKQBranchPos::GetSubBranchPosIn(int nIndex) const
{
    CKJTreeItem* pItem = GetTreeItemIn();
    CKQBranchManager* pManager = Manager();
    if (pItem == nullptr || pManager == nullptr)
        return nullptr;
    return pManager->GetBranchPos(pItem->GetSubTreeItemIn(nIndex));
}

int CKQBranchPos::GetLevel() const
{
    CKJTreeItem* pItem = GetTreeItemIn();
    return pItem != nullptr ? pItem->GetLevel() : -2;
}

bool CKQBranchPos::IsParent(IKQBranchPos* pOther)
{
    // The cast gives null for a null argument or another implementation of the interface, and the
    // answer is then false.
    auto* pOtherPos = dynamic_cast<CKQBranchPos*>(pOther);
    CKJTreeItem* pItem = GetTreeItemIn();
    CKJTreeItem* pOtherItem = pOtherPos != nullptr ? pOtherPos->GetTreeItemIn() : nullptr;
    return pItem != nullptr && pOtherItem != nullptr && pItem->IsParent(pOtherItem);
}

// Answered from the tree each time: a topic moved to or from the first
// place under the root changes its answer.
bool CKQBranchPos::IsMainTopic()
{
    CKJTreeItem* pItem = GetTreeItemIn();
    CKJTreeItem* pParent = pItem != nullptr ? pItem->GetParentIn() : nullptr;
    return pParent != nullptr && pParent->GetParentIn() == nullptr && pItem->GetPos() == 0;
}

// Climbs to the ancestor directly under the root and tests its place, so a whole floating subtree
// counts as floating. With A at 0 and B at 1 under the root, a child of B at place 0 climbs to B,
// and 1 > 0 gives true.
bool CKQBranchPos::IsFloat()
{
    CKJTreeItem* pItem = GetTreeItemIn();
    if (pItem == nullptr || pItem->GetParentIn() == nullptr)
        return false;
    // The root was turned away above, so the item has a parent on entry, and each step keeps that
    // true.
    while (pItem->GetParentIn()->GetParentIn() != nullptr)
        pItem = pItem->GetParentIn();
    return pItem->GetPos() > 0;
}

// The climb starts at this appearance, so a callout itself answers true.
bool CKQBranchPos::IsCalloutChild()
{
    for (CKQBranchPos* pCurrent = this; pCurrent != nullptr;) {
        CKQBranchPos* pParent = pCurrent->GetParentIn();
        // Ends the climb before the branch is looked at: a topic directly under the root never
        // counts as a callout here.
        if (pParent == nullptr || pParent->GetParentIn() == nullptr)
            return false;
        CKQBranch* pBranch = pCurrent->GetBranchIn();
        if (pBranch != nullptr && pBranch->IsCallout())
            return true;
        pCurrent = pParent;
    }
    return false;
}

// --- Structure, position and visibility -------------------------------------------------

void CKQBranchPos::ChangeParent(IKQBranchPos* pNewParent, int nIndex)
{
    CKQBranchManager* pManager = Manager();
    if (pManager == nullptr)
        return;
    // The gap closed and the move are one undo step.
    CKQUpdateBracket bracket(GetKernelContext());
    // Has to come before the move, while this appearance still stands among its old siblings.
    if (pManager->IsAutomaticReposition() && (pManager->GetStickyMode() & KQStickyMode::Reparenting) != 0)
        pManager->DoStickTogether(this, KQStickyMode::Reparenting);
    auto* pParentPos = dynamic_cast<CKQBranchPos*>(pNewParent);
    CKJTreeItem* pItem = GetTreeItemIn();
    CKJTreeItem* pParentItem = pParentPos != nullptr ? pParentPos->GetTreeItemIn() : nullptr;
    if (pItem != nullptr && pParentItem != nullptr)
        pItem->ChangeParent(pParentItem, nIndex);
}

void CKQBranchPos::SetPos(TQKPoint<double> const& ptPos)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetPos(this, ptPos);
}

void CKQBranchPos::SetPos(TQKPoint<double> const& ptPos, bool bReposition, bool bDefaultPos, bool bNoSort)
{
    if (CKQBranchManager* pManager = Manager())
        pManager->SetPos(this, ptPos, bReposition, bDefaultPos, bNoSort);
}

void CKQBranchPos::ShowSubItems(bool bShow)
{
    CKQBranchManager* pManager = Manager();
    if (pManager == nullptr)
        return;
    // Expanding or collapsing and the layout it causes are one undo step.
    CKQUpdateBracket bracket(GetKernelContext());
    // The new state is set before the layout runs; collapsing asks for no layout here.
    pManager->ShowSubItems(this, bShow);
    if (bShow)
        pManager->RepositionInitedByBranch(this, true, nullptr, true);
}

void CKQBranchPos::ShakeUpChilds()
{
    int const nCount = GetSubBranchPosCount();
    CKQBranchManager* pManager = Manager();
    if (nCount == 0 || pManager == nullptr)
        return;
    // Layout starts from the middle child: index 0 of 1, 2 of 4, 2 of 5.
    if (CKQBranchPos* pChild = GetSubBranchPosIn(nCount / 2))
        pManager->RepositionInitedByBranch(pChild, true, nullptr, false);
}

// --- Archive -------------------------------------------------------------------------

void CKQBranchPos::Serialize(CQKArch* pArchive)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (pObjects == nullptr || ReadData() == nullptr)
        return;
    if (pArchive->IsStoring()) {
        CKQBranchPosProp const& data = *ReadData();
        // The point's Serialize both reads and writes, so the read-only data is stored through a
        // copy.
        TQKPoint<double> ptPos = data.m_ptPos;
        ptPos.Serialize(*pArchive);
        pObjects->_WriteObjectPtr(pArchive, data.m_pTreeItem);
        *pArchive << data.m_bDefaultPos << data.m_bVisibleSubItems << data.m_bVisible;
        return;
    }
    // Position, tree item and three flags; a record cut short fails.
    constexpr QKULong kRecordBytes = 8 + 8 + 4 + 3;
    // Checks for 23 bytes before the writable data is requested, so a refused record leaves the
    // fields as they were.
    if (!pObjects->CheckReadCount(pArchive, 1, kRecordBytes))
        return;
    CKQBranchPosProp& data = *Data();
    // The reads must keep the order of the storing branch: position, tree item, then the flags.
    data.m_ptPos.Serialize(*pArchive);
    pObjects->_ReadObjectPtr(pArchive, data.m_pTreeItem, true);
    *pArchive >> data.m_bDefaultPos >> data.m_bVisibleSubItems >> data.m_bVisible;
}
