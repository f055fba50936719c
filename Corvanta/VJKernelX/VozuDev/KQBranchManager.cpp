/*
 * Keeps one map from tasks to topics and one from tree items to appearances, and builds on them
 * the look-ups, the neighbour search, creation, deletion and visibility. A request to create or
 * delete a topic changes the project kernel's tasks; the events of that change come back to this
 * manager as a listener, and the topics and appearances follow from them. CreateBranch relies on
 * this path and flushes the events before it looks for its topic. The maps are part of the
 * manager's undo record, so reads go through Maps() and changes through WritableMaps(). The
 * interface forms convert their pointers and call the class forms.
 */
#include "KQBranchManager.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKVariant.h"
#include "KJProject.h"
#include "KJTask.h"
#include "KJTreeItem.h"
#include "KJTreeItemManager.h"
#include "KQEventManager.h"
#include "KQSingleHyperLink.h"
#include "KQUpdateBracket.h"
#include "QKKernelProperty.h"
#include "QKUsualCast.h"

#include <algorithm>
#include <utility>

namespace {

// Deduces the pointed-to type, so that an assignment to a reference field need not spell it out.
template <class T>
CQKObjectPtrT<T, vj_ClassID> RefTo(T* pObject)
{
    return CQKObjectPtrT<T, vj_ClassID>(pObject);
}

// The item's level when it is 0 or 1, else 2: a new topic's name tells
// only those apart, and counting to the root made each new topic of a
// deep branch cost its depth.
int LevelUpToTwo(CKJTreeItem* pItem)
{
    // Starting at -1 makes an item without a parent give -1 and a child of the root give 0. An
    // item nine levels down stops after three steps with 2.
    int nLevel = -1;
    for (CKJTreeItem* pParent = pItem->GetParentIn(); pParent != nullptr && nLevel < 2; pParent = pParent->GetParentIn())
        ++nLevel;
    return nLevel;
}

}  // namespace

CKQBranchManager::CKQBranchManager(CQKKernelContext* pContext) : CQKKernelManager(pContext)
{
    // Each event code the manager listens to is paired with its handler here. A code missing from
    // the table is not among the handled codes set below, so a new handler needs its entry.
    static constexpr Handler::Entry kHandlers[] = {
        {kQKEventUpdateKernelProp, &CKQBranchManager::OnKernelProperty},
        {static_cast<CQKEventEnum>(0x10401), &CKQBranchManager::OnTaskAdd},
        {static_cast<CQKEventEnum>(0x10402), &CKQBranchManager::OnTaskDel},
        {static_cast<CQKEventEnum>(0x10409), &CKQBranchManager::OnTaskName},
        {static_cast<CQKEventEnum>(0x10410), &CKQBranchManager::OnTaskNote},
        {static_cast<CQKEventEnum>(0x10423), &CKQBranchManager::OnTaskHyperlink},
        {static_cast<CQKEventEnum>(0x10701), &CKQBranchManager::OnTreeItemAdd},
        {static_cast<CQKEventEnum>(0x10702), &CKQBranchManager::OnTreeItemDel},
        {static_cast<CQKEventEnum>(0x10703), &CKQBranchManager::OnTreeItemChangeParent},
        {CKQEventBranchUpdate::kCode, &CKQBranchManager::OnKnown},
        {CKQEventBranchUpdateInnerSpacing::kCode, &CKQBranchManager::OnKnown},
        {CKQEventBranchUpdateExternSpacing::kCode, &CKQBranchManager::OnKnown},
        {CKQEventBranchUpdateStyle::kCode, &CKQBranchManager::OnKnown},
        {CKQEventBranchUpdateGrowingAndArrange::kCode, &CKQBranchManager::OnKnown},
        {CKQEventBranchPosAdd::kCode, &CKQBranchManager::OnKnown},
        {CKQEventBranchUpdateTaskFlags::kCode, &CKQBranchManager::OnBranchTaskFlags},
        {CKQEventBranchUpdateSize::kCode, &CKQBranchManager::OnBranchSize},
        {CKQEventBranchUpdateSymbols::kCode, &CKQBranchManager::OnBranchRemeasure},
        {CKQEventBranchUpdateEmbImage::kCode, &CKQBranchManager::OnBranchRemeasure},
        {CKQEventBranchPosUpdatePos::kCode, &CKQBranchManager::OnBranchPosMoved},
    };
    m_handlers.Assign(kHandlers);
    // The codes are read back from the handler map, so this must follow Assign; the two lists then
    // cannot drift apart.
    SetHandledCodes(m_handlers.GetCodes());
}

