/*
 * Holds the structure of a page tree: parent and child links, the links between a master item and
 * its slaves, and the object an item shows. Getters read through ReadData, while setters go
 * through the writable Data. The structure primitives change one side or one list at a time, so
 * the caller keeps parent and child links in agreement. Edits of the tree as a whole are passed to
 * the tree item manager.
 */
#include "KJTreeItem.h"

#include "CQKKernelContext.h"
#include "KJAssert.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTreeItemManager.h"

#include <algorithm>

namespace {

// Items are matched by ID, in a linear search. The result is -1 when the item is absent; pItem
// must not be null.
int IndexOf(std::vector<CKJTreeItem::ItemRef> const& aItems, CKJTreeItem const* pItem)
{
    for (std::size_t n = 0; n < aItems.size(); ++n)
        if (aItems[n].GetID() == pItem->GetID())
            return static_cast<int>(n);
    return -1;
}

}  // namespace

CKJTreeItem::CKJTreeItem(CQKKernelContext* pContext) : CQKKernelObject(pContext) {}

CKJTreeItem::~CKJTreeItem() = default;

CKJTreeItemManager* CKJTreeItem::GetTreeItemManagerIn() const { return m_pTreeItemManager.Get(); }

CQKStateUndoObjectData* CKJTreeItem::CreateDataPrototype() const { return new CKJTreeItemProp; }

CKJTreeItemProp* CKJTreeItem::Data() { return static_cast<CKJTreeItemProp*>(data_x()); }

// Read at every step of a walk.
CKJTreeItemProp const* CKJTreeItem::Data() const { return data_t<CKJTreeItemProp>(); }

// Being const itself, this picks the const Data() even when called on a non-const item. Calling
// Data() directly from a non-const getter would take the writable path through data_x().
CKJTreeItemProp const* CKJTreeItem::ReadData() const { return Data(); }

// --- Shown object -------------------------------------------------------------

// A read: walks over many items (a phase's subtasks) must leave them out of
// the undo step.
CKJTreeItemObject* CKJTreeItem::GetTreeItemObject()
{
    CKJTreeItemProp const* pData = ReadData();
    return pData != nullptr ? pData->m_pTreeItemObject.Get() : nullptr;
}

bool CKJTreeItem::IsTask()
{
    CKJTreeItemObject* pObject = GetTreeItemObject();
    return pObject != nullptr && pObject->IsTreeItemTask();
}

bool CKJTreeItem::IsProject()
{
    CKJTreeItemObject* pObject = GetTreeItemObject();
    return pObject != nullptr && pObject->IsTreeItemProject();
}

CKJTask* CKJTreeItem::AsTaskIn()
{
    // A deleted item gives no task even if its object is still set. IsTask makes no such check, so
    // test the pointer returned here.
    if (IsDelete())
        return nullptr;
    CKJTreeItemObject* pObject = GetTreeItemObject();
    return pObject != nullptr ? pObject->AsTaskIn() : nullptr;
}

CKJProject* CKJTreeItem::AsProjectIn()
{
    if (IsDelete())
        return nullptr;
    CKJTreeItemObject* pObject = GetTreeItemObject();
    return pObject != nullptr ? pObject->AsProjectIn() : nullptr;
}

IKJTask* CKJTreeItem::AsTask() { return AsTaskIn(); }

IKJProject* CKJTreeItem::AsProject() { return AsProjectIn(); }

// --- Navigation ---------------------------------------------------------------

CKJTreeItem* CKJTreeItem::GetParentIn()
{
    CKJTreeItemProp const* pData = ReadData();
    return pData != nullptr ? pData->m_pParent.Get() : nullptr;
}

int CKJTreeItem::GetSubTreeItemCount()
{
    CKJTreeItemProp const* pData = ReadData();
    return pData != nullptr ? static_cast<int>(pData->m_aSubTreeItems.size()) : 0;
}

CKJTreeItem* CKJTreeItem::GetSubTreeItemIn(int nIndex)
{
    // An index out of range gives null. The check also covers an item without data, whose count is
    // 0, so the data can be used directly below.
    if (nIndex < 0 || nIndex >= GetSubTreeItemCount())
        return nullptr;
    return ReadData()->m_aSubTreeItems[static_cast<std::size_t>(nIndex)].Get();
}

int CKJTreeItem::GetSlaveTreeItemCount()
{
    CKJTreeItemProp const* pData = ReadData();
    return pData != nullptr ? static_cast<int>(pData->m_aSlaveTreeItems.size()) : 0;
}

