/*
 * Keeps the list of links, checks and applies changes to them, and drops links that tree changes
 * have cut. The list in the undo record is the truth; beside it m_mapListed gives each link its
 * place, and two indexes by from and to task, sorted by place, answer the look-ups and are rebuilt
 * from the list when marked stale. Changes run between BeginUpdate and EndUpdate and add an event.
 * During an event batch, deleted links wait in m_setPendingErase and moved tasks are gathered in
 * sets, until AfterEventProcess cuts the links between them and compacts the list.
 */
#include "KJLinkManager.h"

#include "CQKArch.h"
#include "CQKBroadcaster.h"
#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKListener.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "KJAssert.h"
#include "KJCalendarMS.h"
#include "KJCalendarManagerMS.h"
#include "KJDependencyManager.h"
#include "KJEventManager.h"
#include "KJIndexStepAlgorithmT.h"
#include "KJLinkCycleCheckerEx.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "QKCastMemo.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

// A null task touches no link, so walks by task over it are empty.
bool Matches(CKJLink* pLink, CKJTask* pTask, int nType)
{
    switch (nType) {
    case litByMasterTask:
        return pTask != nullptr && pLink->GetTaskFromIn() == pTask;
    case litBySlaveTask:
        return pTask != nullptr && pLink->GetTaskToIn() == pTask;
    case litByBothTasks:
        return pTask != nullptr && (pLink->GetTaskFromIn() == pTask || pLink->GetTaskToIn() == pTask);
    default:
        return true;
    }
}

// The walk's filter: the links of the kind given that touch the task.
std::function<bool(CKJLink*)> LinksTouching(CKJTask* pTask, EKJLinkIteratorType eType)
{
    // The task and the kind are captured by value, so the filter may outlive this call; the task
    // itself must live as long as the walk.
    return [pTask, eType](CKJLink* pLink) { return Matches(pLink, pTask, eType); };
}

}  // namespace

// --- Walks ---------------------------------------------------------------------------

// The live link list.
struct SKJLinkList {
    using Manager = CKJLinkManager;
    using Item = CKJLink;
    using Interface = IKJLink;
    // Count and At both compact the list first, so a walk meets no link that is waiting to be
    // erased and its positions match the count.
    static int Count(Manager* pManager) { return pManager->GetLinkCount(); }
    static Item* At(Manager* pManager, int nIndex) { return pManager->GetLinkAt(nIndex); }
};
using CLinkAlgFull = CKJIndexStepAlgorithmT<SKJLinkList>;

// Undo and redo change the list and the links' ends without the manager.
class CKJLinkManager::CUndoWatcher : public CQKListener {
public:
    explicit CUndoWatcher(CKJLinkManager* pManager) : m_pManager(pManager) {}
    QKLong OnNotify(CQKBroadcaster const* /*pSource*/, CQKNotification* pNotification) override
    {
        auto* pUndo = dynamic_cast<CQKStateUndoNotification*>(pNotification);
        if (pUndo == nullptr || !pUndo->IsStateSwitched())
            return 0;
        // A link still marked here would be stripped by the next CompactList although undo has
        // just put it back.
        m_pManager->DropPendingErase();
        return 0;
    }

private:
    CKJLinkManager* m_pManager;
};

// --- Kernel object and manager ---------------------------------------------------------

CKJLinkManager::CKJLinkManager(CQKKernelContext* pContext)
    : CQKKernelManager(pContext), m_pUndoWatcher(std::make_unique<CUndoWatcher>(this))
{
    m_mapEventHandlers = {
        {static_cast<CQKEventEnum>(0x10402), &CKJLinkManager::OnEventTaskDel},
        {static_cast<CQKEventEnum>(0x10702), &CKJLinkManager::OnEventTreeItemDel},
        {static_cast<CQKEventEnum>(0x10706), &CKJLinkManager::OnEventTreeItemShift},
        {static_cast<CQKEventEnum>(0x10707), &CKJLinkManager::OnEventTreeItemShift},
        {static_cast<CQKEventEnum>(0x10703), &CKJLinkManager::OnEventTreeItemChangeParent},
    };
    SetHandledCodesOf(m_mapEventHandlers);
    if (CQKKernel* pKernel = GetKernel())
        if (auto* pUndo = dynamic_cast<CQKBroadcaster*>(pKernel->GetUndoManager()))
            pUndo->AddListener(m_pUndoWatcher.get());
}

// Defaulted here, where CUndoWatcher is complete, because the unique_ptr that holds it has to
// destroy it.
CKJLinkManager::~CKJLinkManager() = default;

CQKObjectManager_RTTITyped* CKJLinkManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKJEventManager* CKJLinkManager::Events() const { return Objects()->GetManager<CKJEventManager>(); }

void CKJLinkManager::Init()
{
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKJLinkManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories.emplace(KJClassID::Link, &CKJLink::Create);
    factories.emplace(KJClassID::LinkCycleCheckerEx, &CKJLinkCycleCheckerEx::Create);
}

