/*
 * Holds the list of assignments, each tying a resource to a task, and keeps their amounts and
 * plans in step with changes elsewhere. The list in the undo record is the authority; the order
 * map and the task and resource indexes are caches that RebuildIndex derives from it when a flag
 * marks them stale. The setters announce a change as an event, write the field and mostly re-plan,
 * inside BeginUpdate and EndUpdate. Incoming events are handled in batches: deletions and
 * recalculations are gathered, then settled in AfterEventProcess. Loading and pasting edit the
 * list directly, so they invalidate the caches afterwards.
 */
#include "KJAssignmentManager.h"

#include "CQKArch.h"
#include "CQKBroadcaster.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKListener.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "KJAssert.h"
#include "KJProjectManager.h"
#include "KJAssignmentRecalcStrategyFactory.h"
#include "KJCalendarManagerMS.h"
#include "KJEventManager.h"
#include "KJIndexStepAlgorithmT.h"
#include "KJProject.h"
#include "KJResource.h"
#include "KJResourceManager.h"
#include "KJTolerance.h"
#include "QKCastMemo.h"
#include "KJTreeItem.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

using Filter = std::function<bool(CKJAssignment*)>;

// Every assignment: the walk passes over entries left empty only through a filter.
Filter EveryAssignment()
{
    return [](CKJAssignment*) { return true; };
}

Filter ByTask(CKJTask* pTask)
{
    // The null test matters because an assignment may have no task: comparing pointers alone, a
    // walk by a null task would return those assignments instead of nothing.
    return [pTask](CKJAssignment* pAssignment) { return pTask != nullptr && pAssignment->GetTaskIn() == pTask; };
}

Filter ByResource(CKJResAssignObject* pResource)
{
    return [pResource](CKJAssignment* pAssignment) {
        return pResource != nullptr && pAssignment->GetResourceIn() == pResource;
    };
}

// A task belongs to a page through its master tree item there, or, with
// bWithSlaves, through a slave item that mirrors it there.
Filter ByProject(CKJProject* pProject, bool bWithSlaves)
{
    // An assignment without a task belongs to no page. With bWithSlaves false, a task that is only
    // mirrored on the page is left out, so walking several pages this way does not meet it through
    // its mirrors.
    return [pProject, bWithSlaves](CKJAssignment* pAssignment) {
        CKJTask* pTask = pAssignment->GetTaskIn();
        if (pTask == nullptr || pProject == nullptr)
            return false;
        auto* pItem = dynamic_cast<CKJTreeItem*>(pTask->FindTreeItemForTaskByProjectIn(pProject));
        return pItem != nullptr && (bWithSlaves || pItem->IsMaster());
    };
}

CKJResAssignObject* RequireResource(IKJResource* pResource)
{
    // The cast gives null both for a null argument and for an IKJResource that is not a
    // CKJResAssignObject, so KJ_ASSERT covers the two cases alike.
    auto* pResIn = dynamic_cast<CKJResAssignObject*>(pResource);
    KJ_ASSERT(pResIn);
    return pResIn;
}

CKJTask* RequireTask(IKJTask* pTask)
{
    auto* pTaskIn = dynamic_cast<CKJTask*>(pTask);
    KJ_ASSERT(pTaskIn);
    return pTaskIn;
}

// The walks name what they walk by.
CKJTask* WalkedTask(IKJTask* pTask)
{
    auto* pCTask = dynamic_cast<CKJTask*>(pTask);
    KJ_ASSERT(pCTask);
    return pCTask;
}

CKJResAssignObject* WalkedResource(IKJResource* pResource)
{
    auto* pCRes = dynamic_cast<CKJResAssignObject*>(pResource);
    KJ_ASSERT(pCRes);
    return pCRes;
}

void EraseFrom(std::vector<CKJAssignment*>& aAssignments, CKJAssignment* pAssignment)
{
    // A missing assignment is tolerated. The erase shifts the later entries down and so keeps them
    // in list order, which the binary search in IndexAssignment depends on.
    auto const found = std::find(aAssignments.begin(), aAssignments.end(), pAssignment);
    if (found != aAssignments.end())
        aAssignments.erase(found);
}

}  // namespace

// The live assignment list; its walks pass over entries left empty.
struct SKJAssignmentList {
    using Manager = CKJAssignmentManager;
    using Item = CKJAssignment;
    using Interface = IKJAssignment;
    // Both accessors compact the list first, so after a deletion the count drops and later
    // assignments move to lower indexes, even while a batch is deferring its erasures.
    static int Count(Manager* pManager) { return pManager->GetAssignmentCount(); }
    static Item* At(Manager* pManager, int nIndex) { return pManager->GetAssignmentAt(nIndex); }
};
using CAssignmentAlgFiltered = CKJIndexStepAlgorithmT<SKJAssignmentList>;

// Undo, redo and a cancelled change restore the list and the assignments'
// tasks and resources without the manager.
class CKJAssignmentManager::CUndoWatcher : public CQKListener {
public:
    explicit CUndoWatcher(CKJAssignmentManager* pManager) : m_pManager(pManager) {}
    QKLong OnNotify(CQKBroadcaster const* /*pSource*/, CQKNotification* pNotification) override
    {
        // Notifications of other kinds give null here and are ignored, as are undo notifications
        // that did not switch the state.
        auto* pUndo = dynamic_cast<CQKStateUndoNotification*>(pNotification);
        if (pUndo != nullptr && pUndo->IsStateSwitched())
            m_pManager->DropPendingErase();
        return 0;
    }

private:
    CKJAssignmentManager* m_pManager;
};

