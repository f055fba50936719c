// Dragging drawings on the map: the drop target while moving, the move's
// end (positions, re-parenting, attaching shapes), the Option-drop's copy,
// the user drag that makes a sub-topic, and topic and picture resizes.
// Each gesture is one undo step.
//
// A drop sets every dragged topic's position inside one kernel bracket: the
// batch that bracket ends refreshes the page once, with the list of shapes
// the drag moved itself still filled, so that no shape is moved twice.

#include "CKQVozuDevViewController.h"

#include <algorithm>

#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQTopicDrawing.h"
#include "KQBranchManager.h"
#include "KQEvents.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"

namespace kq_map_drag {

// Tested as a bit both in the map's key modifiers and in the end event's flags, so other modifiers
// held at the same time do not matter: flags of 6 still count as Option.
constexpr std::uint32_t kOptionKey = 4;

// A null drawing, or one that is not a CQKDDrawing, fails the cast and answers false, so callers
// need no check of their own.
bool IsRelation(IQKDDrawing const* drawing)
{
    auto const* object = dynamic_cast<CQKDDrawing const*>(drawing);
    return object != nullptr && object->IsKindOf(&class_CKQRelationDrawing);
}

// Runs for each dragged drawing at each move event, so an unchanged cursor is not set again. Null
// and deleted drawings are skipped.
void SetCursorOf(IQKDDrawing* drawing, QKULong cursor)
{
    auto* object = dynamic_cast<CQKDDrawing*>(drawing);
    if (object != nullptr && !object->IsDelete() && object->GetCursor() != cursor)
        object->SetCursor(cursor);
}

bool Contains(std::vector<IKQBranchPos*> const& list, IKQBranchPos* position)
{
    return std::find(list.begin(), list.end(), position) != list.end();
}

}  // namespace kq_map_drag

// Null without a branch manager or a project. Callers either test the result or compare it with a
// topic already known to be non-null, which a null can't match.
IKQBranchPos* CKQVozuDevViewController::CentralTopic() const
{
    IKQBranchManager* branches = GetBranchManager();
    return branches != nullptr && m_pProject != nullptr ? branches->FindMainIdea(m_pProject) : nullptr;
}

IQKDDrawing* CKQVozuDevViewController::GetDropTarget() const
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    return map != nullptr ? map->iGetOverlappedDrawing() : nullptr;
}

// Sorts the dragged pairs into topics and other shapes. topics and pairIndex run in parallel:
// pairIndex[i] is the place in pairs of the pair that topics[i] came from, which is how callers
// find the position that goes with a topic. With the pairs A, shape s, B (a child of A) and A
// again, the result is topics {A}, pairIndex {0} and shapes {s}.
CKQVozuDevViewController::DraggedSplit CKQVozuDevViewController::SplitDragged(CDrawKernelDataEventArray const& pairs) const
{
    DraggedSplit split;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        IQKDDrawing* drawing = pairs.get_at(i).first;
        if (drawing == nullptr)
            continue;
        if (IKQBranchPos* position = FindBranchPosByDrawing(drawing)) {
            split.topics.push_back(position);
            split.pairIndex.push_back(i);
        } else {
            split.shapes.push_back(drawing);
        }
    }
    // A sub-topic dragged with its parent moves with the parent's sub-tree,
    // once: it leaves the list, and its pair with it.
    std::vector<IKQBranchPos*> tops = split.topics;
    // Works on a copy because it shortens the topic list alone; done on split.topics it would
    // leave pairIndex pointing at the wrong pairs.
    RemoveSubItemsFromArray(tops);
    DraggedSplit kept{{}, {}, std::move(split.shapes)};
    // Walking the original list keeps the drag order and lets topic and index be copied together.
    // The second test drops a topic listed twice, so its first pair wins.
    for (std::size_t i = 0; i < split.topics.size(); ++i)
        if (kq_map_drag::Contains(tops, split.topics[i]) && !kq_map_drag::Contains(kept.topics, split.topics[i])) {
            kept.topics.push_back(split.topics[i]);
            kept.pairIndex.push_back(split.pairIndex[i]);
        }
    return kept;
}