void CKJLinkManager::InitManager()
{
    // Until this has run there is no checker: CheckNewLink then answers NotCheckable for tasks
    // that share a page and IsLinkValid answers false, while CheckCycle for a page accepts.
    Objects()->AddSingeltonClassID(KJClassID::LinkCycleCheckerEx);
    m_pCycleChecker = dynamic_cast<CKJLinkCycleCheckerEx*>(Objects()->CreateObjectByClassID(KJClassID::LinkCycleCheckerEx));
}

void CKJLinkManager::Serialize(CQKArch* pArchive)
{
    // Nothing is written, and from version 2 on nothing is read. The list in older data must still
    // be read, so that the archive moves past it.
    if (pArchive->IsStoring() || Objects()->GetReadVersion() >= 2)
        return;
    // Old data still holds the list, which the links rebuild themselves; a
    // count beyond the bytes left fails the read.
    std::vector<CQKObjectPtrT<CKJLink, vj_ClassID>> aDropped;
    Objects()->_ReadObjVectorT(pArchive, aDropped, true);
}

// The index may have been built while links were not yet bound to their tasks, so it is built anew
// on next use.
void CKJLinkManager::AfterLoading() { InvalidateIndex(); }

void CKJLinkManager::AfterPaste(std::vector<int>& aNewIDs, std::map<int, int> /*mapParams*/)
{
    InvalidateIndex();
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // Whether a pasted object is a link is asked once per class.
    TQKCastMemo<CKJLink> links;
    for (int nID : aNewIDs) {
        auto* pLink = links.Cast(Objects()->GetObjectByID(nID, false));
        if (pLink != nullptr && pLink->IsKindOf(KJClassID::Link))
            Events()->AddEventLinkAdd(pLink);
    }
    pContext->EndUpdate();
}

// --- The list and its indexes ------------------------------------------------------------

int CKJLinkManager::GetLinkCount()
{
    CompactList();
    auto const* pData = static_cast<CKJLinkManagerProp const*>(std::as_const(*this).data_x());
    return pData != nullptr ? static_cast<int>(pData->m_aLinks.size()) : 0;
}

CKJLink* CKJLinkManager::GetLinkAt(int nIndex)
{
    CompactList();
    auto const* pData = static_cast<CKJLinkManagerProp const*>(std::as_const(*this).data_x());
    if (pData == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pData->m_aLinks.size()))
        return nullptr;
    return pData->m_aLinks[static_cast<std::size_t>(nIndex)].Get();
}

// Without compacting: the handlers ask this once per event of a batch.
bool CKJLinkManager::HasLinks() const
{
    auto const* pData = static_cast<CKJLinkManagerProp const*>(data_x());
    // Waiting links are still in the list, so they are subtracted by count: 5 listed and 5 waiting
    // means there are none.
    return pData != nullptr && pData->m_aLinks.size() > m_setPendingErase.Size();
}

// Both indexes from the list, which is the truth after undo, redo, loading
// and pasting.
void CKJLinkManager::RebuildIndex()
{
    m_mapListed.Clear();
    m_mapByMaster.Clear();
    m_mapBySlave.Clear();
    m_nNextOrder = 0;
    // GetLinkCount compacts before the walk, so links waiting to be erased do not return to the
    // indexes.
    int const nCount = GetLinkCount();
    // Both flags go up before the loop because IndexLink does nothing while the index is marked
    // stale.
    m_bListedValid = true;
    m_bIndexValid = true;
    for (int n = 0; n < nCount; ++n) {
        CKJLink* pLink = GetLinkAt(n);
        // A link gets the place of its first entry. The list A, null, B, A gives A place 0 and B
        // place 1, skips the null without using a number and leaves the next place at 3.
        if (pLink != nullptr && m_mapListed.Insert(pLink, m_nNextOrder++).second)
            IndexLink(pLink);
    }
}

void CKJLinkManager::EnsureIndex()
{
    if (!m_bIndexValid || !m_bListedValid)
        RebuildIndex();
}

// Adding a link needs only the places, so a load of many links, which leaves the task indexes
// stale after each one, does not rebuild them each time.
void CKJLinkManager::EnsureListed()
{
    if (!m_bListedValid)
        RebuildIndex();
}

namespace {
bool PlaceBefore(std::pair<std::uint64_t, CKJLink*> const& entry, std::uint64_t nOrder) { return entry.first < nOrder; }
}  // namespace

// A link whose task is not bound (damaged data) is found through no task.
void CKJLinkManager::IndexLink(CKJLink* pLink)
{
    if (!m_bIndexValid)
        return;
    LinkOrder const* pOrder = m_mapListed.Find(pLink);
    if (pOrder == nullptr) {
        // A link the places do not know yet (a list read behind the
        // manager's back): the next look-up rebuilds everything from the list.
        m_bIndexValid = false;
        return;
    }
    auto Index = [nOrder = *pOrder, pLink](TaskIndex& index, CKJTask* pTask) {
        if (pTask == nullptr)
            return;
        TaskLinks& aLinks = index[pTask];
        // Inserting at the lower bound keeps the list sorted by place: a link with place 5 goes
        // between 2 and 7, and a link already entered is not entered twice.
        auto const place = std::lower_bound(aLinks.begin(), aLinks.end(), nOrder, PlaceBefore);
        if (place == aLinks.end() || place->first != nOrder)
            aLinks.emplace(place, nOrder, pLink);
    };
    Index(m_mapByMaster, pLink->GetTaskFromIn());
    Index(m_mapBySlave, pLink->GetTaskToIn());
}

