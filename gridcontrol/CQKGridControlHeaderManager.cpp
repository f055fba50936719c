/*
 * Keeps a grid's columns as a list in the undo record and, beside it, m_viewOrder, a plain member
 * with the indexes of the shown columns in display order. A column's index is its place in the
 * list, so an insertion or a deletion renumbers m_viewOrder and calls UpdateIndex before the hooks
 * of the derived grid run. Loading goes through BeforeLoading and Serialize, then either
 * AfterLoading, which repairs what was read, or RestoreBeforeLoading, which puts back the header
 * row, the view order and the sort state.
 */
#include "CQKGridControlHeaderManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "CQKArch.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlHeaderRow.h"
#include "CQKObjectManagerT.h"

QK_IMPLEMENT_RTTI(CQKGridControlHeaderManager, CQKGridControlManager, CQKGridControlRowContainer)

namespace {

using HeaderProp = CQKGridControlHeaderManagerProp;

}  // namespace

// --- Life ----------------------------------------------------------------------

void CQKGridControlHeaderManager::InitManager()
{
    auto* objects = GetObjectManager();
    auto* row = objects != nullptr
                    ? dynamic_cast<CQKGridControlRow*>(objects->CreateObjectByClassID(&class_CQKGridControlHeaderRow))
                    : nullptr;
    SetRow(row);
}

void CQKGridControlHeaderManager::DoDelete()
{
    CQKGridControlObject::DoDelete();
    DeleteRow();
}

// --- Columns -------------------------------------------------------------------

int CQKGridControlHeaderManager::GetColumnHeaderCount() const
{
    return static_cast<int>(GetHeaderData().columns.size());
}

CQKGridControlColumnHeader* CQKGridControlHeaderManager::GetColumnHeader(int index) const
{
    auto const& columns = GetHeaderData().columns;
    // Callers may pass -1 for "no such column", as GetVisibleHeader does for a position outside
    // the view order, and get null.
    if (index < 0 || static_cast<std::size_t>(index) >= columns.size())
        return nullptr;
    return columns[static_cast<std::size_t>(index)].Get();
}

// Returns the index the column really got, or -1 when none was made. A negative index becomes 0,
// and one at or past the end appends.
int CQKGridControlHeaderManager::InsertColumn(int index, double width, std::wstring const& caption)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr || IsDelete())
        return -1;
    QKGridUpdate update(this);
    auto* column = dynamic_cast<CQKGridControlColumnHeader*>(
        objects->CreateObjectByClassID(&class_CQKGridControlColumnHeader));
    if (column == nullptr)
        return -1;
    column->AddListener(this);
    auto* record = Write<HeaderProp>();
    index = std::max(index, 0);
    int result = index;
    if (static_cast<std::size_t>(index) < record->columns.size()) {
        // With the view order {0, 2, 1}, inserting at 1 first renumbers it to {0, 3, 2};
        // SetHeaderIndex then shows the new column, which gives {0, 1, 3, 2}.
        record->columns.emplace(record->columns.begin() + index, column);
        // The indexes at and above the new one move up in the view order.
        for (int& shown : m_viewOrder) {
            if (shown >= index)
                ++shown;
        }
    } else {
        record->columns.emplace_back(column);
        result = static_cast<int>(record->columns.size()) - 1;
    }
    UpdateIndex();
    // The record must already hold the column, because SetHeaderIndex rejects an index outside it.
    // Passing the index as the position also gets a column inside the fixed band past the check
    // there. If hidden columns make the view order shorter, the position is cut to its end.
    SetHeaderIndex(result, result);
    column->SetCaption(caption);
    column->SetColumnWidth(width);
    DoAddColumn(result);
    InvalidateGrid();
    return result;
}

int CQKGridControlHeaderManager::AppendColumn(double width, std::wstring const& caption)
{
    return InsertColumn(GetColumnHeaderCount(), width, caption);
}

