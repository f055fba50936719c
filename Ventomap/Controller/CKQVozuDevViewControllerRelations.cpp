// The relation gestures of the map: a relation drawn from one topic to
// another, its ends moved to other topics, its shape changed, and a
// relation deleted between two topics. Each is one undo step; events whose
// drawings are no topics where topics are needed change nothing.

#include "CKQVozuDevViewController.h"

#include "CKQRelationDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQRelation.h"
#include "IKQRelationManager.h"
#include "KQRelationManager.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"

namespace kq_map_relations {

// Null means that the drawing stands for no topic; the gestures below use this as their test for
// valid ends.
IKQBranch* TopicOf(CKQVozuDevViewController const& page, IQKDDrawing const* drawing)
{
    IKQBranchPos* position = page.FindBranchPosByDrawing(drawing);
    return position != nullptr ? position->GetBranch() : nullptr;
}

}  // namespace kq_map_relations

IKQRelationPos* CKQVozuDevViewController::FindRelationPosByDrawing(IQKDDrawing const* drawing) const
{
    CKQVozuDevViewControllerProp const* record = Data();
    if (record == nullptr || drawing == nullptr)
        return nullptr;
    // The record is keyed by relation position, so finding one by its drawing means walking the
    // entries. The stored pointer is converted to the interface type first, so that both sides
    // compare as the same base.
    for (auto const& [position, shown] : record->m_relationDrawings)
        if (shown != nullptr && static_cast<IQKDDrawing const*>(shown) == drawing)
            return position;
    return nullptr;
}

QKLong CKQVozuDevViewController::OnEventDrawKernelAddRelation(DrawEvent* event)
{
    auto* add = dynamic_cast<CQKDDrawKernelEventAddRelation*>(event);
    auto* relations = dynamic_cast<IKQRelationManager*>(GetRelationManager());
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (add == nullptr || relations == nullptr || map == nullptr)
        return 0;
    IKQBranch* source = kq_map_relations::TopicOf(*this, add->m_source);
    IKQBranch* destination = kq_map_relations::TopicOf(*this, add->m_destination);
    // Both ends must be topics, and a topic cannot be related to itself. Leaving here, before the
    // group is opened, keeps a refused gesture out of undo.
    if (source == nullptr || destination == nullptr || source == destination)
        return 0;
    BeginInsertGroup();
    KernelBeginUpdate();
    IKQRelation* relation = relations->NewRelation(source, destination);
    KernelEndUpdate();
    // Looked up after the kernel update has ended. If this page has no drawing for the new
    // relation, the selection stays as it was.
    IKQRelationPos* position = relation != nullptr ? relation->FindRelationPosByPage(m_pProject) : nullptr;
    if (CKQRelationDrawing* drawing = FindDrawingByRelationPos(position))
        if (CQKDSelectionManager* selection = map->GetSelectionManager()) {
            // Clearing and adding form one transaction, so listeners get one selection event and
            // do not see the empty selection in between.
            selection->BeginSelectionTransaction();
            selection->drClear(false);
            selection->drAdd(drawing);
            selection->EndSelectionTransaction();
        }
    EndInsertGroup();
    return 0;
}

QKLong CKQVozuDevViewController::OnEventDrawKernelDelRelation(DrawEvent* event)
{
    if (auto* deletion = dynamic_cast<CQKDDrawKernelEventDeleteRelation*>(event))
        DeleteRelationBetween(deletion->m_first, deletion->m_second);
    return 0;
}

// The drawing that goes is the one of the relation between the two topics,
// whichever way it points, found before the kernel forgets it.
void CKQVozuDevViewController::DeleteRelationBetween(IQKDDrawing* first, IQKDDrawing* second)
{
    auto* relations = dynamic_cast<IKQRelationManager*>(GetRelationManager());
    IKQBranch* a = kq_map_relations::TopicOf(*this, first);
    IKQBranch* b = kq_map_relations::TopicOf(*this, second);
    if (relations == nullptr || a == nullptr || b == nullptr)
        return;
    // FindRelation takes a direction, so both are tried: for a relation drawn from b to a the
    // first call finds nothing and the second one does.
    IKQRelation* relation = relations->FindRelation(a, b);
    if (relation == nullptr)
        relation = relations->FindRelation(b, a);
    if (relation == nullptr)
        return;
    CKQRelationDrawing* drawing = FindDrawingByRelationPos(relation->FindRelationPosByPage(m_pProject));
    BeginInsertGroup();
    KernelBeginUpdate();
    relations->DeleteRelation(a, b);
    KernelEndUpdate();
    // The drawing may be null, which both casts pass through, or already deleted during the kernel
    // update; in either case iDelete is not called. Deleting it inside the group makes undo bring
    // back relation and drawing together.
    if (auto* object = dynamic_cast<CQKDDrawing*>(static_cast<IQKDDrawing*>(drawing)); object != nullptr && !object->IsDelete())
        object->iDelete();
    EndInsertGroup();
}