// Answers the topic or relation under the point if at least one dragged drawing could go there,
// else null. One acceptable drawing is enough: a child of T dragged over T alone gives no target,
// but together with an unattached shape it gives T. The topics that can't go there are sorted out
// again at the drop.
IQKDDrawing* CKQVozuDevViewController::ChooseDropTarget(CDrawKernelDataEventArray const& pairs,
                                                        TQKPoint<double> const& point) const
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr || pairs.empty())
        return nullptr;
    CQKDDrawing* candidate = map->FindNonSelectedDrawingByPos(point);
    if (candidate == nullptr)
        return nullptr;
    IKQBranchPos* target = FindBranchPosByDrawing(candidate);
    // Besides topics, relations alone can be targets; other shapes under the pointer count as
    // empty map.
    if (target == nullptr && !candidate->IsKindOf(&class_CKQRelationDrawing))
        return nullptr;
    std::vector<IKQBranchPos*> const selected = SelectedTopics();
    IKQBranchPos* central = CentralTopic();
    bool anyAcceptable = false;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        IQKDDrawing* drawing = pairs.get_at(i).first;
        IKQBranchPos* dragged = FindBranchPosByDrawing(drawing);
        if (dragged != nullptr && target != nullptr) {
            // The central topic has no place below another topic, so its presence refuses a topic
            // target for the whole drag, whatever else is dragged along.
            if (dragged == central)
                return nullptr;
            // A drop on the topic's present parent would change no parent, so the parent is not
            // offered as a target on this topic's account.
            bool const ownParent = dragged->GetParent() == target;
            // IsParent asks whether its argument stands above the topic it is called on. The whole
            // selection is tested here, not just the dragged topic, so a target below a selected
            // topic is refused for every topic in the drag.
            bool const belowSelected = std::any_of(selected.begin(), selected.end(), [target](IKQBranchPos* topic) {
                return topic != target && target->IsParent(topic);
            });
            // Prevents a cycle in the tree: with A above B above C, dragging A over C finds A
            // among C's parents, and C can't take A.
            bool const holdsTarget = target == dragged || target->IsParent(dragged);
            if (!ownParent && !belowSelected && !holdsTarget && candidate->iIsVisible())
                anyAcceptable = true;
        } else if (drawing != nullptr && AttachedTopicDrawing(drawing) == 0) {
            // Reached by a shape over either kind of target and by a topic over a relation. A
            // drawing for which AttachedTopicDrawing finds a topic does not make the target
            // acceptable by itself.
            anyAcceptable = true;
        }
    }
    return anyAcceptable ? static_cast<IQKDDrawing*>(candidate) : nullptr;
}

// Updates cursors and the overlapped drawing while the pointer moves. The overlapped drawing is
// how the target reaches the end of the gesture: the move and copy handlers read it back from the
// map instead of searching again.
QKLong CKQVozuDevViewController::OnEventDrawKernelDrawingMoving(DrawEvent* event)
{
    auto* moving = dynamic_cast<CQKDDrawKernelEventMovingDrawing*>(event);
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (moving == nullptr || map == nullptr)
        return 0;
    bool const copying = (map->GetKeyModifiers() & kq_map_drag::kOptionKey) != 0;
    for (std::size_t i = 0; i < moving->size(); ++i) {
        IQKDDrawing* drawing = moving->get_at(i).first;
        // Option outranks the kind of drawing: with the key down topics and shapes alike show the
        // copy cursor, otherwise topics get the main cursor and shapes the move cursor.
        QKULong const cursor = copying ? kCursorCopy : FindBranchPosByDrawing(drawing) != nullptr ? kCursorMain : kCursorMove;
        kq_map_drag::SetCursorOf(drawing, cursor);
    }
    if (moving->empty())
        return 0;
    IQKDDrawing* target = ChooseDropTarget(*moving, moving->m_point);
    // A drag whose first drawing is a relation leaves the overlapped drawing as it is. The
    // comparison avoids setting the same target again at each pointer move.
    if (!kq_map_drag::IsRelation(moving->get_at(0).first) && map->iGetOverlappedDrawing() != target)
        map->iSetOverlappedDrawing(target);
    return 0;
}