// Looks the link up under the tasks it holds now, so it must run before an end is changed or the
// link is deleted; afterwards the old entries would stay behind.
void CKJLinkManager::UnindexLink(CKJLink* pLink)
{
    if (!m_bIndexValid)
        return;
    LinkOrder const* pOrder = m_mapListed.Find(pLink);
    if (pOrder == nullptr)
        return;
    auto Unindex = [nOrder = *pOrder](TaskIndex& index, CKJTask* pTask) {
        TaskLinks* pLinks = index.Find(pTask);
        if (pLinks == nullptr)
            return;
        auto const place = std::lower_bound(pLinks->begin(), pLinks->end(), nOrder, PlaceBefore);
        if (place != pLinks->end() && place->first == nOrder)
            pLinks->erase(place);
        // A task without links has no key at all, so Find answers null for it and LinksTo can
        // count the tasks that have links.
        if (pLinks->empty())
            index.Erase(pTask);
    };
    Unindex(m_mapByMaster, pLink->GetTaskFromIn());
    Unindex(m_mapBySlave, pLink->GetTaskToIn());
}

void CKJLinkManager::AddToList(CKJLink* pLink)
{
    if (pLink == nullptr)
        return;
    // Without this, a link added again while it still waits to be erased would be taken out by the
    // next compaction.
    CompactList();
    EnsureListed();
    if (!m_mapListed.Insert(pLink, m_nNextOrder).second)
        return;
    ++m_nNextOrder;
    Data()->m_aLinks.emplace_back(pLink);
    // A loaded or pasted link is bound to its tasks later: index it then,
    // once for all of them.
    if (!m_bCreating)
        m_bIndexValid = false;
}

void CKJLinkManager::EraseFromList(CKJLink* pLink)
{
    EnsureIndex();
    UnindexLink(pLink);
    m_mapListed.Erase(pLink);
    // The reference in the list stays until CompactList. Outside an event batch that is at once;
    // within one, deletions can share a pass.
    m_setPendingErase.Insert(pLink, true);
    if (!m_bDeferErase)
        CompactList();
}

// One pass over the list for every link deleted since the last one.
void CKJLinkManager::CompactList()
{
    // Leaving early also keeps mere reads away from the writable record, as Data is reached only
    // when something has to go.
    if (m_setPendingErase.IsEmpty())
        return;
    erase_if(Data()->m_aLinks, [this](CQKObjectPtrT<CKJLink, vj_ClassID> const& ref) {
        return m_setPendingErase.Contains(ref.Get());
    });
    m_setPendingErase.Clear();
}

// Undo and redo bring back the list as it was: nothing waits to leave it.
void CKJLinkManager::DropPendingErase()
{
    m_setPendingErase.Clear();
    InvalidateIndex();
}

CKJLinkManager::TaskLinks const* CKJLinkManager::Find(TaskIndex const& index, CKJTask* pTask)
{
    if (pTask == nullptr)
        return nullptr;
    // The caller passes one of the two members by reference, so a rebuild here fills the very
    // index that is searched next. The result points into it and holds only until the index
    // changes.
    EnsureIndex();
    return index.Find(pTask);
}