void CQKGridControlHeaderManager::DeleteColumn(int index)
{
    CQKGridControlColumnHeader* column = GetColumnHeader(index);
    if (column == nullptr || IsDelete())
        return;
    QKGridUpdate update(this);
    // Deleting column 0 from the view order {2, 0, 1} leaves {2, 1}, which is renumbered to {1,
    // 0}. A hidden column is not in the order, but the higher indexes still have to move down.
    std::erase(m_viewOrder, index);
    for (int& shown : m_viewOrder) {
        if (shown > index)
            --shown;
    }
    auto* record = Write<HeaderProp>();
    record->columns.erase(record->columns.begin() + index);
    // The manager stops listening before the column is deleted, so it is no longer a listener
    // while the column goes.
    column->RemoveListener(this);
    column->Delete();
    UpdateIndex();
    // The fixed columns cannot outnumber those left: with three columns, all fixed, deleting one
    // lowers the count to 2.
    record->fixedColumns = std::min<QKLong>(static_cast<QKLong>(record->columns.size()), record->fixedColumns);
    // By now the list and the view order are renumbered, so this index tells where the column was;
    // it may already name the column that followed it.
    DoDelColumn(index);
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->columnsStale = 1;
        flags->frameStale = 1;
    }
    InvalidateGrid();
}

void CQKGridControlHeaderManager::UpdateIndex()
{
    // Each column carries a copy of its place in the list. The copies go stale whenever the list
    // gains or loses an entry, so this has to run after every such change.
    auto const& columns = GetHeaderData().columns;
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (CQKGridControlColumnHeader* column = columns[index].Get())
            column->SetIndex(static_cast<int>(index));
    }
}

// --- View order ----------------------------------------------------------------

int CQKGridControlHeaderManager::GetColumnHeaderIndexByViewPos(int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_viewOrder.size())
        return -1;
    return m_viewOrder[static_cast<std::size_t>(position)];
}

int CQKGridControlHeaderManager::GetColumnHeaderViewPosByIndex(int index) const
{
    // A hidden column is not in the order and gives -1, the same value that SetHeaderIndex takes
    // as the request to hide.
    auto const found = std::find(m_viewOrder.begin(), m_viewOrder.end(), index);
    return found == m_viewOrder.end() ? -1 : static_cast<int>(found - m_viewOrder.begin());
}

CQKGridControlColumnHeader* CQKGridControlHeaderManager::GetVisibleHeader(int position) const
{
    return GetColumnHeader(GetColumnHeaderIndexByViewPos(position));
}

void CQKGridControlHeaderManager::SetHeaderIndex(int index, int position)
{
    if (index < 0 || index >= GetColumnHeaderCount())
        return;
    // A fixed column is accepted only at the position equal to its index. Since -1 never equals a
    // valid index, this also keeps fixed columns from being hidden.
    if (index < GetFixedColumnCount() && position != index)
        return;
    int const size = static_cast<int>(m_viewOrder.size());
    // A position past the end means the end; a negative one passes through unchanged and means
    // hide.
    position = std::min(position, size);
    QKGridUpdate update(this);
    int const current = GetColumnHeaderViewPosByIndex(index);
    if (current >= 0 && position < 0) {
        m_viewOrder.erase(m_viewOrder.begin() + current);
    } else if (current < 0 && position >= 0) {
        m_viewOrder.insert(m_viewOrder.begin() + position, index);
    } else if (current >= 0) {
        int target = current > position ? position + 1 : position;
        // Erasing before inserting keeps the index listed once. For example, moving column 0 of
        // {0, 1, 2, 3} to position 2 goes through {1, 2, 3} to {1, 2, 0, 3}.
        m_viewOrder.erase(m_viewOrder.begin() + current);
        // Sent to the end, the column stays the last one.
        target = std::min(target, static_cast<int>(m_viewOrder.size()));
        m_viewOrder.insert(m_viewOrder.begin() + target, index);
    }
    // The hook gets the position the column ended at, which may differ from the one asked for, and
    // -1 if it is now hidden.
    DoSetColumnViewPos(index, GetColumnHeaderViewPosByIndex(index));
    InvalidateGrid();
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->columnsStale = 1;
        flags->frameStale = 1;
    }
}