// Without Option this resets the cursors and leaves the rest to OnEventDrawKernelDrawingMove. With
// Option it raises the event's veto, if the event carries one, and makes copies instead of moving
// the originals.
QKLong CKQVozuDevViewController::OnEventDrawKernelBeforeEndMoving(DrawEvent* event)
{
    auto* ending = dynamic_cast<CQKDDrawKernelEventBeforeEndMoving*>(event);
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (ending == nullptr || map == nullptr)
        return 0;
    for (std::size_t i = 0; i < ending->size(); ++i)
        kq_map_drag::SetCursorOf(ending->get_at(i).first, kCursorMain);
    if ((ending->m_flags & kq_map_drag::kOptionKey) == 0)
        return 0;
    if (ending->m_veto != nullptr)
        *ending->m_veto = true;
    BeginInsertGroup();
    if (CQKDSelectionManager* selection = map->GetSelectionManager())
        selection->drClear(false);
    // Must run before the overlapped drawing is cleared below, since it reads the target topic
    // from there. It also fills m_vMovedDrawings, which is emptied right after so that later
    // refreshes don't pass over those shapes.
    CopyDraggedDrawings(*ending);
    m_vMovedDrawings.clear();
    map->iSetOverlappedDrawing(nullptr);
    EndInsertGroup();
    return 0;
}

// The copies of an Option-drop: below the target topic at automatic places,
// else each topic's copy under the topic's own parent, centred where the
// dragged copy was let go (free drawings go with the first topic, or under
// the central topic at their own centre when no topic was dragged).
void CKQVozuDevViewController::CopyDraggedDrawings(CQKDDrawKernelEventBeforeEndMoving const& event)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    DraggedSplit const split = SplitDragged(event);
    std::vector<CQKDDrawing*> others;
    TQKRect<double> bounds;
    for (IQKDDrawing* shape : split.shapes)
        if (auto* drawing = dynamic_cast<CQKDDrawing*>(shape)) {
            TQKRect<double> const rect(drawing->GetGlobalOrigin(), drawing->GetSize());
            // The first rectangle starts the bounds; uniting it with the default rectangle could
            // stretch them beyond the shapes.
            if (others.empty())
                bounds = rect;
            else
                bounds.UnionizeWithRect(rect);
            others.push_back(drawing);
            m_vMovedDrawings.push_back(shape);
        }
    // No overlapped drawing, or one that is not a topic, such as a relation, gives null here and
    // leads to the placement by parent below.
    IKQBranchPos* target = FindBranchPosByDrawing(map->iGetOverlappedDrawing());
    std::vector<CQKDDrawing*> pasted;
    if (target != nullptr) {
        std::vector<CQKDDrawing*> storage = others;
        for (IKQBranchPos* topic : split.topics)
            if (auto* drawing = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(topic)))
                storage.push_back(drawing);
        // Everything goes in one paste, free shapes first; the null centre is what asks for
        // automatic places.
        if (!storage.empty())
            CopyPast(storage, target->GetTreeItem(), nullptr, pasted);
        return;
    }
    // Starts with the free shapes and is emptied after the first paste, so they are copied once:
    // shape s with topics A and B pastes {s, A}, then {B}. A topic skipped for want of a drawing
    // or a parent leaves them for the next one.
    std::vector<CQKDDrawing*> storage = others;
    for (std::size_t i = 0; i < split.topics.size(); ++i) {
        IKQBranchPos* topic = split.topics[i];
        auto* drawing = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(topic));
        IKQBranchPos* parent = topic->GetParent();
        if (drawing == nullptr || parent == nullptr)
            continue;
        storage.push_back(drawing);
        TQKPoint<double> const origin = event.get_at(split.pairIndex[i]).second;
        TQKSize<double> const size = drawing->GetSize();
        // CopyPast is given a centre, while the pair holds an origin: origin (100, 50), offset
        // (10, 0) and size 80 by 40 give (150, 70).
        TQKPoint<double> const centre(origin.x + event.m_offset.x + size.x / 2.0,
                                      origin.y + event.m_offset.y + size.y / 2.0);
        CopyPast(storage, parent->GetTreeItem(), &centre, pasted);
        storage.clear();
    }
    IKQBranchPos* central = CentralTopic();
    if (split.topics.empty() && !others.empty() && central != nullptr) {
        // With no topic there is no single pair to follow, so the centre comes from the shapes'
        // united bounds where they stand now, plus the drag's offset: left 0, width 100 and offset
        // 30 give x = 80.
        TQKPoint<double> const centre(bounds.left + bounds.Width() / 2.0 + event.m_offset.x,
                                      bounds.top + bounds.Height() / 2.0 + event.m_offset.y);
        CopyPast(others, central->GetTreeItem(), &centre, pasted);
    }
}

