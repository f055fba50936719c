/*
 * Keeps two indexes, from topic to attached objects and from appearance to positions, in step with
 * the objects themselves. Creating, deleting and changing through the public methods runs inside
 * an update bracket and posts events. The manager also listens to the kernel's internal events:
 * deleted topics and appearances take their attached objects and positions with them, while moves
 * are first collected and then applied in one step after the batch. After loading, both indexes
 * are derived again from the records.
 */
#include "KQAttachedObjectManager.h"

#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "QKCastMemo.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTaskManager.h"
#include "KJTreeItem.h"
#include "KQEventManager.h"
#include "KQUpdateBracket.h"

#include <set>

namespace {

bool IsLiveObject(CQKKernelObject const* pObject) { return pObject != nullptr && !pObject->IsDelete(); }

// One key can hold several values, so the range is searched for the single matching entry and its
// neighbours stay. The function returns right after erasing because the iterator is no longer
// valid; without a match the map is unchanged.
template <class Map, class Key, class Value>
void EraseAttachedEntry(Map& map, Key* pKey, Value* pValue)
{
    auto [first, last] = map.equal_range(pKey);
    for (auto it = first; it != last; ++it)
        if (it->second.Get() == pValue) {
            map.erase(it);
            return;
        }
}

// Gives null for an event of another kind, which lets AfterEventProcess scan a queue of mixed
// events with it.
CKQBranchPos* MovedBranchPos(CQKEventT<CQKEventEnum>* pEvent)
{
    auto* pMove = dynamic_cast<CKQEventBranchPosUpdatePos*>(pEvent);
    return pMove != nullptr ? dynamic_cast<CKQBranchPos*>(pMove->m_pObject) : nullptr;
}

}  // namespace

CKQAttachedObjectManager::CKQAttachedObjectManager(CQKKernelContext* pContext) : CQKKernelManager(pContext)
{
    static constexpr Handler::Entry kHandlers[] = {
        {static_cast<CQKEventEnum>(0x20102), &CKQAttachedObjectManager::OnKQEventBranchDel},
        {static_cast<CQKEventEnum>(0x20202), &CKQAttachedObjectManager::OnKQEventBranchPosDel},
        {static_cast<CQKEventEnum>(0x20204), &CKQAttachedObjectManager::OnKQEventBranchPosUpdatePos},
    };
    m_handlers.Assign(kHandlers);
    // The codes are taken from the handler table itself, so the announced codes and the dispatched
    // ones cannot drift apart.
    SetHandledCodes(m_handlers.GetCodes());
}

void CKQAttachedObjectManager::Init()
{
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKQAttachedObjectManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories.emplace(KQClassID::AttachedObject, &CKQAttachedObject::Create);
    factories.emplace(KQClassID::AttachedObjectPos, &CKQAttachedObjectPos::Create);
}

CQKObjectManager_RTTITyped* CKQAttachedObjectManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKQEventManager* CKQAttachedObjectManager::Events() const { return Objects()->GetManager<CKQEventManager>(); }

// Without a record the look-ups see two empty indexes, so they find nothing and need no null check
// of their own.
CKQAttachedObjectManagerProp const& CKQAttachedObjectManager::Maps() const
{
    static CKQAttachedObjectManagerProp const kEmpty;
    auto const* pData = static_cast<CKQAttachedObjectManagerProp const*>(data_x());
    return pData != nullptr ? *pData : kEmpty;
}

CKQAttachedObjectManagerProp* CKQAttachedObjectManager::WritableMaps()
{
    return static_cast<CKQAttachedObjectManagerProp*>(data_x());
}

// --- Interface forms ---------------------------------------------------------------------

IKQAttachedObject* CKQAttachedObjectManager::NewAttachedObject(IKQBranch* pBranch)
{
    return NewAttachedObject(dynamic_cast<CKQBranch*>(pBranch));
}

IKQAttachedObject* CKQAttachedObjectManager::NewAttachedObject(IKQBranchPos* pPos, double dX, double dY)
{
    return NewAttachedObject(dynamic_cast<CKQBranchPos*>(pPos), dX, dY);
}

void CKQAttachedObjectManager::DeleteAttachedObject(IKQAttachedObject* pObject)
{
    DeleteAttachedObject(dynamic_cast<CKQAttachedObject*>(pObject));
}

// --- Look-ups ------------------------------------------------------------------------------

