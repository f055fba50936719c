// The branch manager as a listener of the kernel's internal events: it
// creates and deletes topics and appearances as the project kernel
// announces tasks and tree items, keeps the icons state, and notes what the
// views must measure again. The batch ends with one renumbering per page,
// the measuring of every noted appearance and the layout around every
// topic whose size changed, all in object-ID order.

#include "CQKEventUpdateKernelProp.h"
#include "CQKKernel.h"
#include "CQKKernelMessageBroadcaster.h"
#include "CQKVariant.h"
#include "KJEvents.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTreeItem.h"
#include "KQBranchManager.h"
#include "KQEventManager.h"
#include "QKEventFamilyCast.h"
#include "QKKernelProperty.h"
#include "QKUsualCast.h"
#include "VJBranchSizeKernelMessage.h"

#include <algorithm>

namespace {

CKJTask* TaskOf(CQKEventT<CQKEventEnum>* pEvent)
{
    auto* pTaskEvent = QKEventFamilyCast<CKJEventTask>(pEvent);
    return pTaskEvent != nullptr ? QKUsualCast<CKJTask, CKJTask>(pTaskEvent->m_pTask) : nullptr;
}

CKJTreeItem* TreeItemOf(CQKEventT<CQKEventEnum>* pEvent)
{
    auto* pItemEvent = QKEventFamilyCast<CKJEventTreeItem>(pEvent);
    return pItemEvent != nullptr ? QKUsualCast<CKJTreeItem, CKJTreeItem>(pItemEvent->m_pTreeItem) : nullptr;
}

CKQBranch* BranchOf(CQKEventT<CQKEventEnum>* pEvent)
{
    auto* pBranchEvent = QKEventFamilyCast<CKQEventBranch>(pEvent);
    return pBranchEvent != nullptr ? QKUsualCast<CKQBranch, CKQBranch>(pBranchEvent->m_pObject) : nullptr;
}

}  // namespace

QKLong CKQBranchManager::OnEventHandler(Event* pEvent) { return m_handlers.Dispatch(this, pEvent); }

// Asked before BeforeEventProcess turns the posted room-making moves into
// this batch's round. No handler of the batch changes the numbering setting.
bool CKQBranchManager::PassesOver(CQKEventEnum code) const
{
    return code == CKQEventBranchPosUpdatePos::kCode && (m_bRoomMovesPosted || !IsAutoNumbering());
}

QKLong CKQBranchManager::BeforeEventProcess(EventArray& /*events*/)
{
    m_bRoundOfRoomMoves = std::exchange(m_bRoomMovesPosted, false);
    m_mapOldSizes.clear();
    m_aResizeBranchPos.clear();
    m_setRenumberPages.clear();
    return 0;
}

QKLong CKQBranchManager::AfterEventProcess(EventArray& /*events*/)
{
    RenumberQueuedPages();
    MeasureQueued();
    // Appearances deleted later in the batch have nothing left to lay out,
    // and a topic that had no size yet was never laid out: a new one is
    // placed with its first size.
    auto const mapOldSizes = std::exchange(m_mapOldSizes, {});
    for (auto const& [ref, szOld] : mapOldSizes) {
        CKQBranchPos* pPos = ref.Get();
        CKQBranch* pBranch = pPos != nullptr && !pPos->IsDelete() ? pPos->GetBranchIn() : nullptr;
        if (pBranch != nullptr && (szOld.Width() != 0.0 || szOld.Height() != 0.0)) {
            DoForResize(pPos, szOld, pBranch->GetModSize());
            m_bRoomMovesPosted = true;
        }
    }
    return 0;
}

// The moves made to make room reach us in the next round. They change no
// outline number: a sort they cause reorders tree items, which renumbers
// through the tree's own events. So renumbering after them would only
// measure every topic of the page a second time.
QKLong CKQBranchManager::OnEndFlushEvents()
{
    m_bRoomMovesPosted = false;
    m_bRoundOfRoomMoves = false;
    return 0;
}

