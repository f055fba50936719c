/*
 * Edits a page tree whose items can be mirrored by slave items in other trees, and keeps those
 * appearances in step. The methods with the _Wrap suffix carry a change from a master to its
 * mirrors, while the plain ones change a single appearance and post its events. Adds and deletes
 * run between BeforAddDelTree and AfterAddDelTree, which gather the tasks concerned so that link
 * events go out once per edit. During an event flush the handler notes whether this tree changed,
 * and at its end the items get new pre-order numbers.
 */
#include "KJTreeItemManager.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "KJAssert.h"
#include "KJEventManager.h"
#include "KJLinkManager.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTreeItem.h"
#include "KJTreeItemAlgorithm.h"
#include "QKCastMemo.h"
#include "QKEventFamilyCast.h"

#include <algorithm>
#include <vector>

namespace {

// These are the events after which the pre-order numbers may be stale. The event that the
// numbering itself posts for a changed number is not among them, so numbering does not ask for
// another numbering.
constexpr CQKEventEnum kTreeItemEvents[] = {
    CKJEventTreeItemAdd::kCode,      CKJEventTreeItemDel::kCode,      CKJEventTreeItemChangeParent::kCode,
    CKJEventTreeItemMoveUp::kCode,   CKJEventTreeItemMoveDown::kCode,
};

// Mirrors stand in other trees with managers of their own, and TreeItem_New stamps its own manager
// on what it creates. Calls for a slave therefore go through the slave's manager, not through this
// one.
CKJTreeItemManager* ManagerOf(CKJTreeItem* pItem)
{
    CKJTreeItemManager* pManager = pItem->GetTreeItemManagerIn();
    KJ_ASSERT(pManager != nullptr);
    return pManager;
}

// The slaves change while they are edited; walk a copy.
std::vector<CKJTreeItem*> SlavesOf(CKJTreeItem* pItem)
{
    std::vector<CKJTreeItem*> aSlaves;
    for (int n = 0; n < pItem->GetSlaveTreeItemCount(); ++n)
        aSlaves.push_back(pItem->GetSlaveTreeItemIn(n));
    return aSlaves;
}

// Goes through the master, so a mirror counts as part of the page it shows, not of the page it
// stands in.
CKJProject* MasterPage(CKJTreeItem* pItem) { return pItem->GetMasterTreeItemSafeIn()->GetProjectIn(); }

}  // namespace

CKJTreeItemManager::CKJTreeItemManager(CQKKernelContext* pContext) : CQKKernelManager(pContext)
{
    for (CQKEventEnum nCode : kTreeItemEvents)
        m_mapEventHandlers.emplace(nCode, &CKJTreeItemManager::OnTreeItemEvent);
    // Takes the codes from the map, so the map has to be filled first.
    SetHandledCodesOf(m_mapEventHandlers);
}

CKJTreeItemManager::~CKJTreeItemManager() = default;

CQKStateUndoObjectData* CKJTreeItemManager::CreateDataPrototype() const { return new CKJTreeItemManagerProp; }

// The unchecked cast relies on CreateDataPrototype creating this very type; the two have to change
// together.
CKJTreeItemManagerProp* CKJTreeItemManager::Data() { return static_cast<CKJTreeItemManagerProp*>(data_x()); }

CQKObjectManager_RTTITyped* CKJTreeItemManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKJEventManager* CKJTreeItemManager::Events() const { return Objects()->GetManager<CKJEventManager>(); }

void CKJTreeItemManager::BeginUpdate() { GetKernelContext()->BeginUpdate(); }

void CKJTreeItemManager::EndUpdate() { GetKernelContext()->EndUpdate(); }

void CKJTreeItemManager::Init()
{
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
    InitManager();
}

void CKJTreeItemManager::Serialize(CQKArch* pArchive)
{
    auto* pObjects = GetObjectManager();
    CKJTreeItemManagerProp* pData = Data();
    if (pObjects == nullptr || pData == nullptr)
        return;
    // Reading has to follow the order of writing, project first and then root. The project is a
    // member of the manager itself, the root a field of its data record.
    if (pArchive->IsStoring()) {
        pObjects->_WriteObjectPtr(pArchive, m_pProject);
        pObjects->_WriteObjectPtr(pArchive, pData->m_pRoot);
    } else {
        pObjects->_ReadObjectPtr(pArchive, m_pProject, true);
        pObjects->_ReadObjectPtr(pArchive, pData->m_pRoot, true);
    }
}

// --- Setup and access ---------------------------------------------------------

CKJTreeItem* CKJTreeItemManager::CreateRoot()
{
    auto* pRoot = dynamic_cast<CKJTreeItem*>(Objects()->CreateObjectByClassID(KJClassID::TreeItem));
    if (pRoot == nullptr)
        return nullptr;
    Data()->m_pRoot = pRoot;
    // Set before the add event, because DoCheckNeedUpdateTreePos ignores items that belong to
    // another manager.
    pRoot->SetTreeItemManager(this);
    // The root keeps 0; its descendants are numbered from 1.
    pRoot->SetTreePos(0);
    Events()->AddEventTreeItemAdd(pRoot);
    return pRoot;
}

void CKJTreeItemManager::SetProject(CKJProject* pProject) { m_pProject = pProject; }

CKJTreeItem* CKJTreeItemManager::GetRootIn()
{
    CKJTreeItemManagerProp* pData = Data();
    return pData != nullptr ? pData->m_pRoot.Get() : nullptr;
}

CKJProject* CKJTreeItemManager::GetProjectIn() const { return m_pProject.Get(); }

IKJTreeItem* CKJTreeItemManager::GetRoot() { return GetRootIn(); }

IKJProject* CKJTreeItemManager::GetProject() { return GetProjectIn(); }

IteratorT<CKJTreeItem*> CKJTreeItemManager::CreateIteratorIn(CKJTreeItem* pStart, bool bSubProjects)
{
    // The manager passed along is used to find the root when pStart is null, so a null start walks
    // the whole tree.
    return IteratorT<CKJTreeItem*>(new CTreeItemAlgorithm(this, 1, pStart, bSubProjects));
}