std::vector<CKQBranchPos*> CKQAttachedObjectManager::PagesOf(CKQBranch* pBranch) const
{
    // Walks from the topic to its task, from the task to its pages, and on each page back to the
    // topic's appearance. Pages without an appearance are left out: a task on three pages with the
    // topic appearing on two gives two entries.
    std::vector<CKQBranchPos*> aPoses;
    CKJTask* pTask = pBranch != nullptr ? pBranch->GetTaskIn() : nullptr;
    auto* pTasks = Objects()->GetManager<CKJTaskManager>();
    std::vector<CKJProject*> aPages;
    if (pTask == nullptr || pTasks == nullptr || !pTasks->GetProjects(pTask, aPages))
        return aPoses;
    for (CKJProject* pPage : aPages)
        if (auto* pPos = dynamic_cast<CKQBranchPos*>(pBranch->FindBranchPosByPage(pPage)))
            aPoses.push_back(pPos);
    return aPoses;
}

// Fills the list with a copy of the index entries, clearing what it held before. Callers rely on
// the copy, since the deletions they make while looping erase from the index itself.
bool CKQAttachedObjectManager::GetAttachedObject(CKQBranch* pBranch, ObjectList& aList) const
{
    aList.clear();
    auto const [first, last] = Maps().m_mapBranchAttachedObject.equal_range(pBranch);
    for (auto it = first; it != last; ++it)
        aList.push_back(it->second.Get());
    return !aList.empty();
}

bool CKQAttachedObjectManager::GetAttachedObjectPos(CKQBranchPos* pPos, PosList& aList) const
{
    aList.clear();
    auto const [first, last] = Maps().m_mapBranchPosAttachedObjectPos.equal_range(pPos);
    for (auto it = first; it != last; ++it)
        aList.push_back(it->second.Get());
    return !aList.empty();
}

// Positions are indexed by appearance, not by object, so the search first finds the topic's
// appearance on the page and then picks the entry that points back to this object. Null also
// results when the topic does not appear on the page.
CKQAttachedObjectPos* CKQAttachedObjectManager::FindAttachedObjectPosByPage(CKQAttachedObject* pObject,
                                                                           CKJProject* pPage) const
{
    CKQBranch* pBranch = pObject != nullptr ? pObject->GetBranchIn() : nullptr;
    auto* pPos = pBranch != nullptr ? dynamic_cast<CKQBranchPos*>(pBranch->FindBranchPosByPage(pPage)) : nullptr;
    if (pPos == nullptr)
        return nullptr;
    auto const [first, last] = Maps().m_mapBranchPosAttachedObjectPos.equal_range(pPos);
    for (auto it = first; it != last; ++it)
        if (it->second.Get() != nullptr && it->second->GetAttachedObjectIn() == pObject)
            return it->second.Get();
    return nullptr;
}

// --- Creating and deleting -----------------------------------------------------------------

CKQAttachedObject* CKQAttachedObjectManager::NewAttachedObject(CKQBranch* pBranch)
{
    if (pBranch == nullptr)
        return nullptr;
    CKQUpdateBracket bracket(GetKernelContext());
    auto* pObject = dynamic_cast<CKQAttachedObject*>(Objects()->CreateObjectByClassID(KQClassID::AttachedObject));
    if (pObject == nullptr)
        return nullptr;
    // The topic is stored in the record and in the index together, because a later deletion reads
    // the key back from the record.
    pObject->Data()->m_pBranch = pBranch;
    CKQAttachedObjectManagerProp* pMaps = WritableMaps();
    pMaps->m_mapBranchAttachedObject.emplace(pBranch, pObject);
    // Each appearance existing now gets one position: a topic on three pages yields one object and
    // three positions. The events follow the same order, three for positions and then one for the
    // object.
    for (CKQBranchPos* pBranchPos : PagesOf(pBranch)) {
        auto* pPos = dynamic_cast<CKQAttachedObjectPos*>(Objects()->CreateObjectByClassID(KQClassID::AttachedObjectPos));
        // A position that cannot be created costs its own page alone; the object and its other
        // positions are still made.
        if (pPos == nullptr)
            continue;
        pMaps->m_mapBranchPosAttachedObjectPos.emplace(pBranchPos, pPos);
        pPos->Data()->m_pBranchPos = pBranchPos;
        pPos->Data()->m_pAttachedObject = pObject;
        Events()->AddEventAttachedObjectPosAdd(pPos);
    }
    Events()->AddEventAttachedObjectAdd(pObject);
    return pObject;
}