void CKQBranchManager::QueueResize(CKQBranchPos* pPos)
{
    if (pPos != nullptr)
        m_aResizeBranchPos.emplace_back(pPos);
}

void CKQBranchManager::QueueRenumber(CKJProject* pPage)
{
    if (pPage != nullptr && IsAutoNumbering())
        m_setRenumberPages.insert(PageRef(pPage));
}

// The size before the batch is what the layout last saw, so the first
// change of a batch is kept.
void CKQBranchManager::RememberOldSize(CKQBranchPos* pPos, TQKSize<double> const& szOld)
{
    if (pPos != nullptr)
        m_mapOldSizes.emplace(PosRef(pPos), szOld);
}

// A layout's batch asks once per moved topic; the answer holds until any
// object's state changes (the property store's included). The store's
// look-up itself counts as a change, so the state is taken after it.
bool CKQBranchManager::IsAutoNumbering() const
{
    if (m_autoNumbering.known && m_autoNumbering.generation == CQKStateUndoObject::StateGeneration())
        return m_autoNumbering.on;
    CQKKernelProperty* pStore = Properties();
    CQKVariant const* pValue = pStore != nullptr ? pStore->GetProperty(KQKernelPropertyID::AutoNumbering) : nullptr;
    m_autoNumbering = {true, pValue != nullptr && pValue->AsBoolean(), CQKStateUndoObject::StateGeneration()};
    return m_autoNumbering.on;
}

// One walk per page, however many of its topics came, went or moved.
void CKQBranchManager::RenumberQueuedPages()
{
    auto const setPages = std::exchange(m_setRenumberPages, {});
    for (PageRef const& ref : setPages) {
        CKJProject* pPage = ref.Get();
        if (pPage != nullptr && !pPage->IsDelete())
            UpdateChildTopics(FindMainIdea(pPage));
    }
}

void CKQBranchManager::MeasureQueued()
{
    CQKKernel* pKernel = GetKernel();
    if (pKernel == nullptr)
        return;
    // A renumbered page queues every topic it holds: a list sorted once
    // costs far less than a set that allocates per topic.
    auto aQueued = std::exchange(m_aResizeBranchPos, {});
    std::sort(aQueued.begin(), aQueued.end());
    aQueued.erase(std::unique(aQueued.begin(), aQueued.end()), aQueued.end());
    for (PosRef const& ref : aQueued) {
        CKQBranchPos* pPos = ref.Get();
        if (pPos == nullptr || pPos->IsDelete())
            continue;
        CVJBranchSizeKernelMessage message;
        message.m_pBranchPos = pPos;
        message.m_bUseDefaultSize = false;
        pKernel->GetMessager()->BroadcastKernelMessage(&message);
        CKQBranch* pBranch = pPos->GetBranchIn();
        if (pBranch != nullptr && (message.m_szSize.Width() > 0.0 || message.m_szSize.Height() > 0.0))
            pBranch->SetSize(message.m_szSize);
    }
}

// --- Handlers ------------------------------------------------------------------------

QKLong CKQBranchManager::OnKnown(Event* /*pEvent*/) { return 0; }

QKLong CKQBranchManager::OnTaskAdd(Event* pEvent)
{
    DoCreateBranch(TaskOf(pEvent));
    return 0;
}

QKLong CKQBranchManager::OnTaskDel(Event* pEvent)
{
    DoDeleteBranch(TaskOf(pEvent));
    return 0;
}

QKLong CKQBranchManager::OnTaskName(Event* pEvent)
{
    if (CKJTask* pTask = TaskOf(pEvent))
        QueueResize(GetBranchPos(pTask->GetTreeItemMasterIn()));
    return 0;
}

void CKQBranchManager::SetIconsBit(CKQBranch* pBranch, int nBit, bool bOn)
{
    if (!m_bAdvancedIconsMode || pBranch == nullptr)
        return;
    int const nState = pBranch->GetIconsState();
    SetIconsState(bOn ? (nState | nBit) : (nState & ~nBit), pBranch);
}