IteratorT<CKJTreeItem*> CKJTreeItemManager::CreateRIteratorIn(CKJTreeItem* pStart, bool bSubProjects)
{
    return IteratorT<CKJTreeItem*>(new CTreeItemAlgorithm(this, -1, pStart, bSubProjects));
}

IteratorT<CKJTreeItem*> CKJTreeItemManager::CreateIteratorTaskOnlyIn(CKJTreeItem* pStart, bool bSubProjects)
{
    return IteratorT<CKJTreeItem*>(new CTreeItemAlgorithmTaskOnly(this, 1, pStart, bSubProjects));
}

IteratorT<CKJTreeItem*> CKJTreeItemManager::CreateRIteratorTaskOnlyIn(CKJTreeItem* pStart, bool bSubProjects)
{
    return IteratorT<CKJTreeItem*>(new CTreeItemAlgorithmTaskOnly(this, -1, pStart, bSubProjects));
}

IteratorT<IKJTreeItem*> CKJTreeItemManager::CreateIterator(IKJTreeItem* pStart, bool bSubProjects)
{
    // A null pStart, or one that is not a CKJTreeItem, comes out of the cast as null, and the walk
    // then covers the whole tree. The three methods below behave the same way.
    return IteratorT<IKJTreeItem*>(
        new CTreeItemAlgorithm(this, 1, dynamic_cast<CKJTreeItem*>(pStart), bSubProjects));
}

IteratorT<IKJTreeItem*> CKJTreeItemManager::CreateRIterator(IKJTreeItem* pStart, bool bSubProjects)
{
    return IteratorT<IKJTreeItem*>(
        new CTreeItemAlgorithm(this, -1, dynamic_cast<CKJTreeItem*>(pStart), bSubProjects));
}

IteratorT<IKJTreeItem*> CKJTreeItemManager::CreateIteratorTaskOnly(IKJTreeItem* pStart, bool bSubProjects)
{
    return IteratorT<IKJTreeItem*>(
        new CTreeItemAlgorithmTaskOnly(this, 1, dynamic_cast<CKJTreeItem*>(pStart), bSubProjects));
}

IteratorT<IKJTreeItem*> CKJTreeItemManager::CreateRIteratorTaskOnly(IKJTreeItem* pStart, bool bSubProjects)
{
    return IteratorT<IKJTreeItem*>(
        new CTreeItemAlgorithmTaskOnly(this, -1, dynamic_cast<CKJTreeItem*>(pStart), bSubProjects));
}

// --- Add/delete bracket ---------------------------------------------------------

void CKJTreeItemManager::BeforAddDelTree()
{
    // The sets belong to the manager that opened the bracket. Other managers get them as a
    // parameter during the edit, so their own sets and counters stay untouched and one closing
    // call covers every appearance.
    if (++m_nAddDelTreeCount == 1) {
        m_setDelTasks.clear();
        m_setAddTasks.clear();
    }
}

void CKJTreeItemManager::AfterAddDelTree()
{
    --m_nAddDelTreeCount;
    // Brackets of one manager must not nest: the count has to be back at 0 here, or the sets would
    // be evaluated before the outer edit is done.
    KJ_ASSERT(m_nAddDelTreeCount == 0);
    if (m_setDelTasks.empty() && m_setAddTasks.empty())
        return;
    auto* pLinks = Objects()->GetManager<CKJLinkManager>();
    if (pLinks == nullptr)
        return;
    // The views drop or draw the links between the appearances that went or came.
    if (std::vector<int> const aDel = pLinks->LinkIDsAmong(m_setDelTasks); !aDel.empty())
        Events()->AddEventTreeItemLinksForDelTreeItems(aDel);
    if (std::vector<int> const aAdd = pLinks->LinkIDsAmong(m_setAddTasks); !aAdd.empty())
        Events()->AddEventTreeItemLinksForAddTreeItems(aAdd);
}

// --- Building blocks ------------------------------------------------------------

void CKJTreeItemManager::TreeItem_SetParent(CKJTreeItem* pItem, CKJTreeItem* pParent, int nPos)
{
    KJ_ASSERT(pItem != nullptr);
    KJ_ASSERT(pItem != pParent);
    CKJTreeItem* pOld = pItem->GetParentIn();
    // Nothing moves and no event is posted when the item is already there. A position of -1 with
    // the same parent does go on, and takes the item to the end of the list.
    if (pOld == pParent && (pOld == nullptr || pItem->GetPos() == nPos))
        return;
    // The item leaves its old list first, so nPos counts places without it. Within one parent,
    // moving B in A, B, C, D to position 3 leaves A, C, D and then gives A, C, D, B.
    if (pOld != nullptr)
        pOld->RemoveSubTreeItem(pItem);
    if (pParent != nullptr) {
        if (nPos == -1)
            pParent->AppendSubTreeItem(pItem);
        else
            pParent->InsertSubTreeItem(pItem, nPos);
        pItem->SetParentIn(pParent);
    }
    Events()->AddEventTreeItemChangeParent(pItem, pOld, pParent);
}

CKJTreeItem* CKJTreeItemManager::TreeItem_New(CKJTreeItem* pParent, int nPos, CKJTreeItem* pMaster, TaskSet& rTasks)
{
    KJ_ASSERT(pParent != nullptr);
    // Out-of-range positions are pulled into the list: with 3 children, 7 becomes 3 and -1 becomes
    // 0. This differs from TreeItem_SetParent, where -1 appends.
    nPos = std::clamp(nPos, 0, pParent->GetSubTreeItemCount());
    auto* pItem = dynamic_cast<CKJTreeItem*>(Objects()->CreateObjectByClassID(KJClassID::TreeItem));
    KJ_ASSERT(pItem != nullptr);
    pItem->SetTreeItemManager(this);
    // The add event has to come before the parent change that the next call posts.
    // DoCheckNeedUpdateTreePos recognises a single added item by that order; the other way round,
    // the whole tree would be numbered again.
    Events()->AddEventTreeItemAdd(pItem);
    TreeItem_SetParent(pItem, pParent, nPos);
    pItem->SetMasterTreeItem(pMaster);
    // A task is gathered just for a mirror whose master already has an object. A new master item
    // is made with a null pMaster and adds nothing to the set.
    if (pMaster != nullptr && pMaster->GetTreeItemObject() != nullptr)
        if (CKJTask* pTask = pItem->AsTaskIn())
            rTasks.insert(pTask);
    return pItem;
}