namespace {
std::vector<CKJLink*> Values(CKJLinkManager::PlacedLinks const* pLinks)
{
    // The copy lets callers delete links while they go through the result, which changes the index
    // lists underneath.
    std::vector<CKJLink*> aLinks;
    if (pLinks != nullptr)
        aLinks.reserve(pLinks->size());
    if (pLinks != nullptr)
        for (auto const& entry : *pLinks)
            aLinks.push_back(entry.second);
    return aLinks;
}

// In list order, each link once (a link from a task to itself is in both
// of its lists).
void SortByPlace(CKJLinkManager::PlacedLinks& aLinks)
{
    // A place belongs to one link, so equal places mean the same link; unique drops only
    // neighbours and therefore needs the sort first.
    std::sort(aLinks.begin(), aLinks.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    aLinks.erase(std::unique(aLinks.begin(), aLinks.end(), [](auto const& a, auto const& b) { return a.first == b.first; }),
                 aLinks.end());
}
}  // namespace

std::vector<CKJLink*> CKJLinkManager::LinksFrom(CKJTask* pTask) { return Values(Find(m_mapByMaster, pTask)); }

std::vector<CKJLink*> CKJLinkManager::LinksTo(CKJTask* pTask) { return Values(Find(m_mapBySlave, pTask)); }

// Looks only at outgoing links, so each link is met once. With links A to B and B to C and a set
// of A and B, only A to B is kept. The sort puts the IDs in list order, since the set orders tasks
// by address.
std::vector<int> CKJLinkManager::LinkIDsAmong(std::set<CKJTask*> const& setTasks)
{
    PlacedLinks aAmong;
    for (CKJTask* pTask : setTasks)
        if (TaskLinks const* pLinks = Find(m_mapByMaster, pTask))
            for (auto const& entry : *pLinks)
                if (setTasks.count(entry.second->GetTaskToIn()) != 0)
                    aAmong.push_back(entry);
    SortByPlace(aAmong);
    std::vector<int> aIDs;
    aIDs.reserve(aAmong.size());
    for (auto const& entry : aAmong)
        aIDs.push_back(static_cast<int>(entry.second->GetID()));
    return aIDs;
}

// Asked once per task in every schedule pass, where mostly a single task of
// the list has links: those come out as they are, with no merge.
std::vector<CKJLink*> CKJLinkManager::LinksTo(std::vector<CKJTask*> const& aTasks)
{
    TaskLinks const* pOnly = nullptr;
    std::size_t nFound = 0;
    for (CKJTask* pTask : aTasks)
        if (TaskLinks const* pLinks = Find(m_mapBySlave, pTask)) {
            pOnly = pLinks;
            ++nFound;
        }
    // pOnly stays valid through the loop because the first Find brings the index up to date and
    // the later ones change nothing. With no hit it is null and Values gives an empty list.
    if (nFound <= 1)
        return Values(pOnly);
    TaskLinks merged;
    for (CKJTask* pTask : aTasks)
        if (TaskLinks const* pLinks = Find(m_mapBySlave, pTask))
            merged.insert(merged.end(), pLinks->begin(), pLinks->end());
    SortByPlace(merged);
    return Values(&merged);
}

// Both ends merged by list order; a link from the task to itself comes once.
std::vector<CKJLink*> CKJLinkManager::LinksOf(CKJTask* pTask)
{
    TaskLinks merged;
    if (TaskLinks const* pFrom = Find(m_mapByMaster, pTask))
        merged = *pFrom;
    if (TaskLinks const* pTo = Find(m_mapBySlave, pTask))
        merged.insert(merged.end(), pTo->begin(), pTo->end());
    SortByPlace(merged);
    return Values(&merged);
}

// --- Validation and changes ------------------------------------------------------------------

CKJLink* CKJLinkManager::FindLink(CKJTask* pFrom, CKJTask* pTo)
{
    // The type plays no part: one link from pFrom to pTo is enough for CheckNewLink to refuse a
    // second.
    if (TaskLinks const* pLinks = Find(m_mapByMaster, pFrom))
        for (auto const& [nOrder, pLink] : *pLinks)
            if (pLink->GetTaskToIn() == pTo)
                return pLink;
    return nullptr;
}

int CKJLinkManager::CheckNewLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, CKJLink* pLink)
{
    if (pFrom == nullptr || pTo == nullptr)
        return KJLinkResult::NoCommonProject;
    if (FindLink(pFrom, pTo) != nullptr)
        return KJLinkResult::AlreadyExists;
    CKJTreeItem* pMaster = pFrom->GetTreeItemMasterIn();
    if (pMaster == nullptr)
        return KJLinkResult::NoCommonProject;
    // The pages showing pFrom are tried in turn, its master item's page first, and the first one
    // that also shows pTo settles that the two have a page in common. If pFrom is on P1 and P2 and
    // pTo only on P2, P1 is passed over and the cycle test runs once, at P2.
    std::vector<CKJTreeItem*> aItems{pMaster};
    for (int n = 0; n < pMaster->GetSlaveTreeItemCount(); ++n)
        aItems.push_back(pMaster->GetSlaveTreeItemIn(n));
    for (CKJTreeItem* pItem : aItems) {
        CKJProject* pProject = pItem != nullptr ? pItem->GetProjectIn() : nullptr;
        if (pProject == nullptr || pTo->FindTreeItemForTaskByProjectIn(pProject) == nullptr)
            continue;
        return m_pCycleChecker != nullptr ? m_pCycleChecker->CheckCycle(pFrom, pTo, eType, pLink)
                                          : KJLinkResult::NotCheckable;
    }
    return KJLinkResult::NoCommonProject;
}

int CKJLinkManager::NewLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit,
                            bool bByMod)
{
    if (int const nResult = CheckNewLink(pFrom, pTo, eType, nullptr); nResult != KJLinkResult::Accepted)
        return nResult;
    // The lag is converted only after the link is accepted; the unit is stored as given, and
    // without a calendar manager so is the lag.
    if (bByMod)
        if (auto* pCalendars = Objects()->GetManager<CKJCalendarManagerMS>())
            dLag = pCalendars->TimePeriodByMod2TimePeriod(dLag, eUnit);
    AddLink(pFrom, pTo, eType, dLag, eUnit);
    return KJLinkResult::Accepted;
}