CKJTreeItem* CKJTreeItem::GetSlaveTreeItemIn(int nIndex)
{
    // Here the range is the caller's duty, unlike in GetSubTreeItemIn.
    KJ_ASSERT(nIndex >= 0 && nIndex < GetSlaveTreeItemCount());
    return ReadData()->m_aSlaveTreeItems[static_cast<std::size_t>(nIndex)].Get();
}

CKJTreeItem* CKJTreeItem::GetMasterTreeItemIn()
{
    CKJTreeItemProp const* pData = ReadData();
    return pData != nullptr ? pData->m_pMasterTreeItem.Get() : nullptr;
}

CKJTreeItem* CKJTreeItem::GetMasterTreeItemSafeIn()
{
    // Goes up one link only. That reaches the top because SetMasterTreeItem attaches slaves to a
    // top item, never to another slave.
    CKJTreeItem* pMaster = GetMasterTreeItemIn();
    return pMaster != nullptr ? pMaster : this;
}

int CKJTreeItem::GetPos()
{
    CKJTreeItem* pParent = GetParentIn();
    KJ_ASSERT(pParent != nullptr);
    std::vector<ItemRef> const& aSiblings = pParent->ReadData()->m_aSubTreeItems;
    // The remembered place is used only if the sibling there still has this ID. With hint 4 and an
    // earlier sibling removed, slot 4 holds another item or none, so the search finds 3 and
    // remembers it. The result is -1 if the parent does not list the item, and a root must not be
    // asked.
    std::size_t const nHint = static_cast<std::size_t>(m_iPosHint);
    if (m_iPosHint >= 0 && nHint < aSiblings.size() && aSiblings[nHint].GetID() == GetID())
        return m_iPosHint;
    m_iPosHint = IndexOf(aSiblings, this);
    return m_iPosHint;
}

// Walks up a tree stop after as many steps as there are objects: loaded
// trees are repaired, but no walk relies on it.
std::size_t CKJTreeItem::WalkBound() const
{
    // The extra step lets a walk pass every object and still end at null. Without an object
    // manager a walk takes one step.
    auto* pObjects = GetObjectManager();
    return pObjects != nullptr ? pObjects->GetObjectCount() + 1 : 1;
}

int CKJTreeItem::GetLevel()
{
    // Starting at -1 makes a root -1, its children 0 and their children 1.
    int nLevel = -1;
    std::size_t nSteps = WalkBound();
    for (CKJTreeItem* pParent = GetParentIn(); pParent != nullptr && nSteps-- > 0; pParent = pParent->GetParentIn())
        ++nLevel;
    return nLevel;
}

int CKJTreeItem::GetTreePos()
{
    CKJTreeItemProp const* pData = ReadData();
    // This is the stored number, set by SetTreePos and not derived from the links; -1 stands for
    // an item without data.
    return pData != nullptr ? pData->m_iTreePos : -1;
}

void CKJTreeItem::SetTreePos(int nTreePos) { Data()->m_iTreePos = nTreePos; }

bool CKJTreeItem::IsParent(CKJTreeItem* pItem)
{
    if (pItem == nullptr)
        return false;
    // Looks at all ancestors, not just the direct parent. The walk starts above the item, so in a
    // sound tree an item is not its own parent.
    std::size_t nSteps = WalkBound();
    for (CKJTreeItem* pParent = GetParentIn(); pParent != nullptr && nSteps-- > 0; pParent = pParent->GetParentIn())
        if (pParent == pItem)
            return true;
    return false;
}

bool CKJTreeItem::IsParent(IKJTreeItem* pItem) { return IsParent(dynamic_cast<CKJTreeItem*>(pItem)); }

IKJTreeItemManager* CKJTreeItem::GetTreeItemManager() { return GetTreeItemManagerIn(); }

CKJProject* CKJTreeItem::GetProjectIn()
{
    CKJTreeItemManager* pManager = GetTreeItemManagerIn();
    return pManager != nullptr ? pManager->GetProjectIn() : nullptr;
}

// --- Structure primitives -----------------------------------------------------

void CKJTreeItem::AppendSubTreeItem(CKJTreeItem* pItem)
{
    // Only the list of children changes. The child's link back is set apart by SetParentIn, and
    // GetPos needs both to agree.
    auto& aItems = Data()->m_aSubTreeItems;
    aItems.emplace_back(pItem);
    if (pItem != nullptr)
        pItem->m_iPosHint = static_cast<int>(aItems.size()) - 1;
}