// --- Kernel object and manager -----------------------------------------------------------

CKJAssignmentManager::CKJAssignmentManager(CQKKernelContext* pContext)
    : CQKKernelManager(pContext), m_pUndoWatcher(std::make_unique<CUndoWatcher>(this))
{
    if (CQKKernel* pKernel = GetKernel())
        if (auto* pUndo = dynamic_cast<CQKBroadcaster*>(pKernel->GetUndoManager()))
            pUndo->AddListener(m_pUndoWatcher.get());
    std::vector<CQKEventEnum> codes;
    for (auto const& entry : EventHandlers())
        codes.push_back(static_cast<CQKEventEnum>(entry.first));
    SetHandledCodes(std::move(codes));
}

// Defined here, where CUndoWatcher is a complete type, because a unique_ptr can delete only a
// complete type.
CKJAssignmentManager::~CKJAssignmentManager() = default;

CQKObjectManager_RTTITyped* CKJAssignmentManager::Objects() const
{
    // The cast is unchecked: this manager has to live under an object manager that is a
    // CQKObjectManager_RTTITyped.
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKJEventManager* CKJAssignmentManager::Events() const { return Objects()->GetManager<CKJEventManager>(); }

CKJCalendarManagerMS* CKJAssignmentManager::Calendars() const
{
    return Objects()->GetManager<CKJCalendarManagerMS>();
}

void CKJAssignmentManager::Init()
{
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKJAssignmentManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories.emplace(KJClassID::Assignment, &CKJAssignment::Create);
}

// --- The list and its index ----------------------------------------------------------------

int CKJAssignmentManager::GetAssignmentCount()
{
    // Assignments waiting to be erased must leave first, or they would still be counted. The read
    // then goes through the const overload of data_x, while changes to the list go through Data().
    CompactList();
    auto const* pData = static_cast<CKJAssignmentManagerProp const*>(std::as_const(*this).data_x());
    return pData != nullptr ? static_cast<int>(pData->m_aAssignments.size()) : 0;
}

CKJAssignment* CKJAssignmentManager::GetAssignmentAt(int nIndex)
{
    CompactList();
    auto const* pData = static_cast<CKJAssignmentManagerProp const*>(std::as_const(*this).data_x());
    // Null can mean an index out of range or an entry whose reference resolves to nothing, so
    // callers that walk by index test the result.
    if (pData == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pData->m_aAssignments.size()))
        return nullptr;
    return pData->m_aAssignments[static_cast<std::size_t>(nIndex)].Get();
}

int CKJAssignmentManager::GetIndex(CKJAssignment* pAssignment)
{
    // The map settles absence without a scan, but its number cannot serve as the index, since
    // erasures leave gaps. With orders 0, 1 and 2, deleting the first assignment leaves the second
    // with order 1 at index 0.
    if (!IsListed(pAssignment))
        return -1;
    int const nCount = GetAssignmentCount();
    for (int n = 0; n < nCount; ++n)
        if (GetAssignmentAt(n) == pAssignment)
            return n;
    return -1;
}

bool CKJAssignmentManager::IsListed(CKJAssignment* pAssignment)
{
    if (pAssignment == nullptr)
        return false;
    // Membership is read from the map, not the list: EraseFromList removes the map entry at once,
    // so an assignment still waiting for compaction already counts as unlisted.
    EnsureListed();
    return m_mapListed.count(pAssignment) != 0;
}

void CKJAssignmentManager::InvalidateIndex()
{
    // The first flag covers m_mapListed, the second the task and resource indexes. The maps keep
    // their old content until the next RebuildIndex, so they must be read only after EnsureListed
    // or EnsureIndex.
    m_bListedValid = false;
    m_bIndexValid = false;
}

// The places and both indexes from the list, which is the truth after undo,
// redo, loading and pasting.
void CKJAssignmentManager::RebuildIndex()
{
    m_mapListed.clear();
    m_mapByTask.clear();
    m_mapByResource.clear();
    m_nNextOrder = 0;
    // The flags are set before the loop because IndexAssignment returns at once while
    // m_bIndexValid is false; set afterwards, they would declare two empty indexes valid.
    m_bListedValid = true;
    m_bIndexValid = true;
    int const nCount = GetAssignmentCount();
    for (int n = 0; n < nCount; ++n) {
        CKJAssignment* pAssignment = GetAssignmentAt(n);
        // An assignment that stands twice in the list keeps its first place and is indexed once.
        // The counter advances for the duplicate too, which does no harm: order numbers need only
        // ascend, not be consecutive.
        if (pAssignment != nullptr && m_mapListed.emplace(pAssignment, m_nNextOrder++).second)
            IndexAssignment(pAssignment);
    }
}

void CKJAssignmentManager::EnsureListed()
{
    if (!m_bListedValid)
        RebuildIndex();
}

void CKJAssignmentManager::EnsureIndex()
{
    // A rebuild renumbers the orders from 0, so an order number must not be kept across this call.
    if (!m_bListedValid || !m_bIndexValid)
        RebuildIndex();
}