// Ends a plain move in two stages. Topics that keep their parent take their positions in one
// kernel bracket; the others are collected as movers and given to ChangeSelectedDrawingsParent
// together with the free shapes. Thumbnail updates are held back meanwhile, so one update at the
// end covers both stages.
QKLong CKQVozuDevViewController::OnEventDrawKernelDrawingMove(DrawEvent* event)
{
    auto* move = dynamic_cast<CQKDDrawKernelEventMoveDrawing*>(event);
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (move == nullptr || map == nullptr)
        return 0;
    m_vMovedDrawings.clear();
    // The former setting is kept and put back at the end, so a suppression already in force before
    // this handler stays in force.
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    for (std::size_t i = 0; i < move->size(); ++i)
        kq_map_drag::SetCursorOf(move->get_at(i).first, kCursorMain);
    DraggedSplit split = SplitDragged(*move);
    IQKDDrawing* target = map->iGetOverlappedDrawing();
    IKQBranchPos* targetTopic = FindBranchPosByDrawing(target);
    // If the target is itself among the dragged topics, no parent changes and the whole drop is
    // treated as a plain move.
    bool const refused = targetTopic != nullptr && kq_map_drag::Contains(split.topics, targetTopic);
    bool const reparent = target != nullptr && targetTopic != nullptr && !refused;
    // A topic that already hangs below the target, or that holds it, only
    // takes its new place; so does every topic of a drop without target.
    std::vector<IKQBranchPos*> movers;
    m_vMovedDrawings = split.shapes;
    KernelBeginUpdate();
    for (std::size_t i = 0; i < split.topics.size(); ++i) {
        IKQBranchPos* topic = split.topics[i];
        if (reparent && topic->GetParent() != targetTopic && !targetTopic->IsParent(topic)) {
            // Movers get no SetPos here: their new place is worked out by
            // RecalcPosForChangingParent once the parent has changed.
            movers.push_back(topic);
            continue;
        }
        // The pair is reached through pairIndex, because shapes and sub-topics left out of the
        // list make i differ from the pair's own index.
        topic->SetPos(move->get_at(split.pairIndex[i]).second, true, false, false);
    }
    KernelEndUpdate();
    if (reparent) {
        // ChangeSelectedDrawingsParent opens a bracket of its own, whose batch needs the list as
        // full as the first one had it.
        m_vMovedDrawings = split.shapes;
        // Called even when movers is empty, since the free shapes still have to be attached to the
        // target.
        ChangeSelectedDrawingsParent(target, movers, split.shapes, true);
        DoChangeSelection(false);
    }
    map->iSetOverlappedDrawing(nullptr);
    EndInsertGroup();
    // Put back before UpdateThumbnail, which would otherwise fall under the suppression set by
    // this handler.
    SetNotUpdateThumbnail(wasSuppressed);
    UpdateThumbnail();
    m_vMovedDrawings.clear();
    return 0;
}