void CKJTreeItemManager::CopyTree(CKJTreeItem* pDestination, CKJTreeItem* pSource, TaskSet& rTasks)
{
    for (int n = 0; n < pSource->GetSubTreeItemCount(); ++n) {
        CKJTreeItem* pChild = pSource->GetSubTreeItemIn(n);
        // Each source child becomes the master of its copy. The destination starts out empty, so n
        // is the same place in both lists and the order is kept.
        CKJTreeItem* pCopy = TreeItem_New(pDestination, n, pChild, rTasks);
        if (pChild->GetSubTreeItemCount() > 0)
            CopyTree(pCopy, pChild, rTasks);
    }
}

void CKJTreeItemManager::TreeItem_Delete(CKJTreeItem* pItem, TaskSet& rTasks)
{
    KJ_ASSERT(pItem != nullptr);
    // Children go first, each through this same method, so their mirrors and tasks are handled
    // too. Every delete takes the child out of the list, which is why index 0 is used until the
    // list is empty.
    while (pItem->GetSubTreeItemCount() > 0)
        ManagerOf(pItem)->TreeItem_Delete(pItem, 0, rTasks);
    // A master never outlives its mirrors: a slave left naming a deleted
    // master would show a deleted task. The wraps delete them first; this
    // only holds the invariant for a caller that did not.
    for (CKJTreeItem* pSlave : SlavesOf(pItem))
        ManagerOf(pSlave)->TreeItem_Delete(pSlave, rTasks);
    // Parent and task are read while the item is still attached. The steps below cut it from its
    // parent and its master, yet the delete event and the task set need both values.
    CKJTreeItem* pParent = pItem->GetParentIn();
    CKJTask* pTask = pItem->AsTaskIn();
    Events()->AddEventTreeItemDel(pItem, pParent, pTask);
    TreeItem_SetParent(pItem, nullptr, -1);
    pItem->SetMasterTreeItem(nullptr);
    if (pTask != nullptr)
        rTasks.insert(pTask);
    // Comes last, since all the steps above still work on the item.
    pItem->Delete();
}

void CKJTreeItemManager::TreeItem_Delete(CKJTreeItem* pParent, int nIndex, TaskSet& rTasks)
{
    KJ_ASSERT(pParent != nullptr);
    if (CKJTreeItem* pChild = pParent->GetSubTreeItemIn(nIndex))
        TreeItem_Delete(pChild, rTasks);
}

void CKJTreeItemManager::TreeItem_MoveUp(CKJTreeItem* pItem)
{
    KJ_ASSERT(pItem != nullptr);
    CKJTreeItem* pParent = pItem->GetParentIn();
    KJ_ASSERT(pParent != nullptr);
    int const nPos = pItem->GetPos();
    // The first child stays where it is, and no event is posted.
    if (nPos <= 0)
        return;
    BeginUpdate();
    // The neighbour is fetched before the swap, while nPos - 1 still names it. One swap shifts two
    // items, so each of them gets its own event, in opposite directions.
    CKJTreeItem* pPrevious = pParent->GetSubTreeItemIn(nPos - 1);
    pParent->SwapTreeItem(nPos, nPos - 1);
    Events()->AddEventTreeItemMoveUp(pItem);
    Events()->AddEventTreeItemMoveDown(pPrevious);
    EndUpdate();
}

void CKJTreeItemManager::TreeItem_MoveDown(CKJTreeItem* pItem)
{
    KJ_ASSERT(pItem != nullptr);
    CKJTreeItem* pParent = pItem->GetParentIn();
    KJ_ASSERT(pParent != nullptr);
    int const nPos = pItem->GetPos();
    // In a list of 3 the item at index 2 is the last, as 2 + 1 reaches the count, so it stays.
    if (nPos < 0 || nPos + 1 >= pParent->GetSubTreeItemCount())
        return;
    BeginUpdate();
    CKJTreeItem* pNext = pParent->GetSubTreeItemIn(nPos + 1);
    pParent->SwapTreeItem(nPos, nPos + 1);
    Events()->AddEventTreeItemMoveDown(pItem);
    Events()->AddEventTreeItemMoveUp(pNext);
    EndUpdate();
}

CKJTreeItem* CKJTreeItemManager::GetSlaveTreeItemForProject(CKJTreeItem* pItem, CKJProject* pProject)
{
    // Gives the first match in slave order, or null when that project holds no mirror of the item.
    for (CKJTreeItem* pSlave : SlavesOf(pItem))
        if (pSlave->GetProjectIn() == pProject)
            return pSlave;
    return nullptr;
}

// The appearance of a master's child below one of the master's mirrors: the
// child at the same place when it shows the same, else the one that does.
// Places differ once a mirror was deleted alone; none is left then either.
CKJTreeItem* CKJTreeItemManager::MirrorBelow(CKJTreeItem* pMirrorParent, CKJTreeItem* pChild, int nIndex)
{
    // Both sides are compared by their masters, because the child may itself be a mirror, as the
    // top item of an inserted page is.
    CKJTreeItem* pShown = pChild->GetMasterTreeItemSafeIn();
    auto Shows = [pShown](CKJTreeItem* p) { return p != nullptr && p->GetMasterTreeItemSafeIn() == pShown; };
    // Trying the same index first also picks the matching one when a page was inserted twice below
    // one parent and two siblings show the same master.
    if (CKJTreeItem* pAtPlace = pMirrorParent->GetSubTreeItemIn(nIndex); Shows(pAtPlace))
        return pAtPlace;
    // If a mirror has lost its first child, the master's child at index 2 is found here at index
    // 1.
    for (int n = 0; n < pMirrorParent->GetSubTreeItemCount(); ++n)
        if (CKJTreeItem* p = pMirrorParent->GetSubTreeItemIn(n); Shows(p))
            return p;
    return nullptr;
}

