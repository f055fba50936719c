// Moving the selected topics among their siblings and up or down the
// tree, and the depth order of a selected shape, picture or relation. The
// central topic and floating topics (level 0) never move in the tree.

#include "CKQVozuDevViewController.h"
#include "IKQPageDocument.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "CKQRelationDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "KQBranchManager.h"
#include "QKDDrawing.h"
#include "QKDLayer.h"
#include "QKDShapeDrawing.h"
#include "QKDVectorDrawing.h"

namespace topic_tree_moves {

// Level 1 or deeper: below the central topic or a floating topic.
bool IsEligible(IKQBranchPos* position)
{
    // Level 0 topics have a parent themselves, the root of the tree, so a parent alone proves
    // nothing. The grandparent is what tells level 1 from level 0.
    return position != nullptr && position->GetParent() != nullptr && position->GetParent()->GetParent() != nullptr;
}

// Level 2 or deeper: its parent is eligible.
bool CanOutdent(IKQBranchPos* position)
{
    // A level 1 topic is refused, since one step up would make it a level 0 topic. The first test
    // also ensures that there is a parent to ask about.
    return IsEligible(position) && IsEligible(position->GetParent());
}

int IndexAmongSiblings(IKQBranchPos* position)
{
    IKJTreeItem* item = position->GetTreeItem();
    // -1 for a topic without a tree item. FreeSibling then starts its search at 0 or -2.
    return item != nullptr ? item->GetPos() : -1;
}

// The nearest sibling after (before) the topic that is not selected.
IKQBranchPos* FreeSibling(IKQBranchPos* position, std::unordered_set<IKQBranchPos*> const& selected, bool after)
{
    // The parent is used untested, so callers have to check IsEligible first.
    IKQBranchPos* parent = position->GetParent();
    int const count = parent->GetSubBranchPosCount();
    int const step = after ? 1 : -1;
    // Of the siblings A, B, C, D with B and C selected, the search after B passes C and finds D,
    // and the one before C passes B and finds A. When all siblings on that side are selected, the
    // answer is null.
    for (int i = IndexAmongSiblings(position) + step; i >= 0 && i < count; i += step)
        if (IKQBranchPos* sibling = parent->GetSubBranchPos(i); sibling != nullptr && !selected.contains(sibling))
            return sibling;
    return nullptr;
}

enum EDepthOrder { kToBack, kToFront, kBackward, kForward };

bool IsShapeOrPicture(CQKDDrawing const* drawing)
{
    return drawing->IsKindOf(&class_CQKDShapeDrawing) || drawing->IsKindOf(&class_CQKDVectorDrawing);
}

}  // namespace topic_tree_moves

// Fills in the selected topics and all topics of the page, the latter for their order. The result
// counts the selected drawings of every sort, not the topics. Without a branch manager or a
// project, the second list stays as it was passed in.
int CKQVozuDevViewController::GetSelectedAndSortedBranches(std::vector<IKQBranchPos*>& selected,
                                                           std::vector<IKQBranchPos*>& all) const
{
    std::size_t const drawings = SelectedDrawings().size();
    selected = SelectedTopics();
    // Sub-topics of a selected topic travel with it and must not be moved a second time. A single
    // drawing cannot bring both.
    if (drawings > 1)
        RemoveSubItemsFromArray(selected);
    if (IKQBranchManager* branches = GetBranchManager(); branches != nullptr && m_pProject != nullptr)
        all = branches->GetAllPageBranches(m_pProject);
    return static_cast<int>(drawings);
}

// True as soon as one selected topic has an unselected sibling further on, the same test by which
// MoveAmongSiblings picks its partner. Sub-topics of selected topics are dropped first, as they
// move with their parents.
bool CKQVozuDevViewController::CanMoveTopicToNextPos() const
{
    std::vector<IKQBranchPos*> topics = SelectedTopics();
    RemoveSubItemsFromArray(topics);
    std::unordered_set<IKQBranchPos*> const selected(topics.begin(), topics.end());
    return std::any_of(topics.begin(), topics.end(), [&](IKQBranchPos* position) {
        return topic_tree_moves::IsEligible(position) && topic_tree_moves::FreeSibling(position, selected, true);
    });
}

bool CKQVozuDevViewController::CanMoveTopicToPrevPos() const
{
    std::vector<IKQBranchPos*> topics = SelectedTopics();
    RemoveSubItemsFromArray(topics);
    std::unordered_set<IKQBranchPos*> const selected(topics.begin(), topics.end());
    return std::any_of(topics.begin(), topics.end(), [&](IKQBranchPos* position) {
        return topic_tree_moves::IsEligible(position) && topic_tree_moves::FreeSibling(position, selected, false);
    });
}

bool CKQVozuDevViewController::CanIndentTopic() const
{
    // Indenting puts a topic under the nearest unselected sibling before it, which is the very
    // sibling a move up needs.
    return CanMoveTopicToPrevPos();
}