// --- Header and fixed bands ------------------------------------------------------

void CQKGridControlHeaderManager::SetShowHeader(bool show)
{
    if (IsShowHeader() == show || IsDelete())
        return;
    QKGridUpdate update(this);
    auto* record = Write<HeaderProp>();
    record->showHeader = show ? 1 : 0;
    // The fixed row count follows the header: showing it makes one fixed row and hiding it makes
    // none.
    record->fixedRows = show ? 1 : 0;
    InvalidateGrid();
}

void CQKGridControlHeaderManager::SetFixedColumnCount(unsigned count)
{
    if (static_cast<QKULong>(GetHeaderData().fixedColumns) == count || IsDelete())
        return;
    QKGridUpdate update(this);
    // The count is stored as given, even above the number of columns; GetFixedColumnCount limits
    // it when it is read.
    Write<HeaderProp>()->fixedColumns = static_cast<QKLong>(count);
}

int CQKGridControlHeaderManager::GetFixedColumnCount() const
{
    // With 5 stored and 3 columns this gives 3, and the stored 5 takes effect again as columns are
    // appended.
    return static_cast<int>(std::min<QKLong>(GetHeaderData().fixedColumns, GetColumnHeaderCount()));
}

int CQKGridControlHeaderManager::GetFixedRowCount() const
{
    return static_cast<int>(GetHeaderData().fixedRows);
}

// --- Sorting ---------------------------------------------------------------------

void CQKGridControlHeaderManager::SetColumnForSort(int column)
{
    // Only the column changes here. The sort type stays as it was; SetSortState sets both
    // together.
    m_sortColumn = column;
}

int CQKGridControlHeaderManager::GetNextSortType() const
{
    // Cycles from ascending to descending to unsorted and back: 0 gives 1, 1 gives 2, and 2 gives
    // 0.
    return m_sortType > kDescending ? kAscending : m_sortType + 1;
}

// --- Persistence -----------------------------------------------------------------

void CQKGridControlHeaderManager::Serialize(CQKArch* archive)
{
    // The block starts with the header row: a grid writes no owner.
    auto* objects = GetObjectManager();
    // Reading and writing share this order: header row, columns, view order, then the four header
    // settings. A change to one branch has to be matched in the other.
    SerializeRow(archive, objects);
    if (archive->IsStoring()) {
        HeaderProp const& data = GetHeaderData();
        if (objects != nullptr)
            objects->_WriteObjVectorT(archive, data.columns);
        else
            *archive << static_cast<QKLong>(0);
        *archive << static_cast<QKLong>(m_viewOrder.size());
        for (int const index : m_viewOrder)
            *archive << static_cast<QKLong>(index);
        *archive << (data.showHeader != 0) << data.reservedHeight << data.fixedRows << data.fixedColumns;
        return;
    }
    auto* record = Write<HeaderProp>();
    if (record == nullptr || objects == nullptr)
        return;
    if (!objects->_ReadObjVectorT(archive, record->columns, false))
        return;
    QKLong count = 0;
    *archive >> count;
    m_viewOrder.clear();
    // The count is checked before reserve, so a negative or refused one allocates nothing and
    // leaves the view order empty.
    if (count < 0 || !archive->CheckCountBeforeRead(static_cast<QKULong>(count), 4))
        return;
    m_viewOrder.reserve(static_cast<std::size_t>(count));
    for (QKLong n = 0; n < count; ++n) {
        QKLong index = -1;
        *archive >> index;
        // Indexes are taken as read, even if out of range or repeated; AfterLoading drops those
        // once the final number of columns is known.
        m_viewOrder.push_back(static_cast<int>(index));
    }
    bool showHeader = false;
    double reservedHeight = 25.0;
    QKLong fixedRows = 0;
    QKLong fixedColumns = 0;
    *archive >> showHeader >> reservedHeight >> fixedRows >> fixedColumns;
    record->showHeader = showHeader ? 1 : 0;
    record->reservedHeight = reservedHeight;
    // One header row at most; no negative counts.
    record->fixedRows = std::clamp<QKLong>(fixedRows, 0, 1);
    // Only the lower bound is applied here. The upper one waits for AfterLoading, which may still
    // remove columns.
    record->fixedColumns = std::max<QKLong>(fixedColumns, 0);
}

