// The page's batch refresh: the kernel-event handlers note in two queues
// what changed about which topic and relation of the page, and the end of
// the batch brings the drawings and outline rows in step in one pass.
//
// The queues are keyed by address, which must never decide an order:
// deletions and updates run by object ID (updates by tree level first, so
// parents are sized before their sub-topics), additions in the page's tree
// order, so that a parent's row always exists before its sub-topics' rows.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "CKQGridControl.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDataManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKGridControlNode.h"
#include "CQKObjectManager_RTTITyped.h"
#include "QKDRemovalBatch.h"
#include "QKDSelectionBatch.h"
#include "QKDWholeRepaint.h"
#include "QKEventFamilyCast.h"
#include "QKUsualCast.h"
#include "CQKVariant.h"
#include "IKJAssignment.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKQAttachedObject.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKQRelation.h"
#include "IKQRelationManager.h"
#include "IteratorT.h"
#include "IQKKernel.h"
#include "KJEvents.h"
#include "KQBranchManager.h"
#include "KQEvents.h"
#include "QKKernelProperty.h"

namespace view_controller_events {

using KernelEvent = CKQVozuDevViewController::KernelEvent;

constexpr int kAutoNumberingProperty = 304;
// Bits that make the draw manager's bracket worth opening, and bits that
// may change the topics' order.
constexpr QKULong kDrawUpdateBits = 0x1030;
constexpr QKULong kRenumberBits = 0x4030;
// Every bit of a topic's queue entry the update step refreshes.
constexpr QKULong kUpdateBits = 0x3FFFFF;
// Preset item of relations.
constexpr int kRelationPresetItem = 10;
// From this many queued topics on, the refresh repaints the whole view once
// instead of each drawing's areas (past a screenful their union would).
constexpr std::size_t kWholeRepaintTopics = 256;

// The result is null both when the event is of another family and when it names no object.
// Handlers pass it on unchecked, so the queueing methods have to sort out null themselves.
template <class Family>
auto* ObjectOf(KernelEvent* event)
{
    auto* family = QKEventFamilyCast<Family>(event);
    return family != nullptr ? family->m_pObject : nullptr;
}

// The same for a handler whose events are nearly all of one class: a
// bracket of thousands of topics posts over ten moves per topic, and the
// cast across the event's bases cost more than queueing the move.
template <class Family, class Usual>
auto* ObjectOf(KernelEvent* event)
{
    Family* family = QKUsualCast<Family, Usual>(event);
    return family != nullptr ? family->m_pObject : nullptr;
}

IKJTask* TaskOf(KernelEvent* event)
{
    auto* family = QKEventFamilyCast<CKJEventTask>(event);
    return family != nullptr ? family->m_pTask : nullptr;
}

// The topic's position on the page, or null when the topic shows nowhere
// on it: IsMyBranch's answer and the position in one look-up, which a
// bracket of thousands of topics asks for several times per topic.
IKQBranchPos* PositionOnPage(IKQBranch* topic, IKJProject* page)
{
    // The page and deletion tests come first, so a deleted topic is never looked up. Callers need
    // no separate test for belonging to the page: a position that is not null is on it.
    return page != nullptr && topic != nullptr && !topic->IsDelete() ? topic->FindBranchPosByPage(page) : nullptr;
}

// A position without a tree item counts as level 0 and therefore sorts among the first in the
// update step.
int LevelOf(IKQBranchPos* position)
{
    IKJTreeItem* item = position->GetTreeItem();
    return item != nullptr ? item->GetLevel() : 0;
}

}  // namespace view_controller_events

// --- Queues -----------------------------------------------------------------------------------

void CKQVozuDevViewController::MapBranchUpdate(IKQBranch* topic, QKULong mask)
{
    // The marks are or-ed in, so a dozen events on one topic end as one entry and one refresh.
    // Unlike MapBranchPosUpdate, this way in leaves m_bDrawUpdate and m_bRenumber alone, whatever
    // bits the mask has.
    if (IKQBranchPos* position = view_controller_events::PositionOnPage(topic, m_pProject))
        m_mapChangedBranchPos[position] |= mask;
}

void CKQVozuDevViewController::MapBranchPosUpdate(IKQBranchPos* position, QKULong mask)
{
    using namespace view_controller_events;
    // Positions of other pages are dropped here, before they can enter the queue. The steps at the
    // batch's end rely on this and do not test an entry's page again.
    if (!IsMyBranchPos(position))
        return;
    m_mapChangedBranchPos[position] |= mask;
    // The two flags gather over the whole batch and are read once in PostProcessEvents. A mask of
    // 0x1000 sets only m_bDrawUpdate, 0x4000 only m_bRenumber, and 0x10 or 0x20 sets both, since
    // the two constants share those bits.
    if ((mask & kDrawUpdateBits) != 0)
        m_bDrawUpdate = 1;
    if ((mask & kRenumberBits) != 0)
        m_bRenumber = 1;
}

void CKQVozuDevViewController::MapBranchPosAdd(IKQBranchPos* position)
{
    if (position == nullptr || !IsMyBranch(position->GetBranch()))
        return;
    // One entry carries both marks: kChangeAdded picks the topic for the step that makes its
    // drawing and row, and kChangeAll asks for a full refresh of what that step made.
    m_mapChangedBranchPos[position] |= kChangeAll | kChangeAdded;
    m_bDrawUpdate = 1;
    // The page's root position is no topic: the main topic and floating
    // topics refresh no parent.
    IKQBranchPos* parent = position->GetParent();
    if (parent != nullptr && parent->GetParent() != nullptr)
        MapBranchPosUpdate(parent, kChangeAll);
}