// One topic that can move is enough; DoOutdentTopic drops those that cannot.
bool CKQVozuDevViewController::CanOutdentTopic() const
{
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    return std::any_of(topics.begin(), topics.end(), topic_tree_moves::CanOutdent);
}

void CKQVozuDevViewController::DoMoveTopicToNextPos()
{
    MoveAmongSiblings(true);
}

void CKQVozuDevViewController::DoMoveTopicToPrevPos()
{
    MoveAmongSiblings(false);
}

// The topics are taken from the end of the tree order for a move down (the
// lowest of a run of selected siblings goes first) and from its start for
// a move up. Only the two positions change; the kernel orders the tree
// items by them.
void CKQVozuDevViewController::MoveAmongSiblings(bool forward)
{
    using namespace topic_tree_moves;
    IKQBranchManager* branches = GetBranchManager();
    std::vector<IKQBranchPos*> selected;
    std::vector<IKQBranchPos*> all;
    GetSelectedAndSortedBranches(selected, all);
    if (branches == nullptr || selected.empty())
        return;
    std::unordered_set<IKQBranchPos*> const chosen(selected.begin(), selected.end());
    if (forward)
        std::reverse(all.begin(), all.end());
    // The siblings as they stood when the command started.
    std::unordered_map<IKQBranchPos*, std::vector<IKQBranchPos*>> siblings;
    // The order is recorded once for each parent, before the first swap. Partners are looked up in
    // this fixed list, so the swaps already made do not change who comes next.
    for (IKQBranchPos* position : selected)
        if (IsEligible(position) && !siblings.contains(position->GetParent())) {
            IKQBranchPos* parent = position->GetParent();
            std::vector<IKQBranchPos*>& list = siblings[parent];
            for (int i = 0; i < parent->GetSubBranchPosCount(); ++i)
                list.push_back(parent->GetSubBranchPos(i));
        }
    auto const free = [&chosen](IKQBranchPos* p) { return !chosen.contains(p); };
    bool moved = false;
    // Take A, B, C, D with B and C selected, moving down. C goes first and trades places with D,
    // giving A, B, D, C. Then B, whose next unselected sibling in the recorded list is D as well,
    // trades with it: A, D, B, C. The pair has moved as a block past D.
    for (IKQBranchPos* mover : all) {
        if (!chosen.contains(mover) || !IsEligible(mover))
            continue;
        std::vector<IKQBranchPos*> const& list = siblings[mover->GetParent()];
        auto const at = std::find(list.begin(), list.end(), mover);
        if (at == list.end())
            continue;
        IKQBranchPos* partner = nullptr;
        if (forward) {
            auto const found = std::find_if(at + 1, list.end(), free);
            partner = found != list.end() ? *found : nullptr;
        } else {
            // A reverse iterator made from a position starts at the element before it, so the
            // topic itself is not looked at.
            auto const found = std::find_if(std::make_reverse_iterator(at), list.rend(), free);
            partner = found != list.rend() ? *found : nullptr;
        }
        // No unselected sibling on that side: a run already at the end stays where it is.
        if (partner == nullptr)
            continue;
        // The groups are opened at the first real swap, so a command that moves nothing opens
        // neither. The same flag decides below whether they are to be closed.
        if (!moved) {
            BeginInsertGroup();
            KernelBeginUpdate();
            moved = true;
        }
        // Both places are read before either is changed; otherwise the partner would be sent to
        // where the mover already stands.
        TQKPoint<double> const moverPlace = mover->GetPos();
        TQKPoint<double> const partnerPlace = partner->GetPos();
        // Mode 0 holds for the first of the two moves only. The former mode is back before the
        // partner is placed.
        int const mode = branches->SetRepositionMode(0);
        mover->SetPos(partnerPlace, true, false, false);
        branches->SetRepositionMode(mode);
        partner->SetPos(moverPlace, true, false, false);
    }
    if (!moved)
        return;
    // Closed in the reverse of the opening order, and before the selection is refreshed.
    KernelEndUpdate();
    EndInsertGroup();
    DoChangeSelection(false);
    SelectAppropriateGridRows();
}

void CKQVozuDevViewController::DoIndentTopic()
{
    using namespace topic_tree_moves;
    IKQBranchManager* branches = GetBranchManager();
    std::vector<IKQBranchPos*> selected;
    std::vector<IKQBranchPos*> all;
    GetSelectedAndSortedBranches(selected, all);
    // Leaves before any group is opened unless at least one topic has a sibling to go under.
    if (branches == nullptr || !CanIndentTopic())
        return;
    std::unordered_set<IKQBranchPos*> const chosen(selected.begin(), selected.end());
    std::vector<IKQBranchPos*> moved;
    BeginInsertGroup();
    KernelBeginUpdate();
    // With B and C selected after A, both look past each other to A and become its sub-topics, B
    // first. Had selected siblings not been skipped, C would have gone under B.
    for (IKQBranchPos* position : all) {
        if (!chosen.contains(position) || !IsEligible(position))
            continue;
        // Must be read before ChangeParent, because RecalcPosForChangingParent is given both the
        // old and the new parent.
        IKQBranchPos* oldParent = position->GetParent();
        if (IKQBranchPos* sibling = FreeSibling(position, chosen, false))
            position->ChangeParent(sibling, -1);
        branches->RecalcPosForChangingParent(position, position->GetParent(), oldParent);
        moved.push_back(position);
    }
    KernelEndUpdate();
    // A topic's look depends on its place in the tree, so the styles are set once the kernel has
    // closed the update, for each topic and all that is below it.
    for (IKQBranchPos* position : moved)
        UpdateBranchPosMasterStyle(position, false, 100000);
    EndInsertGroup();
    DoChangeSelection(false);
    SelectAppropriateGridRows();
}

