/*
 * Carries a row drag from its start to the drop, keeping object IDs instead of pointers so that
 * rows and nodes deleted meanwhile drop out at the next lookup. Each move works out a target, a
 * node ID plus an index, from the pointer and the tree's indentation; drawing and the release use
 * that stored target and do not compute it again. A node ID of -1 stands for no target, and then
 * the release moves nothing. On the release the owner is asked first, and the nodes are moved here
 * on an answer of 0.
 */
#include "CQKGridControlStateDragRow.h"

#include "CQKGridControl.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "CQKObjectManagerT.h"
#include "SQKGridMessageDropRows.h"

bool CQKGridControlStateDragRow::Initiate()
{
    CQKGridControlCustom* grid = GetGrid();
    m_rowIDs.clear();
    std::vector<int> rows;
    grid->GetSelectedRows(rows);
    for (int viewRow : rows) {
        if (CQKGridControlRow* row = grid->GetViewRow(viewRow))
            m_rowIDs.push_back(row->GetID());
    }
    // Clears what an earlier drag left behind, so a release before the first move finds no target.
    m_nodeID = -1;
    m_index = -1;
    grid->Invalidate();
    return true;
}

std::vector<CQKGridControlRow*>& CQKGridControlStateDragRow::DraggedRows()
{
    // Every call refills the same vector, so a reference from an earlier call sees the new
    // contents. Rows already marked deleted are left out although their object can still be found.
    m_rows.clear();
    auto* objects = GetGrid()->GetObjectManager();
    for (QKLong id : m_rowIDs) {
        auto* row = objects != nullptr ? dynamic_cast<CQKGridControlRow*>(objects->GetObjectByID(static_cast<int>(id)))
                                       : nullptr;
        if (row != nullptr && !row->IsDelete())
            m_rows.push_back(row);
    }
    return m_rows;
}

CQKGridControlNode* CQKGridControlStateDragRow::NodeByID(QKLong id) const
{
    auto* objects = GetGrid()->GetObjectManager();
    if (objects == nullptr || id < 0)
        return nullptr;
    auto* node = dynamic_cast<CQKGridControlNode*>(objects->GetObjectByID(static_cast<int>(id)));
    return node != nullptr && !node->IsDelete() ? node : nullptr;
}

CQKGridControlNode* CQKGridControlStateDragRow::GetTargetNode() const
{
    return NodeByID(m_nodeID);
}

// Resets the target first and stores a new one at the very end, so each early return leaves "no
// target". It reads the pointer and the border cells from the shared memory, which DoMMove must
// have updated before the call.
bool CQKGridControlStateDragRow::FindPlaceRow()
{
    m_nodeID = -1;
    m_index = -1;
    auto* tree = dynamic_cast<CQKGridControl*>(GetGrid());
    SQKGridStateMemory const& memory = Memory();
    CQKGridControlCell* upperCell = Cell1();
    if (tree == nullptr || upperCell == nullptr || memory.cellSide != kHorizontalBorder)
        return false;
    int const upperRow = static_cast<int>(memory.cell1.row);
    // A border that touches a header row on either side is no drop place.
    if (IsHeaderRow(upperRow) || (Cell2() != nullptr && IsHeaderRow(static_cast<int>(memory.cell2.row))))
        return false;
    TQKRect<double> rect;
    int const treeColumn = tree->GetColumnHeaderViewPosByIndex(tree->GetControlCol());
    if (!tree->GetCellRect(upperRow, treeColumn, rect, false))
        return false;
    CQKGridControlNode* upper = tree->GetNodeForIndex(upperRow, nullptr);
    if (upper == nullptr)
        return false;
    int const childLevel = upper->GetLevel() + 1;
    int const nextRow = tree->GetSafeVisibleRowNext(upperRow, true);
    CQKGridControlNode* next = nextRow > 0 ? tree->GetNodeForIndex(nextRow, nullptr) : nullptr;
    // The possible parents lie between the level of the row below and one level under the row
    // above. With no row below, the search starts at level 1.
    int const firstLevel = next != nullptr ? std::min(next->GetLevel(), childLevel) : 1;
    CQKGridControlNode* node = upper;
    int index = 0;
    // The first level whose text offset lies right of the pointer decides. Take the upper row at
    // level 3, the next at level 2, offsets that grow with the level and parents one level up:
    // levels 2, 3 and 4 are tried. Left of offset 2 the parent is the level 1 ancestor, left of
    // offset 3 the level 2 ancestor, left of offset 4 the upper row itself. Further right no level
    // matches, and the starting values stay: first sub-item of the upper row.
    for (int level = firstLevel; level <= childLevel; ++level) {
        if (memory.lastMousePoint.x >= rect.left + tree->GetTextOffsetByLevel(level))
            continue;
        node = upper;
        while (node != nullptr && node->GetLevel() >= level)
            node = node->GetParent();
        if (node == nullptr)
            return false;
        // If the row below already belongs to the new parent, the drop takes its index and so
        // lands before it; otherwise the rows go after the parent's last sub-item.
        index = next != nullptr && next->GetParent() == node ? next->GetIndex() : node->GetSubItemCount();
        break;
    }
    // A node cannot be hung under itself or inside its own branch, so one such dragged row rules
    // out the place for all of them. The loop also refreshes m_rows, which the message below
    // points to.
    for (CQKGridControlRow* row : DraggedRows()) {
        CQKGridControlNode* dragged = tree->GetNode(row);
        if (dragged == node || node->IsParent(dragged))
            return false;
    }
    SQKGridMessageDropRows drop{memory.lastMousePoint, &m_rows, index, node->GetID()};
    if (Send(kQKGridRowDropPlace, reinterpret_cast<QKParam>(&drop), 1) == 0)
        return false;
    m_nodeID = node->GetID();
    m_index = index;
    return true;
}

