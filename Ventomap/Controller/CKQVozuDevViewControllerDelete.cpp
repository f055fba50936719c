// Removing things from the page: topics with their sub-trees, relations,
// shapes and pictures, a topic's tie to its parent or a shape's to its
// topic, and a topic's symbols, picture, note and hyperlink.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "CKQGridControl.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKQRelationManager.h"
#include "KQBranchManager.h"
#include "KQBranchSubTree.h"
#include "KQRelationManager.h"
#include "QKDDrawing.h"
#include "QKDObject.h"
#include "QKDSelectionBatch.h"
#include "QKDSelectionManager.h"
#include "QKDShapeDrawing.h"
#include "QKDVectorDrawing.h"

namespace topic_deletion {

// The symbols that show a task's completion.
constexpr int kFirstCompletionSymbol = 81;
// Both ends belong to the range: 81 and 89 are completion symbols, 80 and 90 are not.
constexpr int kLastCompletionSymbol = 89;
constexpr int kNoPicture = -1;

CKQTopicDrawing* TopicDrawingOf(CQKDDrawing* drawing)
{
    return drawing != nullptr && drawing->IsKindOf(&class_CKQTopicDrawing) ? dynamic_cast<CKQTopicDrawing*>(drawing)
                                                                             : nullptr;
}

// What the delete command takes on its own besides topics.
bool IsDeletedAlone(CQKDDrawing const* drawing)
{
    // A kind added here must also be handled in DeleteParts, which removes relations through
    // DeleteRelationDrawing and takes the rest off their topic before deleting them.
    return drawing->IsKindOf(&class_CKQRelationDrawing) || drawing->IsKindOf(&class_CQKDShapeDrawing) ||
           drawing->IsKindOf(&class_CQKDVectorDrawing);
}

bool IsCompletionSymbol(int symbol)
{
    return symbol >= kFirstCompletionSymbol && symbol <= kLastCompletionSymbol;
}

}  // namespace topic_deletion

// Freezes the selection for as long as the object lives. The lists are filled before the page is
// pointed at this snapshot, so they come from the live selection, or from an outer snapshot if one
// is active.
CKQVozuDevViewController::SelectionSnapshot::SelectionSnapshot(CKQVozuDevViewController const& page)
    : m_page(page), m_previous(page.m_pSelectionSnapshot), m_drawings(page.SelectedDrawings()),
      m_topics(page.SelectedTopics())
{
    page.m_pSelectionSnapshot = this;
}

CKQVozuDevViewController::SelectionSnapshot::~SelectionSnapshot()
{
    // Puts back the snapshot that was active before, or null. Nested snapshots must therefore end
    // in the reverse order of their creation.
    m_page.m_pSelectionSnapshot = m_previous;
}

// Returns a copy, so callers can delete or deselect drawings while they loop over it. A null map
// or selection manager gives an empty list.
std::vector<CQKDDrawing*> CKQVozuDevViewController::SelectedDrawings() const
{
    // The frozen list is returned as it was taken. Drawings deleted since then are still in it, so
    // callers that delete have to check IsDelete themselves.
    if (m_pSelectionSnapshot != nullptr)
        return m_pSelectionSnapshot->m_drawings;
    std::vector<CQKDDrawing*> drawings;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = map != nullptr ? map->GetSelectionManager() : nullptr;
    if (selection == nullptr)
        return drawings;
    for (unsigned n = 0; n < selection->drSize(); ++n)
        if (CQKDDrawing* drawing = selection->drGet(n); drawing != nullptr && !drawing->IsDelete())
            drawings.push_back(drawing);
    return drawings;
}

std::vector<IKQBranchPos*> CKQVozuDevViewController::SelectedTopics() const
{
    if (m_pSelectionSnapshot != nullptr)
        return m_pSelectionSnapshot->m_topics;
    std::vector<IKQBranchPos*> topics;
    // Keeps the order of the selection and drops drawings that are not topics, as well as topics
    // whose position is missing or deleted.
    for (CQKDDrawing* drawing : SelectedDrawings())
        if (topic_deletion::TopicDrawingOf(drawing) != nullptr)
            if (IKQBranchPos* position = FindBranchPosByDrawing(drawing); position != nullptr && !position->IsDelete())
                topics.push_back(position);
    return topics;
}

