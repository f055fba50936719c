// How much of the page's tree shows, the arrangement and ordering of the
// whole map, automatic numbering, and the keyboard walk through the
// drawings.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "CKQGridControl.h"
#include "CKQRelationDrawing.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKVariant.h"
#include "IQKKernel.h"
#include "QKKernelProperty.h"
#include "IKJProject.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "KQBranchManager.h"
#include "KQBranchPos.h"
#include "KQBranchSubTree.h"
#include "QKDDrawing.h"
#include "QKDSelectionManager.h"
#include "QKDShapeDrawing.h"
#include "QKDVectorDrawing.h"

namespace topic_levels {

// The kernel property under which OnChangeAutoNumeration stores the numbering switch.
constexpr int kAutoNumberingProperty = 304;

// The growth direction each arrange command gives the kernel, by command.
struct ArrangeRow {
    // The menu identifier, which both the command and its check mark look up.
    unsigned command;
    int growth;
};
// One table serves OnArrangeMap and OnUpdateArrangeMenu, so the direction a command sets is the
// one its menu item is checked for: kArrangeTop sets 4 and is checked while the central branch
// reports 4.
constexpr std::array<ArrangeRow, 5> kArrangeRows = {{
    {CKQVozuDevViewController::kArrangeRadial, 0},
    {CKQVozuDevViewController::kArrangeLeft, 2},
    {CKQVozuDevViewController::kArrangeRight, 1},
    {CKQVozuDevViewController::kArrangeTop, 4},
    {CKQVozuDevViewController::kArrangeBottom, 3},
}};

// The result points into the constant table, so it stays valid and nobody frees it. An unknown
// command gives null, which both callers test.
ArrangeRow const* ArrangeRowOf(unsigned command)
{
    auto const found = std::find_if(kArrangeRows.begin(), kArrangeRows.end(),
                                    [command](ArrangeRow const& row) { return row.command == command; });
    return found != kArrangeRows.end() ? &*found : nullptr;
}

// The position must not be null. The Can... methods need this test because
// ShowBranchAndNodeSubitems also sets the flag on topics without subtopics, where open or closed
// means nothing to the user.
bool HasSubTopics(IKQBranchPos* position)
{
    return position->GetSubBranchPosCount() > 0;
}

// What the keyboard walk stops at: shapes, pictures and topics that show.
bool IsWalkStop(CQKDDrawing const* drawing)
{
    // Null is tested first because the drawing order can hold empty places.
    return drawing != nullptr && !drawing->IsDelete() && drawing->IsVisible() &&
           (drawing->IsKindOf(&class_CQKDShapeDrawing) || drawing->IsKindOf(&class_CQKDVectorDrawing) ||
            drawing->IsKindOf(&class_CKQTopicDrawing));
}

}  // namespace topic_levels

// Null without a branch manager or a project, so callers have to test it.
IKQBranchPos* CKQVozuDevViewController::GetCentralTopic() const
{
    IKQBranchManager* branches = GetBranchManager();
    return branches != nullptr && m_pProject != nullptr ? branches->FindMainIdea(m_pProject) : nullptr;
}

// The topics that the level commands and their checks work on, shared so that both look at the
// same set.
std::vector<IKQBranchPos*> CKQVozuDevViewController::TopicsForLevels() const
{
    std::vector<IKQBranchPos*> topics = SelectedTopics();
    // The fallback depends on the selected drawings, not on the topics found. With only a picture
    // or a relation selected, the central topic is not put in their place.
    if (SelectedDrawings().empty()) {
        if (IKQBranchPos* central = GetCentralTopic())
            topics.push_back(central);
    }
    RemoveSubItemsFromArray(topics);
    return topics;
}