void CKQVozuDevViewController::MapInvalidateAllTopics(IKQBranchPos* position)
{
    // Null asks for the tree under the page's main idea. When there is no such topic, position
    // stays null, the stack stays empty and nothing is queued.
    if (position == nullptr) {
        CKQBranchManager* branches = GetBranchManager();
        position = branches != nullptr && m_pProject != nullptr ? branches->FindMainIdea(m_pProject) : nullptr;
    }
    // Iterative: a deep chain of sub-topics must not exhaust the stack.
    std::vector<IKQBranchPos*> pending;
    if (position != nullptr)
        pending.push_back(position);
    while (!pending.empty()) {
        IKQBranchPos* next = pending.back();
        pending.pop_back();
        if (next == nullptr || next->IsDelete())
            continue;
        // The mark goes straight into the queue, without MapBranchPosUpdate's page test and
        // without touching the flags. PostProcessEvents calls this while it is already handling
        // m_bRenumber, so setting the flag again would serve nothing.
        m_mapChangedBranchPos[next] |= kChangeRenumber;
        // Sub-positions are pushed without a test; the check after the pop drops the null and
        // deleted ones, and with a deleted one everything below it.
        for (int i = next->GetSubBranchPosCount() - 1; i >= 0; --i)
            pending.push_back(next->GetSubBranchPos(i));
    }
}

// A topic moved or resized a dozen times in one pass (a bracket's layout
// moves main topics with all they hold) queues its sub-topics' lines once.
void CKQVozuDevViewController::MapSubTopicLines(IKQBranchPos* position)
{
    // The insert doubles as the test: its second member is false when the position was already
    // there, so a repeated call ends at once. PreProcessEvents empties the set, which lets the
    // next batch queue the lines again.
    if (position == nullptr || !m_setSubTopicLinesQueued.insert(position).second)
        return;
    // One level is enough, because only the direct sub-topics' lines end at this topic. Deeper
    // lines join topics that send events of their own when they move.
    for (int i = 0, count = position->GetSubBranchPosCount(); i < count; ++i)
        MapBranchPosUpdate(position->GetSubBranchPos(i), kChangeBranchLine);
}

void CKQVozuDevViewController::MapRelationUpdate(IKQRelation* relation)
{
    // Events name the relation, while the queue and the drawings are keyed by its position on this
    // page, so the position is looked up here.
    if (IsMyRealtion(relation))
        MapRelationPosUpdate(relation->FindRelationPosByPage(m_pProject));
}

void CKQVozuDevViewController::MapRelationPosUpdate(IKQRelationPos* position)
{
    if (position != nullptr && IsMyRealtion(position->GetRelation()))
        m_mapChangedRelationPos[position] |= kRelationUpdated;
}

void CKQVozuDevViewController::MapRelationPosAdd(IKQRelationPos* position)
{
    if (position != nullptr && IsMyRealtion(position->GetRelation()))
        m_mapChangedRelationPos[position] |= kRelationAdded;
}

void CKQVozuDevViewController::MapRelationPosDel(IKQRelationPos* position)
{
    // No page is asked for, unlike in the update and add variants. An entry for a relation this
    // page never drew does no harm, since erasing a key the drawings map lacks changes nothing.
    if (position != nullptr)
        m_mapChangedRelationPos[position] |= kRelationDeleted;
}

void CKQVozuDevViewController::MapRelationEnds(IKQRelationPos* position)
{
    IKQRelation* relation = position != nullptr ? position->GetRelation() : nullptr;
    if (relation == nullptr)
        return;
    // Both ends go through MapBranchUpdate, which ignores an end that is null, deleted or not
    // shown on this page.
    MapBranchUpdate(relation->GetBranchBegin(), kChangeAll);
    MapBranchUpdate(relation->GetBranchEnd(), kChangeAll);
}

QKULong CKQVozuDevViewController::GetQueuedMask(IKQBranchPos* position) const
{
    // Uses find and not the index operator, which would add an empty entry for every position
    // asked about and so make the queue look changed. Zero means that nothing is queued.
    auto const found = m_mapChangedBranchPos.find(position);
    return found != m_mapChangedBranchPos.end() ? found->second : 0;
}

QKULong CKQVozuDevViewController::GetQueuedRelationMask(IKQRelationPos* position) const
{
    auto const found = m_mapChangedRelationPos.find(position);
    return found != m_mapChangedRelationPos.end() ? found->second : 0;
}

// The page's own task has no topic on the page.
IKQBranchPos* CKQVozuDevViewController::TaskTopicOnPage(IKJTask* task) const
{
    CKQBranchManager* branches = GetBranchManager();
    if (task == nullptr || branches == nullptr || m_pProject == nullptr || task == m_pProject->AsTask())
        return nullptr;
    // The manager maps the task to its topic, and PositionOnPage then turns the topic into its
    // place on this page, giving null for a task whose topic is missing, deleted or shown
    // elsewhere.
    return view_controller_events::PositionOnPage(static_cast<IKQBranchManager*>(branches)->GetBranch(task), m_pProject);
}

// --- Handlers -------------------------------------------------------------------------------------

QKLong CKQVozuDevViewController::QueueTopicChange(KernelEvent* event, QKULong mask)
{
    // For events that name a topic: it has to be resolved to its position on this page first.
    // QueuePositionChange serves the events that name a position directly, and QueueTaskChange
    // goes from the task by way of its topic.
    MapBranchUpdate(view_controller_events::ObjectOf<CKQEventBranch>(event), mask);
    return 0;
}

QKLong CKQVozuDevViewController::QueuePositionChange(KernelEvent* event, QKULong mask)
{
    MapBranchPosUpdate(view_controller_events::ObjectOf<CKQEventBranchPos>(event), mask);
    return 0;
}

QKLong CKQVozuDevViewController::QueueTaskChange(KernelEvent* event, QKULong mask)
{
    MapBranchPosUpdate(TaskTopicOnPage(view_controller_events::TaskOf(event)), mask);
    return 0;
}

