/*
 * Implements a row's cells, height limits, item data, style and storage. A new row gets its cells
 * from Init, one for each column header; a loaded row gets them from Serialize, and
 * AttachAfterLoading then binds owners, styles and column numbers. A cell's column index mirrors
 * its position in the record's vector, so inserting and deleting renumber what moved. Setters
 * compare first and write inside an update bracket only on a real change. Visibility, indexes and
 * container are plain members outside the undo record.
 */
#include "CQKGridControlRow.h"

#include <cmath>

#include "CQKArch.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlContext.h"
#include "CQKGridControlRowContainer.h"
#include "CQKGridControlSelectManager.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleManager.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "IQKGridControlHost.h"

QK_IMPLEMENT_RTTI(CQKGridControlRow, CQKGridControlObject)

namespace {

// Heights and limits from a store: finite and not negative, else the default.
double SaneLength(double value, double fallback)
{
    // NaN, infinity and negative values all take the fallback, which is itself unchecked and may
    // be the -1.0 that means no limit. For example, -5.0 with fallback 20.0 gives 20.0.
    return std::isfinite(value) && value >= 0.0 ? value : fallback;
}

}  // namespace

// --- Life -----------------------------------------------------------------------

void CQKGridControlRow::Init()
{
    IQKGridControlHost* grid = GetGridHost();
    if (auto* record = Write<CQKGridControlRowProp>(); record != nullptr && grid != nullptr)
        record->height = grid->GetDefaultRowHeight();
    // While a page is read, the cells come from the archive and the styles from
    // AttachAfterLoading; cells made here would only be deleted again by Serialize.
    if (IsLoading())
        return;
    int const columns = grid != nullptr ? grid->GetColumnHeaderCount() : 0;
    if (auto* record = Write<CQKGridControlRowProp>(); record != nullptr && columns > 0)
        record->cells.reserve(static_cast<std::size_t>(columns));
    // The column keeps pace with the number of cells, so each call appends and renumbers just the
    // new cell: three headers give positions 0, 1 and 2.
    for (int column = 0; column < columns; ++column)
        InsertCell(column);
    MarkLayout();
    if (CQKGridControlStyleManager* manager = GetStyleManager())
        Listen(manager->GetDefaultStyle(), true);
}

void CQKGridControlRow::DoDelete()
{
    CQKGridControlObject::DoDelete();
    auto const cells = GetData().cells;
    for (auto const& cell : cells) {
        if (cell.Get() != nullptr && !cell->IsDelete())
            cell->Delete();
    }
    if (CQKGridControlStyle* custom = GetData().customStyle.Get()) {
        if (CQKGridControlStyleManager* manager = GetStyleManager())
            manager->RemoveStyle(custom);
    }
}

void CQKGridControlRow::MarkLayout()
{
    // This only raises flags shared by the whole context; no layout is computed here, so marking
    // again costs nothing more.
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->rowsStale = 1;
        flags->frameStale = 1;
    }
}

bool CQKGridControlRow::IsHeader() const
{
    return m_container != nullptr && m_container->IsHeader();
}

void CQKGridControlRow::SetVisible(bool visible)
{
    if (IsVisible() == visible)
        return;
    IQKGridControlHost* grid = GetGridHost();
    CQKGridControlSelectManager* selection = grid != nullptr ? grid->GetSelectManager() : nullptr;
    int const focusRow = selection != nullptr ? selection->GetFocusRow() : -1;
    m_visible = visible ? 1 : 0;
    // Hiding the focused row clears the focus. The test for a view index of at least 0 keeps a row
    // outside the view, at -1, from matching a focus row of -1.
    if (!visible && selection != nullptr && m_viewIndex >= 0 && m_viewIndex == focusRow)
        selection->SetFocus(-1, -1, true);
}

// --- Cells ------------------------------------------------------------------------

int CQKGridControlRow::GetCellCount() const
{
    return static_cast<int>(GetData().cells.size());
}

CQKGridControlCell* CQKGridControlRow::GetCell(int column) const
{
    // Null can mean a column out of range or an entry whose cell is not bound, so callers can't
    // tell the two apart by the result.
    auto const& cells = GetData().cells;
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
        return nullptr;
    return cells[static_cast<std::size_t>(column)].Get();
}

