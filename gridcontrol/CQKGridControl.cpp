/*
 * Keeps a tree of nodes, each with a row, and turns it into the flat lists the grid works with.
 * Changes to the tree run inside an update bracket and only leave marks; UpdatePosCacheRow later
 * renumbers the rows, and RebuildRowCache gives them positions, filtered and sorted where asked.
 * Loading replaces the root and the switches, after which AfterLoading repairs rows and cells
 * before it builds the caches. The walks over whole subtrees use their own stack and remember
 * visited nodes, so a damaged store whose nodes form a loop still comes to an end.
 */
#include "CQKGridControl.h"

#include <algorithm>
#include <unordered_set>

#include "CQKArch.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlRow.h"
#include "CQKGridNotificationMessage.h"
#include "CQKObjectManagerT.h"
#include "CQKRowsComparator.h"
#include "QKGridIDMarks.h"

QK_IMPLEMENT_RTTI(CQKGridControl, CQKGridControlCustom)

namespace {

// The sort predicate: the comparator decides, else the cells' texts.
struct sort_rows {
    int column;
    bool descending;
    CQKRowsComparator* comparator;

    bool operator()(CQKGridControlRow* a, CQKGridControlRow* b) const
    {
        // Swapping the rows, rather than negating the answer, keeps equal rows unordered both
        // ways, which std::stable_sort requires of its predicate.
        if (descending)
            std::swap(a, b);
        if (comparator != nullptr) {
            int const answer = comparator->CompareRows(a, b, column);
            if (answer != CQKRowsComparator::kNoOpinion)
                return answer == CQKRowsComparator::kFirstBeforeSecond;
        }
        // A missing cell counts as empty text and so comes first in ascending order. The
        // comparison goes by character code: "10" comes before "9", and "Z" before "a".
        CQKGridControlCell* first = a->GetCell(column);
        CQKGridControlCell* second = b->GetCell(column);
        std::wstring const left = first != nullptr ? first->GetText() : std::wstring();
        std::wstring const right = second != nullptr ? second->GetText() : std::wstring();
        return left < right;
    }
};

// The node's row, when the row is the node's (a damaged store may name
// one row in two places; the row follows one container).
CQKGridControlRow* RowOf(CQKGridControlNode* node)
{
    CQKGridControlRow* row = node->GetRow();
    // Without the container test a row named by two nodes would enter the row lists twice.
    return row != nullptr && row->GetContainer() == node ? row : nullptr;
}

}  // namespace

// --- Life -----------------------------------------------------------------------

void CQKGridControl::GetObjectCreatePtrList(FactoryMap& factories)
{
    CQKGridControlCustom::GetObjectCreatePtrList(factories);
    factories[&class_CQKGridControlNode] = &QKGridFactory<CQKGridControlNode>;
    factories[&class_CQKGridControlRoot] = &QKGridFactory<CQKGridControlRoot>;
    if (auto* objects = GetObjectManager())
        objects->AddSingeltonClassID(&class_CQKGridControlRoot);
}

// The root must exist before the row cache is forced, since the walks start from it; without a
// root only the header row would be cached.
void CQKGridControl::InitManager()
{
    CQKGridControlHeaderManager::InitManager();
    auto* objects = GetObjectManager();
    m_root = TQKGridRef<CQKGridControlRoot>(
        objects != nullptr ? dynamic_cast<CQKGridControlRoot*>(objects->CreateObjectByClassID(&class_CQKGridControlRoot))
                           : nullptr);
    UpdatePosCacheRow(true);
    UpdatePosCacheCol(true);
}

// The order matters: the tree needs a root, the rows need their containers, numbering needs both,
// and filling up the cells needs the numbered list. The positions come last.
void CQKGridControl::AfterLoading()
{
    CQKGridControlHeaderManager::AfterLoading();
    if (m_root.Get() == nullptr) {
        // A store without a root keeps an empty tree, never none.
        if (auto* objects = GetObjectManager())
            m_root = TQKGridRef<CQKGridControlRoot>(
                dynamic_cast<CQKGridControlRoot*>(objects->CreateObjectByClassID(&class_CQKGridControlRoot)));
    }
    if (CQKGridControlRoot* root = m_root.Get())
        root->UpdateRowAfterLoading();
    // A store whose node names the header row leaves it with the header.
    CQKGridControlRowContainer::UpdateRowAfterLoading();
    UpdateRowIndexes();
    // Cleared here so that a mark found after EnsureCellsPerColumn can only have been set by it.
    m_bRowsDirty = false;
    // Giving rows their cells leaves the tree, and so the rows' indexes,
    // as they are: the cache takes the indexes just made, unless the tree
    // was marked changed meanwhile.
    EnsureCellsPerColumn();
    if (m_bRowsDirty) {
        UpdateRowIndexes();
        m_bRowsDirty = false;
    }
    // Called directly because UpdatePosCacheRow(true) would number all the rows once more.
    RebuildRowCache();
    UpdatePosCacheCol(true);
}

