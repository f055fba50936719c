// The page's outline rows: one node per topic position under its parent's
// node, and their repair after undo and redo, which switch the kernel's
// records and the page's drawing record back without kernel events.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CKQGridControl.h"
#include "CKQGridKernel.h"
#include "CKQGridSyncNotificationMessage.h"
#include "CKQTopicDataManager.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRoot.h"
#include "CQKGridControlRow.h"
#include "CQKObjectManager_RTTIObject.h"
#include "IKQPageDocument.h"
#include "QKCrossCastMemo.h"
#include "SQKGridMessageCellClick.h"
#include "CQKStateUndoNotification.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchManager.h"
#include "IKQBranchPos.h"
#include "IKQTopicDrawing.h"
#include "KQBranchManager.h"
#include "QKDDrawKernelEvent.h"
#include "QKDDrawing.h"
#include "QKDSelectionBatch.h"
#include "QKDSelectionManager.h"

namespace view_controller_outline {

// The parameter bit of a row's topic cell that the outline leaves off.
constexpr QKULong kTopicCellParam = 0x40;

int LevelOf(IKQBranchPos* position)
{
    IKJTreeItem* item = position->GetTreeItem();
    return item != nullptr ? item->GetLevel() : 0;
}

// Parents first, then by object ID, so that addresses decide nothing. Each
// level is found once: a level walks to the root, and a comparison that
// walked it again made a sort of thousands of rows read their ancestors
// a few dozen times each.
void SortByLevelThenID(std::vector<IKQBranchPos*>& positions)
{
    struct Keyed {
        int level;
        QKLong id;
        IKQBranchPos* position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(positions.size());
    for (IKQBranchPos* position : positions)
        keyed.push_back({LevelOf(position), position->GetID(), position});
    std::sort(keyed.begin(), keyed.end(), [](Keyed const& a, Keyed const& b) {
        return a.level != b.level ? a.level < b.level : a.id < b.id;
    });
    for (std::size_t n = 0; n < keyed.size(); ++n)
        positions[n] = keyed[n].position;
}

// What an object an undo step switched is to the outline. Most of a large
// step's objects are none of the kinds asked for, and a cast that fails
// across the class graph is the dearest one: the kind is found once per
// class.
enum class SwitchedKind { Page, Task, Position, TopicDrawing, Other };

class SwitchedKinds {
public:
    // A step switches objects of a dozen classes, each class asked once: a
    // list searched by the address of the class's type_info (hashing its
    // name cost more than the rest of the repair's walk).
    SwitchedKind Of(CQKStateUndoObject* object)
    {
        std::type_info const* type = &typeid(*object);
        for (auto const& [known, kind] : m_kinds)
            if (known == type)
                return kind;
        SwitchedKind const kind = KindOf(object);
        m_kinds.emplace_back(type, kind);
        return kind;
    }

private:
    static SwitchedKind KindOf(CQKStateUndoObject* object)
    {
        if (dynamic_cast<IKJProject*>(object) != nullptr)
            return SwitchedKind::Page;
        if (dynamic_cast<IKJTask*>(object) != nullptr)
            return SwitchedKind::Task;
        if (dynamic_cast<IKQBranchPos*>(object) != nullptr)
            return SwitchedKind::Position;
        if (dynamic_cast<IKQTopicDrawing*>(object) != nullptr && dynamic_cast<CQKDDrawing*>(object) != nullptr)
            return SwitchedKind::TopicDrawing;
        return SwitchedKind::Other;
    }

    std::vector<std::pair<std::type_info const*, SwitchedKind>> m_kinds;
};

}  // namespace view_controller_outline

void CKQVozuDevViewController::AddAppropriateGridObject(IKQBranchPos* position)
{
    IKJTreeItem* item = position != nullptr ? position->GetTreeItem() : nullptr;
    if (item == nullptr || position->GetParent() == nullptr)
        return;
    AddGridRow(position, item->GetPos());
}

// The row goes under the parent's row at the topic's place; a parent
// without a row (the page itself, or one not shown yet) puts it under the
// outline's root.
void CKQVozuDevViewController::AddGridRow(IKQBranchPos* position, int index)
{
    CKQGridControl* grid = GetGridControl();
    IKQBranchPos* parent = position->GetParent();
    if (grid == nullptr || parent == nullptr || GetGridNode(position) != nullptr)
        return;
    CQKGridControlNode* under = GetGridNode(parent);
    if (under == nullptr || under->IsDelete()) {
        under = grid->GetRoot();
        IKJTreeItem* parentItem = parent->GetTreeItem();
        bool const pageIsParent = parentItem != nullptr && m_pProject != nullptr && parentItem->AsProject() == m_pProject;
        if (!pageIsParent)
            index = -1;
    }
    if (under == nullptr)
        return;
    if (index < 0 || index > under->GetSubItemCount())
        index = under->GetSubItemCount();
    grid->BeginUpdate();
    CQKGridControlNode* node = AddSubItemWithKeptIDs(*position, *under, index);
    if (node != nullptr) {
        CQKGridControlRow* row = node->GetRow();
        CKQTopicDataManager* topicData = GetTopicDataManager();
        if (row != nullptr && topicData != nullptr)
            row->SetItemData(topicData->GetData(position->GetBranch()));
        SetGridNode(position, node);
        if (CQKGridControlCell* cell = row != nullptr ? row->GetCell(0) : nullptr)
            cell->SetParam(view_controller_outline::kTopicCellParam, false);
        ApplyGridProperty(node, position, static_cast<int>(kChangeAll));
        IKQBranch* topic = position->GetBranch();
        node->SetDisableAutonumeration(topic != nullptr && topic->IsCallout());
    }
    grid->EndUpdate();
}

// A topic whose row was taken away gets a row under the IDs that row had.
CQKGridControlNode* CKQVozuDevViewController::AddSubItemWithKeptIDs(IKQBranchPos const& position,
                                                                    CQKGridControlNode& under, int index)
{
    std::span<int const> const ids = m_removedRowIDs.Take(position);
    auto* objects = m_pGridKernel != nullptr && !ids.empty() ? m_pGridKernel->GetObjectManager() : nullptr;
    if (objects == nullptr)
        return under.AddSubItem(index);
    objects->ReuseIDs(ids);
    CQKGridControlNode* node = under.AddSubItem(index);
    objects->ClearReusedIDs();
    return node;
}

// A topic that changed parent or place takes its row, with its sub-rows,
// to its new place; levels run shallow first, so the new parent's row is
// where it belongs.
void CKQVozuDevViewController::MoveGridRow(IKQBranchPos* position)
{
    CQKGridControlNode* node = GetGridNode(position);
    IKQBranchPos* parent = position->GetParent();
    IKJTreeItem* item = position->GetTreeItem();
    CKQGridControl* grid = GetGridControl();
    if (node == nullptr || node->IsDelete() || parent == nullptr || item == nullptr || grid == nullptr)
        return;
    CQKGridControlNode* under = GetGridNode(parent);
    if (under == nullptr || under->IsDelete())
        under = grid->GetRoot();
    int index = item->GetPos();
    if (node->GetParent() == under && node->GetIndex() == index)
        return;
    int const count = under->GetSubItemCount() - (node->GetParent() == under ? 1 : 0);
    if (index < 0 || index > count)
        index = count;
    grid->BeginUpdate();
    node->SetTreePos(under, index);
    grid->EndUpdate();
}

void CKQVozuDevViewController::UpdateAppropriateGridObject(IKQBranchPos* position)
{
    if (!ApplyGridRow(position))
        return;
    if (CKQGridControl* grid = GetGridControl())
        grid->UpdateGridCellsWidth();
}

bool CKQVozuDevViewController::ApplyGridRow(IKQBranchPos* position)
{
    CQKGridControlNode* node = GetGridNode(position);
    if (node == nullptr || node->IsDelete())
        return false;
    ApplyGridProperty(node, position, static_cast<int>(kChangeAll));
    return true;
}

// The node's entry goes too: a removed node is never handed out again.
void CKQVozuDevViewController::RemoveGridRow(IKQBranchPos* position)
{
    CQKGridControlNode* node = GetGridNode(position);
    SetGridNode(position, nullptr);
    CKQGridControl* grid = GetGridControl();
    if (node == nullptr || node->IsDelete() || grid == nullptr)
        return;
    m_removedRowIDs.Keep(*position, *node);
    // Rows of sub-topics go with their parent's: forget their entries.
    std::vector<CQKGridControlNode*> pending{node};
    while (!pending.empty()) {
        CQKGridControlNode* next = pending.back();
        pending.pop_back();
        for (int i = 0, count = next->GetSubItemCount(); i < count; ++i)
            if (CQKGridControlNode* sub = next->GetSubItem(i)) {
                if (IKQBranchPos* owner = FindBranchPosByNode(sub)) {
                    m_removedRowIDs.Keep(*owner, *sub);
                    SetGridNode(owner, nullptr);
                }
                pending.push_back(sub);
            }
    }
    grid->BeginUpdate();
    node->DelAllSubItems();
    if (CQKGridControlNode* parent = node->GetParent(); parent != nullptr && !parent->IsDelete())
        parent->DelSubItem(node->GetIndex());
    grid->EndUpdate();
}

bool CKQVozuDevViewController::RepairAfterUndoRedo(CQKStateUndoNotification const& report)
{
    using namespace view_controller_outline;
    CQKStateUndoObjectEvents const* events = report.GetObjectEventArray();
    CKQGridControl* grid = GetGridControl();
    if (grid != nullptr)
        grid->SetNumbering(IsAutoNumbering());
    if (events == nullptr || m_pProject == nullptr)
        return false;
    CKQTopicDataManager* topicData = GetTopicDataManager();
    CKQBranchManager* branches = GetBranchManager();
    std::vector<IKQBranchPos*> toAdd;
    std::vector<IKQBranchPos*> removed;
    std::vector<IKQTopicDrawing*> restored;
    std::unordered_set<IKQBranchPos*> toUpdate;
    bool outlineChanged = false;
    bool deletedDrawings = false;
    view_controller_outline::SwitchedKinds kinds;
    // A step switches thousands of objects of a few classes.
    TQKCrossCastMemo<IKJTask> tasks;
    TQKCrossCastMemo<IKQBranchPos> positions;
    TQKCrossCastMemo<IKQTopicDrawing> drawings;
    for (auto const& [kind, object] : *events) {
        if (object == nullptr)
            continue;
        SwitchedKind const switched = kinds.Of(object);
        if (switched == SwitchedKind::Page) {
            if (dynamic_cast<IKJProject*>(object) == m_pProject && kind == kQKUndoObjectChanged)
                CountUndoBalance(report.GetCommand());
            continue;
        }
        if (switched == SwitchedKind::Task) {
            if (kind == kQKUndoObjectChanged && branches != nullptr)
                if (IKQBranch* topic =
                        static_cast<IKQBranchManager*>(branches)->GetBranch(tasks.Cast(object)))
                    if (IKQBranchPos* position = topic->FindBranchPosByPage(m_pProject))
                        toUpdate.insert(position);
            continue;
        }
        if (switched == SwitchedKind::Position) {
            if (kind == kQKUndoObjectChanged)
                toUpdate.insert(positions.Cast(object));
            continue;
        }
        if (switched != SwitchedKind::TopicDrawing)
            continue;
        auto* drawing = drawings.Cast(object);
        IKQBranchPos* position = nullptr;
        if (kind == kQKUndoObjectDeleted) {
            if (topicData != nullptr)
                position = topicData->GetBranchPosByTopicDrawing(drawing);
            if (position == nullptr)
                if (auto before = m_posByDrawingBeforeUndo.find(drawing); before != m_posByDrawingBeforeUndo.end())
                    position = before->second;
        } else {
            position = FindBranchPosByDrawing(drawing);
        }
        if (position == nullptr)
            continue;
        outlineChanged = true;
        if (kind == kQKUndoObjectChanged) {
            toUpdate.insert(position);
        } else if (kind == kQKUndoObjectDeleted) {
            removed.push_back(position);
            deletedDrawings = true;
            if (topicData != nullptr)
                topicData->DestroyBranchDrawingLink(position);
        } else if (kind == kQKUndoObjectRestored) {
            restored.push_back(drawing);
            toAdd.push_back(position);
            if (topicData != nullptr)
                topicData->SetBranchDrawingLink(position, drawing);
        }
    }
    m_bUndoRedoDone = 0;
    m_posByDrawingBeforeUndo.clear();

    // Rows of removed topics first, so a restored topic never meets a
    // stale row; the topmost rows carry their sub-rows with them.
    SortByLevelThenID(removed);
    if (grid != nullptr)
        grid->BeginUpdate();
    for (IKQBranchPos* position : removed)
        RemoveGridRow(position);
    SortByLevelThenID(toAdd);
    for (IKQBranchPos* position : toAdd)
        if (GetGridNode(position) == nullptr)
            AddAppropriateGridObject(position);
    // The outline is refitted once for all the rows an undo step changed
    // (renaming thousands of topics refitted it once per topic).
    std::vector<IKQBranchPos*> updates(toUpdate.begin(), toUpdate.end());
    SortByLevelThenID(updates);
    bool rowsChanged = false;
    for (IKQBranchPos* position : updates)
        if (!position->IsDelete())
            rowsChanged = ApplyGridRow(position) || rowsChanged;
    if (grid != nullptr)
        grid->EndUpdate();

    if (!restored.empty())
        if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager())
            if (CQKDSelectionManager* selection = drawManager->GetSelectionManager()) {
                // One selection change for all the restored topics: an
                // event per topic walked the growing selection each time.
                CQKDSelectionBatch const changes(selection);
                selection->drClear(false);
                for (IKQTopicDrawing* drawing : restored)
                    selection->drAdd(dynamic_cast<CQKDDrawing*>(drawing));
                SelectAppropriateGridRows();
            }
    if ((outlineChanged || rowsChanged) && grid != nullptr)
        grid->UpdateGridCellsWidth();
    if (deletedDrawings || !restored.empty())
        UpdateThumbnail();
    return outlineChanged;
}