// A topic is covered when it or an ancestor is listed. Each topic's answer
// is kept, so every level is climbed once however many topics share it.
void CKQVozuDevViewController::RemoveSubItemsFromArray(std::vector<IKQBranchPos*>& topics)
{
    std::unordered_set<IKQBranchPos*> const listed(topics.begin(), topics.end());
    std::unordered_map<IKQBranchPos*, bool> covered;
    // Climbs from a topic towards the root until it meets a listed topic, a topic with a known
    // answer, or the top. The answer then holds for the whole stretch climbed. With A listed above
    // B and C, asking for C marks C, B and A as covered, and a later question about B ends at
    // once.
    auto isCovered = [&](IKQBranchPos* start) {
        std::vector<IKQBranchPos*> climbed;
        bool answer = false;
        for (IKQBranchPos* step = start; step != nullptr; step = step->GetParent()) {
            if (auto known = covered.find(step); known != covered.end()) {
                answer = known->second;
                break;
            }
            climbed.push_back(step);
            if (listed.contains(step)) {
                answer = true;
                break;
            }
        }
        for (IKQBranchPos* step : climbed)
            covered[step] = answer || listed.contains(step);
        return answer;
    };
    std::unordered_set<IKQBranchPos*> seen;
    std::erase_if(topics, [&](IKQBranchPos* topic) {
        // The question goes to the parent, since each topic here is itself listed and would
        // otherwise cover itself. Nulls go, and of duplicates the first stays. For a listed A with
        // the listed sub-topic B, only A remains.
        return topic == nullptr || !seen.insert(topic).second || isCovered(topic->GetParent());
    });
}

// True when the central topic is the sole thing selected. With textOnly set, it is false while the
// topic's picture is the selected part.
bool CKQVozuDevViewController::IsSelectedTopicMain(bool textOnly) const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    if (selected.size() != 1)
        return false;
    CKQTopicDrawing* topic = topic_deletion::TopicDrawingOf(selected.front());
    if (topic == nullptr || FindBranchPosByDrawing(topic) != GetCentralTopic())
        return false;
    return !textOnly || !topic->GetImageSelected();
}

bool CKQVozuDevViewController::OnUpdateEditDelete() const
{
    // The central topic alone cannot be deleted, but its picture can, which is why the check is
    // made with textOnly.
    return !SelectedDrawings().empty() && !IsSelectedTopicMain(true);
}

// Returns false for anything that is not a relation, or is one already deleted, and changes
// nothing then. DeleteParts uses that answer to tell relations from shapes and pictures.
bool CKQVozuDevViewController::DeleteRelationDrawing(CQKDDrawing* drawing)
{
    auto* relation = dynamic_cast<CKQRelationDrawing*>(drawing);
    if (relation == nullptr || relation->IsDelete())
        return false;
    auto* source = topic_deletion::TopicDrawingOf(relation->GetRealSource());
    auto* destination = topic_deletion::TopicDrawingOf(relation->GetRealDestination());
    // Both end topics drop the relation from their lists before the drawing is deleted, so neither
    // keeps a pointer to a deleted drawing.
    if (source != nullptr)
        source->RemoveTopicRelation(relation);
    if (destination != nullptr)
        destination->RemoveTopicRelation(relation);
    IKQBranchPos* from = source != nullptr ? FindBranchPosByDrawing(source) : nullptr;
    IKQBranchPos* to = destination != nullptr ? FindBranchPosByDrawing(destination) : nullptr;
    // The relation in the kernel is found by the branches at its ends, so it is removed only when
    // both topics can still be looked up. The drawing is deleted in either case.
    if (auto* relations = static_cast<IKQRelationManager*>(GetRelationManager());
        relations != nullptr && from != nullptr && to != nullptr)
        relations->DeleteRelation(from->GetBranch(), to->GetBranch());
    relation->iDelete();
    return true;
}