// The task's entry stays in list order: an assignment that changes task
// goes to its place among the new task's, found by binary search.
void CKJAssignmentManager::IndexAssignment(CKJAssignment* pAssignment)
{
    // A stale index is left alone, as the next EnsureIndex rebuilds it from the assignments'
    // current fields.
    if (!m_bIndexValid)
        return;
    auto const listed = m_mapListed.find(pAssignment);
    if (listed == m_mapListed.end())
        return;
    Order const nOrder = listed->second;
    if (CKJTask* pTask = pAssignment->GetTaskIn()) {
        std::vector<CKJAssignment*>& aOfTask = m_mapByTask[pTask];
        // If the task holds orders 2, 5 and 9, an assignment of order 7 goes in before 9. The
        // comparison uses at(), which throws for an unlisted pointer, so an assignment must leave
        // this vector before it leaves m_mapListed.
        auto const place = std::lower_bound(aOfTask.begin(), aOfTask.end(), nOrder,
                                            [this](CKJAssignment* p, Order n) { return m_mapListed.at(p) < n; });
        aOfTask.insert(place, pAssignment);
    }
    // Here the order number is the key, so UnindexAssignment can remove the entry without
    // searching for the pointer.
    if (CKJResAssignObject* pResource = pAssignment->GetResourceIn())
        m_mapByResource[pResource].emplace(nOrder, pAssignment);
}

// Finds the entries through the assignment's current task and resource, so it has to run before
// either field is overwritten or the assignment is deleted.
void CKJAssignmentManager::UnindexAssignment(CKJAssignment* pAssignment)
{
    if (!m_bIndexValid)
        return;
    auto const listed = m_mapListed.find(pAssignment);
    if (listed == m_mapListed.end())
        return;
    auto const ofTask = m_mapByTask.find(pAssignment->GetTaskIn());
    if (ofTask != m_mapByTask.end()) {
        EraseFrom(ofTask->second, pAssignment);
        // An emptied entry goes as well, so the indexes hold no task or resource without
        // assignments and a failed find means there are none.
        if (ofTask->second.empty())
            m_mapByTask.erase(ofTask);
    }
    auto const ofResource = m_mapByResource.find(pAssignment->GetResourceIn());
    if (ofResource != m_mapByResource.end()) {
        ofResource->second.erase(listed->second);
        if (ofResource->second.empty())
            m_mapByResource.erase(ofResource);
    }
}

void CKJAssignmentManager::EraseFromList(CKJAssignment* pAssignment)
{
    // The order counts: the index must be valid for UnindexAssignment to act, and that method
    // reads the order number from m_mapListed, so the map entry is erased after it.
    EnsureIndex();
    UnindexAssignment(pAssignment);
    m_mapListed.erase(pAssignment);
    // The list entry goes now or, between BeforeEventProcess and AfterEventProcess, with the next
    // compaction. Deleting 500 assignments in one batch can thus take a single pass instead of
    // 500.
    m_setPendingErase.insert(pAssignment);
    if (!m_bDeferErase)
        CompactList();
}

// One pass over the list for every assignment deleted since the last one.
void CKJAssignmentManager::CompactList()
{
    // Returning here also keeps plain reads, which call this first, from touching the record
    // through Data().
    if (m_setPendingErase.empty())
        return;
    std::unordered_set<CKJAssignment*> setGone;
    setGone.swap(m_setPendingErase);
    erase_if(Data()->m_aAssignments, [&setGone](CQKObjectPtrT<CKJAssignment, vj_ClassID> const& ref) {
        return setGone.count(ref.Get()) != 0;
    });
}

// Undo and redo bring back the list as it was: nothing waits to leave it.
void CKJAssignmentManager::DropPendingErase()
{
    // Pointers left in this set would make the next CompactList remove assignments that undo has
    // just brought back.
    m_setPendingErase.clear();
    InvalidateIndex();
}

// The result refers into the index itself and holds good only until the index changes. A caller
// that deletes or moves assignments while looping must take a copy first. A null task yields the
// empty vector, as IndexAssignment files nothing under null.
std::vector<CKJAssignment*> const& CKJAssignmentManager::GetTaskAssignmentsIn(CKJTask* pTask)
{
    static std::vector<CKJAssignment*> const kNone;
    EnsureIndex();
    auto const found = m_mapByTask.find(pTask);
    return found != m_mapByTask.end() ? found->second : kNone;
}

void CKJAssignmentManager::AddToList(CKJAssignment* pAssignment)
{
    if (pAssignment == nullptr)
        return;
    // Compacting first clears an earlier pending erase of this same assignment, which would
    // otherwise remove the entry added below.
    CompactList();
    EnsureListed();
    // An assignment that is already listed is left where it is, so adding it twice does not
    // duplicate the list entry.
    if (!m_mapListed.emplace(pAssignment, m_nNextOrder).second)
        return;
    ++m_nNextOrder;
    Data()->m_aAssignments.push_back(CQKObjectPtrT<CKJAssignment, vj_ClassID>(pAssignment));
    // A loaded or pasted assignment learns its task and resource later:
    // index it then, once for all of them.
    if (!m_bCreating)
        m_bIndexValid = false;
}

// --- Walks ----------------------------------------------------------------------------------