int CKJLinkManager::EnterLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit)
{
    // Neither a common page nor a cycle is tested here, so the caller answers for both; only null
    // ends, a link to itself and a repeated pair are refused.
    if (pFrom == nullptr || pTo == nullptr || pFrom == pTo)
        return KJLinkResult::NoCommonProject;
    if (FindLink(pFrom, pTo) != nullptr)
        return KJLinkResult::AlreadyExists;
    AddLink(pFrom, pTo, eType, dLag, eUnit);
    return KJLinkResult::Accepted;
}

void CKJLinkManager::AddLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit)
{
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // While the flag is up, AddToList leaves the task indexes valid although the new link has no
    // tasks yet; IndexLink enters it below once its ends are set. Without the flag each new link
    // would force a full rebuild.
    m_bCreating = true;
    auto* pLink = dynamic_cast<CKJLink*>(Objects()->CreateObjectByClassID(KJClassID::Link));
    m_bCreating = false;
    KJ_ASSERT(pLink);
    CKJLinkProp* pData = pLink->Data();
    pData->m_pTaskFrom = pFrom;
    pData->m_pTaskTo = pTo;
    pData->m_eLinkType = eType;
    pData->m_dLag = dLag;
    pData->m_eLagUnit = eUnit;
    IndexLink(pLink);
    Events()->AddEventLinkAdd(pLink);
    pContext->EndUpdate();
}

void CKJLinkManager::DeleteLink(CKJTask* pFrom, CKJTask* pTo, EVJLinkType eType)
{
    CKJLink* pFound = nullptr;
    // Unlike FindLink this also compares the type. The link is only remembered here, because
    // erasing it inside the loop would change the list being walked.
    if (TaskLinks const* pLinks = Find(m_mapByMaster, pFrom)) {
        for (auto const& [nOrder, pLink] : *pLinks) {
            if (pLink->GetTaskToIn() == pTo && pLink->GetLinkType() == eType) {
                pFound = pLink;
                break;
            }
        }
    }
    if (pFound == nullptr)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    // The index entries are found through the link's tasks, so it leaves the indexes before
    // Delete. The event is given pFrom and pTo because a deleted link may no longer answer them.
    EraseFromList(pFound);
    pFound->Delete();
    Events()->AddEventLinkDel(pFound, pFrom, pTo);
    pContext->EndUpdate();
}

int CKJLinkManager::SetTaskFrom(CKJLink* pLink, CKJTask* pTask)
{
    CKJTask* pOld = pLink->GetTaskFromIn();
    if (pTask == pOld)
        return KJLinkResult::Accepted;
    // The change is checked like a new link between the two ends, so a pair already joined is
    // refused, and a refusal leaves the link as it was.
    if (int const nResult = CheckNewLink(pTask, pLink->GetTaskToIn(), pLink->GetLinkType(), pLink);
        nResult != KJLinkResult::Accepted)
        return nResult;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    Events()->AddEventLinkUpdateFrom(pLink, pOld, pTask);
    EnsureIndex();
    // The old entry has to go while the link still holds pOld. Its place is unchanged, so it
    // enters the new task's list in list order and not at the end.
    UnindexLink(pLink);
    pLink->Data()->m_pTaskFrom = pTask;
    IndexLink(pLink);
    pContext->EndUpdate();
    return KJLinkResult::Accepted;
}

int CKJLinkManager::SetTaskTo(CKJLink* pLink, CKJTask* pTask)
{
    CKJTask* pOld = pLink->GetTaskToIn();
    if (pTask == pOld)
        return KJLinkResult::Accepted;
    if (int const nResult = CheckNewLink(pLink->GetTaskFromIn(), pTask, pLink->GetLinkType(), pLink);
        nResult != KJLinkResult::Accepted)
        return nResult;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    Events()->AddEventLinkUpdateTo(pLink, pOld, pTask);
    EnsureIndex();
    // UnindexLink and IndexLink handle both ends, so the from side is taken out too and put back
    // at the same place.
    UnindexLink(pLink);
    pLink->Data()->m_pTaskTo = pTask;
    IndexLink(pLink);
    pContext->EndUpdate();
    return KJLinkResult::Accepted;
}

// The link itself already joins its two tasks, so a change of type needs no
// validation, and a change made is a success.
int CKJLinkManager::SetLinkType(CKJLink* pLink, EVJLinkType eType)
{
    EVJLinkType const eOld = pLink->GetLinkType();
    if (eOld == eType || pLink->Data() == nullptr)
        return KJLinkResult::Accepted;
    // The link itself joins its two tasks, so a link that may stay answers
    // "already exists"; any other answer refuses the change.
    int const nResult = CheckNewLink(pLink->GetTaskFromIn(), pLink->GetTaskToIn(), eType, pLink);
    if (nResult != KJLinkResult::Accepted && nResult != KJLinkResult::AlreadyExists)
        return nResult;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    Events()->AddEventLinkUpdateType(pLink, eOld, eType);
    pLink->Data()->m_eLinkType = eType;
    pContext->EndUpdate();
    return nResult;
}