void CKQVozuDevViewController::DoDeleteRelationsInChildrens(IKQBranchPos* position)
{
    kq_branch_sub_tree::ForEachInSubTree(position, [this](IKQBranchPos* topic) {
        auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(topic));
        if (drawing == nullptr || drawing->IsDelete())
            return;
        // Takes the first relation each time, because the list shrinks with each removal. The
        // count is fixed at the start, so the loop ends after at most that many rounds.
        for (int count = drawing->GetNumberOfRelations(); count > 0; --count) {
            CKQRelationDrawing* relation = drawing->GetRelationDrawing(0);
            if (relation == nullptr)
                break;
            // One gone already still leaves the list.
            if (!DeleteRelationDrawing(relation))
                drawing->RemoveTopicRelation(relation);
        }
    });
}

// Removes the tie from both maps, owner by shape and shapes by owner. They must stay in step, as
// the copy reads one and the detach command the other. A shape without an owner is left as it is.
void CKQVozuDevViewController::DetachShapeFromBranch(IQKDDrawing* shape)
{
    CKQVozuDevViewControllerProp const* current = Data();
    if (current == nullptr || !current->m_drawingOwners.contains(shape))
        return;
    CKQVozuDevViewControllerProp* record = Data();
    auto const owner = record->m_drawingOwners.find(shape);
    // Read out before the entry is erased, because erasing makes the iterator invalid and the
    // topic is still needed for the repaint.
    IKQBranchPos* position = owner->second;
    if (auto attached = record->m_attachedDrawings.find(position); attached != record->m_attachedDrawings.end())
        std::erase(attached->second.first, shape);
    record->m_drawingOwners.erase(owner);
    auto* drawing = dynamic_cast<CQKDDrawing*>(shape);
    if (CKQVozuDevDrawManager* map = GetVozuDevDrawManager(); map != nullptr && drawing != nullptr) {
        // Repaints the area of the shape together with that of its former topic, since both may
        // look different once the tie is gone.
        TQKRect<double> area = drawing->GetBoundRect();
        if (auto* topic = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(position)))
            area.UnionizeWithRect(topic->GetBoundRect());
        map->InvalidateRect(&area, false);
    }
}

// Does the removal itself inside one kernel update. The caller has already stripped topics of
// those covered by an ancestor, taken out the central topic, and opened the undo group.
void CKQVozuDevViewController::DeleteParts(std::vector<IKQBranchPos*> const& topics,
                                           std::vector<CKQTopicDrawing*> const& pictures,
                                           std::vector<CQKDDrawing*> const& others)
{
    IKQBranchManager* branches = GetBranchManager();
    KernelBeginUpdate();
    // Pictures go first, while their topics still exist: a topic with a selected picture may lie
    // in the sub-tree of one deleted next.
    for (CKQTopicDrawing* topic : pictures)
        DoDeleteImageInTopic(topic);
    for (IKQBranchPos* position : topics) {
        if (position->IsDelete())
            continue;
        // Relations are cut before the topics go, because removing one needs the positions of both
        // ends.
        DoDeleteRelationsInChildrens(position);
        branches->DeleteBranchPos(position);
    }
    for (CQKDDrawing* drawing : others) {
        // Checked again at this point, since a relation in this list may have gone with one of the
        // topics above.
        if (drawing->IsDelete() || DeleteRelationDrawing(drawing))
            continue;
        DetachShapeFromBranch(drawing);
        drawing->iDelete();
    }
    KernelEndUpdate();
}