// Remembers the root and the tree switch so that RestoreBeforeLoading can put them back if the
// load is given up.
void CQKGridControl::BeforeLoading()
{
    CQKGridControlHeaderManager::BeforeLoading();
    m_rootBeforeLoading = m_root.Get();
    m_treeSupportBeforeLoading = m_treeSupport;
}

bool CQKGridControl::RestoreBeforeLoading()
{
    if (!CQKGridControlHeaderManager::RestoreBeforeLoading())
        return false;
    m_root = TQKGridRef<CQKGridControlRoot>(m_rootBeforeLoading);
    m_treeSupport = m_treeSupportBeforeLoading;
    // The row list may still come from the abandoned load, so the next UpdatePosCacheRow must
    // build it again from the restored root.
    m_bRowsDirty = true;
    return true;
}

// Brings each live row in m_vRows to one cell per column header, working at the end of the row:
// with 3 columns, a row of 5 cells loses cell 4 and then cell 3. It sees only the rows of the last
// UpdateRowIndexes, so that must be current.
void CQKGridControl::EnsureCellsPerColumn()
{
    int const columns = GetColumnHeaderCount();
    for (CQKGridControlRow* row : m_vRows) {
        if (row == nullptr || row->IsDelete())
            continue;
        while (row->GetCellCount() > columns)
            row->DeleteCell(row->GetCellCount() - 1);
        // A refused insertion ends the loop; otherwise the count would never reach the number of
        // columns.
        while (row->GetCellCount() < columns) {
            if (row->InsertCell(row->GetCellCount()) < 0)
                break;
        }
    }
}

void CQKGridControl::DoDelete()
{
    CQKGridControlHeaderManager::DoDelete();
}

// --- Switches -----------------------------------------------------------------------

void CQKGridControl::SetTreeSupport(bool on)
{
    if (m_treeSupport == on)
        return;
    m_treeSupport = on;
    Invalidate();
}

// Filtering and sorting show the rows as a flat list, so indents and disclosure clicks are off
// meanwhile, though the switch itself stays set.
bool CQKGridControl::IsTreeSupport() const
{
    return m_treeSupport && !IsFiltering() && !IsSorting();
}

bool CQKGridControl::IsFiltering() const
{
    return m_pRowsComparator != nullptr && m_pRowsComparator->IsFilterEnabled();
}

// A sort type alone does not sort: there must also be a comparator, and it must accept the column.
bool CQKGridControl::IsSorting() const
{
    return GetSortType() != kUnsorted && m_pRowsComparator != nullptr &&
           m_pRowsComparator->IsCanSortForColumn(GetSortColumn());
}

void CQKGridControl::SetControlCol(int column)
{
    if (GetControlCol() == column || IsDelete())
        return;
    BeginUpdate();
    Write<CQKGridControlProp>()->controlColumn = column;
    Invalidate();
    EndUpdate();
}

// --- Nodes and rows -----------------------------------------------------------------------

CQKGridControlNode* CQKGridControl::GetNode(CQKGridControlRow* row) const
{
    if (row == nullptr || row->GetContainer() == nullptr)
        return nullptr;
    if (auto* node = dynamic_cast<CQKGridControlNode*>(row->GetContainer()))
        return node;
    // A row whose container is not a node answers with the root, so null means no row, no
    // container or no root.
    return m_root.Get();
}

CQKGridControlNode* CQKGridControl::GetNode(int index, bool view) const
{
    if (view)
        return GetNode(GetViewRow(index));
    // UpdateRowIndexes puts the header row at index 0, so the tree's rows start at 1.
    return index < 1 ? nullptr : GetNode(GetRow(index));
}

CQKGridControlNode* CQKGridControl::GetNodeForIndex(int viewIndex, double* top) const
{
    return GetNode(GetRowForViewIndex(viewIndex, top));
}

CQKGridControlNode* CQKGridControl::GetNodeForPosition(double y, int* viewIndex) const
{
    return GetNode(GetRowForPosition(y, viewIndex, false));
}

void CQKGridControl::MarkRowsChanged()
{
    // Two separate marks: this one asks for the rows to be listed and numbered again, the flags
    // for new positions and a new total extent. Without flags only the first is set.
    m_bRowsDirty = true;
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->rowsStale = 1;
        flags->frameStale = 1;
    }
}