IteratorT<CKJAssignment*> CKJAssignmentManager::CreateIteratorIn()
{
    // The second argument is the direction of the walk: 1 runs up the list, -1 down it.
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, 1, EveryAssignment()));
}
IteratorT<CKJAssignment*> CKJAssignmentManager::CreateRIteratorIn()
{
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, -1, EveryAssignment()));
}
IteratorT<CKJAssignment*> CKJAssignmentManager::CreateIteratorByTaskIn(CKJTask* pTask)
{
    // This walk filters the list rather than reading m_mapByTask. GetTaskAssignmentsIn takes the
    // same assignments from the index, without passing over those of other tasks.
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, 1, ByTask(pTask)));
}
IteratorT<CKJAssignment*> CKJAssignmentManager::CreateRIteratorByTaskIn(CKJTask* pTask)
{
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, -1, ByTask(pTask)));
}
IteratorT<CKJAssignment*> CKJAssignmentManager::CreateIteratorByResourceIn(CKJResAssignObject* pResource)
{
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, 1, ByResource(pResource)));
}
IteratorT<CKJAssignment*> CKJAssignmentManager::CreateRIteratorByResourceIn(CKJResAssignObject* pResource)
{
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, -1, ByResource(pResource)));
}
IteratorT<CKJAssignment*> CKJAssignmentManager::CreateIteratorByProjectIn(CKJProject* pProject, bool bWithSlaves)
{
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, 1, ByProject(pProject, bWithSlaves)));
}
IteratorT<CKJAssignment*> CKJAssignmentManager::CreateRIteratorByProjectIn(CKJProject* pProject, bool bWithSlaves)
{
    return IteratorT<CKJAssignment*>(new CAssignmentAlgFiltered(this, -1, ByProject(pProject, bWithSlaves)));
}

IteratorT<IKJAssignment*> CKJAssignmentManager::CreateIterator()
{
    return IteratorT<IKJAssignment*>(new CAssignmentAlgFiltered(this, 1, EveryAssignment()));
}
IteratorT<IKJAssignment*> CKJAssignmentManager::CreateRIterator()
{
    return IteratorT<IKJAssignment*>(new CAssignmentAlgFiltered(this, -1, EveryAssignment()));
}
IteratorT<IKJAssignment*> CKJAssignmentManager::CreateIteratorByTask(IKJTask* pTask)
{
    return IteratorT<IKJAssignment*>(new CAssignmentAlgFiltered(this, 1, ByTask(WalkedTask(pTask))));
}
IteratorT<IKJAssignment*> CKJAssignmentManager::CreateRIteratorByTask(IKJTask* pTask)
{
    return IteratorT<IKJAssignment*>(new CAssignmentAlgFiltered(this, -1, ByTask(WalkedTask(pTask))));
}
IteratorT<IKJAssignment*> CKJAssignmentManager::CreateIteratorByResource(IKJResource* pResource)
{
    return IteratorT<IKJAssignment*>(new CAssignmentAlgFiltered(this, 1, ByResource(WalkedResource(pResource))));
}
IteratorT<IKJAssignment*> CKJAssignmentManager::CreateRIteratorByResource(IKJResource* pResource)
{
    return IteratorT<IKJAssignment*>(new CAssignmentAlgFiltered(this, -1, ByResource(WalkedResource(pResource))));
}
IteratorT<IKJAssignment*> CKJAssignmentManager::CreateIteratorByProject(IKJProject* pProject, bool bWithSlaves)
{
    auto* pCPrj = dynamic_cast<CKJProject*>(pProject);
    KJ_ASSERT(pCPrj);
    return IteratorT<IKJAssignment*>(new CAssignmentAlgFiltered(this, 1, ByProject(pCPrj, bWithSlaves)));
}
IteratorT<IKJAssignment*> CKJAssignmentManager::CreateRIteratorByProject(IKJProject* pProject, bool bWithSlaves)
{
    auto* pCPrj = dynamic_cast<CKJProject*>(pProject);
    KJ_ASSERT(pCPrj);
    return IteratorT<IKJAssignment*>(new CAssignmentAlgFiltered(this, -1, ByProject(pCPrj, bWithSlaves)));
}

// --- Creating, finding and deleting ------------------------------------------------------------

IKJAssignment* CKJAssignmentManager::NewAssignment(IKJResource* pResource, IKJTask* pTask, double dUse)
{
    // Null is answered quietly here, before the Require helpers can reach their KJ_ASSERT. The
    // interface versions of DeleteAssignment and FindAssignment make no such test and need both
    // arguments.
    if (pResource == nullptr || pTask == nullptr)
        return nullptr;
    return NewAssignment(RequireResource(pResource), RequireTask(pTask), dUse);
}

void CKJAssignmentManager::DeleteAssignment(IKJResource* pResource, IKJTask* pTask)
{
    DeleteAssignment(RequireResource(pResource), RequireTask(pTask));
}

IKJAssignment* CKJAssignmentManager::FindAssignment(IKJResource* pResource, IKJTask* pTask)
{
    return FindAssignmentIn(RequireResource(pResource), RequireTask(pTask));
}

CKJAssignment* CKJAssignmentManager::FindAssignmentIn(CKJResAssignObject* pResource, CKJTask* pTask)
{
    // Returns the first match in list order. A null resource matches an assignment of this task
    // that has none, and a null task finds nothing.
    for (CKJAssignment* pAssignment : GetTaskAssignmentsIn(pTask))
        if (pAssignment->GetResourceIn() == pResource)
            return pAssignment;
    return nullptr;
}