// The handlers in this block differ only in the mask and in what their event names. A handler for
// another plain change needs just the helper that fits the event and the bits ApplyBranchProperty
// and ApplyGridProperty are to see.
QKLong CKQVozuDevViewController::OnEventBranchUpdate(KernelEvent* event) { return QueueTopicChange(event, kChangeAll); }
QKLong CKQVozuDevViewController::OnEventBranchUpdateTaskFlags(KernelEvent* event) { return QueueTopicChange(event, kChangeTaskInfo); }
QKLong CKQVozuDevViewController::OnEventBranchUpdateSymbols(KernelEvent* event) { return QueueTopicChange(event, kChangeSymbols); }
QKLong CKQVozuDevViewController::OnEventBranchUpdateEmbImage(KernelEvent* event) { return QueueTopicChange(event, kChangeEmbImage); }
QKLong CKQVozuDevViewController::OnEventBranchUpdateInnerSpacing(KernelEvent* event) { return QueueTopicChange(event, kChangeInnerSpacing); }
QKLong CKQVozuDevViewController::OnEventBranchUpdateExternSpacing(KernelEvent* event) { return QueueTopicChange(event, kChangeExternSpacing); }
QKLong CKQVozuDevViewController::OnEventBranchUpdateStyle(KernelEvent* event) { return QueueTopicChange(event, kChangeStyle); }
QKLong CKQVozuDevViewController::OnEventBranchUpdateGrowingAndArrange(KernelEvent* event) { return QueueTopicChange(event, kChangeGrowing); }
QKLong CKQVozuDevViewController::OnEventBranchPosUpdate(KernelEvent* event) { return QueuePositionChange(event, kChangeAll); }
QKLong CKQVozuDevViewController::OnEventBranchPosUpdateVisible(KernelEvent* event) { return QueuePositionChange(event, kChangeVisible); }
QKLong CKQVozuDevViewController::OnEventBranchPosUpdateVisibleSubBranches(KernelEvent* event) { return QueuePositionChange(event, kChangeVisibleSubTopics); }
QKLong CKQVozuDevViewController::OnEventTaskUpdate(KernelEvent* event) { return QueueTaskChange(event, kChangeAll); }
QKLong CKQVozuDevViewController::OnEventTaskUpdateName(KernelEvent* event) { return QueueTaskChange(event, kChangeName); }
QKLong CKQVozuDevViewController::OnEventTaskUpdateNote(KernelEvent* event) { return QueueTaskChange(event, kChangeNote); }
QKLong CKQVozuDevViewController::OnEventTaskUpdateHyperlink(KernelEvent* event) { return QueueTaskChange(event, kChangeHyperlink); }
QKLong CKQVozuDevViewController::OnEventTaskUpdateTaskInfo(KernelEvent* event) { return QueueTaskChange(event, kChangeTaskInfo); }