CQKGridControlNode* CQKGridControl::AddSubItem(CQKGridControlNode* parent, int index)
{
    auto* objects = GetObjectManager();
    if (parent == nullptr || parent->IsDelete() || objects == nullptr)
        return nullptr;
    BeginUpdate();
    auto* node = dynamic_cast<CQKGridControlNode*>(objects->CreateObjectByClassID(&class_CQKGridControlNode));
    auto* row = dynamic_cast<CQKGridControlRow*>(objects->CreateObjectByClassID(&class_CQKGridControlRow));
    // If either object could not be made, the other is deleted, so no node without a row or row
    // without a node remains. The bracket must be closed on this path as well.
    if (node == nullptr || row == nullptr) {
        if (node != nullptr)
            node->Delete();
        if (row != nullptr)
            row->Delete();
        EndUpdate();
        return nullptr;
    }
    // The node gets its row and parent before it enters the tree, so it is complete once the
    // parent lists it.
    node->SetRow(row);
    node->SetParent(parent);
    parent->InsertSubItem(node, index);
    MarkRowsChanged();
    EndUpdate();
    return node;
}

void CQKGridControl::DelSubItem(CQKGridControlNode* parent, int index)
{
    CQKGridControlNode* item = parent != nullptr ? parent->GetSubItem(index) : nullptr;
    if (item == nullptr || parent->IsDelete())
        return;
    BeginUpdate();
    parent->RemoveSubItemAt(index);
    // The whole subtree goes with the node: nothing of it stays alive,
    // unreachable and written.
    std::unordered_set<CQKGridControlNode*> seen{item};
    std::vector<CQKGridControlNode*> stack{item};
    while (!stack.empty()) {
        CQKGridControlNode* node = stack.back();
        stack.pop_back();
        // The children are gathered before the node is deleted, so the walk does not depend on
        // what Delete leaves in it. A node that is already deleted still has its children visited.
        for (int n = 0; n < node->GetSubItemCount(); ++n) {
            CQKGridControlNode* child = node->GetSubItem(n);
            if (child != nullptr && seen.insert(child).second)
                stack.push_back(child);
        }
        if (!node->IsDelete())
            node->Delete();
    }
    MarkRowsChanged();
    EndUpdate();
}

void CQKGridControl::SetTreePos(CQKGridControlNode* node, CQKGridControlNode* parent, int index)
{
    if (node == nullptr || parent == nullptr || node->IsDelete() || parent->IsDelete() || node == m_root.Get())
        return;
    // Under itself or its own subtree the tree would close into a loop.
    if (parent == node || parent->IsParent(node))
        return;
    CQKGridControlNode* oldParent = node->GetParent();
    int const current = node->GetIndex();
    // The index counts positions before the node is taken out, so the child count itself is
    // allowed and means the end.
    if ((oldParent == parent && index == current) || index < 0 || index > parent->GetSubItemCount())
        return;
    BeginUpdate();
    // Taking the node out moves its later siblings down by one. Moving A to index 3 in A, B, C, D
    // leaves B, C, D, and inserting at 2 gives B, C, A, D: A lands before D as asked.
    if (oldParent == parent && index > current)
        --index;
    if (oldParent != nullptr && current >= 0)
        oldParent->RemoveSubItemAt(current);
    parent->InsertSubItem(node, index);
    node->SetParent(parent);
    MarkRowsChanged();
    EndUpdate();
}

// Each stack entry carries the visibility its node is to get, so a hidden or collapsed node hides
// everything below it at any depth. With tree support off, collapsed nodes do not hide their
// children.
void CQKGridControl::SetVisible(CQKGridControlNode* node, bool visible, bool redraw)
{
    if (node == nullptr)
        return;
    std::vector<std::pair<CQKGridControlNode*, bool>> stack{{node, visible}};
    QKGridIDMarks seen = QKGridIDMarks::For(node);
    seen.Mark(node);
    while (!stack.empty()) {
        auto const [current, shown] = stack.back();
        stack.pop_back();
        if (CQKGridControlRow* row = current->GetRow())
            row->SetVisible(shown);
        bool const below = shown && (current->IsSubItemsShown() || !m_treeSupport);
        for (int n = current->GetSubItemCount() - 1; n >= 0; --n) {
            CQKGridControlNode* child = current->GetSubItem(n);
            if (child != nullptr && seen.Mark(child))
                stack.emplace_back(child, below);
        }
    }
    if (redraw) {
        UpdatePosCacheRow(true);
        RecalcContentFrame(true);
        Invalidate();
    }
}