// Hangs the topics below the target's topic and attaches the shapes to it. It repeats the checks
// on each topic instead of relying on the caller's filter, and accepts null entries. Missing
// managers or a null target return before the insert group opens, so begin and end stay paired.
void CKQVozuDevViewController::ChangeSelectedDrawingsParent(IQKDDrawing* target, std::vector<IKQBranchPos*>& topics,
                                                            std::vector<IQKDDrawing*>& shapes, bool order)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    IKQBranchManager* branches = GetBranchManager();
    if (target == nullptr || map == nullptr || branches == nullptr)
        return;
    map->iSetOverlappedDrawing(nullptr);
    BeginInsertGroup();
    IKQBranchPos* targetTopic = FindBranchPosByDrawing(target);
    std::vector<IKQBranchPos*> moved;
    if (targetTopic != nullptr) {
        // All in one bracket: one batch refreshes the page, with the
        // shapes the drag moved still listed.
        KernelBeginUpdate();
        for (IKQBranchPos* topic : topics) {
            // Never below itself, and never again under its own parent.
            if (topic == nullptr || topic == targetTopic || targetTopic->IsParent(topic) ||
                topic->GetParent() == targetTopic)
                continue;
            // Read before ChangeParent, after which GetParent would give the new parent; the
            // recalculation needs both.
            IKQBranchPos* oldParent = topic->GetParent();
            topic->ChangeParent(targetTopic, -1);
            branches->RecalcPosForChangingParent(topic, targetTopic, oldParent);
            moved.push_back(topic);
        }
        KernelEndUpdate();
        // A target that gained no topic keeps its show/hide mark as it was. The state is read from
        // the target, so the mark agrees with whether its sub-items are visible.
        if (IKQTopicDrawing* drawing = GetTopicDrawing(targetTopic); drawing != nullptr && !moved.empty()) {
            drawing->iSetShowHide(true);
            drawing->iSetShowHideState(targetTopic->IsVisibleSubItems());
        }
        // Runs after the bracket has ended, and on the topics that really changed parent, not on
        // those skipped above.
        for (IKQBranchPos* topic : moved)
            PostProcessInsertBranchPos(topic);
        AttachShapesToTopic(target, shapes, order);
    }
    EndInsertGroup();
}

// Reflects the shapes attached to a topic to its other side. The axis is the x of the given pivot
// or, without one, the topic's own x.
void CKQVozuDevViewController::DoMirrorBranchPosAttachedShapes(IKQBranchPos* position, TQKPoint<double> const& pivot,
                                                               bool usePivot)
{
    CKQVozuDevViewControllerProp const* record = Data();
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    // The lookup also keeps the operator[] below from adding an empty entry for a topic without
    // attached shapes.
    if (record == nullptr || branch == nullptr || record->m_attachedDrawings.find(position) == record->m_attachedDrawings.end())
        return;
    // First the displacement, so that the mirror works on shapes standing
    // where the topic is now: whichever event comes first, each shape is
    // placed once.
    OffsetAllSubBranchPosShapes(position, m_vMovedDrawings);
    double const axis = usePivot ? pivot.x : position->GetPos().x;
    double const width = branch->GetSize().x;
    for (IQKDDrawing* shape : Data()->m_attachedDrawings[position].first) {
        // Shapes the drag moved itself already stand where the user put them; mirroring them would
        // move them a second time.
        if (shape == nullptr || std::find(m_vMovedDrawings.begin(), m_vMovedDrawings.end(), shape) != m_vMovedDrawings.end())
            continue;
        double const x = shape->iGetOrigin().x;
        // Keeps the gap to the topic while changing sides. With axis 100, topic width 50 and a
        // shape 20 wide at x = 160, the offset is 2 * (100 - 160) + 50 - 20 = -90. The shape lands
        // at 70 and ends at 90, 10 left of the topic, as it was 10 right of it before. The height
        // stays as it is.
        shape->iOffset(TQKPoint<double>(2.0 * (axis - x) + width - shape->iGetSize().x, 0.0));
    }
}