void CKQVozuDevViewController::DoOutdentTopic()
{
    using namespace topic_tree_moves;
    IKQBranchManager* branches = GetBranchManager();
    std::vector<IKQBranchPos*> topics = SelectedTopics();
    RemoveSubItemsFromArray(topics);
    // Topics of level 0 and 1 are dropped here, so the loop below finds a parent and a grandparent
    // for each one that is left.
    std::erase_if(topics, [](IKQBranchPos* position) { return !CanOutdent(position); });
    if (branches == nullptr || topics.empty())
        return;
    BeginInsertGroup();
    KernelBeginUpdate();
    for (IKQBranchPos* position : topics) {
        IKQBranchPos* oldParent = position->GetParent();
        // The shift is made on the tree item, and the parent asked for on the next line is already
        // the new one. That is why the old one is kept beforehand.
        position->GetTreeItem()->ShiftLeft();
        branches->RecalcPosForChangingParent(position, position->GetParent(), oldParent);
    }
    KernelEndUpdate();
    for (IKQBranchPos* position : topics)
        UpdateBranchPosMasterStyle(position, false, 100000);
    EndInsertGroup();
    DoChangeSelection(false);
    SelectAppropriateGridRows();
}

// Only the first selected drawing counts, and ChangeDepthOrder moves that one alone.
bool CKQVozuDevViewController::CanChangeDepthOrder() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    return !selected.empty() && (topic_tree_moves::IsShapeOrPicture(selected.front()) ||
                                 selected.front()->IsKindOf(&class_CKQRelationDrawing));
}

void CKQVozuDevViewController::OnSendToBack()
{
    ChangeDepthOrder(topic_tree_moves::kToBack);
}

void CKQVozuDevViewController::OnBringToFront()
{
    ChangeDepthOrder(topic_tree_moves::kToFront);
}

void CKQVozuDevViewController::OnSendBackward()
{
    ChangeDepthOrder(topic_tree_moves::kBackward);
}

void CKQVozuDevViewController::OnBringForward()
{
    ChangeDepthOrder(topic_tree_moves::kForward);
}

// A shape or picture behind the topics is counted by the map's shapes
// border; the border moves only when the drawing crosses it, so a step
// back among the topics leaves the count alone. A relation moves on its own.
void CKQVozuDevViewController::ChangeDepthOrder(int order)
{
    using namespace topic_tree_moves;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr || !CanChangeDepthOrder())
        return;
    CQKDDrawing* drawing = SelectedDrawings().front();
    CQKDLayer* layer = drawing->GetLayer();
    // The border is adjusted only when the map uses one and the drawing has a layer to be found
    // in. Relations are not counted by it.
    if (IsShapeOrPicture(drawing) && layer != nullptr && map->GetUseShapesBorder()) {
        // The place is the one before the move. Places below the border lie behind the topics,
        // those from the border on do not.
        int const place = layer->drFind(drawing);
        int const border = map->GetShapesBorder();
        int change = 0;
        // With a border of 3, sending place 5 to the back raises it to 4, and bringing place 1 to
        // the front lowers it to 2. One step back counts only from place 3, and one step forward
        // only from place 2; from place 5, a step back leaves the border at 3.
        switch (order) {
        case kToBack: change = place >= border ? 1 : 0; break;
        case kToFront: change = place < border ? -1 : 0; break;
        case kBackward: change = place == border ? 1 : 0; break;
        default: change = place == border - 1 ? -1 : 0; break;
        }
        map->SetShapesBorder(border + change);
    }
    // The move comes after the border is worked out, since the comparisons above need the
    // drawing's former place.
    BeginInsertGroup();
    switch (order) {
    case kToBack: drawing->SendToBackground(); break;
    case kToFront: drawing->SendToForeground(); break;
    case kBackward: drawing->DecreasePosition(1); break;
    default: drawing->IncreasePosition(1); break;
    }
    EndInsertGroup();
    map->InvalidateRect(nullptr, false);
    // The drawings' order is the page's own: no kernel event marks the
    // document changed, and an unmarked change would not be saved.
    if (IKQPageDocument* document = GetKQDoc())
        document->SetModified(true);
}