void CQKGridControl::ShowSubItems(CQKGridControlNode* node, bool show)
{
    CQKGridControlRow* row = node != nullptr ? node->GetRow() : nullptr;
    if (row == nullptr || node->IsDelete() || node == m_root.Get())
        return;
    BeginUpdate();
    // Opening a node that is itself hidden leaves its children hidden. Children that are collapsed
    // keep their own state, so reopening a node shows the subtree as it was.
    bool const visible = show && row->IsVisible();
    for (int n = 0; n < node->GetSubItemCount(); ++n)
        SetVisible(node->GetSubItem(n), visible, false);
    node->SetSubItemsShown(show);
    // The tree is unchanged, so the row numbers still hold and m_bRowsDirty stays as it is; only
    // positions and extent are stale.
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->rowsStale = 1;
        flags->frameStale = 1;
    }
    EndUpdate();
    SendGridMessage(kQKGridNodeShown, row->GetIndex(), show ? 1 : 0);
    Invalidate();
}

// --- Caches ----------------------------------------------------------------------------------

void CQKGridControl::UpdateRowIndexes()
{
    // Lists the rows depth first, each parent before its children, including rows that are hidden
    // or collapsed. With a header and top nodes A and B, where A has a child A1, the numbers are
    // header 0, A 1, A1 2, B 3. View indexes are passed back unchanged.
    m_vRows.clear();
    if (CQKGridControlRow* header = GetHeaderRow()) {
        m_vRows.push_back(header);
        header->SetIndexes(0, header->GetViewIndex());
    }
    CQKGridControlRoot* root = m_root.Get();
    if (root == nullptr)
        return;
    std::vector<CQKGridControlNode*> stack;
    QKGridIDMarks seen = QKGridIDMarks::For(root);
    seen.Mark(root);
    // Pushed last to first, so that the stack gives the children back in tree order.
    for (int n = root->GetSubItemCount() - 1; n >= 0; --n)
        stack.push_back(root->GetSubItem(n));
    while (!stack.empty()) {
        CQKGridControlNode* node = stack.back();
        stack.pop_back();
        if (node == nullptr || !seen.Mark(node))
            continue;
        if (CQKGridControlRow* row = RowOf(node)) {
            m_vRows.push_back(row);
            row->SetIndexes(static_cast<int>(m_vRows.size()) - 1, row->GetViewIndex());
        }
        for (int n = node->GetSubItemCount() - 1; n >= 0; --n)
            stack.push_back(node->GetSubItem(n));
    }
}

// Without a list, rows go straight into the position cache and collapsed subtrees are skipped
// while tree support is on. With a list, rows are only collected, including those below collapsed
// nodes, because filtering and sorting work on all of them.
void CQKGridControl::DoProcessCachePosRow(double& position, std::vector<CQKGridControlRow*>* list)
{
    CQKGridControlRoot* root = m_root.Get();
    if (root == nullptr)
        return;
    bool const all = list != nullptr || !m_treeSupport;
    std::vector<CQKGridControlNode*> stack;
    QKGridIDMarks seen = QKGridIDMarks::For(root);
    seen.Mark(root);
    for (int n = root->GetSubItemCount() - 1; n >= 0; --n)
        stack.push_back(root->GetSubItem(n));
    while (!stack.empty()) {
        CQKGridControlNode* node = stack.back();
        stack.pop_back();
        if (node == nullptr || !seen.Mark(node))
            continue;
        CQKGridControlRow* row = RowOf(node);
        // A row of height zero takes no place, but its children are still visited.
        if (row != nullptr && row->GetData().height != 0.0) {
            if (list != nullptr)
                list->push_back(row);
            else
                AddRowToCache(row, position);
        }
        if (!all && !node->IsSubItemsShown())
            continue;
        for (int n = node->GetSubItemCount() - 1; n >= 0; --n)
            stack.push_back(node->GetSubItem(n));
    }
}

void CQKGridControl::UpdatePosCacheRow(bool force)
{
    // Renumbering and repositioning are decided separately: without force, a dirty tree whose
    // flags are missing or clear gets new indexes only.
    if (m_bRowsDirty || force) {
        UpdateRowIndexes();
        m_bRowsDirty = false;
    }
    CQKGDynamicFlags* flags = GetFlags();
    if (!force && (flags == nullptr || flags->rowsStale == 0))
        return;
    RebuildRowCache();
}