// Sorts the selection, picks the topic to select next, deletes inside one undo group, then
// restores the focus in the outline or on the map, whichever the command came from.
void CKQVozuDevViewController::OnDeleteObject(bool outline)
{
    using namespace topic_deletion;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    IKQBranchManager* branches = GetBranchManager();
    if (map == nullptr || branches == nullptr)
        return;
    // The command also counts as coming from the outline when the selection was made there,
    // whatever the caller passed.
    outline = outline || m_nSelectionSource == kSelectionFromOutline;
    IKQBranchPos* central = GetCentralTopic();
    std::vector<IKQBranchPos*> topics;
    std::vector<CKQTopicDrawing*> pictures;
    std::vector<CQKDDrawing*> others;
    int lastRow = -1;
    for (CQKDDrawing* drawing : SelectedDrawings()) {
        CKQTopicDrawing* topic = TopicDrawingOf(drawing);
        if (topic == nullptr) {
            // Branch lines and other parts go with their topics.
            if (IsDeletedAlone(drawing))
                others.push_back(drawing);
            continue;
        }
        IKQBranchPos* position = FindBranchPosByDrawing(topic);
        if (position == nullptr)
            continue;
        // Remembers the lowest selected row while the nodes still exist; after the deletion their
        // rows can no longer be asked for.
        if (CQKGridControlNode* node = outline ? GetGridNode(position) : nullptr; node != nullptr && node->GetRow())
            lastRow = std::max(lastRow, node->GetRow()->GetViewIndex());
        // The central topic stays; only its picture may go.
        if (topic->GetImageSelected()) {
            // A topic whose picture is the selected part loses that picture and is not deleted
            // itself.
            if (topic->iGetImageID() != kNoPicture)
                pictures.push_back(topic);
        } else if (position != central) {
            topics.push_back(position);
        }
    }
    RemoveSubItemsFromArray(topics);
    // Nothing to delete changes nothing: no undo step, no unsaved mark.
    if (topics.empty() && pictures.empty() && others.empty()) {
        DoChangeSelection(false);
        return;
    }
    // Has to be found before the deletion, while the first topic still has its neighbours. The
    // whole list is passed along so that topics about to go can be taken into account.
    IKQBranchPos* next = topics.empty() ? nullptr : branches->FindNextBranchPos(topics.front(), topics, true);

    // The earlier state is kept and handed back at the end, so a caller that had already
    // suppressed the thumbnail still finds it suppressed.
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    {
        // Every deleted drawing leaves the selection: the outline hears of
        // it once, after the last one went (once per drawing, it walked
        // the whole selection each time).
        CQKDSelectionBatch const selectionChanges(map->GetSelectionManager());
        // The map's frame is measured once, after the last drawing went.
        CQKDUpdateScope const mapUpdate(map);
        DeleteParts(topics, pictures, others);
    }

    if (CKQGridControl* grid = outline ? GetGridControl() : nullptr; grid != nullptr && lastRow >= 0) {
        grid->DeselectAll();
        // The outline may have fewer rows now: row 12 with 10 rows left becomes row 9. If that
        // falls within the fixed rows at the top, no focus is set.
        lastRow = std::min(lastRow, grid->GetRowCount() - 1);
        if (lastRow >= grid->GetFixedRowCount())
            grid->SetFocus(lastRow, 0, false, true);
        // Selecting rows in the outline leaves the map behind, so it is brought into line here.
        // The other branch works the opposite way and selects on the map first.
        SelectAppropriateMapRows();
    } else if (auto* drawing = next != nullptr && pictures.empty() ? dynamic_cast<CQKDDrawing*>(GetTopicDrawing(next))
                                                                     : nullptr) {
        map->ClearSelection();
        map->SelectDrawing(drawing);
        map->iScrollToDrawing(drawing, false, false);
        SelectAppropriateGridRows();
    }
    EndInsertGroup();
    RestoreThumbnail(wasSuppressed);
    DoChangeSelection(false);
    if (CKQGridControl* grid = outline ? GetGridControl() : nullptr; grid != nullptr && lastRow >= 0)
        grid->SetFocusRow(lastRow);
    if (IKQPageDocument* document = GetKQDoc())
        document->SetModified(true);
}

// One selected drawing that has an owner is enough. The owners map is keyed by the drawing's
// interface pointer, hence the cast.
bool CKQVozuDevViewController::IsNeedDetachConnectedObjects() const
{
    CKQVozuDevViewControllerProp const* record = Data();
    if (record == nullptr)
        return false;
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    return std::any_of(selected.begin(), selected.end(), [record](CQKDDrawing* drawing) {
        return record->m_drawingOwners.contains(static_cast<IQKDDrawing*>(drawing));
    });
}

void CKQVozuDevViewController::DoDetachConnectedObjects()
{
    // Returns before the undo group is opened, so calling it with nothing attached leaves no empty
    // step.
    if (!IsNeedDetachConnectedObjects())
        return;
    BeginInsertGroup();
    for (CQKDDrawing* drawing : SelectedDrawings()) {
        DetachShapeFromBranch(drawing);
        drawing->iSendToForeground();
    }
    EndInsertGroup();
}