// Undo counts down, never below 0, and redo up; a cancelled transaction
// is neither.
void CKQVozuDevViewController::CountUndoBalance(EQKStateUndoCommand command)
{
    if (command == kQKStateUndoDone)
        m_nUndoRedoBalance = std::max(0, m_nUndoRedoBalance - 1);
    else if (command == kQKStateRedoDone)
        ++m_nUndoRedoBalance;
}

void CKQVozuDevViewController::SelectAppropriateGridRows()
{
    CKQGridControl* grid = GetGridControl();
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = drawManager != nullptr ? drawManager->GetSelectionManager() : nullptr;
    if (m_bInSelectionSync || grid == nullptr || selection == nullptr)
        return;
    m_bInSelectionSync = true;
    grid->DeselectAll();
    int focus = -1;
    bool first = true;
    std::vector<int> indexes;
    for (auto it = selection->drBegin(); it != selection->drEnd(); ++it) {
        IKQBranchPos* position = FindBranchPosByDrawing(*it);
        CQKGridControlNode* node = position != nullptr ? GetGridNode(position) : nullptr;
        CQKGridControlRow* row = node != nullptr ? node->GetRow() : nullptr;
        int const index = row != nullptr ? row->GetViewIndex() : -1;
        if (first)
            focus = index;
        first = false;
        if (index != -1)
            indexes.push_back(index);
    }
    // Neighbouring rows as one range: a page's Select All is then one range
    // to draw and to clear, not one per row.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (std::size_t start = 0; start < indexes.size();) {
        std::size_t end = start;
        while (end + 1 < indexes.size() && indexes[end + 1] == indexes[end] + 1)
            ++end;
        CQKGridCellRange range{indexes[start], 0, indexes[end], 0};
        grid->AppendRange(range);
        start = end + 1;
    }
    if (!first && focus != -1)
        grid->SetFocus(focus, 0, false, true);
    m_bInSelectionSync = false;
}