bool CKJTreeItemManager::SameMasterPage(CKJTreeItem* pItem1, CKJTreeItem* pItem2)
{
    return MasterPage(pItem1) == MasterPage(pItem2);
}

bool CKJTreeItemManager::WouldContainItself(CKJTreeItem* pParent, CKJTreeItem* pRoot)
{
    CKJProject* pTarget = MasterPage(pParent);
    // The simplest loop: the page is to be inserted somewhere in itself.
    if (pRoot->GetProjectIn() == pTarget)
        return true;
    CKJTreeItemManager* pSource = pRoot->GetTreeItemManagerIn();
    if (pSource == nullptr)
        return false;
    // Inserted pages are walked as well, so loops over several levels are found. If page A already
    // shows page B, inserting A into B is refused, because the walk below A's root meets an item
    // whose master stands in B.
    for (auto it = pSource->CreateIteratorIn(pRoot, true); !it.IsEnd(); ++it)
        if (MasterPage(*it) == pTarget)
            return true;
    return false;
}

// --- Edits ----------------------------------------------------------------------

CKJTreeItem* CKJTreeItemManager::TreeItem_New_Wrap(CKJTreeItem* pParent, int nPos)
{
    KJ_ASSERT(pParent != nullptr);
    // A new item is always made below the master, and the call there gives each mirror its own
    // child. What is returned is the child in the appearance the caller asked about.
    if (!pParent->IsMaster()) {
        CKJTreeItem* pMaster = pParent->GetMasterTreeItemIn();
        KJ_ASSERT(pMaster != nullptr);
        // Taken before the insert, since the count grows with it. With 3 children and nPos 5 the
        // item is created at 3, but the caller gets null because 5 was no valid place.
        int const nOldCount = pParent->GetSubTreeItemCount();
        ManagerOf(pMaster)->TreeItem_New_Wrap(pMaster, nPos);
        if (nPos < 0 || nPos > nOldCount)
            return nullptr;
        return pParent->GetSubTreeItemIn(nPos);
    }
    BeginUpdate();
    BeforAddDelTree();
    // Clamped once here, so the master and its mirrors are given the same index.
    nPos = std::clamp(nPos, 0, pParent->GetSubTreeItemCount());
    CKJTreeItem* pItem = TreeItem_New(pParent, nPos, nullptr, m_setAddTasks);
    // Each mirror of the parent gets a mirror of the new item at the same place, and all tasks go
    // into this manager's set.
    for (CKJTreeItem* pSlave : SlavesOf(pParent))
        ManagerOf(pSlave)->TreeItem_New(pSlave, nPos, pItem, m_setAddTasks);
    AfterAddDelTree();
    EndUpdate();
    return pItem;
}

// A mirror goes alone: its master, the master's other mirrors and the task
// they show stay.
void CKJTreeItemManager::TreeItem_Delete_Wrap(CKJTreeItem* pItem)
{
    KJ_ASSERT(pItem != nullptr);
    BeginUpdate();
    BeforAddDelTree();
    // The loop relies on each delete taking the slave off this list. The first one is read anew
    // every time, as deleting one subtree may change the list further.
    while (pItem->GetSlaveTreeItemCount() > 0) {
        CKJTreeItem* pSlave = pItem->GetSlaveTreeItemIn(0);
        ManagerOf(pSlave)->TreeItem_Delete(pSlave, m_setDelTasks);
    }
    TreeItem_Delete(pItem, m_setDelTasks);
    AfterAddDelTree();
    EndUpdate();
}

void CKJTreeItemManager::TreeItem_Delete_Wrap(CKJTreeItem* pParent, int nIndex)
{
    KJ_ASSERT(pParent != nullptr);
    // Below a mirror only that appearance loses the child.
    if (nIndex < 0 || nIndex >= pParent->GetSubTreeItemCount())
        return;
    BeginUpdate();
    BeforAddDelTree();
    CKJTreeItem* pChild = pParent->GetSubTreeItemIn(nIndex);
    // The mirrors are looked up while the child still exists, because MirrorBelow compares with
    // its master. For an inserted page this loop is essential: its appearances all have the page's
    // root as master and are not slaves of one another, so deleting the child alone would not
    // reach them.
    for (CKJTreeItem* pSlave : SlavesOf(pParent))
        if (CKJTreeItem* pMirror = MirrorBelow(pSlave, pChild, nIndex))
            ManagerOf(pSlave)->TreeItem_Delete(pMirror, m_setDelTasks);
    TreeItem_Delete(pChild, m_setDelTasks);
    AfterAddDelTree();
    EndUpdate();
}