void CKJLinkManager::SetLag(CKJLink* pLink, double dLag, EVJStdTime eUnit)
{
    double const dOld = pLink->GetLag();
    // A new unit alone is a change too: going from 2.0 of one unit to 2.0 of another passes this
    // test, and the event then carries 2.0 as both old and new lag.
    if ((dOld == dLag && pLink->GetLagUnit() == eUnit) || pLink->Data() == nullptr)
        return;
    CQKKernelContext* pContext = GetKernelContext();
    pContext->BeginUpdate();
    Events()->AddEventLinkUpdateLag(pLink, dOld, dLag);
    pLink->Data()->m_dLag = dLag;
    pLink->Data()->m_eLagUnit = eUnit;
    pContext->EndUpdate();
}

void CKJLinkManager::SetLagByMod(CKJLink* pLink, double dValue, EVJStdTime eUnit)
{
    auto* pCalendars = Objects()->GetManager<CKJCalendarManagerMS>();
    SetLag(pLink, pCalendars != nullptr ? pCalendars->TimePeriodByMod2TimePeriod(dValue, eUnit) : dValue, eUnit);
}

bool CKJLinkManager::IsLinkValid(CKJLink* pLink)
{
    return m_pCycleChecker != nullptr && m_pCycleChecker->GetProjectForLink(pLink) != nullptr;
}

int CKJLinkManager::CheckCycle(CKJProject* pProject, CKJTask* pTask, int nPos)
{
    return m_pCycleChecker != nullptr ? m_pCycleChecker->CheckCycle(pProject, pTask, nPos) : KJLinkResult::Accepted;
}

// --- Interface forms ----------------------------------------------------------------------------

int CKJLinkManager::NewLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType eType, double dLag, EVJStdTime eUnit,
                            bool bByMod)
{
    return NewLink(TaskOf(pFrom), TaskOf(pTo), eType, dLag, eUnit, bByMod);
}

void CKJLinkManager::DeleteLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType eType)
{
    DeleteLink(TaskOf(pFrom), TaskOf(pTo), eType);
}

// The type asked for is not used; the first link between the two tasks in list order is returned,
// of whatever type.
IKJLink* CKJLinkManager::FindLink(IKJTask* pFrom, IKJTask* pTo, EVJLinkType /*eType*/)
{
    return FindLink(TaskOf(pFrom), TaskOf(pTo));
}

// The direction is 1 for forward and -1 for backward. The filter is tried on the links of the
// whole list, so where only one task's links matter LinksFrom, LinksTo and LinksOf cost less.
IteratorT<CKJLink*> CKJLinkManager::MakeIterator(int nDirection, CKJTask* pTask, EKJLinkIteratorType eType)
{
    return IteratorT<CKJLink*>(new CLinkAlgFull(this, nDirection, LinksTouching(pTask, eType)));
}

// A missing task gives an empty walk, as the kernel's own walks do.
IteratorT<IKJLink*> CKJLinkManager::MakeInterfaceIterator(int nDirection, IKJTask* pTask, EKJLinkIteratorType eType)
{
    return IteratorT<IKJLink*>(new CLinkAlgFull(this, nDirection, LinksTouching(TaskOf(pTask), eType)));
}

IteratorT<CKJLink*> CKJLinkManager::CreateIteratorIn() { return IteratorT<CKJLink*>(new CLinkAlgFull(this, 1)); }
IteratorT<CKJLink*> CKJLinkManager::CreateRIteratorIn() { return IteratorT<CKJLink*>(new CLinkAlgFull(this, -1)); }
IteratorT<CKJLink*> CKJLinkManager::CreateIteratorByMasterTaskIn(CKJTask* p) { return MakeIterator(1, p, litByMasterTask); }
IteratorT<CKJLink*> CKJLinkManager::CreateRIteratorByMasterTaskIn(CKJTask* p) { return MakeIterator(-1, p, litByMasterTask); }
IteratorT<CKJLink*> CKJLinkManager::CreateIteratorBySlaveTaskIn(CKJTask* p) { return MakeIterator(1, p, litBySlaveTask); }
IteratorT<CKJLink*> CKJLinkManager::CreateRIteratorBySlaveTaskIn(CKJTask* p) { return MakeIterator(-1, p, litBySlaveTask); }
IteratorT<CKJLink*> CKJLinkManager::CreateIteratorByBothTasksIn(CKJTask* p) { return MakeIterator(1, p, litByBothTasks); }
IteratorT<CKJLink*> CKJLinkManager::CreateRIteratorByBothTasksIn(CKJTask* p) { return MakeIterator(-1, p, litByBothTasks); }