void CQKGridControlHeaderManager::BeforeLoading()
{
    // The columns are not copied here because they live in the undo record; these four values do
    // not.
    m_beforeLoading = SQKHeaderState{GetHeaderRow(), m_viewOrder, m_sortColumn, m_sortType};
}

bool CQKGridControlHeaderManager::RestoreBeforeLoading()
{
    if (!m_beforeLoading)
        return false;
    // The kept state is taken out and cleared first, so it can be restored once; a second call
    // returns false.
    SQKHeaderState const kept = std::move(*m_beforeLoading);
    m_beforeLoading.reset();
    SetRow(kept.headerRow);
    m_viewOrder = kept.viewOrder;
    m_sortColumn = kept.sortColumn;
    m_sortType = kept.sortType;
    return true;
}

void CQKGridControlHeaderManager::AfterLoading()
{
    // Reaching this point means the read is accepted, so the state kept for a failed one is
    // dropped.
    m_beforeLoading.reset();
    CQKGridControlRow* row = GetHeaderRow();
    auto* objects = GetObjectManager();
    // Only data of read version 1 or lower can hold a plain row here; a row that already has the
    // header class is left alone.
    if (objects != nullptr && GetReadVersion() <= 1 && row != nullptr && !row->IsKindOf(&class_CQKGridControlHeaderRow)) {
        auto* header = dynamic_cast<CQKGridControlHeaderRow*>(objects->CreateObjectByClassID(&class_CQKGridControlHeaderRow));
        if (header != nullptr) {
            // The cells and the style must move to the new row before the old one is deleted, or
            // they would go with it.
            header->RestoreFromOldRow(row);
            row->Delete();
            SetRow(header);
        }
    }
    // A grid always has its row of captions.
    if (GetHeaderRow() == nullptr && objects != nullptr)
        SetRow(dynamic_cast<CQKGridControlRow*>(objects->CreateObjectByClassID(&class_CQKGridControlHeaderRow)));
    // Runs after the conversion and the fallback, so that it works on the row the grid will keep.
    CQKGridControlRowContainer::UpdateRowAfterLoading();
    // Unbound or repeated columns go; the view order keeps each column that
    // is left once.
    if (auto* record = Write<HeaderProp>()) {
        std::set<CQKGridControlColumnHeader const*> seen;
        std::erase_if(record->columns, [&seen](TQKGridRef<CQKGridControlColumnHeader> const& column) {
            return column.Get() == nullptr || !seen.insert(column.Get()).second;
        });
        record->fixedColumns = std::min<QKLong>(record->fixedColumns, static_cast<QKLong>(record->columns.size()));
    }
    int const columns = GetColumnHeaderCount();
    std::set<int> shown;
    // This needs the column count from after the clean-up above. With three columns, {2, 5, 0, 2,
    // -1} becomes {2, 0}, and column 1 counts as hidden.
    std::erase_if(m_viewOrder, [&](int index) { return index < 0 || index >= columns || !shown.insert(index).second; });
    UpdateIndex();
    for (int index = 0; index < columns; ++index) {
        CQKGridControlColumnHeader* column = GetColumnHeader(index);
        column->AddListener(this);
    }
}