CKJAssignment* CKJAssignmentManager::NewAssignment(CKJResAssignObject* pResource, CKJTask* pTask, double dUse)
{
    if (pResource == nullptr || pTask == nullptr)
        return nullptr;
    // A pair of resource and task gets one assignment here. An existing one is returned unchanged:
    // asking for a use of 100 where one with 50 exists gives back the one with 50.
    if (CKJAssignment* pFound = FindAssignmentIn(pResource, pTask))
        return pFound;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // The new object enters the list before it has a task or resource. The flag tells AddToList to
    // leave the index valid, because IndexAssignment files this one assignment below; without it,
    // each creation would force a full rebuild.
    m_bCreating = true;
    auto* pAssignment = dynamic_cast<CKJAssignment*>(Objects()->CreateObjectByClassID(KJClassID::Assignment));
    m_bCreating = false;
    KJ_ASSERT(pAssignment);
    Events()->AddEventAssignmentAdd(pAssignment);
    CKJAssignmentProp* pData = pAssignment->Data();
    // The fields are written straight into the record, so the new assignment raises no update
    // event and no re-plan for each of them. They must be in place before IndexAssignment and
    // InitManHour, which read them.
    pData->m_pResource = pResource;
    pData->m_pTask = pTask;
    pData->m_dUse = dUse;
    IndexAssignment(pAssignment);
    InitManHour(pAssignment);
    RecalcAssignment(pAssignment, false, false);
    pContext->EndUpdate();
    return pAssignment;
}

void CKJAssignmentManager::DeleteAssignment(CKJAssignment* pAssignment)
{
    // This test makes a null pointer or a second deletion a no-op. The version taking a resource
    // and a task relies on it when FindAssignmentIn finds nothing.
    if (!IsListed(pAssignment))
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    Events()->AddEventAssignmentDel(pAssignment);
    // Must come before Delete: a deleted assignment answers from an empty record, so its task and
    // resource could no longer be looked up to clear the indexes.
    EraseFromList(pAssignment);
    pAssignment->Delete();
    pContext->EndUpdate();
}

void CKJAssignmentManager::DeleteAssignments(std::vector<CKJAssignment*> const& aAssignments)
{
    // The vector must not be the one GetTaskAssignmentsIn returns, since each deletion removes an
    // element from that vector while this loop runs over it.
    for (CKJAssignment* pAssignment : aAssignments)
        DeleteAssignment(pAssignment);
}

void CKJAssignmentManager::DeleteAssignment(CKJResAssignObject* pResource, CKJTask* pTask)
{
    DeleteAssignment(FindAssignmentIn(pResource, pTask));
}

// --- Changes -----------------------------------------------------------------------------

void CKJAssignmentManager::SetUse(CKJAssignment* pAssignment, double dUse)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    // An unchanged value stops here, without event or re-plan. The finite test is needed besides,
    // because a NaN compares unequal to everything and would pass as a change.
    if (pData == nullptr || pData->m_dUse == dUse || !KJIsFiniteValue(dUse))
        return;
    GetKernelContext()->BeginUpdate();
    // The event takes the new and the old value, so it has to be added before the field is
    // overwritten.
    Events()->AddEventAssignmentUpdateUse(pAssignment, dUse, pData->m_dUse);
    pData->m_dUse = dUse;
    RecalcAssignment(pAssignment, true, true);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::SetTask(CKJAssignment* pAssignment, CKJTask* pTask)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    CQKObjectPtrT<CKJTask, vj_ClassID> const ref(pTask);
    if (pData == nullptr || pData->m_pTask == ref)
        return;
    GetKernelContext()->BeginUpdate();
    Events()->AddEventAssignmentUpdateTask(pAssignment, pTask, pData->m_pTask.Get());
    EnsureIndex();
    // The old task is still in the record here, which is how the old entry is found;
    // IndexAssignment then files the assignment under the new task. A null task is accepted and
    // leaves the assignment in the list but in no task's entry.
    UnindexAssignment(pAssignment);
    pData->m_pTask = ref;
    IndexAssignment(pAssignment);
    RecalcAssignment(pAssignment, true, false);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::SetResource(CKJAssignment* pAssignment, CKJResAssignObject* pResource)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    CQKObjectPtrT<CKJResAssignObject, vj_ClassID> const ref(pResource);
    if (pData == nullptr || pData->m_pResource == ref)
        return;
    GetKernelContext()->BeginUpdate();
    Events()->AddEventAssignmentUpdateResource(pAssignment, pResource, pData->m_pResource.Get());
    // The same sequence as in SetTask: a valid index, removal under the old resource, the write,
    // then entry under the new one.
    EnsureIndex();
    UnindexAssignment(pAssignment);
    pData->m_pResource = ref;
    IndexAssignment(pAssignment);
    // A worker is planned by its calendar: one without gets one first.
    EnsureWorkerCalendar(pResource);
    RecalcAssignment(pAssignment, true, false);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::SetManHour(CKJAssignment* pAssignment, double dValue, EVJStdTime eUnit)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    if (pData == nullptr)
        return;
    double dStored = dValue;
    // A worker's value is converted to days of 24 working hours, so 12 working hours are stored as
    // 0.5. A material's quantity is stored as given and eUnit is ignored.
    if (pAssignment->IsWorker() && Calendars() != nullptr)
        dStored = Calendars()->TimePeriodByMod2TimePeriod(dValue, eUnit);
    // Compared after conversion, so the same time given in another unit counts as no change when
    // it converts to the same number.
    if (pData->m_dManHour == dStored)
        return;
    GetKernelContext()->BeginUpdate();
    Events()->AddEventAssignmentUpdateManHour(pAssignment, pData->m_dManHour);
    pData->m_dManHour = dStored;
    RecalcAssignment(pAssignment, true, true);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::SetManHourPeriods(CKJAssignment* pAssignment, KJManHourPeriodMap const& mapPeriods)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    if (pData == nullptr || pData->m_mapManHourPeriods == mapPeriods)
        return;
    GetKernelContext()->BeginUpdate();
    pData->m_mapManHourPeriods = mapPeriods;
    // The total is derived from the periods so that the two agree: periods of 0.25 and 0.5 store
    // 0.75, and an empty map stores 0. Unlike the other setters this one does not re-plan, and the
    // given periods stay as they are.
    double dSum = 0.0;
    for (auto const& entry : mapPeriods)
        dSum += entry.second.m_dManHour;
    pData->m_dManHour = dSum;
    Events()->AddEventAssignmentUpdateManHourPeriods(pAssignment);
    GetKernelContext()->EndUpdate();
}