CKJTreeItem* CKJTreeItemManager::TreeItem_SetParent_Wrap(CKJTreeItem* pItem, CKJTreeItem* pParent, int nPos)
{
    KJ_ASSERT(pItem != nullptr);
    KJ_ASSERT(pParent != nullptr);
    KJ_ASSERT(!pItem->IsRoot());
    // A move stays within one page. Parents are compared by their master's page, so a mirror of
    // the same page is accepted as a target.
    if (!SameMasterPage(pItem->GetParentIn(), pParent))
        return nullptr;
    // An item cannot go below itself: the tree would become a loop.
    if (pParent == pItem || pParent->IsParent(pItem))
        return nullptr;
    CKJTreeItem* pResult = pItem;
    BeginUpdate();
    // The top item of an inserted page has its master in another tree, so there is no master here
    // that could be moved. The page is taken out and inserted again at the new place.
    if (pItem->IsProject() && !pItem->IsMaster()) {
        // Fetched before RemoveTree, which takes away pItem itself; from there on the page is
        // known just by its root.
        CKJTreeItem* pSrcRoot = pItem->GetMasterTreeItemIn();
        KJ_ASSERT(pSrcRoot != nullptr);
        CKJTreeItem* pOldParent = pItem->GetParentIn()->GetMasterTreeItemSafeIn();
        ManagerOf(pOldParent)->RemoveTree(pOldParent, pItem->GetPos());
        CKJTreeItem* pNewParent = pParent->GetMasterTreeItemSafeIn();
        ManagerOf(pNewParent)->InsertTree(pNewParent, nPos, pSrcRoot);
        // The count already includes the inserted item. With 2 children before and nPos 9,
        // InsertTree placed it at 2, the count is 3, and 9 is clamped to 2. A position of -1 went
        // to 0 and is found there.
        int const nAt = std::clamp(nPos, 0, pNewParent->GetSubTreeItemCount() - 1);
        pResult = pNewParent->GetSubTreeItemIn(nAt);
    } else if (pItem->IsMaster()) {
        // A master stays among masters: its new parent's mirrors take its mirrors.
        CKJTreeItem* pNewParent = pParent->GetMasterTreeItemSafeIn();
        BeginUpdate();
        // The subtree hangs on the item and comes along, so a single parent change is enough in
        // each appearance.
        TreeItem_SetParent(pItem, pNewParent, nPos);
        for (CKJTreeItem* pSlaveParent : SlavesOf(pNewParent)) {
            // An appearance whose mirror of the item was deleted alone has none to move.
            if (CKJTreeItem* pSlaveItem = GetSlaveTreeItemForProject(pItem, pSlaveParent->GetProjectIn()))
                ManagerOf(pSlaveParent)->TreeItem_SetParent(pSlaveItem, pSlaveParent, nPos);
        }
        EndUpdate();
    } else {
        // A mirror hands the move to its master, which moves the mirrors in turn, this one
        // included. The item itself survives, so it can be returned.
        CKJTreeItem* pMaster = pItem->GetMasterTreeItemIn();
        CKJTreeItem* pParentMaster = pParent->GetMasterTreeItemSafeIn();
        KJ_ASSERT(pMaster != nullptr);
        ManagerOf(pMaster)->TreeItem_SetParent_Wrap(pMaster, pParentMaster, nPos);
    }
    EndUpdate();
    return pResult;
}

void CKJTreeItemManager::PostShiftEvents(CKJTreeItem* pItem, bool bRight)
{
    // Starting from the master reaches every appearance, whichever one the caller passed. The
    // slaves are told first, the master last.
    CKJTreeItem* pMaster = pItem->GetMasterTreeItemSafeIn();
    auto Post = [this, bRight](CKJTreeItem* p) {
        if (bRight)
            Events()->AddEventTreeItemShiftRight(p);
        else
            Events()->AddEventTreeItemShiftLeft(p);
    };
    for (CKJTreeItem* pSlave : SlavesOf(pMaster))
        Post(pSlave);
    Post(pMaster);
}

void CKJTreeItemManager::MoveInsertedPage(CKJTreeItem* pItem, CKJTreeItem* pFrom, int nFromPos, CKJTreeItem* pTo,
                                          int nToPos)
{
    // Read first, because pItem goes away with RemoveTree.
    CKJTreeItem* pSrcRoot = pItem->GetMasterTreeItemIn();
    CKJTreeItem* pFromMaster = pFrom->GetMasterTreeItemSafeIn();
    KJ_ASSERT(pSrcRoot != nullptr);
    KJ_ASSERT(pFromMaster != nullptr);
    ManagerOf(pFromMaster)->RemoveTree(pFromMaster, nFromPos);
    CKJTreeItem* pToMaster = pTo->GetMasterTreeItemSafeIn();
    // The target position still holds after the removal: both callers move the page into a list
    // that did not contain it, the previous sibling's children or the grandparent's.
    ManagerOf(pToMaster)->InsertTree(pToMaster, nToPos, pSrcRoot);
}

void CKJTreeItemManager::TreeItem_ShiftRight(CKJTreeItem* pItem)
{
    KJ_ASSERT(pItem != nullptr);
    KJ_ASSERT(!pItem->IsRoot());
    CKJTreeItem* pParent = pItem->GetParentIn();
    int const nPos = pItem->GetPos();
    // The first child has no previous sibling to go under.
    if (nPos <= 0)
        return;
    CKJTreeItem* pPrevious = pParent->GetSubTreeItemIn(nPos - 1);
    // When the previous sibling is the top of an inserted page, its children belong to that other
    // page, and the item may not move into it.
    if (!SameMasterPage(pPrevious, pParent))
        return;
    // The item becomes the last child of its previous sibling: with 2 children already there, it
    // goes to index 2.
    int const nCount = pPrevious->GetSubTreeItemCount();
    BeginUpdate();
    // An inserted page is replaced by a new item, so no shift events are posted for the old one.
    if (pItem->IsProject() && !pItem->IsMaster()) {
        MoveInsertedPage(pItem, pParent, nPos, pPrevious, nCount);
    } else if (TreeItem_SetParent_Wrap(pItem, pPrevious, nCount) != nullptr) {
        PostShiftEvents(pItem, true);
    }
    EndUpdate();
}

void CKJTreeItemManager::TreeItem_ShiftLeft(CKJTreeItem* pItem)
{
    KJ_ASSERT(pItem != nullptr);
    CKJTreeItem* pParent = pItem->GetParentIn();
    if (pParent == nullptr || pParent->GetMasterTreeItemSafeIn()->GetLevel() < 0)
        return;
    CKJTreeItem* pGrandParent = pParent->GetParentIn();
    // Below the top item of an inserted page, the grandparent lies on another page, and the item
    // may not leave its own.
    if (pGrandParent == nullptr || !SameMasterPage(pParent, pGrandParent))
        return;
    // The item goes directly behind its former parent: a parent at index 1 puts it at index 2. All
    // three values are read now because the moves below change them.
    int const nNewPos = pParent->GetPos() + 1;
    // Once the item is gone, this index is that of the first sibling that followed it, and so the
    // lower bound of the loop below.
    int const nOldPos = pItem->GetPos();
    // All following siblings are inserted at this one index, the last of them first, which keeps
    // their order. If the item has child X1 and is followed by Y and Z, Z goes to index 1, then Y
    // to index 1, giving X1, Y, Z.
    int const nChildCount = pItem->GetSubTreeItemCount();
    BeginUpdate();
    if (pItem->IsProject() && !pItem->IsMaster()) {
        MoveInsertedPage(pItem, pParent, nOldPos, pGrandParent, nNewPos);
    } else if (TreeItem_SetParent_Wrap(pItem, pGrandParent, nNewPos) != nullptr) {
        // The siblings that followed the item become its last children, in order.
        for (int n = pParent->GetSubTreeItemCount() - 1; n >= nOldPos; --n)
            TreeItem_SetParent_Wrap(pParent->GetSubTreeItemIn(n), pItem, nChildCount);
        PostShiftEvents(pItem, false);
    }
    EndUpdate();
}