int CQKGridControlRow::InsertCell(int column)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr || IsDelete())
        return -1;
    QKGridUpdate update(this);
    auto* cell = dynamic_cast<CQKGridControlCell*>(objects->CreateObjectByClassID(&class_CQKGridControlCell));
    if (cell == nullptr)
        return -1;
    cell->SetOwner(this);
    // During loading the cell is left without a style to listen to, since AttachAfterLoading hands
    // it the row's style once that is known.
    if (!IsLoading()) {
        CQKGridControlStyleManager* manager = GetStyleManager();
        if (CQKGridControlStyle* style = manager != nullptr ? manager->GetDefaultStyle() : nullptr)
            style->AddListener(cell);
    }
    return InsertCell(column, cell);
}

int CQKGridControlRow::InsertCell(int column, CQKGridControlCell* cell)
{
    auto* record = Write<CQKGridControlRowProp>();
    if (record == nullptr || cell == nullptr)
        return -1;
    QKGridUpdate update(this);
    // A negative column becomes 0 and one past the end appends, so the returned position can
    // differ from the one asked for: with 4 cells, -3 gives 0 and 9 gives 4.
    column = std::max(column, 0);
    int placed = column;
    if (static_cast<std::size_t>(column) < record->cells.size()) {
        record->cells.emplace(record->cells.begin() + column, cell);
    } else {
        record->cells.emplace_back(cell);
        placed = static_cast<int>(record->cells.size()) - 1;
    }
    // The cells before the new one keep their columns: a row making its
    // cells one by one renumbered them all for each.
    UpdateCellIndexes(static_cast<std::size_t>(placed));
    return placed;
}

int CQKGridControlRow::AppendCell()
{
    return InsertCell(GetCellCount());
}

bool CQKGridControlRow::DeleteCell(int column)
{
    // The pointer is taken before the erase removes the entry that held it. An unbound entry is
    // erased too and counts as success. With 5 cells, deleting column 2 moves columns 3 and 4 to 2
    // and 3.
    CQKGridControlCell* cell = GetCell(column);
    auto* record = Write<CQKGridControlRowProp>();
    if (record == nullptr || column < 0 || static_cast<std::size_t>(column) >= record->cells.size())
        return false;
    QKGridUpdate update(this);
    record->cells.erase(record->cells.begin() + column);
    if (cell != nullptr && !cell->IsDelete())
        cell->Delete();
    UpdateCellIndexes();
    return true;
}

void CQKGridControlRow::UpdateCellIndexes(std::size_t from)
{
    // Unbound entries are passed over but still take up a number, so an index stays equal to the
    // vector position that GetCell uses. A start at or past the end changes nothing.
    auto const& cells = GetData().cells;
    for (std::size_t column = from; column < cells.size(); ++column) {
        if (CQKGridControlCell* cell = cells[column].Get())
            cell->SetColumnIndex(static_cast<int>(column));
    }
}

// --- Height ----------------------------------------------------------------------

void CQKGridControlRow::SetHeight(double height, bool /*unused*/)
{
    // Clamping comes before the comparison, so asking again for a height beyond a limit the row
    // already sits at writes nothing. With limits 10 and 40, a request for 5 becomes 10 and one
    // for 60 becomes 40. The maximum is applied last and wins if the two conflict.
    auto const& data = GetData();
    if (data.minHeight > CQKGridControlRowProp::kNoLimit && height < data.minHeight)
        height = data.minHeight;
    if (data.maxHeight > CQKGridControlRowProp::kNoLimit && data.maxHeight < height)
        height = data.maxHeight;
    if (std::fabs(data.height - height) <= kHeightTolerance)
        return;
    QKGridUpdate update(this);
    if (auto* record = Write<CQKGridControlRowProp>())
        record->height = height;
    MarkLayout();
}