void CKJAssignmentManager::EnsureWorkerCalendar(CKJResAssignObject* pResource)
{
    // Does nothing for null, for a resource that is not a worker and for a worker that already has
    // a calendar, so callers may call it without asking first.
    if (pResource == nullptr || pResource->GetType() != eVJResTypeWorker || pResource->GetCalendar() != nullptr)
        return;
    if (CKJCalendarManagerMS* pCalendars = Calendars())
        pResource->SetCalendar(pCalendars->NewCalendarIn());
}

// Derives the starting amount from the use. It writes the record without an event or a re-plan,
// which are left to the caller, and an assignment without a resource keeps its amount.
void CKJAssignmentManager::InitManHour(CKJAssignment* pAssignment)
{
    CKJAssignmentProp* pData = pAssignment != nullptr ? pAssignment->Data() : nullptr;
    CKJResAssignObject* pResource = pAssignment != nullptr ? pAssignment->GetResourceIn() : nullptr;
    if (pData == nullptr || pResource == nullptr)
        return;
    if (pResource->GetType() != eVJResTypeWorker) {
        pData->m_dManHour = pData->m_dUse;
        return;
    }
    EnsureWorkerCalendar(pResource);
    CKJTask* pTask = pAssignment->GetTaskIn();
    // For a worker the use is a percentage of the task's duration: a duration of 4 at a use of 50
    // gives 2. Without a task there is nothing to work on and the amount is 0.
    pData->m_dManHour = pTask != nullptr ? pTask->GetDuration() * pData->m_dUse / 100.0 : 0.0;
}

// --- Events --------------------------------------------------------------------------------

QKLong CKJAssignmentManager::BeforeEventProcess(EventArray& /*events*/)
{
    m_setUpdatedCalendars.clear();
    m_setRecalcAssignments.clear();
    m_bDeferErase = true;
    return 0;
}

std::map<QKLong, CKJAssignmentManager::Handler> const& CKJAssignmentManager::EventHandlers()
{
    // The constructor passes these same keys to SetHandledCodes, so one row here both subscribes
    // to an event and routes it to its handler.
    static std::map<QKLong, Handler> const kHandlers = {
        {0x10102, &CKJAssignmentManager::OnEventResourceDel},
        {0x10105, &CKJAssignmentManager::OnEventResourceUpdateType},
        {0x10402, &CKJAssignmentManager::OnEventTaskDel},
        {0x10503, &CKJAssignmentManager::OnEventCalendarUpdate},
    };
    return kHandlers;
}

QKLong CKJAssignmentManager::OnEventHandler(Event* pEvent)
{
    auto const& kHandlers = EventHandlers();
    auto const found = kHandlers.find(static_cast<QKLong>(pEvent->GetClassID()));
    if (found != kHandlers.end())
        (this->*found->second)(pEvent);
    return 0;
}

// The resource's assignments in list order, from its index: deleting a
// resource costs what its assignments cost.
QKLong CKJAssignmentManager::OnEventResourceDel(Event* pEvent)
{
    auto* pResourceEvent = dynamic_cast<CKJEventResource*>(pEvent);
    auto* pRes = pResourceEvent != nullptr ? dynamic_cast<CKJResAssignObject*>(pResourceEvent->m_pResource) : nullptr;
    KJ_ASSERT(pRes);
    EnsureIndex();
    auto const found = m_mapByResource.find(pRes);
    if (found == m_mapByResource.end())
        return 0;
    // A copy is needed because each deletion takes its assignment out of found->second, and the
    // last one erases the map entry itself.
    std::vector<CKJAssignment*> aGone;
    aGone.reserve(found->second.size());
    for (auto const& entry : found->second)
        aGone.push_back(entry.second);
    DeleteAssignments(aGone);
    return 0;
}

// The task's assignments in list order, from its index; the task's entry
// goes whole, so a task with many assignments does not shift it for each.
QKLong CKJAssignmentManager::OnEventTaskDel(Event* pEvent)
{
    auto* pTaskEvent = dynamic_cast<CKJEventTask*>(pEvent);
    auto* pTask = pTaskEvent != nullptr ? dynamic_cast<CKJTask*>(pTaskEvent->m_pTask) : nullptr;
    KJ_ASSERT(pTask);
    EnsureIndex();
    auto const found = m_mapByTask.find(pTask);
    if (found == m_mapByTask.end())
        return 0;
    // With the entry gone, UnindexAssignment finds nothing under this task and skips its linear
    // search. The assignments are still in m_mapListed, so DeleteAssignment accepts them, and the
    // resource index is cleared for each as usual.
    std::vector<CKJAssignment*> const aGone = std::move(found->second);
    m_mapByTask.erase(found);
    DeleteAssignments(aGone);
    return 0;
}