void CKQVozuDevViewController::SelectAppropriateMapRows()
{
    CKQGridControl* grid = GetGridControl();
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (m_bInSelectionSync || grid == nullptr || drawManager == nullptr)
        return;
    m_bInSelectionSync = true;
    drawManager->ClearSelection();
    std::vector<int> rows;
    grid->GetSelectedRows(rows);
    // The focused row's topic leads the map's selection: commands that act
    // on one topic take the selection's first.
    auto const focused = std::find(rows.begin(), rows.end(), static_cast<int>(grid->GetFocusCellID().row));
    if (focused != rows.end())
        std::rotate(rows.begin(), focused, focused + 1);
    for (int row : rows) {
        IKQBranchPos* position = FindBranchPosByNode(grid->GetNode(row, true));
        auto* drawing = dynamic_cast<CQKDDrawing*>(position != nullptr ? GetTopicDrawing(position) : nullptr);
        if (drawing == nullptr)
            continue;
        drawManager->SelectDrawing(drawing);
        if (m_nNoScrollOnSelect != 1)
            drawManager->iScrollToDrawing(drawing, false, false);
    }
    if (!rows.empty())
        drawManager->InvalidateRect(nullptr, false);
    m_bInSelectionSync = false;
}

// --- What the outline reports ----------------------------------------------------------------