IteratorT<IKJLink*> CKJLinkManager::CreateIterator() { return IteratorT<IKJLink*>(new CLinkAlgFull(this, 1)); }
IteratorT<IKJLink*> CKJLinkManager::CreateRIterator() { return IteratorT<IKJLink*>(new CLinkAlgFull(this, -1)); }
IteratorT<IKJLink*> CKJLinkManager::CreateIteratorByMasterTask(IKJTask* p) { return MakeInterfaceIterator(1, p, litByMasterTask); }
IteratorT<IKJLink*> CKJLinkManager::CreateRIteratorByMasterTask(IKJTask* p) { return MakeInterfaceIterator(-1, p, litByMasterTask); }
IteratorT<IKJLink*> CKJLinkManager::CreateIteratorBySlaveTask(IKJTask* p) { return MakeInterfaceIterator(1, p, litBySlaveTask); }
IteratorT<IKJLink*> CKJLinkManager::CreateRIteratorBySlaveTask(IKJTask* p) { return MakeInterfaceIterator(-1, p, litBySlaveTask); }
IteratorT<IKJLink*> CKJLinkManager::CreateIteratorByBothTasks(IKJTask* p) { return MakeInterfaceIterator(1, p, litByBothTasks); }
IteratorT<IKJLink*> CKJLinkManager::CreateRIteratorByBothTasks(IKJTask* p) { return MakeInterfaceIterator(-1, p, litByBothTasks); }

// --- Events ---------------------------------------------------------------------------------------

QKLong CKJLinkManager::BeforeEventProcess(EventArray& /*events*/)
{
    // The sets belong to one batch; a task left from the last one would cut links that nothing has
    // moved.
    m_setShiftedTasks.clear();
    m_setShiftedSubTasks.clear();
    m_setReparentedTasks.clear();
    m_setReparentedSubTasks.clear();
    m_bDeferErase = true;
    return 0;
}

QKLong CKJLinkManager::OnEventHandler(Event* pEvent)
{
    auto const found = m_mapEventHandlers.find(pEvent->GetClassID());
    if (found == m_mapEventHandlers.end())
        return -1;
    return (this->*found->second)(pEvent);
}

// Each with its own event, in the order given; a link that an earlier
// deletion took along is passed over.
void CKJLinkManager::DeleteLinks(std::vector<CKJLink*> const& aLinks)
{
    for (CKJLink* pLink : aLinks)
        if (!pLink->IsDelete())
            DeleteLink(pLink->GetTaskFromIn(), pLink->GetTaskToIn(), pLink->GetLinkType());
}

// The task's links in list order (only those whose tasks share no page any
// more, with bOnlyInvalid): found through the indexes, so deleting many
// tasks costs what their links cost, not a walk over every link per task.
void CKJLinkManager::DeleteLinksOf(CKJTask* pTask, bool bOnlyInvalid)
{
    std::vector<CKJLink*> aCut = LinksOf(pTask);
    if (bOnlyInvalid)
        std::erase_if(aCut, [this](CKJLink* pLink) { return IsLinkValid(pLink); });
    DeleteLinks(aCut);
}

QKLong CKJLinkManager::OnEventTaskDel(Event* pEvent)
{
    if (!HasLinks())
        return 0;
    auto* pTaskEvent = dynamic_cast<CKJEventTaskDel*>(pEvent);
    if (pTaskEvent != nullptr && pTaskEvent->m_pTask != nullptr)
        DeleteLinksOf(TaskOf(pTaskEvent->m_pTask), false);
    return 0;
}

QKLong CKJLinkManager::OnEventTreeItemDel(Event* pEvent)
{
    if (!HasLinks())
        return 0;
    auto* pDel = dynamic_cast<CKJEventTreeItemDel*>(pEvent);
    // Losing one tree item need not part a task from its neighbours: a link stays when its tasks
    // are still connected through another page, as IsLinkValid tells.
    if (pDel != nullptr && pDel->m_pTask != nullptr)
        DeleteLinksOf(TaskOf(pDel->m_pTask), true);
    return 0;
}

QKLong CKJLinkManager::OnEventTreeItemShift(Event* pEvent)
{
    if (!HasLinks())
        return 0;
    auto* pItemEvent = dynamic_cast<CKJEventTreeItem*>(pEvent);
    // The item is only noted here. Its links are judged after the batch, when it is known which
    // tasks moved together.
    if (auto* pItem = pItemEvent != nullptr ? dynamic_cast<CKJTreeItem*>(pItemEvent->m_pTreeItem) : nullptr)
        AddMovedItem(pItem, m_setShiftedTasks, m_setShiftedSubTasks);
    return 0;
}

QKLong CKJLinkManager::OnEventTreeItemChangeParent(Event* pEvent)
{
    if (!HasLinks())
        return 0;
    auto* pMove = dynamic_cast<CKJEventTreeItemChangeParent*>(pEvent);
    auto* pItem = pMove != nullptr ? dynamic_cast<CKJTreeItem*>(pMove->m_pTreeItem) : nullptr;
    if (pItem != nullptr && !pItem->IsDelete())
        AddMovedItem(pItem, m_setReparentedTasks, m_setReparentedSubTasks);
    return 0;
}