QKLong CKQBranchManager::OnTaskNote(Event* pEvent)
{
    if (CKJTask* pTask = TaskOf(pEvent))
        SetIconsBit(GetBranch(pTask), KQIconsState::Note, !pTask->GetNote().empty());
    return 0;
}

QKLong CKQBranchManager::OnTaskHyperlink(Event* pEvent)
{
    if (CKJTask* pTask = TaskOf(pEvent))
        SetIconsBit(GetBranch(pTask), KQIconsState::Hyperlink,
                    !pTask->GetHyperlink().empty() || pTask->GetHyperlinkToTaskID() != -1);
    return 0;
}

QKLong CKQBranchManager::OnBranchTaskFlags(Event* pEvent)
{
    if (CKQBranch* pBranch = BranchOf(pEvent))
        SetIconsBit(pBranch, KQIconsState::TaskData, pBranch->GetTaskFlags() != 0);
    return 0;
}

QKLong CKQBranchManager::OnTreeItemAdd(Event* pEvent)
{
    CKJTreeItem* pItem = TreeItemOf(pEvent);
    DoCreateBranchPos(pItem);
    if (pItem != nullptr)
        QueueRenumber(pItem->GetProjectIn());
    return 0;
}

QKLong CKQBranchManager::OnTreeItemDel(Event* pEvent)
{
    CKJTreeItem* pItem = TreeItemOf(pEvent);
    DoDeleteBranchPos(pItem);
    if (pItem != nullptr)
        QueueRenumber(pItem->GetProjectIn());
    return 0;
}

QKLong CKQBranchManager::OnTreeItemChangeParent(Event* pEvent)
{
    if (CKJTreeItem* pItem = TreeItemOf(pEvent))
        QueueRenumber(pItem->GetProjectIn());
    return 0;
}

QKLong CKQBranchManager::OnBranchSize(Event* pEvent)
{
    auto* pSizeEvent = dynamic_cast<CKQEventBranchUpdateSize*>(pEvent);
    CKQBranch* pBranch = BranchOf(pEvent);
    if (pBranch == nullptr || pSizeEvent == nullptr)
        return 0;
    // Every page that shows the topic makes room for it.
    for (CKQBranchPos* pPos : GetAppearances(pBranch))
        RememberOldSize(pPos, pSizeEvent->m_szOldSize);
    return 0;
}

QKLong CKQBranchManager::OnBranchRemeasure(Event* pEvent)
{
    if (CKQBranch* pBranch = BranchOf(pEvent))
        QueueResize(pBranch->GetMasterBranchPos());
    return 0;
}

QKLong CKQBranchManager::OnBranchPosMoved(Event* pEvent)
{
    // A layout moves thousands of topics: ask for the numbering once per
    // event before looking up the topic's page.
    if (m_bRoundOfRoomMoves || !IsAutoNumbering())
        return 0;
    auto* pPosEvent = dynamic_cast<CKQEventBranchPos*>(pEvent);
    auto* pPos = pPosEvent != nullptr ? dynamic_cast<CKQBranchPos*>(pPosEvent->m_pObject) : nullptr;
    CKJTreeItem* pItem = pPos != nullptr ? pPos->GetTreeItemIn() : nullptr;
    if (pItem != nullptr && !m_bRoundOfRoomMoves)
        QueueRenumber(pItem->GetProjectIn());
    return 0;
}

// Outline numbers are part of every topic's text.
QKLong CKQBranchManager::OnKernelProperty(Event* pEvent)
{
    auto* pPropertyEvent = dynamic_cast<CQKEventUpdateKernelProp*>(pEvent);
    if (pPropertyEvent == nullptr || pPropertyEvent->GetPropertyID() != KQKernelPropertyID::AutoNumbering)
        return 0;
    for (auto const& [item, pos] : Maps().TreeItemBranchPos())
        QueueResize(pos.Get());
    return 0;
}