CKQBranchManager::~CKQBranchManager() = default;


void CKQBranchManager::Init()
{
    // From here on the project kernel's events reach the handlers, and without this registration
    // no topic would follow a new task. With no kernel the manager stays unregistered.
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddListener(this);
}

void CKQBranchManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    // The object manager creates topics and appearances by class ID, as DoCreateBranch and
    // DoCreateBranchPos ask it to, and these entries tell it how.
    factories.emplace(KQClassID::Branch, &CKQBranch::Create);
    factories.emplace(KQClassID::BranchPos, &CKQBranchPos::Create);
}

CQKObjectManager_RTTITyped* CKQBranchManager::Objects() const
{
    return static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
}

CKQEventManager* CKQBranchManager::Events() const { return Objects()->GetManager<CKQEventManager>(); }

CQKKernelProperty* CKQBranchManager::Properties() const { return Objects()->GetManager<CQKKernelProperty>(); }

CKQBranchManagerProp const& CKQBranchManager::Maps() const
{
    // Asked for every topic looked up.
    return *data_t<CKQBranchManagerProp>();
}

// Use this only to change a map. The Writable... accessors of the record then copy a map that is
// still shared with another record, so the older undo state keeps its own content.
CKQBranchManagerProp* CKQBranchManager::WritableMaps() { return static_cast<CKQBranchManagerProp*>(data_x()); }

// --- Look-ups ----------------------------------------------------------------------

CKQBranch* CKQBranchManager::GetBranch(CKJTask* pTask)
{
    return Maps().TaskBranch().Find(pTask);
}

CKQBranchPos* CKQBranchManager::GetBranchPos(CKJTreeItem* pItem)
{
    return Maps().TreeItemBranchPos().Find(pItem);
}

CKQBranchManager::BranchPosList CKQBranchManager::GetAppearances(CKQBranch* pBranch)
{
    BranchPosList aList;
    CKJTask* pTask = pBranch != nullptr ? pBranch->GetTaskIn() : nullptr;
    CKJTreeItem* pMaster = pTask != nullptr ? pTask->GetTreeItemMasterIn() : nullptr;
    if (pMaster == nullptr)
        return aList;
    // Pages already represented. With the master on page A and slaves on A, B and B, the list gets
    // two entries: the master's and the first slave's on B.
    std::vector<CKJProject*> aPages;
    auto add = [&](CKJTreeItem* pItem) {
        CKJProject* pPage = pItem != nullptr ? pItem->GetProjectIn() : nullptr;
        CKQBranchPos* pPos = GetBranchPos(pItem);
        // An item without an appearance returns before its page is noted, so a later item on the
        // same page can still stand for it.
        if (pPos == nullptr || std::find(aPages.begin(), aPages.end(), pPage) != aPages.end())
            return;
        aPages.push_back(pPage);
        aList.push_back(pPos);
    };
    // The master goes first, which gives it precedence over a slave on its own page and puts it at
    // the head of the list.
    add(pMaster);
    for (int n = 0; n < pMaster->GetSlaveTreeItemCount(); ++n)
        add(pMaster->GetSlaveTreeItemIn(n));
    return aList;
}

std::size_t CKQBranchManager::GetBranchCount() const { return Maps().TaskBranch().size(); }
std::size_t CKQBranchManager::GetBranchPosCount() const { return Maps().TreeItemBranchPos().size(); }

// The central topic is the first child of the page's root: no walk needed.
CKQBranchPos* CKQBranchManager::FindMainIdea(CKJProject* pPage)
{
    CKJTreeItemManager* pTree = pPage != nullptr ? pPage->GetTreeItemManagerIn() : nullptr;
    CKJTreeItem* pRoot = pTree != nullptr ? pTree->GetRootIn() : nullptr;
    return pRoot != nullptr ? GetBranchPos(pRoot->GetSubTreeItemIn(0)) : nullptr;
}

CKQBranchManager::BranchPosList CKQBranchManager::GetAllPageBranches(CKJProject* pPage)
{
    BranchPosList aList;
    CKJTreeItemManager* pTree = pPage != nullptr ? pPage->GetTreeItemManagerIn() : nullptr;
    if (pTree == nullptr)
        return aList;
    // The list follows the iterator item by item, and the look-up's result is not tested: an item
    // that has no appearance yet contributes a null pointer, which callers must allow for.
    for (auto it = pTree->CreateIteratorIn(nullptr, true); !it.IsEnd(); ++it)
        aList.push_back(GetBranchPos(*it));
    return aList;
}