// Picks the row that stands for a place: the sub-item at the index, the last sub-item when the
// index is past the end, or the parent's own row when it has none. With 3 sub-items, index 3
// repaints the row of sub-item 2. Rows without a view index are skipped.
void CQKGridControlStateDragRow::InvalidateSubNode(CQKGridControlNode* node, int index) const
{
    if (node == nullptr || index < 0)
        return;
    CQKGridControlRow* row = nullptr;
    int const count = node->GetSubItemCount();
    if (index < count) {
        CQKGridControlNode* item = node->GetSubItem(index);
        row = item != nullptr ? item->GetRow() : nullptr;
    } else if (count > 0) {
        CQKGridControlNode* last = node->GetSubItem(count - 1);
        row = last != nullptr ? last->GetRow() : nullptr;
    } else {
        row = node->GetRow();
    }
    if (row != nullptr && row->GetViewIndex() >= 0)
        GetGrid()->InvalidateRow(row->GetViewIndex(), true);
}

bool CQKGridControlStateDragRow::DoMMove(unsigned /*flags*/, TQKPoint<double> point)
{
    SQKGridStateMemory& memory = Memory();
    memory.lastMousePoint = point;
    memory.cellSide = GetCellsByPos(point, kRowBorders);
    // FindPlaceRow overwrites the target, so the old one is kept here to repaint both places, and
    // only when the place changed.
    QKLong const oldNode = m_nodeID;
    int const oldIndex = m_index;
    if (!FindPlaceRow()) {
        memory.cell1 = CQKGridCellID{};
        memory.cell2 = CQKGridCellID{};
    }
    if (oldNode != m_nodeID || oldIndex != m_index) {
        InvalidateSubNode(NodeByID(oldNode), oldIndex);
        InvalidateSubNode(NodeByID(m_nodeID), m_index);
    }
    return true;
}

void CQKGridControlStateDragRow::DoDraw(IGYGraphics* graphics)
{
    CQKGridControlCustom* grid = GetGrid();
    TQKRect<double> const frame = ContentFrame();
    TQKRect<double> row;
    // The band over the pressed row spans the whole content width, whether or not there is a
    // target.
    if (grid->GetRowRect(static_cast<int>(Memory().leftClickDownCell.row), row))
        FillFeedback(graphics, TQKRect<double>(frame.left, row.top, frame.right, row.bottom));
    auto* tree = dynamic_cast<CQKGridControl*>(grid);
    CQKGridControlNode* target = GetTargetNode();
    TQKRect<double> cell;
    if (tree == nullptr || target == nullptr || Cell1() == nullptr ||
        !tree->GetCellRect(static_cast<int>(Memory().cell1.row),
                           tree->GetColumnHeaderViewPosByIndex(tree->GetControlCol()), cell, false))
        return;
    // The marker starts at the indent of the target's sub-items, which shows the future level and
    // not just the border. It is 4.0 high: a cell bottom of 100 gives 98 to 102.
    double const left = cell.left + tree->GetTextOffsetByLevel(target->GetLevel() + 1);
    FillFeedback(graphics, TQKRect<double>(left, cell.bottom - kMarkerHalf, frame.right, cell.bottom + kMarkerHalf));
}

bool CQKGridControlStateDragRow::DoMLUp(unsigned flags, TQKPoint<double> point)
{
    CQKGridControlCustom* grid = GetGrid();
    grid->Invalidate();
    CQKGridControlNode* target = GetTargetNode();
    if (target != nullptr) {
        std::vector<CQKGridControlRow*>& rows = DraggedRows();
        SQKGridMessageDropRows drop{Memory().lastMousePoint, &rows, m_index, target->GetID()};
        auto* tree = dynamic_cast<CQKGridControl*>(grid);
        // An answer other than 0 leaves the tree as the owner made it.
        if (Send(kQKGridRowDrop, reinterpret_cast<QKParam>(&drop), 0) == 0 && tree != nullptr) {
            // The owner may have changed the tree while it was asked.
            target = GetTargetNode();
            int index = m_index;
            grid->BeginUpdate();
            // The rows are looked up again because the owner's handler may have deleted some. If
            // the target or a node is gone the loop stops, yet EndUpdate still runs to match
            // BeginUpdate.
            for (CQKGridControlRow* row : DraggedRows()) {
                CQKGridControlNode* node = tree->GetNode(row);
                if (target == nullptr || node == nullptr)
                    break;
                node->SetTreePos(target, index);
                // Within one parent a node moved down leaves a gap above
                // it: the next one goes right after the one just moved.
                if (node->GetParent() == target)
                    index = node->GetIndex() + 1;
            }
            grid->EndUpdate();
        }
    }
    return HandMoveToIdle(flags, point);
}

// Leaving the grid cancels the drag: the owner gets no drop message and no row moves.
bool CQKGridControlStateDragRow::DoMExit(unsigned /*flags*/, TQKPoint<double> /*point*/)
{
    SetState(kGridStateNothing);
    GetGrid()->Invalidate();
    return true;
}