void CQKGridControl::RebuildRowCache()
{
    CQKGDynamicFlags* flags = GetFlags();
    double position = 0.0;
    ClearRowCache();
    // Sets visibility afresh from the tree, which undoes what an earlier filter hid. The redraw
    // argument must be false: true would call UpdatePosCacheRow and come back here without end.
    SetVisible(m_root.Get(), true, false);
    // The header goes in first, so it stays on top and is neither sorted nor filtered.
    if (CQKGridControlRow* header = GetHeaderRow())
        AddRowToCache(header, position);
    bool const sorting = IsSorting();
    if (!IsFiltering() && !sorting) {
        DoProcessCachePosRow(position, nullptr);
    } else {
        std::vector<CQKGridControlRow*> rows;
        DoProcessCachePosRow(position, &rows);
        // Rows that compare equal keep their tree order.
        if (sorting)
            std::stable_sort(rows.begin(), rows.end(),
                             sort_rows{GetSortColumn(), GetSortType() == kDescending, m_pRowsComparator});
        for (CQKGridControlRow* row : rows) {
            // The filter is asked even when only sorting is on. A row it rejects keeps its index
            // but gets no position.
            bool const visible =
                m_pRowsComparator == nullptr || m_pRowsComparator->IsRowVisibleByFilter(row, GetSortColumn());
            row->SetVisible(visible);
            if (visible)
                AddRowToCache(row, position);
        }
        if (sorting)
            SendGridMessage(kQKGridSorted, 0, 0);
    }
    if (flags != nullptr)
        flags->rowsStale = 0;
    RecalcContentFrame(true);
    // Sent last, when positions and content frame are both up to date.
    SendGridMessage(kQKGridRowsCached, 0, 0);
}

void CQKGridControl::SetColumnForSort(int column)
{
    // A new column starts ascending, while the same column moves on to the next type. When that is
    // unsorted, the column is reset to -1.
    int const type = column == GetSortColumn() ? GetNextSortType() : kAscending;
    SetSortState(type == kUnsorted ? -1 : column, type);
    // Forced because a new sort order changes neither the tree nor the flags, so an ordinary call
    // could leave the old order in place.
    UpdatePosCacheRow(true);
    Invalidate();
}

// --- Cells ------------------------------------------------------------------------------------

bool CQKGridControl::AdjustEditRect(int viewRow, int viewColumn, TQKRect<double>& rect)
{
    if (GetColumnHeaderIndexByViewPos(viewColumn) == GetControlCol() && IsTreeSupport()) {
        CQKGridControlNode* node = GetNode(viewRow, true);
        if (node == nullptr)
            return false;
        // Moves the left edge in by the node's level, so the editor opens over the indented text.
        rect.left += GetTextOffsetByLevel(node->GetLevel());
    }
    return CQKGridControlCustom::AdjustEditRect(viewRow, viewColumn, rect);
}

bool CQKGridControl::DoCellClick(unsigned /*flags*/, TQKPoint<double> point, TQKRect<double>& rect)
{
    if (!IsTreeSupport())
        return false;
    CQKGridCellID const cell = GetCellFromPt(point, true);
    if (cell.row < 0 || cell.column < 0)
        return false;
    CQKGridControlRow* row = GetViewRow(static_cast<int>(cell.row));
    if (row == nullptr || row->IsHeader() ||
        GetColumnHeaderIndexByViewPos(static_cast<int>(cell.column)) != GetControlCol())
        return false;
    CQKGridControlNode* node = GetNode(row);
    if (node == nullptr)
        return false;
    // The clickable strip is one indent wide and ends at x. With an indent of 16, level 2 and a
    // cell starting at 100, x is 132 and clicks from 116 to 132 count, both ends included.
    double const x = rect.left + static_cast<double>(node->GetLevel() * m_nLevelIndent);
    if (point.x < x - m_nLevelIndent || point.x > x)
        return false;
    ShowSubItems(node, !node->IsSubItemsShown());
    return true;
}

// --- Persistence ----------------------------------------------------------------------------------

void CQKGridControl::Serialize(CQKArch* archive)
{
    // Reading must follow the writing order exactly: the base class, the root, the control column,
    // the tree switch.
    CQKGridControlCustom::Serialize(archive);
    if (archive->IsStoring()) {
        WriteRef(archive, m_root);
        *archive << GetTreeData().controlColumn << m_treeSupport;
        return;
    }
    ReadRef(archive, m_root);
    // Read into locals first, so both values are taken from the archive even when Write gives no
    // record to put the column in.
    QKLong controlColumn = 0;
    bool treeSupport = true;
    *archive >> controlColumn >> treeSupport;
    m_treeSupport = treeSupport;
    if (auto* record = Write<CQKGridControlProp>())
        record->controlColumn = controlColumn;
}