void CQKGridControlRow::SetMinHeight(double value)
{
    // A new minimum is capped at a set maximum, so the two limits cannot cross here.
    auto const& data = GetData();
    if (data.maxHeight > CQKGridControlRowProp::kNoLimit && value > data.maxHeight)
        value = data.maxHeight;
    if (std::fabs(data.minHeight - value) <= kHeightTolerance)
        return;
    QKGridUpdate update(this);
    if (auto* record = Write<CQKGridControlRowProp>())
        record->minHeight = value;
    // Setting the current height again applies the new minimum: height 20 with minimum 30 becomes
    // 30, while minimum 15 changes nothing and leaves the layout flags alone. The height is read
    // afresh because a write may work on a copy of the record.
    SetHeight(GetData().height);
}

void CQKGridControlRow::SetMaxHeight(double value)
{
    auto const& data = GetData();
    // -1.0 or less lifts the limit; only a real limit is held to the minimum.
    if (value <= CQKGridControlRowProp::kNoLimit)
        value = CQKGridControlRowProp::kNoLimit;
    else if (data.minHeight > CQKGridControlRowProp::kNoLimit && value < data.minHeight)
        value = data.minHeight;
    if (std::fabs(data.maxHeight - value) <= kHeightTolerance)
        return;
    QKGridUpdate update(this);
    if (auto* record = Write<CQKGridControlRowProp>())
        record->maxHeight = value;
    // Lowering the maximum shrinks a taller row at once: with minimum 10 and height 20, a request
    // for 4 sets the maximum to 10 and the height follows to 10. Lifting the limit does not bring
    // the earlier height back.
    SetHeight(GetData().height);
}

void CQKGridControlRow::SetAllowResize(bool allow)
{
    if ((GetData().allowResize != 0) == allow)
        return;
    QKGridUpdate update(this);
    if (auto* record = Write<CQKGridControlRowProp>())
        record->allowResize = allow ? 1 : 0;
}

void CQKGridControlRow::SetItemData(void* data)
{
    // Only the pointer is compared and kept; the row neither reads nor frees what it points to.
    if (GetData().itemData == data)
        return;
    QKGridUpdate update(this);
    if (auto* record = Write<CQKGridControlRowProp>())
        record->itemData = data;
}

void CQKGridControlRow::SetItemDataUnrecorded(void* data)
{
    if (GetData().itemData == data)
        return;
    CQKStateUndoManager const* undo = GetUndoManager();
    // Recording being off is not enough: steps already on the undo or redo side could still name
    // this record, so both must be empty too.
    bool const unrecorded = undo == nullptr || (!undo->IsEnabled() && !undo->CanUndo() && !undo->CanRedo());
    // The single record must serve as both reference and working state; otherwise a direct change
    // would reach one and not the other.
    bool const oneRecord = GetRecordCount() == 1 && GetReferenceRecord() == GetWorkingRecord();
    if (!unrecorded || !oneRecord || IsTouched() || IsDelete()) {
        SetItemData(data);
        return;
    }
    // The state moves as for any write, for the caches that compare it.
    const_cast<CQKGridControlRowProp&>(GetData()).itemData = data;
    NoteStateChanged();
}

// --- Styles ----------------------------------------------------------------------

CQKGridControlStyle* CQKGridControlRow::GetStyle(bool /*ignored*/) const
{
    auto const& data = GetData();
    if (CQKGridControlStyle* custom = data.customStyle.Get())
        return custom;
    // An ID of 0 or less counts as unset and falls through to the default style.
    if (data.styleID > 0)
        return StyleOfID(data.styleID);
    CQKGridControlStyleManager* manager = GetStyleManager();
    return manager != nullptr ? manager->GetDefaultStyle() : nullptr;
}

void CQKGridControlRow::OnStyleChanged()
{
    // The row may hold an index the grid does not know, such as the initial -1, so the lookup
    // comes first. False goes with the row index here, where OnNotify passes true with the view
    // index.
    if (IQKGridControlHost* grid = GetGridHost(); grid != nullptr && grid->GetRow(m_index) != nullptr)
        grid->InvalidateRow(m_index, false);
}

QKLong CQKGridControlRow::OnNotify(CQKBroadcaster const* source, CQKNotification* /*n*/)
{
    if (dynamic_cast<CQKGridControlStyle const*>(source) == nullptr)
        return 0;
    IQKGridControlHost* grid = GetGridHost();
    // A view index is only as fresh as the last SetIndexes call, hence both bounds. A row outside
    // the view skips the repaint but still reports the notification as handled.
    if (grid != nullptr && m_viewIndex >= 0 && m_viewIndex < grid->GetShownRowCount())
        grid->InvalidateRow(m_viewIndex, true);
    return 1;
}