QKLong CKQVozuDevViewController::OnGridSync(CQKNotificationMessage const& message)
{
    switch (message.GetID()) {
    case kKQSyncSelectionChanged:
        if (!m_bInSelectionSync) {
            SelectAppropriateMapRows();
            DoChangeSelection(false);
            m_nSelectionSource = kSelectionFromOutline;
        }
        break;
    case kKQSyncClick:
        if (auto const* click = reinterpret_cast<SQKGridMessageCellClick const*>(message.GetFirst()))
            OnVJGridControlCellClick(click->modifiers, click->point);
        break;
    case kKQSyncNodeShown:
        ShowRowSubTopics(static_cast<int>(message.GetFirst()), message.GetSecond() != 0);
        break;
    case kKQSyncTextEdited:
        MoveOnAfterRowEdit();
        break;
    default:
        break;
    }
    return 1;
}

// The row's plus or minus opened or closed it: the topic's sub-topics
// follow, on the map too.
void CKQVozuDevViewController::ShowRowSubTopics(int row, bool show)
{
    CKQGridControl* grid = GetGridControl();
    if (m_bInSelectionSync || grid == nullptr)
        return;
    IKQBranchPos* position = FindBranchPosByNode(grid->GetNode(row, false));
    // A row that follows a levels command finds its topic as it asks: one
    // layout per re-opened row made Show All Levels quadratic.
    if (m_bShowingLevels && position != nullptr && position->IsVisibleSubItems() == show)
        return;
    m_bInSelectionSync = true;
    KernelBeginUpdate();
    if (position != nullptr)
        position->ShowSubItems(show);
    KernelEndUpdate();
    m_bInSelectionSync = false;
}