std::wstring CKQBranchManager::GetAutoNumber(CKQBranchPos* pPos)
{
    CKQBranch* pBranch = pPos != nullptr ? pPos->GetBranchIn() : nullptr;
    // A callout passes true here and so gets an empty number, while an ordinary topic gets its
    // outline number.
    return pBranch != nullptr ? pBranch->OutlineNumber(pBranch->IsCallout()) : std::wstring();
}

// With bBySubtree an excluded appearance also rules out everything below it: when the common
// parent of the two is the excluded one itself, the candidate lies in its subtree. Without the
// flag only the listed appearances are ruled out.
bool CKQBranchManager::IsExcluded(CKQBranchPos* pCandidate, BranchPosList const& aExcluded, bool bBySubtree)
{
    for (CKQBranchPos* pExcluded : aExcluded)
        if (pExcluded == pCandidate || (bBySubtree && FindCommonParent(pExcluded, pCandidate) == pExcluded))
            return true;
    return false;
}

// The walk of the next (or previous) selection: siblings after, then
// before, then the parent; it never leaves the page's level-0 topics.
CKQBranchPos* CKQBranchManager::FindNeighbour(CKQBranchPos* pStart, BranchPosList const& aExcluded, bool bBySubtree,
                                              bool bForwardWalk)
{
    // Set once the walk has turned round. Without it the forward walk would step from the last
    // sibling to the one before and straight back again, for ever.
    bool bBackward = false;
    for (CKQBranchPos* pCurrent = pStart; pCurrent != nullptr;) {
        CKQBranchPos* pParent = pCurrent->GetParentIn();
        CKJTreeItem* pItem = pCurrent->GetTreeItemIn();
        // A level-0 topic has the page's root as its parent, so the walk ends there with null;
        // other level-0 topics are not offered as neighbours.
        if (pParent == nullptr || pItem == nullptr || pParent->GetLevel() < 0)
            return nullptr;
        int const nIndex = pItem->GetPos();
        int const nCount = pParent->GetSubBranchPosCount();
        // The parent is the fallback when neither branch below finds a sibling to step to.
        CKQBranchPos* pCandidate = pParent;
        // Take four siblings, a start at index 1, and 1, 2 and 3 excluded. The forward walk tries
        // 2 and 3, turns round, tries 2 and 1 again and returns 0. Were 0 excluded as well, the
        // parent would come next. The backward walk from index 1 goes directly to 0 and never
        // looks at 2 or 3.
        if (bForwardWalk && nIndex < nCount - 1 && !bBackward) {
            pCandidate = pParent->GetSubBranchPosIn(nIndex + 1);
        } else if (bForwardWalk ? (nCount > 1 && nIndex > 0) : nIndex >= 1) {
            bBackward = true;
            pCandidate = pParent->GetSubBranchPosIn(nIndex - 1);
        }
        // The start is not tested before the first step, but the way back can pass over it. A
        // caller that does not want the start itself returned must list it in aExcluded.
        if (pCandidate == nullptr || !IsExcluded(pCandidate, aExcluded, bBySubtree))
            return pCandidate;
        pCurrent = pCandidate;
    }
    return nullptr;
}

CKQBranchPos* CKQBranchManager::FindNextBranchPos(CKQBranchPos* pStart, BranchPosList const& aExcluded,
                                                  bool bBySubtree)
{
    return FindNeighbour(pStart, aExcluded, bBySubtree, true);
}

CKQBranchPos* CKQBranchManager::FindPreviosBranchPos(CKQBranchPos* pStart, BranchPosList const& aExcluded,
                                                     bool bBySubtree)
{
    return FindNeighbour(pStart, aExcluded, bBySubtree, false);
}

// --- Creating and deleting on request -------------------------------------------------