// Creates positions on all the topic's pages but places just the one on this appearance's page;
// the others keep their default point.
CKQAttachedObject* CKQAttachedObjectManager::NewAttachedObject(CKQBranchPos* pPos, double dX, double dY)
{
    if (pPos == nullptr)
        return nullptr;
    // This bracket encloses the one opened by the inner call, so the point is set while the outer
    // update is still open.
    CKQUpdateBracket bracket(GetKernelContext());
    CKQAttachedObject* pObject = NewAttachedObject(pPos->GetBranchIn());
    if (pObject == nullptr)
        return nullptr;
    CKJTreeItem* pItem = pPos->GetTreeItemIn();
    // The point is written straight into the new record, so no move event is posted for it.
    if (CKQAttachedObjectPos* pPlace = FindAttachedObjectPosByPage(pObject, pItem != nullptr ? pItem->GetProjectIn() : nullptr))
        pPlace->Data()->m_ptPos = TQKPoint<double>(dX, dY);
    return pObject;
}

// Expects a live object and opens no bracket: DeleteAttachedObject does both beforehand, and the
// event handler checks for life itself. The index entry goes first because its key is read from
// the object's record, which must still be there.
void CKQAttachedObjectManager::DoDeleteAttachedObject(CKQAttachedObject* pObject)
{
    EraseAttachedEntry(WritableMaps()->m_mapBranchAttachedObject, pObject->GetBranchIn(), pObject);
    Events()->AddEventAttachedObjectDel(pObject);
    pObject->Delete();
}

// Follows the same order and expectations as DoDeleteAttachedObject, with the appearance as the
// key.
void CKQAttachedObjectManager::DoDeleteAttachedObjectPos(CKQAttachedObjectPos* pPos)
{
    EraseAttachedEntry(WritableMaps()->m_mapBranchPosAttachedObjectPos, pPos->GetBranchPosIn(), pPos);
    Events()->AddEventAttachedObjectPosDel(pPos);
    pPos->Delete();
}

void CKQAttachedObjectManager::DeleteAttachedObjectPos(CKQAttachedObjectPos* pPos)
{
    if (pPos == nullptr || pPos->IsDelete())
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    DoDeleteAttachedObjectPos(pPos);
}

void CKQAttachedObjectManager::DeleteAttachedObject(CKQAttachedObject* pObject)
{
    if (pObject == nullptr || pObject->IsDelete())
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    // The positions must go before the object, since the way to them leads through the object's
    // topic.
    PosList aPoses;
    for (CKQBranchPos* pBranchPos : PagesOf(pObject->GetBranchIn())) {
        GetAttachedObjectPos(pBranchPos, aPoses);
        // An appearance may carry positions of several objects. With two objects on a topic shown
        // on two pages there are four positions, and deleting one object removes two of them.
        for (CKQAttachedObjectPos* pPos : aPoses)
            if (pPos != nullptr && pPos->GetAttachedObjectIn() == pObject)
                DeleteAttachedObjectPos(pPos);
    }
    DoDeleteAttachedObject(pObject);
}

// Loops over a copied list, as each deletion erases an entry from the index being read.
void CKQAttachedObjectManager::DeleteAttachedObjectByBranch(CKQBranch* pBranch)
{
    ObjectList aObjects;
    GetAttachedObject(pBranch, aObjects);
    for (CKQAttachedObject* pObject : aObjects)
        DeleteAttachedObject(pObject);
}

// --- Setters ---------------------------------------------------------------------------------

void CKQAttachedObjectManager::SetSize(CKQAttachedObject* pObject, TQKSize<double> const& szSize)
{
    if (pObject == nullptr)
        return;
    // The old size is copied by value because the event has to carry it after the record is
    // overwritten.
    TQKSize<double> const szOld = pObject->Fields().m_szSize;
    // An unchanged size opens no update and posts no event.
    if (szOld.Width() == szSize.Width() && szOld.Height() == szSize.Height())
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    Events()->AddEventAttachedObjectUpdateSize(pObject, szOld);
    pObject->Data()->m_szSize = szSize;
}