QKLong CKQVozuDevViewController::OnEventBranchUpdateSize(KernelEvent* event)
{
    IKQBranchPos* position =
        view_controller_events::PositionOnPage(view_controller_events::ObjectOf<CKQEventBranch>(event), m_pProject);
    if (position == nullptr)
        return 0;
    // A new size shifts the ends of the lines at this topic, so its own line and those of its
    // direct sub-topics are queued along with the size.
    MapBranchPosUpdate(position, kChangeSize | kChangeBranchLine);
    MapSubTopicLines(position);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventBranchPosAdd(KernelEvent* event)
{
    MapBranchPosAdd(view_controller_events::ObjectOf<CKQEventBranchPos>(event));
    return 0;
}

// A deleted position is no longer on any page: the event names the page.
QKLong CKQVozuDevViewController::OnEventBranchPosDel(KernelEvent* event)
{
    // Cast to the deletion event itself, not to its family, because m_pPage is read from it below.
    auto* deleted = dynamic_cast<CKQEventBranchPosDel*>(event);
    if (deleted == nullptr || deleted->m_pObject == nullptr || m_pProject == nullptr || deleted->m_pPage != m_pProject)
        return 0;
    // Written directly, since MapBranchPosUpdate would refuse a position that has left its page.
    // The object must outlive the batch: QueuedTopicsByID still asks it for its ID and the
    // deletion step uses it as a key.
    m_mapChangedBranchPos[deleted->m_pObject] |= kChangeDeleted;
    m_bDrawUpdate = 1;
    return 0;
}

QKLong CKQVozuDevViewController::OnEventBranchPosUpdatePos(KernelEvent* event)
{
    IKQBranchPos* position =
        view_controller_events::ObjectOf<CKQEventBranchPos, CKQEventBranchPosUpdatePos>(event);
    if (position == nullptr || position->IsDelete())
        return 0;
    // Attached shapes follow at once, while the event is handled, and not at the end of the batch.
    // Shapes listed in m_vMovedDrawings are left where they are.
    if (IsMyBranchPos(position) && position->IsVisibleSubItems())
        OffsetAllSubBranchPosShapes(position, m_vMovedDrawings);
    MapBranchPosUpdate(position, kChangePosition | kChangeBranchLine);
    MapSubTopicLines(position);
    return 0;
}


QKLong CKQVozuDevViewController::OnEventAssignmentAdd(KernelEvent* event)
{
    auto* family = dynamic_cast<CKJEventAssignment*>(event);
    IKJAssignment* assignment = family != nullptr ? family->m_pAssignment : nullptr;
    if (assignment != nullptr)
        MapBranchPosUpdate(TaskTopicOnPage(assignment->GetTask()), kChangeAll);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventAssignmentDel(KernelEvent* event)
{
    // The deletion event carries the task itself, so the handler need not ask the assignment that
    // is going away.
    if (auto* deleted = dynamic_cast<CKJEventAssignmentDel*>(event))
        MapBranchPosUpdate(TaskTopicOnPage(deleted->m_pTask), kChangeAll);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventTreeItemChangeParent(KernelEvent* event)
{
    auto* family = dynamic_cast<CKJEventTreeItem*>(event);
    IKJTreeItem* item = family != nullptr ? family->m_pTreeItem : nullptr;
    CKQBranchManager* branches = GetBranchManager();
    // The tree item leads straight to a position, so no search by page is needed;
    // MapBranchPosUpdate still drops one that belongs to another page. The kChangeParent mark
    // later makes the update step call MoveGridRow.
    if (item != nullptr && branches != nullptr)
        MapBranchPosUpdate(static_cast<IKQBranchManager*>(branches)->GetBranchPos(item), kChangeParent);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventRelationUpdate(KernelEvent* event)
{
    MapRelationUpdate(view_controller_events::ObjectOf<CKQEventRelation>(event));
    return 0;
}

QKLong CKQVozuDevViewController::OnEventRelationUpdateBranch(KernelEvent* event)
{
    IKQRelation* relation = view_controller_events::ObjectOf<CKQEventRelation>(event);
    MapRelationUpdate(relation);
    if (relation != nullptr) {
        // The ends are taken from the relation as it stands now, so the topics it leads to after
        // the change are the ones refreshed.
        MapBranchUpdate(relation->GetBranchBegin(), kChangeAll);
        MapBranchUpdate(relation->GetBranchEnd(), kChangeAll);
    }
    return 0;
}

QKLong CKQVozuDevViewController::OnEventRelationPosAdd(KernelEvent* event)
{
    IKQRelationPos* position = view_controller_events::ObjectOf<CKQEventRelationPos>(event);
    MapRelationPosAdd(position);
    MapRelationEnds(position);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventRelationPosDel(KernelEvent* event)
{
    MapRelationPosDel(view_controller_events::ObjectOf<CKQEventRelationPos>(event));
    return 0;
}

QKLong CKQVozuDevViewController::OnEventRelationPosUpdate(KernelEvent* event)
{
    IKQRelationPos* position = view_controller_events::ObjectOf<CKQEventRelationPos>(event);
    MapRelationPosUpdate(position);
    MapRelationEnds(position);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventRelationPosUpdatePos(KernelEvent* event)
{
    // A moved relation refreshes its own drawing only. OnEventRelationPosUpdate also queues the
    // topics at both ends, because there anything about the relation may have changed.
    MapRelationPosUpdate(view_controller_events::ObjectOf<CKQEventRelationPos>(event));
    return 0;
}

QKLong CKQVozuDevViewController::OnEventRelationPosUpdateVector(KernelEvent* event)
{
    return OnEventRelationPosUpdatePos(event);
}

// Attached objects refresh the topic they belong to.
QKLong CKQVozuDevViewController::OnEventAttachedObjectUpdate(KernelEvent* event)
{
    IKQAttachedObject* object = view_controller_events::ObjectOf<CKQEventAttachedObject>(event);
    MapBranchUpdate(object != nullptr ? object->GetBranch() : nullptr, kChangeAll);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventAttachedObjectPosAdd(KernelEvent* event)
{
    IKQAttachedObjectPos* placed = view_controller_events::ObjectOf<CKQEventAttachedObjectPos>(event);
    IKQBranchPos* position = placed != nullptr ? placed->GetBranchPos() : nullptr;
    MapBranchUpdate(position != nullptr ? position->GetBranch() : nullptr, kChangeAll);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventAttachedObjectUpdateSize(KernelEvent* event) { return OnEventAttachedObjectUpdate(event); }
// Coming and going ask for the same thing, a full refresh of the owning topic, so the add handler
// serves both. It needs the event's object to still answer GetBranchPos when it is being deleted.
QKLong CKQVozuDevViewController::OnEventAttachedObjectPosDel(KernelEvent* event) { return OnEventAttachedObjectPosAdd(event); }
QKLong CKQVozuDevViewController::OnEventAttachedObjectPosUpdate(KernelEvent* event) { return OnEventAttachedObjectPosAdd(event); }
QKLong CKQVozuDevViewController::OnEventAttachedObjectPosUpdatePos(KernelEvent* event) { return OnEventAttachedObjectPosAdd(event); }

// --- The batch's end ---------------------------------------------------------------------------

void CKQVozuDevViewController::PreProcessEvents()
{
    // Only the queues are emptied here. m_bDrawUpdate and m_bRenumber are reset in
    // PostProcessEvents, and m_vMovedDrawings at the end of the topic update step.
    m_mapChangedAttached.clear();
    m_mapChangedBranchPos.clear();
    m_setSubTopicLinesQueued.clear();
    m_mapChangedRelationPos.clear();
}

bool CKQVozuDevViewController::IsAutoNumbering() const
{
    IKQPageDocument* document = GetKQDoc();
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    auto* store = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CQKKernelProperty>() : nullptr;
    CQKVariant* value = store != nullptr ? store->GetProperty(view_controller_events::kAutoNumberingProperty) : nullptr;
    // A missing document, kernel, property store or property all count as numbering switched off.
    return value != nullptr && value->AsBoolean();
}

void CKQVozuDevViewController::PostProcessEvents()
{
    if (IsDelete())
        return;
    if (m_pProject == nullptr) {
        ClearMap();
        return;
    }
    // Kept as a local copy so that BeginUpdate and EndUpdate of the draw manager stay paired, even
    // if the refresh in between changes m_bDrawUpdate.
    bool const drawUpdate = m_bDrawUpdate != 0;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    CKQGridControl* grid = GetGridControl();
    // Topics deleted by the batch leave the selection one by one; the
    // outline's rows follow the map's selection once, when the batch is
    // done (at its end, after the grid's update closed).
    CQKDSelectionBatch const selectionChanges(drawManager != nullptr ? drawManager->GetSelectionManager() : nullptr);
    if (drawUpdate && drawManager != nullptr)
        drawManager->BeginUpdate();
    // One topic added or moved can shift the numbers of many others, so with numbering on the
    // whole tree is marked. This has to happen before the queue is tested for changes and counted
    // below, so that the marked topics are included.
    if (m_bRenumber != 0 && IsAutoNumbering())
        MapInvalidateAllTopics(nullptr);
    // Reset before the refresh starts, so a mark set while it runs stays for the next batch.
    // m_bDrawUpdate is reset only after the refresh, which drops such marks.
    m_bRenumber = 0;
    // Read now: a further batch the refresh causes empties the queues.
    bool const changed = !m_mapChangedBranchPos.empty() || !m_mapChangedRelationPos.empty();
    if (grid != nullptr)
        grid->BeginUpdate();
    KernelBeginUpdate();
    {
        // Counts every queued topic, whatever its marks: 255 entries still repaint by area, 256
        // repaint the whole view.
        bool const manyTopics = m_mapChangedBranchPos.size() >= view_controller_events::kWholeRepaintTopics;
        CQKDWholeRepaint const repaint(drawManager, manyTopics);
        {
            // Branch lines and their parents' extents once each, at the end.
            CKQBranchLineBatch::Scope const lines(drawManager != nullptr ? &drawManager->GetBranchLineBatch()
                                                                         : nullptr);
            // The order of the steps matters. Topics are added before relations because a relation
            // is drawn only between two topics that have drawings, and updates come after the
            // additions so that new drawings and rows are filled in the same batch.
            PostProcessBranchPosDel();
            PostProcessRelationPosDel();
            PostProcessBranchPosAdd();
            PostProcessRelationPosAdd();
            PostProcessBranchPosUpdate();
        }
        // Runs after the branch-line scope has closed, so relations are updated against topics and
        // lines that have taken their final state, yet still inside the repaint scope.
        PostProcessRelationPosUpdate();
    }
    // The brackets close in the reverse order of their opening: kernel, grid, then draw manager.
    KernelEndUpdate();
    if (grid != nullptr) {
        grid->EndUpdate();
        // Measured once, after the grid's update has closed, when all rows of the batch are in
        // place.
        grid->UpdateGridCellsWidth();
    }
    if (drawUpdate && drawManager != nullptr)
        drawManager->EndUpdate();
    m_bDrawUpdate = 0;
    // Uses the value read before the refresh, as the queues may be empty by now. Loading and a
    // caller that holds thumbnails back, such as CreateDrawingsMaps, both skip the redraw.
    if (changed && !IsLoading() && !IsNotUpdateThumbnail())
        UpdateThumbnail();
}

std::vector<CKQVozuDevViewController::QueuedTopic> CKQVozuDevViewController::QueuedTopicsByID(QKULong bits) const
{
    // The entries are copied out, so a step can go on working through its list even when what it
    // calls changes or empties the queue.
    std::vector<QueuedTopic> queued;
    for (auto const& [position, mask] : m_mapChangedBranchPos)
        if ((mask & bits) != 0)
            queued.push_back({position, mask});
    // Every listed position is asked for its ID, deleted ones too, so the queue may hold only
    // objects that still exist. Sorting by ID gives the same order on every run, which addresses
    // would not.
    std::sort(queued.begin(), queued.end(),
              [](QueuedTopic const& a, QueuedTopic const& b) { return a.position->GetID() < b.position->GetID(); });
    return queued;
}

void CKQVozuDevViewController::PostProcessBranchPosDel()
{
    // Two separate facts: any deleted entry calls for a repaint, but only a deleted drawing makes
    // it necessary to go through the style owners.
    bool seen = false;
    bool deletedDrawing = false;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    {
        // The page's lists lose all the topics' drawings in one pass.
        CQKDRemovalBatch const removals(drawManager);
        for (QueuedTopic const& entry : QueuedTopicsByID(kChangeDeleted)) {
            seen = true;
            if (GetTopicDrawing(entry.position) != nullptr) {
                DeleteTopicDrawing(entry.position);
                deletedDrawing = true;
            }
            // Done whether or not there was a drawing, since a topic can have a row without one,
            // for instance when CreateTopicDrawingOf got no drawing.
            RemoveGridRow(entry.position);
        }
    }
    if (seen && drawManager != nullptr)
        drawManager->Invalidate();
    // Leaves before the non-const record is asked for, so a batch that deleted no drawing does not
    // take it for writing.
    if (!deletedDrawing)
        return;
    auto& owners = Data()->m_styleOwners;
    // The map is keyed by style and not by topic, so the entries of deleted topics can only be
    // found by going through all of it.
    std::erase_if(owners, [](auto const& entry) { return entry.second == nullptr || entry.second->IsDelete(); });
}

// The drawing, the shapes attached to the topic, the topic's own style
// attributes and the topic data manager's link go together.
void CKQVozuDevViewController::DeleteTopicDrawing(IKQBranchPos* position)
{
    CKQVozuDevViewControllerProp* record = Data();
    if (auto attached = record->m_attachedDrawings.find(position); attached != record->m_attachedDrawings.end()) {
        // A shape is deleted only if it was still in the owners map, and the erase takes it out in
        // the same move. A shape listed twice is thus deleted once, and one that no longer has an
        // owner is left alone.
        for (IQKDDrawing* shape : attached->second.first)
            if (record->m_drawingOwners.erase(shape) != 0)
                shape->iDelete();
        record->m_attachedDrawings.erase(attached);
    }
    IKQTopicDrawing* drawing = GetTopicDrawing(position);
    // The drawing is taken out of the topic's record before it is deleted, so whatever the
    // deletion sets off no longer finds it through GetTopicDrawing.
    SetTopicDrawing(position, nullptr);
    if (drawing != nullptr)
        drawing->iDelete();
    record->m_ownAttributes.erase(position);
    if (CKQTopicDataManager* topicData = GetTopicDataManager())
        topicData->DestroyBranchDrawingLink(position);
}

void CKQVozuDevViewController::PostProcessRelationPosDel()
{
    // The record is taken for writing only when a relation went: a round
    // without one leaves the controller out of the commit, which would
    // otherwise compare every map of a big page.
    for (auto const& [position, mask] : m_mapChangedRelationPos)
        if ((mask & kRelationDeleted) != 0)
            Data()->m_relationDrawings.erase(position);
}

// The added positions reachable from the page's root, parents before their
// sub-topics and siblings in their order; only the branches that lead to
// an added position are walked.
std::vector<IKQBranchPos*> CKQVozuDevViewController::AddedInTreeOrder() const
{
    // Two sets with different jobs: added holds what is to be returned, onPath also holds all
    // ancestors of those positions and so limits which branches the walk below enters.
    std::unordered_set<IKQBranchPos*> added;
    std::unordered_set<IKQBranchPos*> onPath;
    std::vector<IKQBranchPos*> tops;
    for (auto const& [position, mask] : m_mapChangedBranchPos) {
        if ((mask & kChangeAdded) == 0 || position->IsDelete())
            continue;
        added.insert(position);
        IKQBranchPos* step = position;
        // Climbs towards the root and stops at the first position already on a path, because
        // everything above it was entered earlier. With a topic and its new sub-topic both added,
        // starting at the sub-topic enters it, the topic and the root; the climb from the topic
        // then ends at once.
        while (step != nullptr && onPath.insert(step).second) {
            if (step->GetParent() == nullptr)
                tops.push_back(step);
            step = step->GetParent();
        }
    }
    std::sort(tops.begin(), tops.end(), [](IKQBranchPos* a, IKQBranchPos* b) { return a->GetID() < b->GetID(); });
    std::vector<IKQBranchPos*> ordered;
    ordered.reserve(added.size());
    // Filled in reverse, because the stack is taken from its end: the top with the lowest ID comes
    // out first.
    std::vector<IKQBranchPos*> pending(tops.rbegin(), tops.rend());
    while (!pending.empty()) {
        IKQBranchPos* next = pending.back();
        pending.pop_back();
        // Ancestors that were not added themselves are walked through but not returned. If the
        // topic and its sub-topic are new and the root is not, the result is the topic, then the
        // sub-topic.
        if (added.contains(next))
            ordered.push_back(next);
        // Pushed last to first, so that the first sub-topic is popped next and siblings keep their
        // order.
        for (int i = next->GetSubBranchPosCount() - 1; i >= 0; --i)
            if (IKQBranchPos* child = next->GetSubBranchPos(i); child != nullptr && onPath.contains(child))
                pending.push_back(child);
    }
    return ordered;
}

void CKQVozuDevViewController::PostProcessBranchPosAdd()
{
    for (IKQBranchPos* position : AddedInTreeOrder()) {
        // The page's root position stands for the page, not for a topic.
        if (position->GetParent() == nullptr)
            continue;
        // Undo may bring back a drawing the batch would make again.
        if (GetTopicDrawing(position) == nullptr)
            CreateTopicDrawingOf(position);
        // Drawing and row are tested separately, since either may exist without the other. Adding
        // a topic again that has both changes nothing here.
        if (GetGridNode(position) == nullptr)
            AddAppropriateGridObject(position);
    }
}

void CKQVozuDevViewController::CreateTopicDrawingOf(IKQBranchPos* position)
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    IKQTopicDrawing* drawing = drawManager != nullptr ? drawManager->iCreateTopicDrawing() : nullptr;
    // Without a drawing the topic stays undrawn, but the caller still gives it its outline row.
    // Relations to it are skipped later in the same batch.
    if (drawing == nullptr)
        return;
    CKQBranchManager* branches = GetBranchManager();
    if (branches != nullptr && static_cast<IKQBranchManager*>(branches)->IsPut2BackgroundCreation())
        drawing->iSendToBackground();
    CKQTopicDataManager* topicData = GetTopicDataManager();
    // The drawing answers as a topic drawing itself, without a walk of the
    // class graph for each new topic.
    CKQTopicDrawing* topicDrawing = drawing->AsTopicDrawing();
    if (topicDrawing != nullptr && topicData != nullptr)
        topicDrawing->InitTopicDrawing(topicData);
    if (topicData != nullptr)
        drawing->iSetInplaceEditData(topicData->GetData(position->GetBranch()));
    SetTopicDrawing(position, drawing);
    if (topicData != nullptr)
        topicData->SetBranchDrawingLink(position, drawing);
    // The cast is only the fallback for a drawing that does not answer as a topic drawing.
    CQKDDrawing* styled = topicDrawing != nullptr ? topicDrawing : dynamic_cast<CQKDDrawing*>(drawing);
    // Records which topic a style belongs to. PostProcessBranchPosDel removes the entry once that
    // topic is deleted, so the map does not keep pointers to topics that are gone.
    if (styled != nullptr)
        if (CQKDStyle* style = styled->GetStyle(false))
            Data()->m_styleOwners[style] = position->GetBranch();
}

void CKQVozuDevViewController::PostProcessRelationPosAdd()
{
    // Collected first and sorted by ID, because the queue's own order follows addresses and would
    // make the drawings in a different order from run to run.
    std::vector<IKQRelationPos*> added;
    for (auto const& [position, mask] : m_mapChangedRelationPos)
        if ((mask & kRelationAdded) != 0 && !position->IsDelete())
            added.push_back(position);
    std::sort(added.begin(), added.end(), [](IKQRelationPos* a, IKQRelationPos* b) { return a->GetID() < b->GetID(); });
    for (IKQRelationPos* position : added) {
        IKQRelation* relation = position->GetRelation();
        // A relation that already has a drawing keeps it, so adding it twice does not leave a
        // second drawing between the same topics.
        if (relation == nullptr || GetRelationDrawing(position) != nullptr)
            continue;
        IKQBranch* begin = relation->GetBranchBegin();
        IKQBranch* end = relation->GetBranchEnd();
        IKQBranchPos* from = begin != nullptr ? begin->FindBranchPosByPage(m_pProject) : nullptr;
        IKQBranchPos* to = end != nullptr ? end->FindBranchPosByPage(m_pProject) : nullptr;
        // A relation is drawn between two drawn topics or not at all.
        if (GetTopicDrawing(from) == nullptr || GetTopicDrawing(to) == nullptr)
            continue;
        CKQRelationDrawing* drawing = CreateRelationDrawing(from, to);
        if (drawing == nullptr)
            continue;
        Data()->m_relationDrawings[position] = drawing;
        auto const preset = m_mapPresetStyles.find(static_cast<EKQPresetItem>(view_controller_events::kRelationPresetItem));
        if (preset != m_mapPresetStyles.end() && preset->second != nullptr)
            drawing->SetStyleID(preset->second->GetID());
        drawing->GetCustomStyle();
    }
}

CKQRelationDrawing* CKQVozuDevViewController::CreateRelationDrawing(IKQBranchPos* from, IKQBranchPos* to)
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    // Both ends must be CKQTopicDrawing, because the new drawing is registered with each of them
    // below. If either is not, null is returned before anything is created.
    auto* source = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(from));
    auto* destination = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(to));
    if (drawManager == nullptr || source == nullptr || destination == nullptr)
        return nullptr;
    auto* drawing = dynamic_cast<CKQRelationDrawing*>(drawManager->CreateDrawing(&class_CKQRelationDrawing));
    if (drawing == nullptr)
        return nullptr;
    if (CKQBranchManager* branches = GetBranchManager()) {
        // The same two variables serve both ends, so the source's values have to be handed over
        // before the second GetOrientation call overwrites them.
        int horizontal = 0;
        int vertical = 0;
        static_cast<IKQBranchManager*>(branches)->GetOrientation(from, horizontal, vertical);
        drawing->SetSourceOrientation(horizontal, vertical);
        static_cast<IKQBranchManager*>(branches)->GetOrientation(to, horizontal, vertical);
        drawing->SetDestinationOrientation(horizontal, vertical);
    }
    drawing->Connect(source, destination);
    // Each end keeps its own note of the relation, so both calls are needed; they come after
    // Connect has tied the drawing to the two topics.
    source->AddTopicRelation(drawing);
    destination->AddTopicRelation(drawing);
    drawing->SetRelationManager(dynamic_cast<IKQRelationManager*>(GetRelationManager()));
    return drawing;
}

void CKQVozuDevViewController::PostProcessBranchPosUpdate()
{
    struct Entry {
        int level;
        QueuedTopic topic;
    };
    std::vector<Entry> entries;
    // The list arrives sorted by ID, and the stable sort by level below keeps that order within a
    // level. IDs 7, 9 and 12 on levels 2, 1 and 2 are updated as 9, 7, 12. The level is read once
    // per topic and not in every comparison.
    for (QueuedTopic const& queued : QueuedTopicsByID(view_controller_events::kUpdateBits))
        if (!queued.position->IsDelete())
            entries.push_back({view_controller_events::LevelOf(queued.position), queued});
    std::stable_sort(entries.begin(), entries.end(), [](Entry const& a, Entry const& b) { return a.level < b.level; });
    for (Entry const& entry : entries) {
        IKQBranchPos* position = entry.topic.position;
        // Asked again although deleted positions were left out above, because refreshing the
        // earlier entries may have changed this one.
        if (position->IsDelete())
            continue;
        int const mask = static_cast<int>(entry.topic.mask);
        if (IKQTopicDrawing* drawing = GetTopicDrawing(position))
            ApplyBranchProperty(drawing, position, mask);
        // The row is moved before its node is looked up, so the properties go to the node as it
        // stands under the new parent.
        if ((entry.topic.mask & kChangeParent) != 0)
            MoveGridRow(position);
        if (CQKGridControlNode* node = GetGridNode(position))
            ApplyGridProperty(node, position, mask);
    }
    // The list holds for one batch only. Shapes left in it would be passed over by
    // OffsetAllSubBranchPosShapes when their topic moves again.
    m_vMovedDrawings.clear();
}

void CKQVozuDevViewController::PostProcessRelationPosUpdate()
{
    // Goes by the kRelationUpdated mark, so a relation that was only added in this batch stays as
    // CreateRelationDrawing made it.
    for (auto const& [position, mask] : m_mapChangedRelationPos) {
        if ((mask & kRelationUpdated) == 0 || position->IsDelete())
            continue;
        if (CKQRelationDrawing* drawing = GetRelationDrawing(position))
            ApplyRelationProperty(drawing, position, static_cast<int>(mask));
    }
}

// A relation the user shaped keeps its shape.
void CKQVozuDevViewController::ApplyRelationProperty(CKQRelationDrawing* drawing, IKQRelationPos* position, int /*mask*/)
{
    if (drawing != nullptr && position != nullptr && !position->GetMod())
        drawing->UpdateAll();
}

CKQRelationDrawing* CKQVozuDevViewController::GetRelationDrawing(IKQRelationPos* position) const
{
    CKQVozuDevViewControllerProp const* record = Data();
    if (record == nullptr)
        return nullptr;
    auto const found = record->m_relationDrawings.find(position);
    return found != record->m_relationDrawings.end() ? found->second : nullptr;
}

void CKQVozuDevViewController::OffsetAllSubBranchPosShapes(IKQBranchPos* position, std::vector<IQKDDrawing*>& moved)
{
    CKQVozuDevViewControllerProp const* current = Data();
    if (position == nullptr || current == nullptr)
        return;
    // Looked up in the const record first, so a topic without attached shapes, whose moves may be
    // many, returns without taking the record for writing.
    auto const found = current->m_attachedDrawings.find(position);
    if (found == current->m_attachedDrawings.end())
        return;
    TQKPoint<double> const now = position->GetPos();
    // The second member of an entry is the topic's position when its shapes were last in step.
    // Stored at (100, 50) and now at (130, 45), the topic has moved by (30, -5), and the shapes
    // are moved by the same amount.
    TQKPoint<double> const offset{now.x - found->second.second.x, now.y - found->second.second.y};
    // Fetched again from the writable record, where the entry is known to exist. The iterator from
    // the const record is not used past this point.
    auto& attached = Data()->m_attachedDrawings[position];
    if (offset.x != 0.0 || offset.y != 0.0)
        for (IQKDDrawing* shape : attached.first)
            if (shape != nullptr && std::find(moved.begin(), moved.end(), shape) == moved.end())
                shape->iOffset(offset);
    // Updated even when no shape was moved, because shapes in the moved list are already in place.
    // Otherwise the next move would count this distance a second time.
    attached.second = now;
}

void CKQVozuDevViewController::AttachShapesToTopic(IQKDDrawing* target, std::vector<IQKDDrawing*> const& shapes,
                                                   bool order)
{
    IKQBranchPos* position = FindBranchPosByDrawing(target);
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    if (branch == nullptr)
        return;
    TQKPoint<double> const place = position->GetPos();
    TQKSize<double> const size = branch->GetSize();
    IKQBranchPos* parent = position->GetParent();
    IKQBranch* parentBranch = parent != nullptr ? parent->GetBranch() : nullptr;
    // Compares the middles of the two topics. A parent at x 0, 100 wide, has its middle at 50; a
    // topic at x 120, 40 wide, has it at 140 and takes its shapes on the right. With equal middles
    // they go to the left, and without a parent topic to the right.
    bool const toTheRight = parentBranch == nullptr ||
                            parent->GetPos().x + parentBranch->GetSize().x / 2.0 < place.x + size.x / 2.0;
    std::optional<TQKPoint<double>> move;
    BeginInsertGroup();
    for (IQKDDrawing* shape : shapes) {
        // Passes over the topic's own drawing and shapes that already belong to a topic, so a
        // shape has one owner at most.
        if (shape == nullptr || shape == target || AttachedTopicDrawing(shape) != 0)
            continue;
        CKQVozuDevViewControllerProp* record = Data();
        // The topic's place is stored only when its entry is new; later shapes join under the
        // place already kept there. The owners map below is the way back from shape to topic, and
        // DeleteTopicDrawing deletes only shapes it finds there, so the two must be written
        // together.
        record->m_attachedDrawings.try_emplace(position, std::vector<IQKDDrawing*>{}, place).first->second.first.push_back(shape);
        record->m_drawingOwners[shape] = position;
        if (order)
            if (auto* drawing = dynamic_cast<CQKDDrawing*>(shape))
                drawing->SetPosBeforeOtherDrawing(dynamic_cast<CQKDDrawing*>(target));
        // The first shape that qualifies fixes the move and the others follow by the same amount,
        // so the group keeps its layout. For a topic at (200, 100), 80 wide, and a first shape of
        // 30 by 20 at (10, 10) going right, the target is (285, 75) and the move (275, 65).
        if (!move) {
            TQKSize<double> const shapeSize = shape->iGetSize();
            TQKPoint<double> const origin = shape->iGetOrigin();
            double const x = toTheRight ? place.x + size.x + 5.0 : place.x - shapeSize.x - 5.0;
            double const y = place.y - shapeSize.y - 5.0;
            move = TQKPoint<double>(x - origin.x, y - origin.y);
        }
        shape->iOffset(*move);
        if (!IsNotUpdateThumbnail())
            UpdateThumbnail();
    }
    EndInsertGroup();
}

// --- Pages made without page data ----------------------------------------------------------------

void CKQVozuDevViewController::CreateDrawingsMaps()
{
    ClearMap();
    IKQPageDocument* document = GetKQDoc();
    CKQBranchManager* branches = GetBranchManager();
    if (document == nullptr || document->GetKernel() == nullptr || m_pProject == nullptr || branches == nullptr)
        return;
    // The call hands back the former setting, which is restored at the end. A caller that had
    // already held thumbnails back finds them still held back.
    bool const thumbnails = SetNotUpdateThumbnail(true);
    // Filled once with parents before their sub-topics and used twice: to queue the additions, and
    // to set sizes and spacing once the drawings exist.
    std::vector<IKQBranchPos*> positions;
    IKQBranchPos* main = static_cast<IKQBranchManager*>(branches)->FindMainIdea(m_pProject);
    // From the page's root: a page without a central topic still has its
    // floating topics.
    std::vector<IKQBranchPos*> pending;
    if (IKQBranchPos* root = PageRootBranchPos())
        pending.push_back(root);
    while (!pending.empty()) {
        IKQBranchPos* next = pending.back();
        pending.pop_back();
        positions.push_back(next);
        for (int i = next->GetSubBranchPosCount() - 1; i >= 0; --i)
            if (IKQBranchPos* child = next->GetSubBranchPos(i))
                pending.push_back(child);
    }
    // Runs a batch by hand, with every position queued as if its add event had come, so drawings
    // and rows are made by the same steps as in normal use.
    PreProcessEvents();
    for (IKQBranchPos* position : positions)
        MapBranchPosAdd(position);
    PostProcessEvents();

    // Needs the first batch to be finished, because each topic takes its size from its drawing.
    // Topics that got no drawing are passed over and keep their values.
    KernelBeginUpdate();
    for (IKQBranchPos* position : positions) {
        IKQTopicDrawing* drawing = GetTopicDrawing(position);
        IKQBranch* topic = position->GetBranch();
        if (drawing == nullptr || topic == nullptr)
            continue;
        topic->SetSize(drawing->iGetSize());
        topic->SetGrowthDirection(0);
        topic->SetSubtopicOrder(0);
        bool const isMain = position == main;
        // The main topic gets wider gaps to its sub-topics: 50 across and 25 down, against 20 and
        // 10 for the others.
        topic->SetSubtopicSpacingH(isMain ? 50.0 : 20.0);
        topic->SetSubtopicSpacingV(isMain ? 25.0 : 10.0);
        UpdateBranchPosMasterStyle(position, false, 100000);
    }
    KernelEndUpdate();
    // Each relation of the page once (not every pair of topics), drawn
    // when both its topics are.
    PreProcessEvents();
    // The relations need a second batch, after the topics' drawings were made and sized, since
    // both ends must be drawn. The queues were emptied just before, so the topics of the first
    // round are not handled again.
    if (auto* relations = dynamic_cast<IKQRelationManager*>(GetRelationManager()))
        for (IteratorT<IKQRelationPos*> it = relations->CreateIteratorPos(); !it.IsEnd(); ++it) {
            IKQRelationPos* position = *it;
            // The iterator may also give positions that are not this page's. Only the one the
            // relation itself names for this page is queued, so each relation is entered once.
            IKQRelation* relation = position != nullptr ? position->GetRelation() : nullptr;
            if (relation != nullptr && relation->FindRelationPosByPage(m_pProject) == position)
                MapRelationPosAdd(position);
        }
    PostProcessEvents();
    SetNotUpdateThumbnail(thumbnails);
}