QKLong CKQVozuDevViewController::OnEventBranchPosMirrorAttachedShapes(KernelEvent* event)
{
    auto* mirror = dynamic_cast<CKQEventBranchPosMirrorAttachedShapes*>(event);
    // Events about deleted topics, or topics that IsMyBranchPos does not claim for this
    // controller, are ignored.
    if (mirror == nullptr || mirror->m_pObject == nullptr || mirror->m_pObject->IsDelete() || !IsMyBranchPos(mirror->m_pObject))
        return 0;
    DoMirrorBranchPosAttachedShapes(mirror->m_pObject, mirror->m_ptMirror, mirror->m_bUsePoint);
    return 0;
}

// Creates a topic below the one the drag started from, at the point where it ended. When no topic
// is created, the insert group is still closed and the thumbnail setting restored.
QKLong CKQVozuDevViewController::OnEventDrawKernelEndUserDrag(DrawEvent* event)
{
    auto* drag = dynamic_cast<CQKDDrawKernelEventEndUserDrag*>(event);
    IKQBranchPos* parent = drag != nullptr ? FindBranchPosByDrawing(drag->m_drawing) : nullptr;
    if (parent == nullptr)
        return 0;
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    if (IKQBranchPos* created = CreateInsertedBranchPos(parent, drag->m_point, false, nullptr, false))
        PostProcessInsertBranchPos(created);
    EndInsertGroup();
    RestoreThumbnail(wasSuppressed);
    return 0;
}

QKLong CKQVozuDevViewController::OnEventDrawKernelDrawingResize(DrawEvent* event)
{
    auto* resize = dynamic_cast<CQKDDrawKernelEventResizeDrawing*>(event);
    auto* drawing = resize != nullptr ? dynamic_cast<CQKDDrawing*>(resize->m_drawing) : nullptr;
    // A topic that fitted itself to its text during a refresh is no user's
    // resize: its kernel size stays, and no undo step follows the gesture
    // that changed the text.
    if (drawing == nullptr || drawing->IsDelete() || resize->m_bFitsContent)
        return 0;
    BeginInsertGroup();
    kq_map_drag::SetCursorOf(drawing, kCursorMain);
    IKQBranchPos* position = FindBranchPosByDrawing(drawing);
    // For a drawing that is not a topic this handler resets the cursor and writes no size.
    if (IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr) {
        KernelBeginUpdate();
        branch->SetSize(resize->m_size);
        KernelEndUpdate();
    }
    EndInsertGroup();
    return 0;
}

// Stores the new size of the picture on a topic, not of the topic itself. A drawing without a
// branch returns before the insert group opens and so leaves no undo step.
QKLong CKQVozuDevViewController::OnEventDrawKernelTopicUpdateImage(DrawEvent* event)
{
    auto* update = dynamic_cast<CQKDDrawKernelEventTopicUdpateImage*>(event);
    IKQBranchPos* position = update != nullptr ? FindBranchPosByDrawing(update->m_drawing) : nullptr;
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    if (branch == nullptr)
        return 0;
    BeginInsertGroup();
    KernelBeginUpdate();
    branch->SetImageSize(update->m_size, false);
    KernelEndUpdate();
    EndInsertGroup();
    return 0;
}