void CKQAttachedObjectManager::SetPos(CKQAttachedObjectPos* pPos, TQKPoint<double> const& ptPos)
{
    if (pPos == nullptr)
        return;
    TQKPoint<double> const ptOld = pPos->Fields().m_ptPos;
    // AfterEventProcess relies on this test too: a topic that moved away and came back to the same
    // point gives a zero shift, which ends here without an event.
    if (ptOld.x == ptPos.x && ptOld.y == ptPos.y)
        return;
    CKQUpdateBracket bracket(GetKernelContext());
    Events()->AddEventAttachedObjectPosUpdatePos(pPos, ptOld);
    pPos->Data()->m_ptPos = ptPos;
}

// --- Events ------------------------------------------------------------------------------------

QKLong CKQAttachedObjectManager::OnEventHandler(Event* pEvent) { return m_handlers.Dispatch(this, pEvent); }

// Removes the objects and leaves their positions to the handler for deleted appearances. The index
// is keyed by the topic's pointer, so the look-up needs nothing from the deleted topic's record.
QKLong CKQAttachedObjectManager::OnKQEventBranchDel(Event* pEvent)
{
    auto* pDel = dynamic_cast<CKQEventBranchDel*>(pEvent);
    ObjectList aObjects;
    if (pDel != nullptr && GetAttachedObject(dynamic_cast<CKQBranch*>(pDel->m_pObject), aObjects))
        for (CKQAttachedObject* pObject : aObjects)
            if (IsLiveObject(pObject))
                DoDeleteAttachedObject(pObject);
    return 0;
}

// Takes away the places on this one appearance; the attached objects stay, along with their
// positions on other pages.
QKLong CKQAttachedObjectManager::OnKQEventBranchPosDel(Event* pEvent)
{
    auto* pDel = dynamic_cast<CKQEventBranchPosDel*>(pEvent);
    PosList aPoses;
    if (pDel != nullptr && GetAttachedObjectPos(dynamic_cast<CKQBranchPos*>(pDel->m_pObject), aPoses))
        for (CKQAttachedObjectPos* pPos : aPoses)
            if (IsLiveObject(pPos))
                DoDeleteAttachedObjectPos(pPos);
    return 0;
}

// During its batch only this manager's own handlers run, and they can
// only take positions away: an index empty now stays empty.
// A page without attached objects has nothing to follow in the
// appearances' moves, and none is attached during the batch.
bool CKQAttachedObjectManager::PassesOver(CQKEventEnum code) const
{
    // The answer is false for the deletion codes whatever the indexes hold, so those events are
    // not skipped.
    return code == CKQEventBranchPosUpdatePos::kCode && Maps().m_mapBranchPosAttachedObjectPos.empty();
}

// Only where the appearance stood before its first move counts: the
// positions follow the net move once, however often it moved.
QKLong CKQAttachedObjectManager::OnKQEventBranchPosUpdatePos(Event* pEvent)
{
    // A layout moves thousands of topics, most pages carry no objects.
    if (Maps().m_mapBranchPosAttachedObjectPos.empty())
        return 0;
    auto* pMove = dynamic_cast<CKQEventBranchPosUpdatePos*>(pEvent);
    CKQBranchPos* pBranchPos = MovedBranchPos(pEvent);
    // emplace keeps an existing entry, which preserves the first starting point. If an appearance
    // goes from x 10 to 20 and then to 50, the events carry 10 and 20, and 10 is kept.
    if (pMove != nullptr && pBranchPos != nullptr && Maps().m_mapBranchPosAttachedObjectPos.count(pBranchPos) != 0)
        m_mapMovedFrom.emplace(BranchPosRef(pBranchPos), pMove->m_ptOldPos);
    return 0;
}