// Return ended a row's edit: the next row is focused for the next name, and
// after the last row a new topic takes it.
void CKQVozuDevViewController::MoveOnAfterRowEdit()
{
    CKQGridControl* grid = GetGridControl();
    if (grid == nullptr)
        return;
    CQKGridCellID const focus = grid->GetFocusCellID();
    int const source = m_nSelectionSource;
    if (focus.row < grid->GetRowCount() - 1)
        grid->SetFocus(static_cast<int>(focus.row) + 1, static_cast<int>(focus.column), true);
    else
        OnInsertBranch(false, false);
    m_nSelectionSource = source;
}

int CKQVozuDevViewController::OnVJGridControlCellClick(unsigned /*flags*/, TQKPoint<double> point)
{
    CKQGridControl* grid = GetGridControl();
    if (m_pGridKernel == nullptr || grid == nullptr)
        return 0;
    CQKGridCellID const cell = grid->GetCellFromPt(point, true);
    TQKRect<double> rect;
    if (!grid->GetCellRect(static_cast<int>(cell.row), static_cast<int>(cell.column), rect, false))
        return 0;
    int const column = grid->GetColumnHeaderIndexByViewPos(static_cast<int>(cell.column));
    if (column == CKQGridControl::kSymbolsColumn)
        StepRowSymbol(static_cast<int>(cell.row), static_cast<int>(cell.column), rect, point);
    else
        ClickTopicButton(column);
    return 1;
}