// Keeps the two sets apart whatever the order of events. Moving P with its child C first gives P
// as moved and C as below; an event for C itself then takes C from below to moved. With C's event
// first, the walk from P finds C already moved and passes it over.
void CKJLinkManager::AddMovedItem(CKJTreeItem* pItem, TaskSet& setMoved, TaskSet& setBelow)
{
    if (CKJTask* pTask = pItem->AsTaskIn()) {
        setMoved.insert(pTask);
        setBelow.erase(pTask);
    }
    CKJTreeItemManager* pTree = pItem->GetTreeItemManagerIn();
    if (pTree == nullptr)
        return;
    for (auto it = pTree->CreateIteratorIn(pItem, true); !it.IsEnd(); ++it)
        if (CKJTask* pTask = (*it)->AsTaskIn(); pTask != nullptr && setMoved.count(pTask) == 0)
            setBelow.insert(pTask);
}

QKLong CKJLinkManager::AfterEventProcess(EventArray& /*events*/)
{
    // The cut runs while erasing is still deferred, so the links it deletes leave the list
    // together in the CompactList below.
    CutMovedLinks();
    m_bDeferErase = false;
    CompactList();
    return 0;
}

void CKJLinkManager::CutMovedLinks()
{
    if (m_setShiftedTasks.empty() && m_setReparentedTasks.empty())
        return;
    auto Cuts = [](CKJLink* pLink, TaskSet const& set) {
        // True when exactly one end is in the set. With A and B moved, a link from A to B passes
        // and one from A to C is cut. The four sets are judged one by one, so a link between a
        // moved task and one that is only in the set of tasks below is cut as well.
        return (set.count(pLink->GetTaskFromIn()) > 0) != (set.count(pLink->GetTaskToIn()) > 0);
    };
    std::vector<CKJLink*> aCut;
    // Links are gathered first and deleted afterwards, so that positions stay fixed during the
    // walk.
    for (int n = 0; n < GetLinkCount(); ++n) {
        CKJLink* pLink = GetLinkAt(n);
        if (pLink != nullptr && (Cuts(pLink, m_setShiftedTasks) || Cuts(pLink, m_setShiftedSubTasks) ||
                                 Cuts(pLink, m_setReparentedTasks) || Cuts(pLink, m_setReparentedSubTasks)))
            aCut.push_back(pLink);
    }
    DeleteLinks(aCut);
}

// --- Link bounds -----------------------------------------------------------------------------------

bool CKJLinkManager::GetBorderValueForTask(double& dStart, bool& bHasStart, double& dFinish, bool& bHasFinish,
                                           CKJTask* pTask)
{
    // The flags are cleared before any early return; dStart and dFinish are written only when
    // their flag is set, so the caller reads them only then.
    bHasStart = false;
    bHasFinish = false;
    auto* pDependencies = Objects()->GetManager<CKJDependencyManager>();
    auto* pCalendars = Objects()->GetManager<CKJCalendarManagerMS>();
    if (pDependencies == nullptr || pCalendars == nullptr || pTask == nullptr)
        return false;
    CKJCalendarMS* pCalendar = pCalendars->GetWorkspaceCalendarIn();
    if (pCalendar == nullptr)
        return false;
    std::vector<CKJTaskDependency> const& aMasters = pDependencies->MastersByTask(pTask);
    auto Offset = [pCalendar](double dDate, double dLag) {
        // dResult starts as the date itself, so it has a defined value even if GetFinish leaves it
        // alone.
        double dResult = dDate;
        pCalendar->GetFinish(dDate, dLag, dResult, nullptr);
        return dResult;
    };
    auto Raise = [](double& rBound, bool& rHas, double dCandidate) {
        // The first candidate is taken whatever rBound held before, and later ones only if
        // greater: 10, 14, 12 leaves 14.
        if (!rHas || dCandidate > rBound)
            rBound = dCandidate;
        rHas = true;
    };
    for (CKJTaskDependency const& dependency : aMasters) {
        CKJTask* pMaster = dependency.m_pMaster;
        if (pMaster == nullptr)
            continue;
        // The type names the master's end first and the bounded end of this task second. Start
        // bounds go through the forward calendar search and finish bounds through the backward
        // one. Two FinishToStart masters that give 5 and 8 set dStart to 8 and leave the finish
        // flag down.
        switch (dependency.m_eLinkType) {
        case eVJLinkStartToStart:
            Raise(dStart, bHasStart,
                  pCalendar->GetNextForwardRestTime(Offset(pMaster->GetStartDate(), dependency.m_dLag)));
            break;
        case eVJLinkStartToFinish:
            Raise(dFinish, bHasFinish,
                  pCalendar->GetNextBackwardRestTime(Offset(pMaster->GetStartDate(), dependency.m_dLag)));
            break;
        case eVJLinkFinishToStart:
            Raise(dStart, bHasStart,
                  pCalendar->GetNextForwardRestTime(Offset(pMaster->GetFinishDate(), dependency.m_dLag)));
            break;
        case eVJLinkFinishToFinish:
            Raise(dFinish, bHasFinish,
                  pCalendar->GetNextBackwardRestTime(Offset(pMaster->GetFinishDate(), dependency.m_dLag)));
            break;
        // A dependency of another type sets no bound.
        default:
            break;
        }
    }
    return bHasStart || bHasFinish;
}