// A worker's assignments take full time, a material's one unit; both start
// again from the amount that follows and are re-planned after the batch.
QKLong CKJAssignmentManager::OnEventResourceUpdateType(Event* pEvent)
{
    auto* pResourceEvent = dynamic_cast<CKJEventResource*>(pEvent);
    auto* pRes = pResourceEvent != nullptr ? dynamic_cast<CKJResAssignObject*>(pResourceEvent->m_pResource) : nullptr;
    KJ_ASSERT(pRes);
    bool const bWorker = pRes->GetType() == eVJResTypeWorker;
    // SetUse re-plans at once, and a worker is planned by its calendar.
    EnsureWorkerCalendar(pRes);
    for (auto it = CreateIteratorByResourceIn(pRes); !it.IsEnd(); ++it) {
        CKJAssignment* pAssignment = *it;
        // SetUse comes first because InitManHour derives the amount from the use. A worker on a
        // task of duration 3 ends with use 100 and amount 3, a material with use 1 and amount 1.
        pAssignment->SetUse(bWorker ? 100.0 : 1.0);
        InitManHour(pAssignment);
        // Needed even after SetUse, which returns without re-planning if the use already had this
        // value and in any case ran before InitManHour set the amount.
        m_setRecalcAssignments.insert(pAssignment);
    }
    return 0;
}

QKLong CKJAssignmentManager::OnEventCalendarUpdate(Event* pEvent)
{
    auto* pCalendarEvent = dynamic_cast<CKJEventCalendarMS*>(pEvent);
    // The calendars are only noted here. Several changes to one calendar in a batch then lead to
    // one pass in CollectCalendarAssignments.
    if (pCalendarEvent != nullptr && pCalendarEvent->m_pCalendar != nullptr)
        m_setUpdatedCalendars.insert(pCalendarEvent->m_pCalendar);
    return 0;
}

// The workers whose calendar changed, directly or through the workspace
// calendar it is based on.
void CKJAssignmentManager::CollectCalendarAssignments()
{
    if (m_setUpdatedCalendars.empty() || Calendars() == nullptr)
        return;
    IKJCalendarMS* pWorkspace = Calendars()->GetWorkspaceCalendarIn();
    bool const bWorkspace = m_setUpdatedCalendars.count(pWorkspace) != 0;
    int const nCount = GetAssignmentCount();
    for (int n = 0; n < nCount; ++n) {
        CKJAssignment* pAssignment = GetAssignmentAt(n);
        // The worker test also guards the line below, which uses the resource without a null
        // check.
        if (pAssignment == nullptr || !pAssignment->IsWorker())
            continue;
        IKJCalendarMS* pCalendar = pAssignment->GetResourceIn()->GetCalendar();
        if (pCalendar == nullptr)
            continue;
        // When the workspace calendar changed, a calendar based on it counts as changed although
        // it raised no event of its own; otherwise only the noted calendars count.
        if ((bWorkspace && pCalendar->GetBaseCalendar() == pWorkspace) || m_setUpdatedCalendars.count(pCalendar) != 0)
            m_setRecalcAssignments.insert(pAssignment);
    }
}

QKLong CKJAssignmentManager::AfterEventProcess(EventArray& /*events*/)
{
    // The batch ends here: later deletions compact the list at once again, and those gathered so
    // far leave it before the assignments are walked.
    m_bDeferErase = false;
    CompactList();
    CollectCalendarAssignments();
    if (m_setRecalcAssignments.empty())
        return 0;
    // The loop runs over a local set, so anything scheduled while re-planning cannot disturb it.
    // The member is cleared explicitly because a moved-from set is not guaranteed to be empty.
    std::set<CKJAssignment*, ByID> const setRecalc = std::move(m_setRecalcAssignments);
    m_setRecalcAssignments.clear();
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // An assignment may be scheduled and then deleted within the same batch, for instance when its
    // resource changes type and is then removed, so each is checked against the list first.
    for (CKJAssignment* pAssignment : setRecalc)
        if (IsListed(pAssignment))
            RecalcAssignment(pAssignment, true, true);
    pContext->EndUpdate();
    return 0;
}

// --- Archive, loading and pasting ---------------------------------------------------------------

void CKJAssignmentManager::Serialize(CQKArch* pArchive)
{
    // Nothing is stored for the list, and data of read version 2 or later holds nothing to read
    // here.
    if (pArchive->IsStoring() || Objects()->GetReadVersion() >= 2)
        return;
    // Older data kept its own copy of the list; the assignments' Init builds it now.
    std::vector<CQKObjectPtrT<CKJAssignment, vj_ClassID>> aDiscarded;
    Objects()->_ReadObjVectorT(pArchive, aDiscarded, true);
}

// An assignment whose resource did not bind cannot be planned: it leaves
// the list, and the report says so. One without a task (copied without it)
// stays, as it plans nothing.
void CKJAssignmentManager::DropUnbound(std::vector<int> const* pOnly)
{
    // A null pOnly means the whole list is examined, as after loading; otherwise the entries
    // outside the given IDs are kept unseen.
    std::set<int> const setOnly = pOnly != nullptr ? std::set<int>(pOnly->begin(), pOnly->end()) : std::set<int>();
    std::size_t const nBefore = Data()->m_aAssignments.size();
    // The list is edited directly, past the order map and indexes, so the caller has to call
    // InvalidateIndex afterwards.
    erase_if(Data()->m_aAssignments, [&](CQKObjectPtrT<CKJAssignment, vj_ClassID> const& ref) {
        CKJAssignment* pAssignment = ref.Get();
        if (pOnly != nullptr && setOnly.count(static_cast<int>(ref.GetID())) == 0)
            return false;
        if (pAssignment == nullptr || pAssignment->IsDelete())
            return true;
        // A file may hold an assignment of no resource; a reference that
        // named one and did not bind, or a paste that left it behind, is damage.
        auto const& resource = pAssignment->Data()->m_pResource;
        // An ID of -1 means no resource was named. On loading, such an assignment stays, while one
        // naming resource 57 that did not bind is dropped; on pasting, both are dropped.
        return resource.Get() == nullptr && (pOnly != nullptr || resource.GetID() != -1);
    });
    std::size_t const nDropped = nBefore - Data()->m_aAssignments.size();
    if (nDropped != 0)
        if (auto* pProjects = Objects()->GetManager<CKJProjectManager>())
            pProjects->AddToLoadReport(
                {"assignments: dropped " + std::to_string(nDropped) + " without a resource"});
}