void CKJTreeItemManager::TreeItem_MoveUp_Wrap(CKJTreeItem* pItem)
{
    // The root stands in no parent's list, so there is nothing to move it within.
    if (pItem != nullptr && !pItem->IsRoot())
        TreeItem_MoveUp_Wrap(pItem->GetParentIn(), pItem->GetPos());
}

void CKJTreeItemManager::TreeItem_MoveDown_Wrap(CKJTreeItem* pItem)
{
    if (pItem != nullptr && !pItem->IsRoot())
        TreeItem_MoveDown_Wrap(pItem->GetParentIn(), pItem->GetPos());
}

void CKJTreeItemManager::TreeItem_MoveUp_Wrap(CKJTreeItem* pParent, int nIndex)
{
    if (nIndex > 0)
        MoveInEveryAppearance(pParent, nIndex, &CKJTreeItemManager::TreeItem_MoveUp);
}

void CKJTreeItemManager::TreeItem_MoveDown_Wrap(CKJTreeItem* pParent, int nIndex)
{
    // Just the lower bound is tested here; the upper one is checked against the master's list in
    // MoveInEveryAppearance.
    if (nIndex >= 0)
        MoveInEveryAppearance(pParent, nIndex, &CKJTreeItemManager::TreeItem_MoveDown);
}

void CKJTreeItemManager::MoveInEveryAppearance(CKJTreeItem* pParent, int nIndex,
                                               void (CKJTreeItemManager::*pfnMove)(CKJTreeItem*))
{
    if (pParent == nullptr)
        return;
    // The move is made on the master's list first, and the master's manager then reaches all
    // mirrors, including the one that was passed in.
    if (!pParent->IsMaster()) {
        CKJTreeItem* pMaster = pParent->GetMasterTreeItemIn();
        KJ_ASSERT(pMaster != nullptr);
        ManagerOf(pMaster)->MoveInEveryAppearance(pMaster, nIndex, pfnMove);
        return;
    }
    if (nIndex >= pParent->GetSubTreeItemCount())
        return;
    BeginUpdate();
    // Fetched before the move, since another item stands at nIndex afterwards. The mirrors have
    // not moved yet at that point, so nIndex is still the right first guess for MirrorBelow.
    CKJTreeItem* pChild = pParent->GetSubTreeItemIn(nIndex);
    (this->*pfnMove)(pChild);
    for (CKJTreeItem* pSlave : SlavesOf(pParent))
        if (CKJTreeItem* pMirror = MirrorBelow(pSlave, pChild, nIndex))
            (ManagerOf(pSlave)->*pfnMove)(pMirror);
    EndUpdate();
}

CKJTreeItem* CKJTreeItemManager::InsertTree(CKJTreeItem* pParent, int nPos, CKJTreeItem* pRoot)
{
    KJ_ASSERT(pParent != nullptr);
    // Just a master can be inserted; a mirror of a page is refused with null.
    if (pRoot == nullptr || !pRoot->IsMaster())
        return nullptr;
    pParent = pParent->GetMasterTreeItemSafeIn();
    // The edit has to run in the manager of the tree that holds the master parent, because
    // TreeItem_New gives new items the manager it runs in.
    if (ManagerOf(pParent) != this)
        return ManagerOf(pParent)->InsertTree(pParent, nPos, pRoot);
    // A page shown inside itself would be copied without end.
    if (WouldContainItself(pParent, pRoot))
        return nullptr;
    BeginUpdate();
    BeforAddDelTree();
    // The top item comes first, so that CopyTree has a parent to fill. The tasks of the whole
    // inserted page end up in one set.
    CKJTreeItem* pLast = TreeItem_New(pParent, nPos, pRoot, m_setAddTasks);
    CopyTree(pLast, pRoot, m_setAddTasks);
    for (CKJTreeItem* pSlave : SlavesOf(pParent)) {
        CKJTreeItemManager* pManager = ManagerOf(pSlave);
        // Each appearance is built from pRoot itself, not from the item made just above, so all of
        // them share the same master.
        pLast = pManager->TreeItem_New(pSlave, nPos, pRoot, m_setAddTasks);
        pManager->CopyTree(pLast, pRoot, m_setAddTasks);
    }
    AfterAddDelTree();
    EndUpdate();
    // This is the appearance made last: the one below the last slave of the parent, or the one
    // below the parent itself if it has no slaves.
    return pLast;
}

void CKJTreeItemManager::RemoveTree(CKJTreeItem* pParent, int nIndex)
{
    KJ_ASSERT(pParent != nullptr);
    // The page is taken out starting from the master's list. The child there has to be a mirror
    // whose master has no parent, which means the top item of an inserted page; ordinary items are
    // not removed this way.
    KJ_ASSERT(pParent->IsMaster());
    CKJTreeItem* pTreeItem = pParent->GetSubTreeItemIn(nIndex);
    KJ_ASSERT(pTreeItem != nullptr);
    KJ_ASSERT(!pTreeItem->IsMaster());
    KJ_ASSERT(pTreeItem->GetMasterTreeItemIn()->GetParentIn() == nullptr);
    pParent->DeleteSubTreeItem(nIndex);
}

// --- Paste ----------------------------------------------------------------------