// An appearance whose further moves wait for the next round is followed
// once those arrive, from where it stood first.
QKLong CKQAttachedObjectManager::AfterEventProcess(EventArray& /*events*/)
{
    if (m_mapMovedFrom.empty())
        return 0;
    // Gathers the appearances that still have a move waiting in the current queue; their entries
    // stay in the map for a later call.
    std::set<CKQBranchPos*> setStillMoving;
    if (CQKKernel* pKernel = GetKernel())
        for (Event* pQueued : pKernel->GetInternalEventManager()->GetCurrentEventArray())
            if (CKQBranchPos* pMoved = MovedBranchPos(pQueued))
                setStillMoving.insert(pMoved);
    PosList aPoses;
    for (auto it = m_mapMovedFrom.begin(); it != m_mapMovedFrom.end();) {
        CKQBranchPos* pBranchPos = it->first.Get();
        if (setStillMoving.count(pBranchPos) != 0) {
            ++it;
            continue;
        }
        // The starting point is copied out before its entry is erased. The erase already yields
        // the next entry, so this path does not advance the iterator again.
        TQKPoint<double> const ptFrom = it->second;
        it = m_mapMovedFrom.erase(it);
        // An appearance deleted since its move, or left without positions, is dropped along with
        // its starting point.
        if (!IsLiveObject(pBranchPos) || !GetAttachedObjectPos(pBranchPos, aPoses))
            continue;
        TQKPoint<double> const ptNow = pBranchPos->GetPos();
        // Positions shift by the net move and keep their offset: an appearance that went from (10,
        // 10) to (50, 10) takes a position at (60, 30) to (100, 30).
        double const dX = ptNow.x - ptFrom.x;
        double const dY = ptNow.y - ptFrom.y;
        for (CKQAttachedObjectPos* pPos : aPoses)
            if (IsLiveObject(pPos))
                SetPos(pPos, TQKPoint<double>(pPos->GetPos().x + dX, pPos->GetPos().y + dY));
    }
    return 0;
}

// --- Archive -----------------------------------------------------------------------------------

void CKQAttachedObjectManager::Serialize(CQKArch* pArchive)
{
    CQKObjectManager_RTTITyped* pObjects = Objects();
    if (pObjects == nullptr || data_x() == nullptr)
        return;
    if (pArchive->IsStoring()) {
        pObjects->_WriteObjObjMapT(pArchive, Maps().m_mapBranchAttachedObject);
        pObjects->_WriteObjObjMapT(pArchive, Maps().m_mapBranchPosAttachedObjectPos);
        return;
    }
    CKQAttachedObjectManagerProp* pMaps = WritableMaps();
    // The second index is read only if the first one succeeded, in the order in which they were
    // stored.
    if (pObjects->_ReadObjObjMapT(pArchive, pMaps->m_mapBranchAttachedObject))
        pObjects->_ReadObjObjMapT(pArchive, pMaps->m_mapBranchPosAttachedObjectPos);
}

// The indexes are rebuilt from the records: an object of a live topic under
// it, a position of such an object under its live appearance, once.
void CKQAttachedObjectManager::AfterLoading()
{
    if (data_x() == nullptr)
        return;
    // Starting points collected before loading no longer fit the loaded positions, so they must
    // not shift anything.
    m_mapMovedFrom.clear();
    CKQAttachedObjectManagerProp maps;
    std::vector<CKQAttachedObjectPos*> aPoses;
    std::set<CKQAttachedObject*> setObjects;
    TQKCastMemo<CKQAttachedObject> attached;
    TQKCastMemo<CKQAttachedObjectPos> positions;
    // Positions are just collected in this pass, since one may be met before the object it belongs
    // to. They are judged once the set of accepted objects is complete.
    Objects()->ForEachObject([&](CQKObjectT<vj_ClassID>* pObject) {
        if (auto* pAttached = attached.Cast(pObject); IsLiveObject(pAttached)) {
            // An object whose topic is gone enters neither the index nor the set, which also keeps
            // its positions out below.
            if (IsLiveObject(pAttached->GetBranchIn())) {
                maps.m_mapBranchAttachedObject.emplace(pAttached->GetBranchIn(), pAttached);
                setObjects.insert(pAttached);
            }
        } else if (auto* pPos = positions.Cast(pObject); IsLiveObject(pPos)) {
            aPoses.push_back(pPos);
        }
    });
    std::set<std::pair<CKQAttachedObject*, CKQBranchPos*>> setPlaced;
    for (CKQAttachedObjectPos* pPos : aPoses) {
        CKQAttachedObject* pAttached = pPos->GetAttachedObjectIn();
        CKQBranchPos* pBranchPos = pPos->GetBranchPosIn();
        // The pair is recorded last, after the other tests pass. If two positions name the same
        // object and appearance, the first one met is indexed and the second is left out.
        if (setObjects.count(pAttached) != 0 && IsLiveObject(pBranchPos) &&
            setPlaced.emplace(pAttached, pBranchPos).second)
            maps.m_mapBranchPosAttachedObjectPos.emplace(pBranchPos, pPos);
    }
    // The writable record is fetched only when the rebuilt indexes differ from the loaded ones, so
    // matching data is not written again.
    if (!(maps.Fields() == Maps().Fields()))
        WritableMaps()->assign(&maps);
}