// --- Loading ---------------------------------------------------------------------

void CQKGridControlRow::AttachAfterLoading()
{
    // The row's style is settled first because each cell is attached with it below.
    CQKGridControlStyle* const style = AttachStyleAfterLoading();
    auto* record = Write<CQKGridControlRowProp>();
    if (record == nullptr)
        return;
    // A cell that was not read, or that another row holds already, goes;
    // the others are bound and numbered in one pass.
    auto& cells = record->cells;
    // A cell without an owner goes to the first row that attaches it; a later row listing the same
    // cell then finds another owner and drops it. Dropping closes the gap: if the middle of three
    // entries was not read, the third cell becomes column 1.
    std::erase_if(cells, [this](TQKGridRef<CQKGridControlCell> const& cell) {
        return cell.Get() == nullptr || (cell->GetOwner() != this && cell->GetOwner() != nullptr);
    });
    for (std::size_t column = 0; column < cells.size(); ++column) {
        CQKGridControlCell* const cell = cells[column].Get();
        cell->SetOwner(this);
        cell->AttachAfterLoading(style);
        cell->SetColumnIndex(static_cast<int>(column));
    }
}

void CQKGridControlRow::Serialize(CQKArch* archive)
{
    // The reading half must take the fields in exactly the order the storing half writes them.
    // Without an object manager both halves stop after the owner, so they still agree.
    CQKGridControlObject::Serialize(archive);
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        auto const& data = GetData();
        objects->_WriteObjVectorT(archive, data.cells);
        *archive << (data.reservedFlag != 0) << data.height << data.reservedValue << (data.allowResize != 0)
                 << data.minHeight << data.maxHeight << static_cast<QKLong>(data.styleID);
        WriteRef(archive, data.customStyle);
        return;
    }
    auto* record = Write<CQKGridControlRowProp>();
    if (record == nullptr)
        return;
    // Clearing the vector drops only references, so cells the row already had are marked deleted
    // first; otherwise they would live on with no row listing them.
    for (auto const& cell : record->cells) {
        if (cell.Get() != nullptr && !cell->IsDelete())
            cell->Delete();
    }
    record->cells.clear();
    objects->_ReadObjVectorT(archive, record->cells, false);
    // Flags and lengths pass through locals because the record keeps flags as integers and the
    // lengths need checking before they are stored.
    bool reservedFlag = false;
    bool allowResize = true;
    QKLong styleID = -1;
    double height = 0.0;
    double minHeight = CQKGridControlRowProp::kDefaultMinHeight;
    double maxHeight = CQKGridControlRowProp::kNoLimit;
    *archive >> reservedFlag >> height >> record->reservedValue >> allowResize >> minHeight >> maxHeight;
    // Item data is a pointer that the storing half never writes, so a row just read starts without
    // any.
    record->itemData = nullptr;
    *archive >> styleID;
    ReadRef(archive, record->customStyle);
    record->reservedFlag = reservedFlag ? 1 : 0;
    record->allowResize = allowResize ? 1 : 0;
    record->styleID = styleID;
    record->minHeight = SaneLength(minHeight, CQKGridControlRowProp::kDefaultMinHeight);
    record->maxHeight = maxHeight == CQKGridControlRowProp::kNoLimit ? maxHeight
                                                                     : SaneLength(maxHeight, CQKGridControlRowProp::kNoLimit);
    // The loaded limits are brought into order, with the maximum winning: minimum 50 and maximum
    // 30 load as 30 and 30.
    if (record->maxHeight > CQKGridControlRowProp::kNoLimit && record->minHeight > record->maxHeight)
        record->minHeight = record->maxHeight;
    IQKGridControlHost* grid = GetGridHost();
    // An unusable stored height falls back to the grid's default, or to 0.0 when there is no grid
    // control.
    record->height = SaneLength(height, grid != nullptr ? grid->GetDefaultRowHeight() : 0.0);
}