// Walks the sub-tree with its own stack and sets the flag on each topic reached. With show true
// and level 1, the topic and its children are opened. Then hideBelow false leaves deeper topics as
// they were, while true closes every one of them.
void CKQVozuDevViewController::ShowBranchAndNodeSubitems(IKQBranchPos* position, bool show, int level, bool hideBelow)
{
    struct Step {
        IKQBranchPos* position;
        bool show;
        int level;
    };
    // The flags change one by one and the layout runs once at the end: a
    // layout per opened topic, or pulling the siblings of each closed one
    // together, made a big map's levels quadratic.
    CKQBranchManager* branches = GetBranchManager();
    // Kept so that the manager's own mode comes back after the walk, which runs with the mode at
    // 0.
    int const sticky = branches != nullptr ? branches->GetStickyMode() : 0;
    if (branches != nullptr)
        branches->SetStickyMode(0);
    bool changed = false;
    std::vector<Step> pending{{position, show, level}};
    while (!pending.empty()) {
        Step const step = pending.back();
        pending.pop_back();
        if (step.position == nullptr)
            continue;
        // Flags that already match are left alone, and changed stays false if none differed, which
        // spares a map already at this level the final layout.
        if (step.position->IsVisibleSubItems() != step.show) {
            auto* kernelPosition = dynamic_cast<CKQBranchPos*>(step.position);
            // Goes through the manager where the position is the kernel's own class, and otherwise
            // straight to the interface, so other implementations and a missing manager still
            // work.
            if (branches != nullptr && kernelPosition != nullptr)
                branches->ShowSubItems(kernelPosition, step.show);
            else
                step.position->ShowSubItems(step.show);
            changed = true;
        }
        // A negative level never reaches 0: the whole sub-tree.
        Step next{nullptr, step.show, step.level - 1};
        if (step.level == 0) {
            if (!hideBelow)
                continue;
            // Level 0 with show false carries on down: each deeper topic comes through here again
            // and passes the same values to its children.
            next = {nullptr, false, 0};
        }
        // Pushed last to first because the stack hands back the newest entry, so the children are
        // visited in their own order.
        for (int i = step.position->GetSubBranchPosCount() - 1; i >= 0; --i)
            pending.push_back({step.position->GetSubBranchPos(i), next.show, next.level});
    }
    if (branches == nullptr)
        return;
    // Restored before the layout below, which therefore runs under the manager's usual mode.
    branches->SetStickyMode(sticky);
    if (changed && dynamic_cast<CKQBranchPos*>(position) != nullptr)
        static_cast<IKQBranchManager*>(branches)->RepositionInitedByBranch(position, true, nullptr, true);
}

// Applies one level change to every topic from TopicsForLevels inside one insert group and one
// kernel update. With no topics it leaves before opening either, so there is nothing to close.
void CKQVozuDevViewController::DoTopicsShowSubitems(bool show, int level, bool hideBelow)
{
    std::vector<IKQBranchPos*> const topics = TopicsForLevels();
    if (topics.empty())
        return;
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    // The old value is kept and put back rather than set to false, so a call made while levels are
    // already being shown does not end that state early.
    bool const wasShowingLevels = std::exchange(m_bShowingLevels, true);
    KernelBeginUpdate();
    for (IKQBranchPos* position : topics)
        ShowBranchAndNodeSubitems(position, show, level, hideBelow);
    KernelEndUpdate();
    m_bShowingLevels = wasShowingLevels;
    SelectAppropriateGridRows();
    EndInsertGroup();
    // Hands back the state from before the call, so suppression that a caller had already set
    // stays in force.
    RestoreThumbnail(wasSuppressed);
    DoChangeSelection(false);
}

// Opening goes first. With one closed and one open topic selected, the command expands; it
// collapses once none of the chosen topics with subtopics is closed.
void CKQVozuDevViewController::OnExpandCollapseTopicLevel()
{
    if (CanExpandTopics())
        DoExpandTopics();
    else if (CanTopicLevelsCollapse())
        DoCollapseTopics();
}

// The greatest depth the walk reports under the position. The callback returns true throughout, so
// no part of the tree is cut off.
int CKQVozuDevViewController::CountSubitemsLevel(IKQBranchPos* position)
{
    int deepest = 0;
    kq_branch_sub_tree::WalkWithDepth(position, [&deepest](IKQBranchPos*, int depth) {
        deepest = std::max(deepest, depth);
        return true;
    });
    return deepest;
}

// Looks through the whole sub-tree, unlike CanExpandTopics, which tests just the chosen topics
// themselves.
bool CKQVozuDevViewController::IsHasClosedBranches(IKQBranchPos* position)
{
    bool closed = false;
    kq_branch_sub_tree::WalkWithDepth(position, [&closed](IKQBranchPos* topic, int) {
        closed = closed || (topic_levels::HasSubTopics(topic) && !topic->IsVisibleSubItems());
        // Once a closed topic is found the callback keeps returning false, and closed cannot turn
        // back to false.
        return !closed;
    });
    return closed;
}