// The note, hyperlink and task-information cells raise the click of the
// same button on the selected topic, which the click selected first.
void CKQVozuDevViewController::ClickTopicButton(int column)
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    CQKDSelectionManager* selection = drawManager != nullptr ? drawManager->GetSelectionManager() : nullptr;
    if (selection == nullptr || selection->drEmpty())
        return;
    CQKDDrawing* drawing = selection->drGet(0);
    IKQBranchPos* position = dynamic_cast<IKQTopicDrawing*>(drawing) != nullptr ? FindBranchPosByDrawing(drawing) : nullptr;
    IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
    IKJTask* task = topic != nullptr ? topic->GetTask() : nullptr;
    if (task == nullptr)
        return;
    CQKDDrawKernelEvent* event = nullptr;
    if (column == kNoteColumn && !task->GetNote().empty())
        event = new CQKDTopicTaskNoteButtonClick(drawing);
    else if (column == kHyperlinkColumn &&
             (!task->GetHyperlink().empty() || task->GetHyperlinkToTaskID() != -1))
        event = new CQKDTopicHyperlinkButtonClick(drawing);
    else if (column == kTaskInfoColumn && topic->GetTaskFlags() != 0)
        event = new CQKDTopicTaskInfoButtonClick(drawing);
    if (event != nullptr)
        drawManager->AddEvent(event);
}

// The symbol under the point gives way to the next of its group, in its
// place, as one undo step (the kernel bracket's).
void CKQVozuDevViewController::StepRowSymbol(int row, int viewColumn, TQKRect<double> const& rect,
                                             TQKPoint<double> point)
{
    CKQGridControl* grid = GetGridControl();
    CQKGridControlRow* gridRow = grid->GetViewRow(row);
    CQKGridControlCell* cell = gridRow != nullptr ? gridRow->GetCell(grid->GetColumnHeaderIndexByViewPos(viewColumn))
                                                  : nullptr;
    int const index = cell != nullptr ? cell->GetSymbolByPoint(rect, point) : -1;
    if (index == -1)
        return;
    IKQBranchPos* position = FindBranchPosByNode(grid->GetNode(row, true));
    IKQBranch* topic = position != nullptr ? position->GetBranch() : nullptr;
    IKQPageDocument* document = GetKQDoc();
    if (topic == nullptr || document == nullptr || index >= topic->GetSymbolCount())
        return;
    int const old = topic->GetSymbol(index);
    int const next = document->GetNextSymbolInGroup(old);
    if (next < 0 || next == old)
        return;
    KernelBeginUpdate();
    topic->InsertSymbol(next, index);
    topic->DeleteSymbol(old);
    KernelEndUpdate();
}