CKQBranch* CKQBranchManager::CreateBranch(CKQBranch* pParent, int nIndex)
{
    CKJTask* pParentTask = pParent != nullptr ? pParent->GetTaskIn() : nullptr;
    CQKKernel* pKernel = GetKernel();
    if (pParentTask == nullptr || pKernel == nullptr)
        return nullptr;
    // Opened only after the arguments have been checked, so a refused request makes no update. The
    // new task, the topic that follows from it and its name all fall within this one update.
    CKQUpdateBracket bracket(GetKernelContext());
    CKJTask* pTask = pParentTask->NewSubTaskIn(nIndex);
    if (pTask == nullptr)
        return nullptr;
    // The topic and its appearance come from the task's events.
    pKernel->GetInternalEventManager()->FlushEvents();
    // The look-up finds the topic only because the flush above has let the event handlers create
    // it; moved before the flush, it would find nothing for the new task.
    CKQBranch* pBranch = GetBranch(pTask);
    CKJTreeItem* pItem = pTask->GetTreeItemMasterIn();
    if (pBranch == nullptr || pItem == nullptr)
        return pBranch;
    // The level picks the property that holds the default name. Level 0 is decided first, between
    // central and floating topic; the callout mode comes before level 1, so a callout attached to
    // the central topic is named as a callout and not as a main topic. Anything else keeps the
    // subtopic name.
    int const nLevel = LevelUpToTwo(pItem);
    int nProperty = KQKernelPropertyID::NewSubtopicName;
    if (nLevel == 0) {
        CKQBranchPos* pPos = GetBranchPos(pItem);
        nProperty = pPos != nullptr && pPos->IsMainTopic() ? KQKernelPropertyID::NewCentralTopicName
                                                           : KQKernelPropertyID::NewFloatingTopicName;
    } else if (m_bCreatingCallout) {
        nProperty = KQKernelPropertyID::NewCalloutName;
    } else if (nLevel == 1) {
        nProperty = KQKernelPropertyID::NewMainTopicName;
    }
    CQKKernelProperty* pStore = Properties();
    // When the property store or the property is absent, the task keeps the name it was created
    // with.
    if (CQKVariant* pName = pStore != nullptr ? pStore->GetProperty(nProperty) : nullptr)
        pTask->SetName(pName->AsText());
    return pBranch;
}

int CKQBranchManager::DeleteBranch(CKQBranch* pParent, int nIndex)
{
    CKJTask* pParentTask = pParent != nullptr ? pParent->GetTaskIn() : nullptr;
    // An index out of range is refused before an update is opened. The result is the number of
    // topics deleted, 0 or 1.
    if (pParentTask == nullptr || nIndex < 0 || nIndex >= pParentTask->GetSubTaskCount())
        return 0;
    CKQUpdateBracket bracket(GetKernelContext());
    // Only the task is deleted here; its topic and appearances go when the task's events are
    // handled.
    pParentTask->DeleteSubTask(nIndex);
    return 1;
}

// The topic is looked up among its parent's subtasks first: an appearance
// that cannot be deleted leaves its siblings where they are. Closing the
// gap and the deletion are one undo step.
int CKQBranchManager::DeleteBranchPos(CKQBranchPos* pPos)
{
    if (pPos == nullptr)
        return 0;
    CKQBranchPos* pParentPos = pPos->GetParentIn();
    CKQBranch* pParent = pParentPos != nullptr ? pParentPos->GetBranchIn() : nullptr;
    CKQBranch* pBranch = pPos->GetBranchIn();
    CKJTask* pParentTask = pParent != nullptr ? pParent->GetTaskIn() : nullptr;
    if (pParentTask == nullptr || pBranch == nullptr)
        return 0;
    for (int n = 0; n < pParentTask->GetSubTaskCount(); ++n) {
        // Tasks are compared, not appearances, because the deletion needs the topic's index among
        // the parent's subtasks.
        if (pParentTask->GetSubTaskIn(n) != pBranch->GetTaskIn())
            continue;
        CKQUpdateBracket bracket(GetKernelContext());
        // The gap is closed while the appearance still exists, since its place and size are needed
        // to know what to close. This happens only in automatic mode with the deleting occasion
        // switched on.
        if (IsAutomaticReposition() && (m_nStickyMode & KQStickyMode::Deleting) != 0)
            DoStickTogether(pPos, KQStickyMode::Deleting);
        // DeleteBranch opens a bracket of its own inside the one above, which stays open until the
        // call has returned. It removes the task itself, not just this one tree item.
        return DeleteBranch(pParent, n);
    }
    return 0;
}

// --- Synchronisation primitives ---------------------------------------------------------