bool CKQVozuDevViewController::CanShowAllTopics() const
{
    if (SelectedDrawings().empty())
        return IsHasClosedBranches(GetCentralTopic());
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    // A selection without topics gives false here and does not fall back to the central topic.
    return !topics.empty() && IsHasClosedBranches(topics.front());
}

// True when at least one chosen topic has a sub-tree that reaches the level. How much of it shows
// at the moment plays no part.
bool CKQVozuDevViewController::CanShowTopicsUpToLevel(int level) const
{
    std::vector<IKQBranchPos*> const topics = TopicsForLevels();
    // Asked on idle after every change: the walk stops at the level sought.
    return std::any_of(topics.begin(), topics.end(), [level](IKQBranchPos* position) {
        bool deepEnough = false;
        kq_branch_sub_tree::WalkWithDepth(position, [&deepEnough, level](IKQBranchPos*, int depth) {
            deepEnough = deepEnough || depth >= level;
            return !deepEnough && depth < level;
        });
        return deepEnough;
    });
}

bool CKQVozuDevViewController::CanExpandTopics() const
{
    // Uses the same list as DoTopicsShowSubitems; an empty list gives false, because any_of finds
    // nothing in it.
    std::vector<IKQBranchPos*> const topics = TopicsForLevels();
    return std::any_of(topics.begin(), topics.end(), [](IKQBranchPos* position) {
        return topic_levels::HasSubTopics(position) && !position->IsVisibleSubItems();
    });
}

bool CKQVozuDevViewController::CanTopicLevelsCollapse() const
{
    std::vector<IKQBranchPos*> const topics = TopicsForLevels();
    return std::any_of(topics.begin(), topics.end(), [](IKQBranchPos* position) {
        return topic_levels::HasSubTopics(position) && position->IsVisibleSubItems();
    });
}

// Identifiers outside the arrange table are ignored, before a group is opened or the thumbnail is
// suppressed.
void CKQVozuDevViewController::OnArrangeMap(unsigned id)
{
    IKQBranchManager* branches = GetBranchManager();
    IKQBranchPos* central = GetCentralTopic();
    topic_levels::ArrangeRow const* row = topic_levels::ArrangeRowOf(id);
    if (branches == nullptr || central == nullptr || row == nullptr)
        return;
    bool const wasSuppressed = SetNotUpdateThumbnail(true);
    BeginInsertGroup();
    // The order the map has stays: only the direction changes.
    int const order = central->GetBranch()->GetSubtopicOrder();
    KernelBeginUpdate();
    // The order read above is passed back in, because the call takes a direction and an order
    // together.
    branches->ArrangeBranches(central, row->growth, order);
    KernelEndUpdate();
    // Lines spread along the central topic's sides follow its new sides.
    if (auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(central));
        drawing != nullptr && drawing->IsSpreadingLines())
        UpdateBranchPosMasterStyle(central, false, 100000);
    EndInsertGroup();
    RestoreThumbnail(wasSuppressed);
}

bool CKQVozuDevViewController::OnUpdateArrangeMenu(unsigned id) const
{
    IKQBranchPos* central = GetCentralTopic();
    topic_levels::ArrangeRow const* row = topic_levels::ArrangeRowOf(id);
    return central != nullptr && row != nullptr && central->GetBranch()->GetGrowthDirection() == row->growth;
}

// Orders are numbered by their place in the menu range: kOrderingFirst gives 0 and kOrderingFirst
// + 2 gives 2.
void CKQVozuDevViewController::OnTopicOrdering(unsigned id)
{
    IKQBranchManager* branches = GetBranchManager();
    IKQBranchPos* central = GetCentralTopic();
    // The range is tested before the subtraction below, since an unsigned identifier under
    // kOrderingFirst would wrap round to a huge number.
    if (branches == nullptr || central == nullptr || id < kOrderingFirst || id > kOrderingLast)
        return;
    int const order = static_cast<int>(id - kOrderingFirst);
    BeginInsertGroup();
    KernelBeginUpdate();
    branches->MakeSortWrapper(central, order, 1, 0);
    central->GetBranch()->SetSubtopicOrder(order);
    // The central topic's parent, if it has one with a branch, gets the same order, so the two do
    // not disagree.
    if (IKQBranchPos* root = central->GetParent(); root != nullptr && root->GetBranch() != nullptr)
        root->GetBranch()->SetSubtopicOrder(order);
    KernelEndUpdate();
    // Null stands for the central topic, so the whole map is refreshed, and that happens after the
    // kernel update has closed.
    UpdateChildTopics(nullptr);
    PostProcessEvents();
    EndInsertGroup();
}