// Looks at the first selected drawing alone. DoDetachTopic therefore repeats the test for each
// topic before moving it.
bool CKQVozuDevViewController::CanDetachTopic() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    if (selected.empty() || topic_deletion::TopicDrawingOf(selected.front()) == nullptr)
        return false;
    IKQBranchPos* position = FindBranchPosByDrawing(selected.front());
    // Level 1 or deeper: a grandparent above it.
    return position != nullptr && !position->GetBranch()->IsCallout() && position->GetParent() != nullptr &&
           position->GetParent()->GetParent() != nullptr;
}

// Only topics of level 1 or deeper go: the central topic must stay the
// root's first sub-topic, and a floating topic is detached already.
void CKQVozuDevViewController::DoDetachTopic()
{
    IKQBranchPos* root = PageRootBranchPos();
    if (root == nullptr || !CanDetachTopic())
        return;
    BeginInsertGroup();
    for (IKQBranchPos* position : SelectedTopics()) {
        // An earlier round may already have changed this topic's place, so its state is read
        // afresh. A topic that now hangs directly below the root has no grandparent and is passed
        // over.
        if (position->IsDelete() || position->GetBranch()->IsCallout() || position->GetParent() == nullptr ||
            position->GetParent()->GetParent() == nullptr)
            continue;
        KernelBeginUpdate();
        // The position moves in the kernel first; the drawing then loses its parent and its tail
        // is set to size zero, as there is no parent topic left to join it to.
        position->ChangeParent(root, -1);
        if (CKQTopicDrawing* drawing = topic_deletion::TopicDrawingOf(dynamic_cast<CQKDDrawing*>(GetTopicDrawing(position)))) {
            drawing->iSetParent(nullptr);
            if (CKQTopicTail* tail = drawing->GetTopicTail())
                tail->SetSize(TQKSize<double>(0.0, 0.0));
        }
        KernelEndUpdate();
        // Runs after the kernel update is closed, so that the style is worked out from the topic's
        // new place below the root.
        UpdateBranchPosMasterStyle(position, false, 100000);
    }
    EndInsertGroup();
}

void CKQVozuDevViewController::DoDeleteSymbolsInTopic(IKQTopicDrawing* topic)
{
    IKQBranchPos* position = FindBranchPosByDrawing(topic);
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    if (branch == nullptr)
        return;
    // Deletes from the front until none is left, because the remaining symbols move up after each
    // removal.
    while (branch->GetSymbolCount() > 0)
        branch->DeleteSymbolByIndex(0);
    // The drawing is refreshed by hand here, as no kernel update is opened around the change.
    ApplyBranchProperty(topic, position, kChangeAll);
}

// Picture 0 is a clipart picture like any other; only -1 means none.
void CKQVozuDevViewController::DoDeleteImageInTopic(IKQTopicDrawing* topic)
{
    IKQBranchPos* position = FindBranchPosByDrawing(topic);
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    IKQBranchManager* branches = GetBranchManager();
    if (branch == nullptr || branches == nullptr || branch->GetImageID() == topic_deletion::kNoPicture)
        return;
    // The picture is deselected first, so the topic does not go on reporting a selected picture
    // that is gone.
    if (CKQTopicDrawing* drawing = topic->AsTopicDrawing())
        drawing->SetImageSelected(false);
    KernelBeginUpdate();
    branches->SetImageID(branch, topic_deletion::kNoPicture);
    // The size is cleared along with the ID, so a picture set later does not start from the old
    // one's size.
    branch->SetImageSize(TQKSize<double>(0.0, 0.0), false);
    KernelEndUpdate();
}

void CKQVozuDevViewController::DoRemoveEmbImage()
{
    if (!IsTopicHasEmbImage())
        return;
    BeginInsertGroup();
    // The selection can mix topics with other drawings and topics without pictures; both are
    // passed over.
    for (CQKDDrawing* drawing : SelectedDrawings())
        if (CKQTopicDrawing* topic = topic_deletion::TopicDrawingOf(drawing);
            topic != nullptr && topic->iGetImageID() != topic_deletion::kNoPicture)
            DoDeleteImageInTopic(topic);
    EndInsertGroup();
    DoChangeSelection(false);
}