CKQBranch* CKQBranchManager::DoCreateBranch(CKJTask* pTask)
{
    if (pTask == nullptr)
        return nullptr;
    // Asking twice for the same task returns the first topic and posts no second event, which
    // keeps the rule of one topic per task.
    if (CKQBranch* pExisting = GetBranch(pTask))
        return pExisting;
    auto* pBranch = dynamic_cast<CKQBranch*>(Objects()->CreateObjectByClassID(KQClassID::Branch));
    if (pBranch == nullptr)
        return nullptr;
    // The topic gets its task and its place in the map before the event is posted, so whoever
    // receives the event can go from task to topic and back.
    pBranch->Data()->m_pTask = RefTo(pTask);
    WritableMaps()->WritableTaskBranch().Set(pTask, pBranch);
    Events()->AddEventBranchAdd(pBranch);
    return pBranch;
}

void CKQBranchManager::DoDeleteBranch(CKJTask* pTask)
{
    CKQBranch* pBranch = GetBranch(pTask);
    if (pBranch == nullptr)
        return;
    pBranch->Delete();
    // The map is keyed by task, so the entry is erased with the pointer passed in; the record of a
    // deleted topic reads as empty and could no longer name its task. The topic pointer is still
    // used for the event after Delete().
    WritableMaps()->WritableTaskBranch().Erase(pTask);
    Events()->AddEventBranchDel(pBranch);
}

void CKQBranchManager::DoDeleteBranch(CKQBranch* pBranch)
{
    // The task is read from the topic's record before the deletion empties it.
    if (pBranch != nullptr)
        DoDeleteBranch(pBranch->GetTaskIn());
}

// Follows DoCreateBranch: an existing appearance is returned as it is, and a new one is linked to
// its tree item and mapped before it is announced.
CKQBranchPos* CKQBranchManager::DoCreateBranchPos(CKJTreeItem* pItem)
{
    if (pItem == nullptr)
        return nullptr;
    if (CKQBranchPos* pExisting = GetBranchPos(pItem))
        return pExisting;
    auto* pPos = dynamic_cast<CKQBranchPos*>(Objects()->CreateObjectByClassID(KQClassID::BranchPos));
    if (pPos == nullptr)
        return nullptr;
    pPos->SetTreeItem(pItem);
    WritableMaps()->WritableTreeItemBranchPos().Set(pItem, pPos);
    Events()->AddEventBranchPosAdd(pPos);
    return pPos;
}

void CKQBranchManager::DoDeleteBranchPos(CKJTreeItem* pItem)
{
    CKQBranchPos* pPos = GetBranchPos(pItem);
    if (pPos == nullptr)
        return;
    // The page is taken from the tree item before the appearance is deleted and travels with the
    // event, so that listeners learn which page has lost it.
    CKJProject* pPage = pItem->GetProjectIn();
    pPos->Delete();
    WritableMaps()->WritableTreeItemBranchPos().Erase(pItem);
    Events()->AddEventBranchPosDel(pPos, pPage);
}

void CKQBranchManager::DoDeleteBranchPos(CKQBranchPos* pPos)
{
    if (pPos != nullptr)
        DoDeleteBranchPos(pPos->GetTreeItemIn());
}

// --- Visibility ------------------------------------------------------------------------

// Hiding hides the whole subtree, showing shows only expanded subtrees. A
// subtree whose flags already hold the value is not entered. Each
// appearance is announced after those below it.
void CKQBranchManager::SetVisible(CKQBranchPos* pPos, bool bVisible)
{
    if (pPos == nullptr || pPos->ReadData() == nullptr || pPos->IsVisible() == bVisible)
        return;
    struct Frame {
        CKQBranchPos* pos;
        bool visible;
        int next;
    };
    // An explicit stack replaces recursion, so a very deep map cannot exhaust the call stack. Each
    // frame remembers the next child to visit.
    std::vector<Frame> aStack{{pPos, bVisible, 0}};
    pPos->Data()->m_bVisible = bVisible;
    while (!aStack.empty()) {
        Frame& frame = aStack.back();
        if (frame.next < frame.pos->GetSubBranchPosCount()) {
            CKQBranchPos* pChild = frame.pos->GetSubBranchPosIn(frame.next++);
            // A child becomes visible only if its parent does and the parent is expanded. Showing
            // a topic with a collapsed child A makes A visible but leaves the topics below A
            // hidden.
            bool const bChild = frame.visible && frame.pos->IsVisibleSubItems();
            if (pChild != nullptr && pChild->ReadData() != nullptr && pChild->IsVisible() != bChild) {
                pChild->Data()->m_bVisible = bChild;
                // Growing the vector can move its frames, so the reference taken above must not be
                // used after this line; the child index was advanced beforehand for that reason.
                aStack.push_back({pChild, bChild, 0});
            }
            continue;
        }
        // Reached when all children are done. For a topic P with changed children A and B the
        // events come in the order A, B, P.
        Events()->AddEventBranchPosUpdateVisible(frame.pos, frame.visible);
        aStack.pop_back();
    }
}