void CKJAssignmentManager::AfterLoading()
{
    // A read that failed has destroyed the assignments it created.
    erase_if(Data()->m_aAssignments, [this](CQKObjectPtrT<CKJAssignment, vj_ClassID> const& ref) {
        // The ID is looked up and the result compared with the stored pointer, without using the
        // object behind it. This has to precede DropUnbound, which calls methods on the
        // assignments.
        return Objects()->GetObjectByID(static_cast<int>(ref.GetID())) != ref.GetObject();
    });
    DropUnbound(nullptr);
    InvalidateIndex();
    // Old data has neither amounts nor periods.
    if (Objects()->GetReadVersion() > 4)
        return;
    // The amount is derived before the plan is made from it. The count is read afresh on each
    // turn, so the loop stays in range if the list becomes shorter.
    for (int n = 0; n < GetAssignmentCount(); ++n) {
        CKJAssignment* pAssignment = GetAssignmentAt(n);
        InitManHour(pAssignment);
        RecalcAssignment(pAssignment, false, false);
    }
}

void CKJAssignmentManager::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> /*mapOldToNew*/)
{
    DropUnbound(&aNewIDs);
    // The merge below changes resources through the index, so the index must first be marked
    // stale; it is then rebuilt with the pasted assignments' tasks and resources in place.
    InvalidateIndex();
    MergePastedResources(aNewIDs);
}

namespace {

// Notes and calendars do not make resources different.
bool AreTwins(CKJResource* a, CKJResource* b)
{
    // The match is exact, costs included, and covers the type, so a worker and a material of the
    // same name stay separate.
    return a->GetName() == b->GetName() && a->GetGroup() == b->GetGroup() && a->GetEMail() == b->GetEMail() &&
           a->GetStdCost() == b->GetStdCost() && a->GetType() == b->GetType() &&
           a->GetCostAccrual() == b->GetCostAccrual() && a->GetStdCostTimeUnit() == b->GetStdCostTimeUnit();
}

}  // namespace

void CKJAssignmentManager::MergePastedResources(std::vector<int> const& aNewIDs)
{
    auto* pResources = Objects()->GetManager<CKJResourceManager>();
    if (pResources == nullptr)
        return;
    // Pasted resources are kept out of the candidates; otherwise a pasted resource would find
    // itself as its own twin.
    std::set<int> const setNew(aNewIDs.begin(), aNewIDs.end());
    std::vector<CKJResource*> aExisting;
    for (auto it = pResources->CreateIteratorIn(); !it.IsEnd(); ++it)
        if (*it != nullptr && setNew.count(static_cast<int>((*it)->GetID())) == 0)
            aExisting.push_back(*it);
    // Each existing resource serves one pasted resource at most.
    std::map<CKJResAssignObject*, CKJResource*> mapTwins;
    // Whether a pasted object is a resource (or an assignment) is asked once
    // per class: a paste brings a few classes many times over.
    TQKCastMemo<CKJResource> resources;
    for (int nID : aNewIDs) {
        auto* pPasted = resources.Cast(Objects()->GetObjectByID(nID, false));
        if (pPasted == nullptr || !pPasted->IsKindOf(KJClassID::Resource))
            continue;
        auto const twin = std::find_if(aExisting.begin(), aExisting.end(),
                                       [pPasted](CKJResource* pExisting) { return AreTwins(pPasted, pExisting); });
        if (twin == aExisting.end())
            continue;
        mapTwins[pPasted] = *twin;
        // With one existing resource and two identical pasted ones, the first pasted one is merged
        // and the second stays a resource of its own.
        aExisting.erase(twin);
    }
    if (mapTwins.empty())
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // Gathers the pasted resources that gave up an assignment, each once however many assignments
    // it had. A twin that no pasted assignment uses is not gathered and therefore stays.
    std::vector<CKJResource*> aMerged;
    TQKCastMemo<CKJAssignment> assignments;
    for (int nID : aNewIDs) {
        auto* pAssignment = assignments.Cast(Objects()->GetObjectByID(nID, false));
        if (pAssignment == nullptr || !pAssignment->IsKindOf(KJClassID::Assignment))
            continue;
        auto const twin = mapTwins.find(pAssignment->GetResourceIn());
        if (twin == mapTwins.end())
            continue;
        auto* pPasted = static_cast<CKJResource*>(twin->first);
        if (std::find(aMerged.begin(), aMerged.end(), pPasted) == aMerged.end())
            aMerged.push_back(pPasted);
        // The cast selects the overload taking a CKJResAssignObject rather than the interface one.
        pAssignment->SetResource(static_cast<CKJResAssignObject*>(twin->second));
    }
    // Deleting waits until the assignments have moved to their twins, because OnEventResourceDel
    // deletes whatever assignments a removed resource still has.
    for (CKJResource* pPasted : aMerged)
        pResources->DeleteResource(pPasted);
    pContext->EndUpdate();
}