// A topic that showed a completion symbol is set back to 0 % itself, in
// the kernel; the other selected topics keep their completion.
void CKQVozuDevViewController::DoRemoveMarkerSymbol()
{
    if (!IsTopicHasSymbols()) {
        DoChangeSelection(false);
        return;
    }
    BeginInsertGroup();
    KernelBeginUpdate();
    for (IKQBranchPos* position : SelectedTopics()) {
        IKQBranch* branch = position->GetBranch();
        // The count is taken once and symbol 0 is handled each time. With the symbols 5, 84 and
        // 12, the second round finds 84 within the completion range and resets the task, and the
        // other two are simply deleted.
        for (int count = branch->GetSymbolCount(); count > 0; --count) {
            // Must be read before the deletion below, which puts the next symbol at index 0.
            int const symbol = branch->GetSymbol(0);
            if (topic_deletion::IsCompletionSymbol(symbol) && branch->GetTask() != nullptr)
                branch->GetTask()->SetComplete(0.0);
            branch->DeleteSymbolByIndex(0);
        }
    }
    KernelEndUpdate();
    EndInsertGroup();
    DoChangeSelection(false);
}

void CKQVozuDevViewController::DoDeleteTextNote()
{
    if (!IsTopicHasTextNotes())
        return;
    BeginInsertGroup();
    KernelBeginUpdate();
    // Tasks whose note is already empty are left alone, so they are not changed without need.
    for (IKQBranchPos* position : SelectedTopics())
        if (IKJTask* task = position->GetBranch()->GetTask(); task != nullptr && !task->GetNote().empty())
            task->SetNote(std::wstring());
    KernelEndUpdate();
    EndInsertGroup();
    DoChangeSelection(false);
}

void CKQVozuDevViewController::DoDeleteHyperlink()
{
    // Asks the same question as the loop below, whether a selected topic has a link, so the undo
    // group is opened only when there is something to remove.
    if (!OnUpdateRemoveHyperlink())
        return;
    BeginInsertGroup();
    KernelBeginUpdate();
    for (IKQBranchPos* position : SelectedTopics())
        if (IKJTask* task = position->GetBranch()->GetTask(); task != nullptr && !task->GetHyperlink().empty())
            task->SetHyperlink(std::wstring(), -1);
    KernelEndUpdate();
    EndInsertGroup();
    DoChangeSelection(false);
}

bool CKQVozuDevViewController::IsTopicHasSymbols() const
{
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    return std::any_of(topics.begin(), topics.end(),
                       [](IKQBranchPos* position) { return position->GetBranch()->GetSymbolCount() > 0; });
}

// Any task flag that is set on any selected topic is enough, whichever flag it is.
bool CKQVozuDevViewController::IsTopicHasTaskInfo() const
{
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    return std::any_of(topics.begin(), topics.end(),
                       [](IKQBranchPos* position) { return position->GetBranch()->GetTaskFlags() != 0; });
}

bool CKQVozuDevViewController::IsTopicHasTextNotes() const
{
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    return std::any_of(topics.begin(), topics.end(), [](IKQBranchPos* position) {
        IKJTask* task = position->GetBranch()->GetTask();
        return task != nullptr && !task->GetNote().empty();
    });
}

// Works from the drawings rather than the kernel, and picture 0 counts as a picture here too.
bool CKQVozuDevViewController::IsTopicHasEmbImage() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    return std::any_of(selected.begin(), selected.end(), [](CQKDDrawing* drawing) {
        CKQTopicDrawing* topic = topic_deletion::TopicDrawingOf(drawing);
        return topic != nullptr && topic->iGetImageID() != topic_deletion::kNoPicture;
    });
}

bool CKQVozuDevViewController::IsTopicHasHyperlink() const
{
    for (CQKDDrawing* drawing : SelectedDrawings()) {
        if (topic_deletion::TopicDrawingOf(drawing) == nullptr)
            return false;
        IKQBranchPos* position = FindBranchPosByDrawing(drawing);
        IKJTask* task = position != nullptr ? position->GetBranch()->GetTask() : nullptr;
        if (task != nullptr && !task->GetHyperlink().empty())
            return true;
    }
    return false;
}

// Looks at topics alone, so shapes selected along with them do not matter. DoDeleteHyperlink uses
// it as its guard.
bool CKQVozuDevViewController::OnUpdateRemoveHyperlink() const
{
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    return std::any_of(topics.begin(), topics.end(), [](IKQBranchPos* position) {
        IKJTask* task = position->GetBranch()->GetTask();
        return task != nullptr && !task->GetHyperlink().empty();
    });
}