void CKQBranchManager::ShowSubItems(CKQBranchPos* pPos, bool bShow)
{
    if (pPos == nullptr || pPos->ReadData() == nullptr || pPos->IsVisibleSubItems() == bShow)
        return;
    // Expanding a topic that is itself hidden only records the flag: its children stay hidden
    // until SetVisible shows the topic and finds it expanded.
    bool const bChildren = bShow && pPos->IsVisible();
    for (int n = 0; n < pPos->GetSubBranchPosCount(); ++n)
        SetVisible(pPos->GetSubBranchPosIn(n), bChildren);
    // Must come before the stick-together below, because the layout's measurements walk expanded
    // appearances only and would otherwise still count the collapsed children.
    pPos->Data()->m_bVisibleSubItems = bShow;
    Events()->AddEventBranchPosUpdateVisibleSubBranches(pPos, true);
    if (!bShow && IsAutomaticReposition() && (m_nStickyMode & KQStickyMode::Collapsing) != 0)
        DoStickTogether(pPos, KQStickyMode::Collapsing);
}

// --- Modes -------------------------------------------------------------------------------

int CKQBranchManager::SetRepositionMode(int nMode)
{
    // Replaces all mode bits at once and returns the old ones, so a caller can switch modes for a
    // while and restore them afterwards.
    return std::exchange(m_nRepositionMode, nMode);
}

void CKQBranchManager::SetHandleReposition()
{
    // Manual and automatic exclude each other: setting one clears the other, while the advanced
    // bit keeps its value.
    m_nRepositionMode = (m_nRepositionMode | KQRepositionMode::Manual) & ~KQRepositionMode::Automatic;
}

void CKQBranchManager::SetAutomaticReposition()
{
    m_nRepositionMode = (m_nRepositionMode | KQRepositionMode::Automatic) & ~KQRepositionMode::Manual;
}

bool CKQBranchManager::SetAdvancedRepositionMode(bool bOn)
{
    bool const bWas = IsAdvancedRepositionMode();
    m_nRepositionMode = bOn ? (m_nRepositionMode | KQRepositionMode::Advanced)
                            : (m_nRepositionMode & ~KQRepositionMode::Advanced);
    // The returned state is the one before the call, for the caller to put back later.
    return bWas;
}

// --- Interface forms ----------------------------------------------------------------------

namespace {
// A null pointer, or an object of another class, becomes null, and the class forms receive that as
// their argument.
CKQBranch* BranchOf(IKQBranch* p) { return dynamic_cast<CKQBranch*>(p); }
CKQBranchPos* PosOf(IKQBranchPos* p) { return dynamic_cast<CKQBranchPos*>(p); }

CKQBranchManager::BranchPosList PosListOf(std::vector<IKQBranchPos*> const& aList)
{
    CKQBranchManager::BranchPosList aOut;
    aOut.reserve(aList.size());
    // Entries that do not convert stay in the list as null, so the positions match those of the
    // input.
    for (IKQBranchPos* p : aList)
        aOut.push_back(PosOf(p));
    return aOut;
}
}  // namespace