void CKJTreeItem::InsertSubTreeItem(CKJTreeItem* pItem, int nIndex)
{
    auto& aItems = Data()->m_aSubTreeItems;
    // An index outside the list is pulled to its nearest end: with three children, -1 inserts at 0
    // and 99 at 3. Siblings after the new item keep stale hints, which GetPos corrects when asked.
    nIndex = std::clamp(nIndex, 0, static_cast<int>(aItems.size()));
    aItems.insert(aItems.begin() + nIndex, ItemRef(pItem));
    if (pItem != nullptr)
        pItem->m_iPosHint = nIndex;
}

void CKJTreeItem::RemoveSubTreeItem(int nIndex)
{
    // Checked before Data() is called, so a removal that does nothing does not take the writable
    // data.
    if (nIndex < 0 || nIndex >= GetSubTreeItemCount())
        return;
    auto& aItems = Data()->m_aSubTreeItems;
    aItems.erase(aItems.begin() + nIndex);
}

void CKJTreeItem::RemoveSubTreeItem(CKJTreeItem* pItem)
{
    // An item that is not a child gives -1, which the index overload ignores.
    if (pItem != nullptr)
        RemoveSubTreeItem(IndexOf(Data()->m_aSubTreeItems, pItem));
}

void CKJTreeItem::SwapTreeItem(int nPos1, int nPos2)
{
    KJ_ASSERT(nPos1 >= 0 && nPos1 < GetSubTreeItemCount());
    KJ_ASSERT(nPos2 >= 0 && nPos2 < GetSubTreeItemCount());
    // The position hints are not swapped; GetPos finds them wrong and searches again.
    auto& aItems = Data()->m_aSubTreeItems;
    std::swap(aItems[static_cast<std::size_t>(nPos1)], aItems[static_cast<std::size_t>(nPos2)]);
}

void CKJTreeItem::SetParentIn(CKJTreeItem* pParent) { Data()->m_pParent = ItemRef(pParent); }

// The manager link sits on the item itself, not in CKJTreeItemProp with the other links.
void CKJTreeItem::SetTreeItemManager(CKJTreeItemManager* pManager) { m_pTreeItemManager = pManager; }

void CKJTreeItem::SetTreeItemObject(CKJTreeItemObject* pObject) { Data()->m_pTreeItemObject = pObject; }

void CKJTreeItem::SetTreeItemObject_Wrap(CKJTreeItemObject* pObject)
{
    // The object must be the same on a master and its slaves, so the change starts from the top
    // master whichever of them is called. The step limit ends the climb if the master links form a
    // loop.
    CKJTreeItem* pTop = this;
    std::size_t nSteps = WalkBound();
    while (CKJTreeItem* pMaster = pTop->GetMasterTreeItemIn()) {
        if (nSteps-- == 0)
            break;
        pTop = pMaster;
    }
    pTop->SetTreeItemObject(pObject);
    for (int n = 0; n < pTop->GetSlaveTreeItemCount(); ++n)
        pTop->GetSlaveTreeItemIn(n)->SetTreeItemObject(pObject);
}

void CKJTreeItem::SetMasterTreeItem(CKJTreeItem* pMaster)
{
    // The old master has to let go first: RemoveSlaveTreeItem resets this item's master link and
    // would wipe the new one if it ran afterwards.
    if (CKJTreeItem* pOld = GetMasterTreeItemIn())
        pOld->RemoveSlaveTreeItem(this);
    // A null master just detaches the item, which keeps the object it showed.
    if (pMaster == nullptr)
        return;
    // If the given master is itself a slave, its own master is taken. When B mirrors A, attaching
    // C to B puts C under A, so the mirrors stay one level deep.
    CKJTreeItem* pTop = pMaster->GetMasterTreeItemSafeIn();
    pTop->AddSlaveTreeItem(this);
    SetTreeItemObject(pTop->GetTreeItemObject());
}

void CKJTreeItem::AddSlaveTreeItem(CKJTreeItem* pSlave)
{
    auto& aSlaves = Data()->m_aSlaveTreeItems;
    // An item cannot be its own slave, and a second entry for the same slave would survive
    // RemoveSlaveTreeItem, which erases only one.
    if (pSlave == nullptr || pSlave == this || IndexOf(aSlaves, pSlave) >= 0)
        return;
    aSlaves.emplace_back(pSlave);
    pSlave->Data()->m_pMasterTreeItem = ItemRef(this);
}

void CKJTreeItem::RemoveSlaveTreeItem(CKJTreeItem* pSlave)
{
    if (pSlave == nullptr)
        return;
    auto& aSlaves = Data()->m_aSlaveTreeItems;
    int const nIndex = IndexOf(aSlaves, pSlave);
    // The link back is reset only for a slave found in this list, so an item belonging to another
    // master keeps its link.
    if (nIndex < 0)
        return;
    aSlaves.erase(aSlaves.begin() + nIndex);
    pSlave->Data()->m_pMasterTreeItem.Reset();
}