bool CKQVozuDevViewController::OnUpdateOrderingMenu(unsigned id) const
{
    IKQBranchPos* central = GetCentralTopic();
    if (central == nullptr)
        return false;
    int const order = central->GetBranch()->GetSubtopicOrder();
    // An order outside the menu's range matches no item. Without the test, -1 would become a huge
    // unsigned number and the sum would wrap to the identifier just before kOrderingFirst.
    return order >= 0 && order <= static_cast<int>(kOrderingLast - kOrderingFirst) &&
           id == kOrderingFirst + static_cast<unsigned>(order);
}

// Reports a full change for the topics of one sub-tree, or of the central topic's when the
// position is null.
void CKQVozuDevViewController::UpdateChildTopics(IKQBranchPos* position)
{
    IKQBranchPos* top = position != nullptr ? position : GetCentralTopic();
    kq_branch_sub_tree::ForEachInSubTree(top, [this](IKQBranchPos* topic) { MapBranchPosUpdate(topic, kChangeAll); });
}

void CKQVozuDevViewController::OnChangeAutoNumeration()
{
    IKQPageDocument* document = GetKQDoc();
    IQKKernel* kernel = document != nullptr ? document->GetKernel() : nullptr;
    auto* store = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CQKKernelProperty>() : nullptr;
    // Leaving here, before the grid is touched, keeps the outline from switching its numbering
    // when the setting itself cannot be stored.
    if (store == nullptr)
        return;
    // Worked out once, before anything changes, so the grid and the stored property receive the
    // same value.
    bool const on = !IsAutoNumbering();
    if (CKQGridControl* grid = GetGridControl(); grid != nullptr && grid->IsNumbering() != on)
        grid->SetNumbering(on);
    BeginInsertGroup();
    KernelBeginUpdate();
    store->SetPropertyValue(topic_levels::kAutoNumberingProperty, on);
    KernelEndUpdate();
    EndInsertGroup();
}

bool CKQVozuDevViewController::OnUpdateAutoNumerationMenu() const
{
    return IsAutoNumbering();
}

void CKQVozuDevViewController::SelectNext()
{
    SelectNeighbourDrawing(true);
}

void CKQVozuDevViewController::SelectPrevious()
{
    SelectNeighbourDrawing(false);
}

// From the first selected drawing's place in the drawing order to the
// next stop, wrapping round; the selected drawing itself is no stop.
void CKQVozuDevViewController::SelectNeighbourDrawing(bool forward)
{
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (map == nullptr)
        return;
    int const count = static_cast<int>(map->drSize());
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    CQKDDrawing* stop = nullptr;
    bool const fromStart = selected.empty();
    int const start = fromStart ? -1 : map->drFind(selected.front());
    for (int step = 1; step <= count && stop == nullptr; ++step) {
        // With 4 drawings and place 3 selected, one step forward gives (4 % 4 + 4) % 4 = 0. With
        // nothing selected, both directions begin at place 0 and go upwards. An empty map never
        // gets here, so there is no remainder by zero.
        int place = fromStart ? step - 1 : ((start + (forward ? step : -step)) % count + count) % count;
        // After a full round the walk is back at the selected drawing and ends without a stop.
        if (!fromStart && place == start)
            break;
        CQKDDrawing* candidate = map->drGet(static_cast<unsigned>(place));
        if (topic_levels::IsWalkStop(candidate))
            stop = candidate;
    }
    BeginInsertGroup();
    // Runs whether or not a stop was found, so a walk that finds none ends with nothing selected.
    map->ClearSelection();
    if (stop != nullptr) {
        map->SelectDrawing(stop);
        map->iScrollToDrawing(stop, fromStart, false);
    }
    EndInsertGroup();
    SelectAppropriateGridRows();
    DoChangeSelection(false);
}

// True if at least one selected drawing is a topic, or, with withRelations, a relation. An empty
// selection gives false.
bool CKQVozuDevViewController::HasSelectedTopics(bool withRelations) const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    return std::any_of(selected.begin(), selected.end(), [withRelations](CQKDDrawing* drawing) {
        return drawing->IsKindOf(&class_CKQTopicDrawing) ||
               (withRelations && drawing->IsKindOf(&class_CKQRelationDrawing));
    });
}