void CKJTreeItemManager::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> mapParams)
{
    // Key 0 holds the ID of the target item and key 1 the position. Without key 0 there is no
    // target, and without key 1 the items go to the end of the target's children.
    auto const itTarget = mapParams.find(0);
    auto* pTarget = dynamic_cast<CKJTreeItem*>(
        Objects()->GetObjectByID(itTarget != mapParams.end() ? itTarget->second : -1, false));
    // Pasting into a mirror pastes into its master; the mirrors get their share in the second
    // loop.
    if (pTarget != nullptr)
        pTarget = pTarget->GetMasterTreeItemSafeIn();
    auto const itPos = mapParams.find(1);
    int nPos = itPos != mapParams.end() ? itPos->second : (pTarget != nullptr ? pTarget->GetSubTreeItemCount() : 0);

    // Used to tell whether an item's parent was pasted along with it.
    std::set<int> const setPasted(aNewIDs.begin(), aNewIDs.end());
    std::vector<CKJTreeItem*> aPlaced;
    BeginUpdate();
    // Whether a pasted object is a tree item is asked once per class.
    TQKCastMemo<CKJTreeItem> items;
    for (int nID : aNewIDs) {
        auto* pItem = items.Cast(Objects()->GetObjectByID(nID, false));
        // Pasted data may hold items however the paste was asked for: without
        // a target they stay out of every tree, and their tasks out of the list.
        if (pItem == nullptr || !pItem->IsKindOf(KJClassID::TreeItem) || pTarget == nullptr)
            continue;
        pItem->SetTreeItemManager(this);
        // Children that were not copied along come back as empty references.
        std::erase_if(pItem->Data()->m_aSubTreeItems, [](CKJTreeItem::ItemRef const& ref) { return !ref; });
        // The copied references still name the appearances of the original. The pasted item starts
        // as a master of its own, without mirrors.
        pItem->Data()->m_aSlaveTreeItems.clear();
        pItem->Data()->m_pMasterTreeItem.Reset();
        if (CKJTreeItemObject* pObject = pItem->GetTreeItemObject())
            if (CKJTask* pTask = pObject->AsTaskIn())
                pTask->SetTreeItemMaster(pItem);
        CKJTreeItem* pCopiedParent = pItem->GetParentIn();
        // Just the tops of the pasted subtrees go below the target; an item whose parent was
        // pasted too keeps its place there. Pasting A with child A1, then B, at position 2 puts A
        // at 2 and B at 3, while A1 stays below A.
        if (pCopiedParent == nullptr || setPasted.count(static_cast<int>(pCopiedParent->GetID())) == 0) {
            pItem->SetParentIn(pTarget);
            if (nPos == -1) {
                pTarget->AppendSubTreeItem(pItem);
            } else {
                pTarget->InsertSubTreeItem(pItem, nPos);
                ++nPos;
            }
        }
        aPlaced.push_back(pItem);
        Events()->AddEventTreeItemAdd(pItem);
        Events()->AddEventTreeItemChangeParent(pItem, nullptr, pTarget);
    }
    BeforAddDelTree();
    // Mirrors are made once all items are in place, so GetPos gives the final index. The order of
    // aNewIDs matters: a child is mirrored below the slaves its parent has by then, so a parent
    // listed first passes its new mirrors on to its children.
    for (CKJTreeItem* pItem : aPlaced) {
        CKJTreeItem* pParent = pItem->GetParentIn();
        for (CKJTreeItem* pSlave : SlavesOf(pParent))
            ManagerOf(pSlave)->TreeItem_New(pSlave, pItem->GetPos(), pItem, m_setAddTasks);
    }
    AfterAddDelTree();
    EndUpdate();
}

// --- Tree positions -------------------------------------------------------------

QKLong CKJTreeItemManager::OnBeginFlushEvents()
{
    // Each flush starts with clean notes; the handlers fill them in and OnEndFlushEvents evaluates
    // them.
    m_bNeedUpdateTreePos = false;
    m_pOnlyAddedItem = nullptr;
    m_bOnlyOneAdded = false;
    return 0;
}

// A topic added to a page of thousands: numbering the whole tree again
// cost more than the rest of the batch.
QKLong CKJTreeItemManager::OnEndFlushEvents()
{
    if (!m_bNeedUpdateTreePos || IsDelete())
        return 0;
    auto* pAdded = m_bOnlyOneAdded ? dynamic_cast<CKJTreeItem*>(m_pOnlyAddedItem) : nullptr;
    // UpdateTreePosFrom returns false before it has numbered anything, so the full numbering can
    // simply take over.
    if (pAdded == nullptr || !UpdateTreePosFrom(pAdded))
        UpdateTreePos();
    return 0;
}

QKLong CKJTreeItemManager::OnEventHandler(Event* pEvent)
{
    auto const it = m_mapEventHandlers.find(pEvent->GetClassID());
    if (it == m_mapEventHandlers.end())
        return -1;
    return (this->*(it->second))(pEvent);
}

QKLong CKJTreeItemManager::OnTreeItemEvent(Event* pEvent)
{
    DoCheckNeedUpdateTreePos(pEvent);
    return 0;
}

void CKJTreeItemManager::DoCheckNeedUpdateTreePos(Event* pEvent)
{
    // Every event of every flush comes here: the family is asked once per class.
    auto* pTreeItemEvent = QKEventFamilyCast<CKJEventTreeItem>(pEvent);
    if (pTreeItemEvent == nullptr || pTreeItemEvent->m_pTreeItem == nullptr)
        return;
    // A batch may touch several trees, and each manager takes note of its own items alone.
    if (pTreeItemEvent->m_pTreeItem->GetTreeItemManager() != static_cast<IKJTreeItemManager*>(this))
        return;
    bool const bAdded = pEvent->GetClassID() == CKJEventTreeItemAdd::kCode;
    // The first event decides whether the short numbering is possible. An add of X followed by a
    // parent change of X keeps it so; a second item, or a delete or move of X, rules it out for
    // the rest of the flush.
    if (!m_bNeedUpdateTreePos) {
        m_pOnlyAddedItem = pTreeItemEvent->m_pTreeItem;
        m_bOnlyOneAdded = bAdded;
    } else if (pTreeItemEvent->m_pTreeItem != m_pOnlyAddedItem ||
               (!bAdded && pEvent->GetClassID() != CKJEventTreeItemChangeParent::kCode)) {
        m_bOnlyOneAdded = false;
    }
    // Set last, because the test above uses it to recognise the first event of the batch.
    m_bNeedUpdateTreePos = true;
}