// The converted pointer is what selects the class overload. Passing pParent on unconverted would
// call this same function again without end.
IKQBranch* CKQBranchManager::CreateBranch(IKQBranch* pParent, int nIndex) { return CreateBranch(BranchOf(pParent), nIndex); }
int CKQBranchManager::DeleteBranch(IKQBranch* pParent, int nIndex) { return DeleteBranch(BranchOf(pParent), nIndex); }
int CKQBranchManager::DeleteBranchPos(IKQBranchPos* pPos) { return DeleteBranchPos(PosOf(pPos)); }
IKQBranch* CKQBranchManager::GetBranch(IKJTask* pTask) { return GetBranch(QKUsualCast<CKJTask, CKJTask>(pTask)); }
IKQBranchPos* CKQBranchManager::GetBranchPos(IKJTreeItem* pItem) { return GetBranchPos(dynamic_cast<CKJTreeItem*>(pItem)); }
IKQBranchPos* CKQBranchManager::FindMainIdea(IKJProject* pPage) { return FindMainIdea(dynamic_cast<CKJProject*>(pPage)); }
void CKQBranchManager::GetOrientation(IKQBranchPos* pPos, int& nHorizontal, int& nVertical) { GetOrientation(PosOf(pPos), nHorizontal, nVertical); }
void CKQBranchManager::RepositionInitedByBranch(IKQBranchPos* pPos, bool bNoSort, IKQBranchPos* pParentRef, bool bForce) { RepositionInitedByBranch(PosOf(pPos), bNoSort, PosOf(pParentRef), bForce); }
void CKQBranchManager::MakeSort(IKQBranchPos* pPos, int nType, int nDepth, int nDirection) { MakeSort(PosOf(pPos), nType, nDepth, nDirection); }
void CKQBranchManager::MakeSortWrapper(IKQBranchPos* pPos, int nType, int nDepth, int nDirection) { MakeSortWrapper(PosOf(pPos), nType, nDepth, nDirection); }
void CKQBranchManager::DoForResize(IKQBranchPos* pPos, TQKSize<double> const& szOld, TQKSize<double> const& szNew) { DoForResize(PosOf(pPos), szOld, szNew); }
void CKQBranchManager::SetBranchSize(IKQBranch* pBranch, TQKSize<double> const& szSize) { SetSize(BranchOf(pBranch), szSize); }
void CKQBranchManager::DoForTaskComplete(IKQBranch* pBranch, double dFraction) { DoForTaskComplete(BranchOf(pBranch), dFraction); }
void CKQBranchManager::ProcessingSymbol(IKQBranch* pBranch, int nSymbol) { ProcessingSymbol(BranchOf(pBranch), nSymbol); }
void CKQBranchManager::SetImageID(IKQBranch* pBranch, int nID) { SetImageID(BranchOf(pBranch), nID); }
std::wstring CKQBranchManager::GetAutoNumber(IKQBranchPos* pPos) { return GetAutoNumber(PosOf(pPos)); }
// The interface takes pAfter last, the class form takes it second. Both appearance arguments have
// the same type, so the compiler would not notice if they were swapped.
IKQBranchPos* CKQBranchManager::CreateBranchPos(IKQBranchPos* pParent, double dX, double dY, bool bAutoPosition, IKQBranchPos* pAfter) { return CreateBranchPos(PosOf(pParent), PosOf(pAfter), dX, dY, bAutoPosition); }
IKQBranchPos* CKQBranchManager::CreateBranchPosForCallout(IKQBranchPos* pParent, double dX, double dY, bool bAutoPosition, IKQBranchPos* pAfter) { return CreateBranchPosForCallout(PosOf(pParent), PosOf(pAfter), dX, dY, bAutoPosition); }
void CKQBranchManager::RecalcPosForChangingParent(IKQBranchPos* pPos, IKQBranchPos* pNewParent, IKQBranchPos* pOldParent) { RecalcPosForChangingParent(PosOf(pPos), PosOf(pNewParent), PosOf(pOldParent)); }
void CKQBranchManager::ArrangeBranches(IKQBranchPos* pCentral, int nGrowth, int nOrder) { ArrangeBranches(PosOf(pCentral), nGrowth, nOrder); }

IKQBranchPos* CKQBranchManager::FindPreviosBranchPos(IKQBranchPos* pStart, std::vector<IKQBranchPos*> const& aExcluded,
                                                     bool bBySubtree)
{
    return FindPreviosBranchPos(PosOf(pStart), PosListOf(aExcluded), bBySubtree);
}

IKQBranchPos* CKQBranchManager::FindNextBranchPos(IKQBranchPos* pStart, std::vector<IKQBranchPos*> const& aExcluded,
                                                  bool bBySubtree)
{
    return FindNextBranchPos(PosOf(pStart), PosListOf(aExcluded), bBySubtree);
}

std::vector<IKQBranchPos*> CKQBranchManager::GetAllPageBranches(IKJProject* pPage)
{
    BranchPosList const aList = GetAllPageBranches(dynamic_cast<CKJProject*>(pPage));
    // A vector of class pointers does not convert to a vector of interface pointers, so the list
    // is copied with each pointer converted; null entries stay null.
    return std::vector<IKQBranchPos*>(aList.begin(), aList.end());
}