// --- Forwarders -----------------------------------------------------------------

void CKJTreeItem::ShiftLeft() { GetTreeItemManagerIn()->TreeItem_ShiftLeft(this); }

// The forwarders use the manager pointer directly, so SetTreeItemManager or a load must have set
// it before.
void CKJTreeItem::ShiftRight() { GetTreeItemManagerIn()->TreeItem_ShiftRight(this); }

void CKJTreeItem::MoveUp() { GetTreeItemManagerIn()->TreeItem_MoveUp_Wrap(this); }

void CKJTreeItem::MoveDown() { GetTreeItemManagerIn()->TreeItem_MoveDown_Wrap(this); }

IKJTreeItem* CKJTreeItem::ChangeParent(IKJTreeItem* pParent, int nPos)
{
    auto* pNewParent = dynamic_cast<CKJTreeItem*>(pParent);
    // A null parent, or one that is not a CKJTreeItem, leaves the tree alone and returns this same
    // item.
    if (pNewParent == nullptr)
        return this;
    return ChangeParent(pNewParent, nPos);
}

CKJTreeItem* CKJTreeItem::ChangeParent(CKJTreeItem* pParent, int nPos)
{
    return GetTreeItemManagerIn()->TreeItem_SetParent_Wrap(this, pParent, nPos);
}

CKJTreeItem* CKJTreeItem::NewSubTreeItem(int nPos) { return GetTreeItemManagerIn()->TreeItem_New_Wrap(this, nPos); }

void CKJTreeItem::DeleteSubTreeItem(int nIndex) { GetTreeItemManagerIn()->TreeItem_Delete_Wrap(this, nIndex); }

void CKJTreeItem::DeleteSelf() { GetTreeItemManagerIn()->TreeItem_Delete_Wrap(this); }

void CKJTreeItem::RemoveSubProject(int nIndex) { GetTreeItemManagerIn()->RemoveTree(this, nIndex); }

CKJTreeItem* CKJTreeItem::InsertProject(int nPos, CKJTreeItem* pRoot)
{
    KJ_ASSERT(pRoot != nullptr);
    // The inserted tree must start at a parentless item that mirrors nothing.
    KJ_ASSERT(pRoot->GetParentIn() == nullptr);
    KJ_ASSERT(pRoot->IsMaster());
    // Called on a slave, the insertion goes to its master instead.
    return GetTreeItemManagerIn()->InsertTree(GetMasterTreeItemSafeIn(), nPos, pRoot);
}

// --- Archive --------------------------------------------------------------------

void CKJTreeItem::Serialize(CQKArch* pArchive)
{
    auto* pObjects = GetObjectManager();
    CKJTreeItemProp* pData = Data();
    if (pObjects == nullptr || pData == nullptr)
        return;
    if (pArchive->IsStoring()) {
        // The reading half below takes the fields in exactly this order, so a field added, dropped
        // or moved here must change there too. The position hint is not written, since GetPos can
        // find it again.
        pObjects->_WriteObjectPtr(pArchive, m_pTreeItemManager);
        pObjects->_WriteObjectPtr(pArchive, pData->m_pParent);
        pObjects->_WriteObjectPtr(pArchive, pData->m_pTreeItemObject);
        pObjects->_WriteObjectPtr(pArchive, pData->m_pMasterTreeItem);
        pObjects->_WriteObjVectorT(pArchive, pData->m_aSubTreeItems);
        pObjects->_WriteObjVectorT(pArchive, pData->m_aSlaveTreeItems);
        *pArchive << static_cast<QKLong>(pData->m_iTreePos);
        return;
    }
    pObjects->_ReadObjectPtr(pArchive, m_pTreeItemManager, true);
    pObjects->_ReadObjectPtr(pArchive, pData->m_pParent, true);
    pObjects->_ReadObjectPtr(pArchive, pData->m_pTreeItemObject, true);
    pObjects->_ReadObjectPtr(pArchive, pData->m_pMasterTreeItem, true);
    pObjects->_ReadObjVectorT(pArchive, pData->m_aSubTreeItems, false);
    pObjects->_ReadObjVectorT(pArchive, pData->m_aSlaveTreeItems, false);
    // Read through the same QKLong type it was stored as, then narrowed to int; reading straight
    // into the int field could take a different width from the archive.
    QKLong nTreePos = -1;
    *pArchive >> nTreePos;
    pData->m_iTreePos = static_cast<int>(nTreePos);
}

// Generates the pointer template's members for this class here, where CKJTreeItem is a complete
// type.
template class CQKObjectPtrT<CKJTreeItem, vj_ClassID>;