// The root's descendants in pre-order, sub-projects included, numbered
// from 1. Runs after every batch that touched a tree item, over the whole
// tree unless the batch only added one item: each item's children are read
// from its record once (after its own number is written), which the
// general iterator would read several times per step.
void CKJTreeItemManager::UpdateTreePos()
{
    CKJTreeItem* pRoot = GetRootIn();
    CKJTreeItemProp const* pRootData = pRoot != nullptr ? pRoot->ReadData() : nullptr;
    if (pRootData == nullptr)
        return;
    // The top of the stack is its back, so the children are laid down in reverse and the first
    // child is taken first.
    std::vector<CKJTreeItem*> aStack(pRootData->m_aSubTreeItems.size());
    std::transform(pRootData->m_aSubTreeItems.rbegin(), pRootData->m_aSubTreeItems.rend(), aStack.begin(),
                   [](CKJTreeItem::ItemRef const& ref) { return ref.Get(); });
    NumberInPreOrder(aStack, 0);
}

// The items before the added one keep their numbers: the walk starts at it
// with the stack the whole walk would hold there (the later siblings of it
// and of each of its ancestors) and counts on from the item before it (its
// previous sibling's last descendant, or its parent).
bool CKJTreeItemManager::UpdateTreePosFrom(CKJTreeItem* pAdded)
{
    CKJTreeItem* pRoot = GetRootIn();
    struct SLevel {
        CKJTreeItemProp const* parent;
        std::size_t index;
    };
    std::vector<SLevel> aLevels;
    // Climbs from the added item to the root and notes at each level the list and the place in it.
    // The added item's own level is therefore at the front and the root's list at the back. A
    // chain that breaks off before the root gives false.
    for (CKJTreeItem* pChild = pAdded; pChild != pRoot;) {
        CKJTreeItem* pParent = pChild->GetParentIn();
        CKJTreeItemProp const* pData = pParent != nullptr ? pParent->ReadData() : nullptr;
        if (pData == nullptr)
            return false;
        // Sought from the end: an import or a paste adds each topic after
        // its last sibling, and a topic with a thousand subtopics made each
        // new one compare them all.
        auto const& aChildren = pData->m_aSubTreeItems;
        auto const found = std::find_if(aChildren.rbegin(), aChildren.rend(),
                                        [pChild](CKJTreeItem::ItemRef const& ref) { return ref.Get() == pChild; });
        if (found == aChildren.rend())
            return false;
        // Turns the reverse position into a forward index: for the last of 4 children the distance
        // to rend is 4, which gives 3.
        aLevels.push_back({pData, static_cast<std::size_t>(aChildren.rend() - found) - 1});
        pChild = pParent;
    }
    // Empty when the added item is the root itself, as after CreateRoot.
    if (aLevels.empty())
        return false;
    // An empty reference counts as an item but holds no number to go on from.
    int nBefore = 0;
    SLevel const& own = aLevels.front();
    if (own.index > 0) {
        CKJTreeItem* pLast = own.parent->m_aSubTreeItems[own.index - 1].Get();
        // Goes down through the last children of the previous sibling, as the deepest one comes
        // directly before the added item in pre-order.
        for (CKJTreeItemProp const* pData = pLast != nullptr ? pLast->ReadData() : nullptr;
             pData != nullptr && !pData->m_aSubTreeItems.empty(); pData = pLast != nullptr ? pLast->ReadData() : nullptr)
            pLast = pData->m_aSubTreeItems.back().Get();
        if (pLast == nullptr)
            return false;
        nBefore = pLast->GetTreePos();
    } else if (aLevels.size() > 1) {
        nBefore = pAdded->GetParentIn()->GetTreePos();
    }
    std::vector<CKJTreeItem*> aStack;
    // The root's level is laid down first, so nearer siblings lie on top. With A, B, C below the
    // root and X added between A1 and A2 below A, the stack is C, B, A2, X. A1 holds 2, so X gets
    // 3, A2 4, B 5 and C 6.
    for (auto level = aLevels.rbegin(); level != aLevels.rend(); ++level) {
        auto const& aChildren = level->parent->m_aSubTreeItems;
        // Runs from the last child down to the one after the noted index: for 3 children and index
        // 0 it pushes 2, then 1.
        for (std::size_t n = aChildren.size(); n-- > level->index + 1;)
            aStack.push_back(aChildren[n].Get());
    }
    // Goes on top, so it receives the first number after nBefore.
    aStack.push_back(pAdded);
    NumberInPreOrder(aStack, nBefore);
    return true;
}

void CKJTreeItemManager::NumberInPreOrder(std::vector<CKJTreeItem*>& aStack, int nCount)
{
    auto pushChildren = [&aStack](CKJTreeItemProp const& data) {
        for (auto it = data.m_aSubTreeItems.rbegin(); it != data.m_aSubTreeItems.rend(); ++it)
            aStack.push_back(it->Get());
    };
    while (!aStack.empty()) {
        CKJTreeItem* pItem = aStack.back();
        aStack.pop_back();
        // Counted before the null test, so an empty reference uses up a number in both the full
        // and the short numbering.
        ++nCount;
        if (pItem == nullptr)
            continue;
        int const nOld = pItem->GetTreePos();
        // Items whose number stays the same get neither an event nor a write, which keeps the
        // batch small when little has moved.
        if (nOld != nCount) {
            Events()->AddEventTreeItemChangeTreePos(pItem, nOld);
            pItem->SetTreePos(nCount);
        }
        // Pushed directly after their parent was taken off, so the children come before the
        // parent's later siblings, as pre-order demands.
        if (CKJTreeItemProp const* pData = pItem->ReadData())
            pushChildren(*pData);
    }
}

// Generates the template's members for this class here, where CKJTreeItemManager is a complete
// type.
template class CQKObjectPtrT<CKJTreeItemManager, vj_ClassID>;