namespace kq_map_relations {

// Moves one end of the relation of the drawing from the old topic to the
// new one, in the relation and in the manager's index of topics.
void MoveEnd(CKQVozuDevViewController& page, IQKDDrawing* relationDrawing, IQKDDrawing* newEnd, IQKDDrawing* oldEnd,
             bool begin)
{
    // The drawing is traced back to its relation through the page's record; a drawing that shows
    // no relation, or a new end that is no topic, changes nothing.
    auto* relations = dynamic_cast<IKQRelationManager*>(page.GetRelationManager());
    IKQRelationPos* position = page.FindRelationPosByDrawing(relationDrawing);
    IKQRelation* relation = position != nullptr ? position->GetRelation() : nullptr;
    IKQBranch* now = TopicOf(page, newEnd);
    IKQBranch* before = TopicOf(page, oldEnd);
    if (relations == nullptr || relation == nullptr || now == nullptr)
        return;
    // When the event names no usable old end, it is read from the relation. This has to happen
    // before the setters below overwrite it.
    if (before == nullptr)
        before = begin ? relation->GetBranchBegin() : relation->GetBranchEnd();
    // An end dropped back on its own topic is no change, and the manager's index is left alone.
    if (now == before)
        return;
    page.KernelBeginUpdate();
    if (begin)
        relation->SetBranchBegin(now);
    else
        relation->SetBranchEnd(now);
    // The manager needs both topics to move its entry. If the source of a relation from A to B
    // goes to C, the begin is set to C and the index then gets C as the new topic and A as the old
    // one.
    relations->ChangeRelationBranch(relation, now, before);
    page.KernelEndUpdate();
}

}  // namespace kq_map_relations

QKLong CKQVozuDevViewController::OnEventDrawKernelUpdateRelationSource(DrawEvent* event)
{
    auto* update = dynamic_cast<CQKDDrawKernelEventUpdateRelationSource*>(event);
    if (update == nullptr)
        return 0;
    BeginInsertGroup();
    // The last argument picks the end: true moves the begin, while the destination handler passes
    // false to move the other one.
    kq_map_relations::MoveEnd(*this, update->m_relation, update->m_newSource, update->m_oldSource, true);
    EndInsertGroup();
    return 0;
}

QKLong CKQVozuDevViewController::OnEventDrawKernelUpdateRelationDestination(DrawEvent* event)
{
    auto* update = dynamic_cast<CQKDDrawKernelEventUpdateRelationDestination*>(event);
    if (update == nullptr)
        return 0;
    BeginInsertGroup();
    kq_map_relations::MoveEnd(*this, update->m_relation, update->m_newDestination, update->m_oldDestination, false);
    EndInsertGroup();
    return 0;
}

QKLong CKQVozuDevViewController::OnEventDrawKernelUpdateRelationPos(DrawEvent* event)
{
    auto* update = dynamic_cast<CQKDDrawKernelEventUpdateRelationPos*>(event);
    // A wrong event type and a drawing without a relation both end in a null position, so one test
    // covers them.
    IKQRelationPos* position = update != nullptr ? FindRelationPosByDrawing(update->m_relation) : nullptr;
    if (position == nullptr)
        return 0;
    BeginInsertGroup();
    // Both end points and both control vectors go into one kernel update and one group, so a
    // single undo restores the whole shape and not one end of it.
    KernelBeginUpdate();
    position->SetPointBegin(update->m_begin);
    position->SetPointEnd(update->m_end);
    position->SetVectorBegin(update->m_beginControl);
    position->SetVectorEnd(update->m_endControl);
    KernelEndUpdate();
    EndInsertGroup();
    return 0;
}
