/*
 * Runs the grid as a view: it caches row and column positions, answers hit tests and cell geometry
 * from them, and handles repainting, scrolling, focus, in-place editing, keys, notifications and
 * storage. A change runs in an update bracket: OnBeginUpdate resets the stale flags and opens an
 * undo group, the change marks what it touched, and OnEndUpdate refreshes the caches, derives the
 * content frame from them and closes the group. Model indexes count all rows and columns, view
 * indexes only the shown ones; focus and edit cell are kept as view indexes. Undo, redo and a
 * cancelled update bypass the flags, so they force a full rebuild.
 */
#include "CQKGridControlCustom.h"

#include <algorithm>
#include <cmath>

#include "CQKArch.h"
#include "CQKCustomInplaceEdit.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlContext.h"
#include "CQKGridControlHeaderRow.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleManager.h"
#include "CQKGridNotificationMessage.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "IGYGraphics.h"
#include "IQKRichTextService.h"

QK_IMPLEMENT_RTTI(CQKGridControlCustom, CQKGridControlHeaderManager, CQKView)

namespace {

using CustomProp = CQKGridControlCustomProp;

void GrowRect(TQKRect<double>& rect, double by)
{
    rect.left -= by;
    rect.top -= by;
    rect.right += by;
    rect.bottom += by;
}

}  // namespace

// --- Life ----------------------------------------------------------------------

CQKGridControlCustom::CQKGridControlCustom(CQKContextT<ClassID const*>* context)
    : CQKGridControlHeaderManager(context),
      m_pFont(std::make_unique<CGYFont>(L"Arial", 10.0, 0)),
      m_pRichTextService(IQKRichTextService::Create(this, false, false, false))
{
    if (m_pRichTextService != nullptr)
        m_pRichTextService->SetPrefferedWidth(kRichTextWidth);
    // The manager is remembered, so that the destructor unsubscribes from the very object it
    // subscribed to without asking the context again.
    if (CQKStateUndoManager* undo = GetGridUndoManager()) {
        undo->AddListener(this);
        m_undoListened = undo;
    }
    if (CQKGridControlContext* grid = GetGContext())
        grid->SetGridControl(this);
}

CQKGridControlCustom::~CQKGridControlCustom()
{
    // The pointer is cleared only while it still names this grid; another grid may have registered
    // itself in the meantime.
    if (CQKGridControlContext* grid = GetGContext(); grid != nullptr && grid->GetGridControl() == this)
        grid->SetGridControl(nullptr);
    if (m_undoListened != nullptr)
        m_undoListened->RemoveListener(this);
}

CQKStateUndoManager* CQKGridControlCustom::GetGridUndoManager() const
{
    CQKGridControlContext* context = GetGContext();
    return context != nullptr ? context->GetUndoManager() : nullptr;
}

// Tells the object manager how to create the grid's own object classes, keyed by class ID. The
// header row is also registered as a singleton class.
void CQKGridControlCustom::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories[&class_CQKGridControlCell] = &QKGridFactory<CQKGridControlCell>;
    factories[&class_CQKGridControlRow] = &QKGridFactory<CQKGridControlRow>;
    factories[&class_CQKGridControlColumnHeader] = &QKGridFactory<CQKGridControlColumnHeader>;
    factories[&class_CQKGridControlHeaderRow] = &QKGridFactory<CQKGridControlHeaderRow>;
    if (auto* objects = GetObjectManager())
        objects->AddSingeltonClassID(&class_CQKGridControlHeaderRow);
}

// Puts the settings back to their defaults within one bracket, so that they form a single undo
// group. An open edit is dropped first, since it belongs to the old state.
void CQKGridControlCustom::InitDefValues()
{
    BeginUpdate();
    CancelEdit();
    m_cEditCell = CQKGridCellID{};
    EditSettings([](CustomProp& record) {
        record.m_dDefRowHeight = CustomProp::kDefaultRowHeight;
        record.m_bDrawLineH = true;
        record.m_bDrawLineV = true;
        record.m_bResizeFromHeaders = true;
        record.m_bOption4 = true;
        record.m_bRowsResizable = true;
        record.m_bHighlightFocusRow = true;
        record.m_bHighlightFocusColumn = false;
    });
    // Set after BeginUpdate, because OnBeginUpdate clears it. While it is set, OnDraw paints
    // nothing and only asks for another repaint.
    m_bRowsDirty = true;
    if (CQKGridControlStyleManager* styles = CQKGridControlObject::GetStyleManager()) {
        if (CQKGridControlStyle* style = styles->GetDefaultStyle())
            m_GridPen = style->MakePenByStyle(1, 4, 3, false);
    }
    RecalcContentFrame(false);
    EndUpdate();
}

void CQKGridControlCustom::OnAttach()
{
    CQKView::OnAttach();
    // Forced, so that the view gets its content frame even when no change has marked it stale.
    RecalcContentFrame(true);
}

// The setters below change the settings record through here. The bracket is open before Write is
// called, so the change belongs to its undo group; without a record the change is dropped.
template <class Change>
void CQKGridControlCustom::EditSettings(Change&& change)
{
    QKGridUpdate update(this);
    if (auto* record = Write<CustomProp>())
        change(*record);
}

// --- Update bracket --------------------------------------------------------------

void CQKGridControlCustom::OnBeginUpdate()
{
    // The flags start empty, so that at the end of the bracket they tell what changed inside it.
    if (CQKGDynamicFlags* flags = GetFlags())
        flags->Reset();
    if (CQKStateUndoManager* undo = GetGridUndoManager())
        undo->BeginGroup(nullptr);
    m_bRowsDirty = false;
}

void CQKGridControlCustom::OnEndUpdate()
{
    // The order matters: the content frame is computed from the last entries of both caches, so
    // they are refreshed first. The undo group closes last, so anything written during the refresh
    // still belongs to the same step.
    UpdatePosCacheCol(false);
    UpdatePosCacheRow(false);
    RecalcContentFrame(false);
    Invalidate();
    if (CQKStateUndoManager* undo = GetGridUndoManager())
        undo->EndGroup();
}

void CQKGridControlCustom::OnCancelUpdate()
{
    // The undo manager announces the cancel; the caches follow the records
    // it put back (OnNotify).
    if (CQKStateUndoManager* undo = GetGridUndoManager())
        undo->CancelGroup();
    // A failed read that changed no record announces nothing, yet its
    // references were emptied.
    if (RestoreBeforeLoading())
        RebuildAfterStateSwitch();
}

// --- Rows and caches ---------------------------------------------------------------

CQKGridControlRow* CQKGridControlCustom::GetRow(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_vRows.size())
        return nullptr;
    return m_vRows[static_cast<std::size_t>(index)];
}

// Walks the shown columns from left to right and adds up their widths. Widths of 50, 80 and 30
// give left edges 0, 50 and 130. The map, keyed by left edge, serves hit tests; the vector,
// indexed by view position, serves geometry. Without force nothing happens unless the columns are
// marked stale.
void CQKGridControlCustom::UpdatePosCacheCol(bool force)
{
    CQKGDynamicFlags* flags = GetFlags();
    if (!force && (flags == nullptr || flags->columnsStale == 0))
        return;
    m_mapColPos.clear();
    m_vColPos.clear();
    m_vColPos.reserve(static_cast<std::size_t>(GetColumnHeaderCount()));
    double x = 0.0;
    for (int position = 0; position < GetShownColumnCount(); ++position) {
        CQKGridControlColumnHeader* column = GetColumnHeader(GetColumnHeaderIndexByViewPos(position));
        double const width = column != nullptr ? column->GetColumnWidth() : 0.0;
        // A column of width 0 shares its left edge with the next one, which then replaces it in
        // the map; the vector keeps both, so view positions stay complete.
        m_mapColPos[x] = CQKIndexCacheItem{column, position, width};
        m_vColPos.push_back(CQKPosCacheItem{column, x});
        x += width;
    }
    if (flags != nullptr)
        flags->columnsStale = 0;
}

// Starts a rebuild of the row caches; AddRowToCache then appends the shown rows from the top. The
// space reserved covers the case that no row is hidden.
void CQKGridControlCustom::ClearRowCache()
{
    m_mapRowPos.clear();
    m_vRowPos.clear();
    m_vRowPos.reserve(m_vRows.size());
}

// Appends a row below those already cached, gives it the next view index and moves position down
// by its height. With heights 20 and 30, the second row lands at 20 with view index 1, and
// position ends at 50. The row must not be null, and the calls must come from top to bottom.
void CQKGridControlCustom::AddRowToCache(CQKGridControlRow* row, double& position)
{
    m_vRowPos.push_back(CQKPosCacheItem{row, position});
    int const viewIndex = static_cast<int>(m_vRowPos.size()) - 1;
    row->SetIndexes(row->GetIndex(), viewIndex);
    double const height = row->GetData().height;
    // Rows come in order of position: the end is where each one goes.
    m_mapRowPos.insert_or_assign(m_mapRowPos.end(), position, CQKIndexCacheItem{row, viewIndex, height});
    position += height;
}

// An index out of range gives null and leaves pos untouched.
CQKGridControlObject* CQKGridControlCustom::ObjectAt(PosCache const& cache, int index, double* pos)
{
    if (index < 0 || static_cast<std::size_t>(index) >= cache.size())
        return nullptr;
    CQKPosCacheItem const& item = cache[static_cast<std::size_t>(index)];
    if (pos != nullptr)
        *pos = item.pos;
    return item.object;
}

// Finds the item whose extent holds pos. With left edges 0, 50 and 130 and a last width of 30, 60
// finds the item at 50, 160 still finds the last one, and 161 and -5 find nothing. On a miss
// viewPos is left as it was.
CQKGridControlObject* CQKGridControlCustom::ObjectAtPosition(IndexCache const& cache, double pos, int* viewPos)
{
    if (cache.empty())
        return nullptr;
    auto found = cache.lower_bound(pos);
    CQKIndexCacheItem const* hit = nullptr;
    // lower_bound gives the first edge not below pos, so the tolerance only helps a point that
    // rounding has put just short of an edge: it counts as being on the item that starts there.
    if (found != cache.end() && std::fabs(found->first - pos) <= kPositionTolerance) {
        hit = &found->second;
    } else if (found != cache.end()) {
        if (found == cache.begin())
            return nullptr;
        hit = &std::prev(found)->second;
    } else {
        // Beyond the last edge there is no next item to bound the hit, so the size kept in the
        // cache does it.
        auto const last = std::prev(cache.end());
        if (pos > last->first + last->second.size)
            return nullptr;
        hit = &last->second;
    }
    if (viewPos != nullptr)
        *viewPos = hit->viewPos;
    return hit->object;
}

CQKGridControlRow* CQKGridControlCustom::GetRowForViewIndex(int viewRow, double* top) const
{
    CQKGridControlObject* object = ObjectAt(m_vRowPos, viewRow, top);
    return object != nullptr && object->IsKindOf(&class_CQKGridControlRow) ? static_cast<CQKGridControlRow*>(object)
                                                                             : nullptr;
}

CQKGridControlColumnHeader* CQKGridControlCustom::GetColForViewIndex(int viewColumn, double* left) const
{
    CQKGridControlObject* object = ObjectAt(m_vColPos, viewColumn, left);
    return object != nullptr && object->IsKindOf(&class_CQKGridControlColumnHeader)
               ? static_cast<CQKGridControlColumnHeader*>(object)
               : nullptr;
}

// Takes a content coordinate. Fixed rows stay at the top of the visible area but are cached at
// their unscrolled place, so a point within their band is moved back by the scroll offset. With a
// visible top of 300 and fixed rows 25 high, 310 is looked up as 10. With unpinned set, y is
// looked up as it stands.
CQKGridControlRow* CQKGridControlCustom::GetRowForPosition(double y, int* viewRow, bool unpinned) const
{
    if (!unpinned) {
        double const top = GetContentVisibleRect().top;
        if (y <= top + GetFixedRowsHeight())
            y -= top;
    }
    CQKGridControlObject* object = ObjectAtPosition(m_mapRowPos, y, viewRow);
    return object != nullptr && object->IsKindOf(&class_CQKGridControlRow) ? static_cast<CQKGridControlRow*>(object)
                                                                             : nullptr;
}

// The same mapping for the fixed columns on the left: with a visible left of 200 and a fixed width
// of 40, 230 is looked up as 30.
CQKGridControlColumnHeader* CQKGridControlCustom::GetColForPosition(double x, int* viewColumn, bool unpinned) const
{
    if (!unpinned) {
        double const left = GetContentVisibleRect().left;
        if (x <= left + GetFixedColumnsWidth())
            x -= left;
    }
    CQKGridControlObject* object = ObjectAtPosition(m_mapColPos, x, viewColumn);
    return object != nullptr && object->IsKindOf(&class_CQKGridControlColumnHeader)
               ? static_cast<CQKGridControlColumnHeader*>(object)
               : nullptr;
}

// Row and column are resolved independently, so a point below the last row can still give a column
// with row -1. Unless allowFixed is set, a hit on a fixed row or a fixed column gives an empty ID
// for both.
CQKGridCellID CQKGridControlCustom::GetCellFromPt(TQKPoint<double> point, bool allowFixed) const
{
    int row = -1;
    int column = -1;
    if (GetRowForPosition(point.y, &row, false) == nullptr)
        row = -1;
    if (GetColForPosition(point.x, &column, false) == nullptr)
        column = -1;
    if (!allowFixed && ((row >= 0 && row < GetFixedRowCount()) || (column >= 0 && column < GetFixedColumnCount())))
        return {};
    return {row, column};
}

int CQKGridControlCustom::GetViewIndexOfRow(int modelIndex) const
{
    CQKGridControlRow* row = GetRow(modelIndex);
    if (row == nullptr || !row->IsVisible())
        return -1;
    // A row that left the cache keeps its last view index; it is not shown.
    int const viewIndex = row->GetViewIndex();
    return GetRowForViewIndex(viewIndex) == row ? viewIndex : -1;
}

// Takes model indexes and accepts hidden rows and columns too; IsVisibleValid takes view indexes
// and accepts only what is shown.
bool CQKGridControlCustom::IsValid(int row, int column) const
{
    return row >= 0 && static_cast<std::size_t>(row) < m_vRows.size() && column >= 0 &&
           column < GetColumnHeaderCount();
}

bool CQKGridControlCustom::IsVisibleValid(int viewRow, int viewColumn) const
{
    return viewRow >= 0 && static_cast<std::size_t>(viewRow) < m_vRowPos.size() && viewColumn >= 0 &&
           viewColumn < GetShownColumnCount();
}

// Checking the two corners is enough, because the first must not lie after the last. A reversed
// range is therefore invalid here and has to be normalised before.
bool CQKGridControlCustom::IsVisibleValid(CQKGridCellRange const& range) const
{
    return range.firstRow <= range.lastRow && range.firstColumn <= range.lastColumn &&
           IsVisibleValid(static_cast<int>(range.firstRow), static_cast<int>(range.firstColumn)) &&
           IsVisibleValid(static_cast<int>(range.lastRow), static_cast<int>(range.lastColumn));
}

// The answer is a view index even when a model index came in; the column versions convert back
// instead. With five shown rows, 3 gives 4, and 4, the last one, gives -1.
int CQKGridControlCustom::GetSafeVisibleRowNext(int row, bool view) const
{
    if (!view)
        row = GetViewIndexOfRow(row);
    int const last = GetShownRowCount() - 1;
    return row > 0 && row < last ? row + 1 : -1;
}

int CQKGridControlCustom::GetSafeVisibleRowPrev(int row, bool view, bool /*skipFixed*/) const
{
    if (!view)
        row = GetViewIndexOfRow(row);
    return row > GetFixedRowCount() - 1 && row > 0 ? row - 1 : -1;
}

// Steps in view order, so hidden columns are skipped and a changed column order is respected. With
// view false the index is converted to a position and the result back to a model index; -1 means
// there is no next column.
int CQKGridControlCustom::GetSafeVisibleColNext(int column, bool view) const
{
    int const position = view ? column : GetColumnHeaderViewPosByIndex(column);
    int const next = position >= 0 && position < GetShownColumnCount() - 1 ? position + 1 : -1;
    return view || next < 0 ? next : GetColumnHeaderIndexByViewPos(next);
}

// Stops at the first column that is not fixed: with one fixed column, position 2 gives 1 and
// position 1 gives -1.
int CQKGridControlCustom::GetSafeVisibleColPrev(int column, bool view, bool /*skipFixed*/) const
{
    int const position = view ? column : GetColumnHeaderViewPosByIndex(column);
    int const previous = position > GetFixedColumnCount() ? position - 1 : -1;
    return view || previous < 0 ? previous : GetColumnHeaderIndexByViewPos(previous);
}

// --- Geometry ---------------------------------------------------------------------

TQKRect<double> CQKGridControlCustom::GetFrame() const
{
    // While printing, the page takes the place of the window, so everything computed from the
    // frame, the visible content area included, follows the page.
    IGYGraphics* graphics = GetGraphics();
    if (graphics != nullptr && graphics->IsPrinting())
        return m_rcPrintPage;
    return CQKView::GetFrame();
}

TQKRect<double> CQKGridControlCustom::GetContentVisibleRect() const
{
    TQKRect<double> frame = GetFrame();
    ViewRect2ContentRect(frame);
    return frame;
}

// Gives the top left corner in content coordinates. Fixed rows and columns are cached unscrolled,
// so the scroll offset is added to keep them in place on screen: scrolled down by 300, a fixed row
// cached at 0 lies at 300, while an ordinary row at 500 stays at 500. With unpinned set, the
// cached position is given. The point is written only on success.
bool CQKGridControlCustom::GetCellOrigin(int viewRow, int viewColumn, TQKPoint<double>& point, bool unpinned) const
{
    double top = 0.0;
    double left = 0.0;
    if (GetRowForViewIndex(viewRow, &top) == nullptr || GetColForViewIndex(viewColumn, &left) == nullptr)
        return false;
    if (!unpinned) {
        TQKPoint<double> const scroll = GetScrollPos();
        if (viewRow < GetFixedRowCount())
            top += scroll.y;
        if (viewColumn < GetFixedColumnCount())
            left += scroll.x;
    }
    point = TQKPoint<double>(left, top);
    return true;
}

// The rectangle is in content coordinates; GetCellViewRect converts it for the view. On failure it
// is left untouched.
bool CQKGridControlCustom::GetCellRect(int viewRow, int viewColumn, TQKRect<double>& rect, bool unpinned) const
{
    TQKPoint<double> origin;
    if (!IsVisibleValid(viewRow, viewColumn) || !GetCellOrigin(viewRow, viewColumn, origin, unpinned))
        return false;
    CQKGridControlColumnHeader* column = GetVisibleHeader(viewColumn);
    CQKGridControlRow* row = GetViewRow(viewRow);
    double const width = column != nullptr ? column->GetColumnWidth() : 0.0;
    double const height = row != nullptr ? row->GetData().height : 0.0;
    rect.SetRect(origin.x, origin.y, origin.x + width, origin.y + height);
    return true;
}

bool CQKGridControlCustom::GetCellViewRect(int viewRow, int viewColumn, TQKRect<double>& rect) const
{
    if (!GetCellRect(viewRow, viewColumn, rect, false))
        return false;
    ContentRect2ViewRect(rect);
    return true;
}

// Spans the whole content width, not just the visible part; a fixed row is moved along with the
// scroll position.
bool CQKGridControlCustom::GetRowRect(int viewRow, TQKRect<double>& rect) const
{
    double top = 0.0;
    CQKGridControlRow* row = GetRowForViewIndex(viewRow, &top);
    if (row == nullptr)
        return false;
    if (viewRow < GetFixedRowCount())
        top += GetScrollPos().y;
    TQKRect<double> const content = GetContentFrame();
    rect.SetRect(content.left, top, content.right, top + row->GetData().height);
    return true;
}

// Only top and bottom come from the row: the sides are taken from the frame, so the rectangle
// covers the full visible width however far the grid is scrolled sideways.
bool CQKGridControlCustom::GetRowViewRect(int viewRow, TQKRect<double>& rect) const
{
    if (!GetRowRect(viewRow, rect))
        return false;
    ContentRect2ViewRect(rect);
    TQKRect<double> const frame = GetFrame();
    rect.left = frame.left;
    rect.right = frame.right;
    return true;
}

bool CQKGridControlCustom::GetColRect(int viewColumn, TQKRect<double>& rect) const
{
    double left = 0.0;
    CQKGridControlColumnHeader* column = GetColForViewIndex(viewColumn, &left);
    if (column == nullptr)
        return false;
    if (viewColumn < GetFixedColumnCount())
        left += GetScrollPos().x;
    TQKRect<double> const content = GetContentFrame();
    rect.SetRect(left, content.top, left + column->GetColumnWidth(), content.bottom);
    return true;
}

// The counterpart for a column: the sides come from the column, top and bottom from the frame.
bool CQKGridControlCustom::GetColViewRect(int viewColumn, TQKRect<double>& rect) const
{
    if (!GetColRect(viewColumn, rect))
        return false;
    ContentRect2ViewRect(rect);
    TQKRect<double> const frame = GetFrame();
    rect.top = frame.top;
    rect.bottom = frame.bottom;
    return true;
}

// The corners may come in any order, since a normalised copy is used. The rectangle runs from the
// origin of the first cell to the origin of the last one plus that cell's size. It fails when
// either corner is not shown or the last row is marked deleted, and leaves rect untouched then.
bool CQKGridControlCustom::GetCellRangeRect(CQKGridCellRange const& range, TQKRect<double>& rect, bool unpinned) const
{
    CQKGridCellRange copy = range;
    copy.Normilize();
    TQKPoint<double> first;
    TQKPoint<double> last;
    int const lastRow = static_cast<int>(copy.lastRow);
    int const lastColumn = static_cast<int>(copy.lastColumn);
    if (!GetCellOrigin(static_cast<int>(copy.firstRow), static_cast<int>(copy.firstColumn), first, unpinned) ||
        !GetCellOrigin(lastRow, lastColumn, last, unpinned))
        return false;
    CQKGridControlRow* row = GetViewRow(lastRow);
    if (row == nullptr || row->IsDelete())
        return false;
    CQKGridControlColumnHeader* column = GetVisibleHeader(lastColumn);
    rect.SetRect(first.x, first.y, last.x + (column != nullptr ? column->GetColumnWidth() : 0.0),
                 last.y + row->GetData().height);
    return true;
}

// The last left edge plus the width of that column: edges 0, 50 and 130 with a last width of 30
// make 160. The result is only as current as the column cache.
double CQKGridControlCustom::GetVirtualWidth() const
{
    if (m_vColPos.empty())
        return 0.0;
    CQKPosCacheItem const& last = m_vColPos.back();
    auto const* column = static_cast<CQKGridControlColumnHeader*>(last.object);
    return last.pos + (column != nullptr ? column->GetColumnWidth() : 0.0);
}

double CQKGridControlCustom::GetVirtualHeight() const
{
    if (m_vRowPos.empty())
        return 0.0;
    CQKPosCacheItem const& last = m_vRowPos.back();
    return last.pos + static_cast<CQKGridControlRow*>(last.object)->GetData().height;
}

double CQKGridControlCustom::GetFixedColumnsWidth() const
{
    double width = 0.0;
    for (int index = 0; index < GetFixedColumnCount(); ++index) {
        CQKGridControlColumnHeader* column = GetColumnHeader(index);
        if (column != nullptr && column->GetViewPos() >= 0)
            width += column->GetColumnWidth();
    }
    return width;
}

double CQKGridControlCustom::GetFixedRowsHeight() const
{
    double height = 0.0;
    for (int index = 0; index < GetFixedRowCount(); ++index) {
        CQKGridControlRow* row = GetRow(index);
        if (row != nullptr && row->IsVisible())
            height += row->GetData().height;
    }
    return height;
}

// The frame takes its size from both position caches, so they must be up to date when this runs.
// Without force it works only when the frame is marked stale.
void CQKGridControlCustom::RecalcContentFrame(bool force)
{
    CQKGDynamicFlags* flags = GetFlags();
    if (!force && (flags == nullptr || flags->frameStale == 0))
        return;
    SetContentFrame(TQKRect<double>(0.0, 0.0, GetVirtualWidth(), GetVirtualHeight()));
    if (flags != nullptr)
        flags->frameStale = 0;
}

// --- Repaints ---------------------------------------------------------------------

void CQKGridControlCustom::InvalidateCell(int row, int column, bool view)
{
    // Conversion gives -1 for a hidden row or column, GetCellRect then fails, and nothing is
    // repainted.
    if (!view) {
        row = GetViewIndexOfRow(row);
        column = GetColumnHeaderViewPosByIndex(column);
    }
    TQKRect<double> rect;
    if (!GetCellRect(row, column, rect, false))
        return;
    // Growing the rectangle repaints a narrow strip of the neighbouring cells as well.
    GrowRect(rect, 2.0);
    InvalidateContentRect(rect);
}

void CQKGridControlCustom::InvalidateRow(int row, bool view)
{
    if (!view)
        row = GetViewIndexOfRow(row);
    TQKRect<double> rect;
    if (!GetRowViewRect(row, rect))
        return;
    GrowRect(rect, 3.0);
    // The rectangle is already in view coordinates, so it goes to Invalidate and not, as for a
    // cell, to InvalidateContentRect.
    Invalidate(rect);
}

void CQKGridControlCustom::InvalidateColumn(int column, bool view)
{
    if (!view)
        column = GetColumnHeaderViewPosByIndex(column);
    TQKRect<double> rect;
    if (!GetColViewRect(column, rect))
        return;
    GrowRect(rect, 3.0);
    Invalidate(rect);
}

// Repaints a range and announces that the selection is changing. When the focused row or column is
// highlighted, the repaint must reach past the range, so the rectangle is stretched to the bounds
// in that direction; without bounds, the area from the fixed cells to the visible edge is used.
void CQKGridControlCustom::InvalidateRange(CQKGridCellRange const& range, TQKRect<double>* bounds)
{
    TQKRect<double> area;
    if (bounds == nullptr) {
        TQKRect<double> const visible = GetContentVisibleRect();
        area.SetRect(GetFixedColumnsWidth(), GetFixedRowsHeight(), visible.right, visible.bottom);
        bounds = &area;
    }
    TQKRect<double> rect;
    if (!GetCellRangeRect(range, rect, false))
        return;
    CustomProp const& data = GetGridData();
    if (data.m_bHighlightFocusRow) {
        rect.left = bounds->left;
        rect.right = bounds->right;
    }
    if (data.m_bHighlightFocusColumn) {
        rect.top = bounds->top;
        rect.bottom = bounds->bottom;
    }
    GrowRect(rect, 1.0);
    InvalidateContentRect(rect);
    SendChangingSelection();
}

// --- Scrolling ---------------------------------------------------------------------

double CQKGridControlCustom::OnAdjustHScroll(EQKScrollingCode /*code*/, double position)
{
    // The editor was placed in view coordinates for the old scroll position and would stand over
    // the wrong cell after scrolling.
    CancelEdit();
    TQKRect<double> const frame = GetFrame();
    double const scroll = GetScrollPos().x;
    // The fixed columns do not move with the content, so their strip is repainted. Scrolling back
    // adds the distance, as the old strip has moved right by that much: with a fixed width of 40,
    // going from 100 to 70 repaints 40 + 1 + 30 = 71 units.
    double right = frame.left + GetFixedColumnsWidth() + 1.0;
    if (scroll > position)
        right += scroll - position;
    Invalidate(TQKRect<double>(frame.left, frame.top, right, frame.bottom));
    return position;
}

double CQKGridControlCustom::OnAdjustVScroll(EQKScrollingCode /*code*/, double position)
{
    CancelEdit();
    TQKRect<double> const frame = GetFrame();
    double const scroll = GetScrollPos().y;
    // The same for the fixed rows: with a height of 25, scrolling back from 200 to 150 repaints 25
    // + 1 + 50 = 76 units, scrolling forward only 26.
    double bottom = frame.top + GetFixedRowsHeight() + 1.0;
    if (scroll > position)
        bottom += scroll - position;
    Invalidate(TQKRect<double>(frame.left, frame.top, frame.right, bottom));
    return position;
}

// Scrolls vertically only; the horizontal position stays. Fixed rows never cause a scroll.
void CQKGridControlCustom::EnsureVisible(int row, int column, bool view)
{
    if (!view) {
        row = GetViewIndexOfRow(row);
        column = GetColumnHeaderViewPosByIndex(column);
    }
    TQKRect<double> cell;
    if (!GetCellRect(row, column, cell, false))
        return;
    TQKRect<double> const visible = GetContentVisibleRect();
    TQKPoint<double> const scroll = GetScrollPos();
    double const fixedHeight = GetFixedRowsHeight();
    TQKPoint<double> target = scroll;
    bool const scrollable = row >= GetFixedRowCount();
    // Unscrolled and with a visible bottom of 200, a cell ending at 230 scrolls to 31. With a
    // visible top of 300 and fixed rows 25 high, a cell starting at 310 is partly covered and
    // scrolls to 285. The top is tested last, so for a row too tall to fit, its upper edge wins.
    if (scrollable && cell.bottom > visible.bottom)
        target.y = cell.bottom - visible.bottom + scroll.y + 1.0;
    if (scrollable && cell.top < visible.top + fixedHeight)
        target.y = cell.top - fixedHeight;
    ScrollTo(target, false, false);
}

// --- Drawing ------------------------------------------------------------------------

void CQKGridControlCustom::OnDraw(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    CQKGDynamicFlags const* flags = GetFlags();
    // Stale caches may name rows and columns that no longer match the grid, so nothing is drawn
    // from them; the area is invalidated again to be painted once they have been rebuilt.
    bool const stale = m_bRowsDirty || (flags != nullptr && (flags->rowsStale != 0 || flags->columnsStale != 0));
    if (stale) {
        InvalidateContentRect(rect);
        return;
    }
    DrawGrid(graphics, rect);
}

// Leaves a small margin inside the cell on three sides. PrepareCellEditRect takes a false answer
// as a refusal to edit the cell.
bool CQKGridControlCustom::AdjustEditRect(int /*viewRow*/, int /*viewColumn*/, TQKRect<double>& rect)
{
    rect.left += 2.0;
    rect.top += 1.0;
    rect.bottom -= 1.0;
    return true;
}

// --- Columns -------------------------------------------------------------------------

void CQKGridControlCustom::DoAddColumn(int column)
{
    // Each row gets its cell at the same index, so that cells and columns keep matching.
    for (CQKGridControlRow* row : m_vRows) {
        if (row != nullptr)
            row->InsertCell(column);
    }
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->columnsStale = 1;
        flags->frameStale = 1;
    }
    Invalidate();
}

void CQKGridControlCustom::DoDelColumn(int column)
{
    // The row cache is brought up to date while the rows still hold the cells of this column.
    UpdatePosCacheRow(false);
    for (CQKGridControlRow* row : m_vRows) {
        if (row != nullptr)
            row->DeleteCell(column);
    }
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->columnsStale = 1;
        flags->frameStale = 1;
    }
    Invalidate();
}

// The arguments are not needed: the rebuild reads the widths from the columns themselves. Both
// flags are set, because a new width moves the columns after it and changes the total width.
void CQKGridControlCustom::DoChangeColumnWidth(int /*column*/, double /*width*/)
{
    if (CQKGDynamicFlags* flags = GetFlags()) {
        flags->columnsStale = 1;
        flags->frameStale = 1;
    }
    Invalidate();
}

void CQKGridControlCustom::DoSetColumnViewPos(int /*column*/, int /*position*/)
{
    if (CQKGDynamicFlags* flags = GetFlags())
        flags->columnsStale = 1;
    Invalidate();
}

void CQKGridControlCustom::SetShowHeader(bool show)
{
    if (show == IsShowHeader())
        return;
    CQKGridControlHeaderManager::SetShowHeader(show);
    if (CQKGDynamicFlags* flags = GetFlags())
        flags->frameStale = 0;
}

std::wstring CQKGridControlCustom::GetColumnCaption(int column) const
{
    CQKGridControlColumnHeader* header = GetColumnHeader(column);
    return header != nullptr ? header->GetCaption() : std::wstring();
}

TQKSize<double> CQKGridControlCustom::MeasureCellText(std::wstring const& text)
{
    TQKSize<double> size;
    if (m_pRichTextService != nullptr)
        m_pRichTextService->GetTextDim(size, text, CQKGridControlCell::kMeasureWidth);
    return size;
}

// --- Settings --------------------------------------------------------------------------

void CQKGridControlCustom::SetDrawLineH(bool on)
{
    // An unchanged value returns early here and in the setters below; otherwise the bracket would
    // open an undo group for nothing.
    if (GetGridData().m_bDrawLineH == on)
        return;
    Invalidate();
    EditSettings([on](CustomProp& record) { record.m_bDrawLineH = on; });
}

void CQKGridControlCustom::SetDrawLineV(bool on)
{
    if (GetGridData().m_bDrawLineV == on)
        return;
    Invalidate();
    EditSettings([on](CustomProp& record) { record.m_bDrawLineV = on; });
}

void CQKGridControlCustom::SetHighlightFocusRow(bool on)
{
    if (GetGridData().m_bHighlightFocusRow == on)
        return;
    Invalidate();
    EditSettings([on](CustomProp& record) { record.m_bHighlightFocusRow = on; });
}

void CQKGridControlCustom::SetHighlightFocusColumn(bool on)
{
    if (GetGridData().m_bHighlightFocusColumn == on)
        return;
    Invalidate();
    EditSettings([on](CustomProp& record) { record.m_bHighlightFocusColumn = on; });
}

void CQKGridControlCustom::SetResizeFromHeaders(bool on)
{
    if (GetGridData().m_bResizeFromHeaders != on)
        EditSettings([on](CustomProp& record) { record.m_bResizeFromHeaders = on; });
}

void CQKGridControlCustom::SetRowsResizable(bool on)
{
    if (GetGridData().m_bRowsResizable != on)
        EditSettings([on](CustomProp& record) { record.m_bRowsResizable = on; });
}

// A negative, infinite or NaN height is ignored, not corrected, and the old default stays. Rows
// that already exist are not resized here.
void CQKGridControlCustom::SetDefRowHeight(double height)
{
    if (GetGridData().m_dDefRowHeight != height && std::isfinite(height) && height >= 0.0)
        EditSettings([height](CustomProp& record) { record.m_dDefRowHeight = height; });
}

// The column is a model index. From 0 up it ties the focus to that column (see DoSetFocus); a
// negative value leaves the focus free.
void CQKGridControlCustom::SetFocusColumn(int column)
{
    if (GetGridData().m_nFocusColumn != column)
        EditSettings([column](CustomProp& record) { record.m_nFocusColumn = column; });
}

// --- Focus and selection ------------------------------------------------------------------

bool CQKGridControlCustom::SetFocus(int row, int column, bool deselect, bool view)
{
    // From here on both are view indexes, whichever kind came in.
    if (!view) {
        column = GetColumnHeaderViewPosByIndex(column);
        row = GetViewIndexOfRow(row);
    }
    // The base class may refuse the cell; then there is neither scrolling nor a message.
    if (!CQKGridControlSelectManager::SetFocus(row, column, deselect))
        return false;
    EnsureVisible(row, column, true);
    SendGridMessage(kQKGridFocusSet, 0, 0);
    return true;
}

// Decides whether the focus may move and repaints the highlights. It may change column: with
// m_nFocusColumn at 2, each focus lands on model column 2, wherever that is shown, and is refused
// while that column is hidden. Deleted rows are refused too, as are fixed rows while the header is
// shown.
bool CQKGridControlCustom::DoSetFocus(int oldRow, int oldColumn, int& row, int& column, bool deselect)
{
    CustomProp const& data = GetGridData();
    if (data.m_nFocusColumn >= 0)
        column = GetColumnHeaderViewPosByIndex(static_cast<int>(data.m_nFocusColumn));
    CQKGridControlRow* target = GetViewRow(row);
    if (!IsVisibleValid(row, column) || target == nullptr || target->IsDelete() || column < 0 ||
        (IsShowHeader() && row < GetFixedRowCount()))
        return false;
    if (!m_bHideFocus)
        EnsureVisible(row, column, true);
    // A highlight covers the whole row, so the row losing it is repainted as well as the one
    // getting it.
    if (data.m_bHighlightFocusRow && row != oldRow && !deselect) {
        InvalidateRow(oldRow, true);
        InvalidateRow(row, true);
    }
    if (data.m_bHighlightFocusColumn && column != oldColumn && !deselect) {
        InvalidateColumn(oldColumn, true);
        InvalidateColumn(column, true);
    }
    return true;
}

// The focus is held in view indexes, but a row finds its cells by model column, hence the
// conversion.
CQKGridControlCell* CQKGridControlCustom::GetFocusCell() const
{
    CQKGridCellID const focus = GetFocusCellID();
    if (focus.row < 0 || focus.column < 0)
        return nullptr;
    CQKGridControlRow* row = GetViewRow(static_cast<int>(focus.row));
    return row != nullptr ? row->GetCell(GetColumnHeaderIndexByViewPos(static_cast<int>(focus.column))) : nullptr;
}

void CQKGridControlCustom::SelectAll()
{
    CQKGridControlSelectManager::SelectAll();
    // Passing false for deselect keeps the selection just made; the focus goes to the first cell
    // after the fixed rows and columns.
    SetFocus(GetFixedRowCount(), GetFixedColumnCount(), false);
    Invalidate();
}

// Repaints first and clears afterwards, because the ranges are needed to know which areas to
// repaint. If everything is selected, or both highlights are on, the whole view is repainted
// instead.
void CQKGridControlCustom::DeselectAll()
{
    CustomProp const& data = GetGridData();
    if (IsAllSelected() || (data.m_bHighlightFocusRow && data.m_bHighlightFocusColumn)) {
        Invalidate();
    } else {
        // Left as constructed when neither highlight is on: InvalidateRange uses the bounds only
        // for highlights, and passing them spares it computing its own.
        TQKRect<double> bounds;
        if (data.m_bHighlightFocusRow || data.m_bHighlightFocusColumn) {
            TQKRect<double> const visible = GetContentVisibleRect();
            bounds.SetRect(GetFixedColumnsWidth(), GetFixedRowsHeight(), visible.right, visible.bottom);
            GrowRect(bounds, 1.0);
        }
        // The loop runs over a copy: InvalidateRange notifies listeners, and one that changes the
        // selection would otherwise invalidate the iteration.
        for (CQKGridCellRange const& range : std::vector<CQKGridCellRange>(GetRanges()))
            InvalidateRange(range, &bounds);
    }
    CQKGridControlSelectManager::DeselectAll();
}

void CQKGridControlCustom::SetRowSelectMode(bool on)
{
    if (on != IsRowSelectMode())
        Invalidate();
    CQKGridControlSelectManager::SetRowSelectMode(on);
}

// The rows are view indexes. When everything is selected, the list is built from the shown rows
// after the fixed ones: with one fixed row of four shown, it is 1, 2, 3. The answer is false when
// the list is empty.
bool CQKGridControlCustom::GetSelectedRows(std::vector<int>& rows)
{
    rows.clear();
    CQKGridControlSelectManager::GetSelectedRows(rows);
    if (IsAllSelected()) {
        rows.clear();
        for (int row = GetFixedRowCount(); row < GetShownRowCount(); ++row)
            rows.push_back(row);
    }
    return !rows.empty();
}

void CQKGridControlCustom::SendChangeSelection()
{
    SendGridMessage(kQKGridSelectionChanged, 0, 0);
}

void CQKGridControlCustom::SendChangingSelection()
{
    SendGridMessage(kQKGridSelectionChanging, 0, 0);
}

// --- In-place editing ------------------------------------------------------------------------

void CQKGridControlCustom::OnQKInplaceEditBeforePost(CQKCustomInplaceEdit* editor)
{
    // The base class acts first; the message then carries the view row and view column of the
    // edited cell.
    CQKSubstrateInplaceEdit::OnQKInplaceEditBeforePost(editor);
    SendGridMessage(kQKGridEditBeforePost, m_cEditCell.row, m_cEditCell.column);
}

void CQKGridControlCustom::OnQKInplaceEditAfterPost(CQKCustomInplaceEdit* /*editor*/)
{
    // The editor stays shown until the host releases it: its own
    // after-post hook is not called here.
    SendGridMessage(kQKGridEditAfterPost, m_cEditCell.row, m_cEditCell.column);
}

// The cell is repainted before its position is forgotten. EndUpdate closes a bracket that is not
// opened here, so this call has to pair with the one that opened it.
void CQKGridControlCustom::IEEndChangeProp()
{
    InvalidateCell(static_cast<int>(m_cEditCell.row), static_cast<int>(m_cEditCell.column), true);
    m_cEditCell = CQKGridCellID{};
    EndUpdate();
}

// May be called without an open edit, as scrolling does: the row is then negative and nothing is
// repainted.
void CQKGridControlCustom::CancelEdit()
{
    CQKSubstrateInplaceEdit::CancelEdit();
    if (m_cEditCell.row >= 0)
        InvalidateCell(static_cast<int>(m_cEditCell.row), static_cast<int>(m_cEditCell.column), true);
    m_cEditCell = CQKGridCellID{};
}

// The cell's own editor takes precedence over that of its column. With neither, the result is null
// and PrepareCellEditRect refuses the edit.
CQKCustomInplaceEdit* CQKGridControlCustom::GetCellEditor(CQKGridControlCell const* cell) const
{
    if (cell == nullptr)
        return nullptr;
    if (CQKCustomInplaceEdit* own = cell->GetInplaceEditor())
        return own;
    CQKGridControlColumnHeader* column = GetColumnHeader(cell->GetColumnIndex());
    return column != nullptr ? column->GetInplaceEdit() : nullptr;
}

// Checks all that an edit needs: a shown cell, an ordinary row with item data, a cell that is not
// read-only, and an editor. The cell is set only on success, but rect may have been written even
// when the answer is false.
bool CQKGridControlCustom::PrepareCellEditRect(int viewRow, int viewColumn, TQKRect<double>& rect,
                                               CQKGridControlCell*& cell)
{
    cell = nullptr;
    if (!IsVisibleValid(viewRow, viewColumn) || !GetCellViewRect(viewRow, viewColumn, rect))
        return false;
    CQKGridControlRow* row = GetViewRow(viewRow);
    if (row == nullptr || row->IsHeader() || row->GetData().itemData == nullptr)
        return false;
    CQKGridControlCell* found = row->GetCell(GetColumnHeaderIndexByViewPos(viewColumn));
    if (found == nullptr || found->IsReadOnly() || GetCellEditor(found) == nullptr ||
        !AdjustEditRect(viewRow, viewColumn, rect))
        return false;
    cell = found;
    return true;
}

// Must be called only after PrepareCellEditRect has succeeded, since the editor and the item data
// are used here without another check.
void CQKGridControlCustom::OpenEditor(CQKGridControlCell* cell, CQKGridControlRow* row, TQKRect<double>& rect,
                                      unsigned character, TQKPoint<double> point)
{
    CQKCustomInplaceEdit* editor = GetCellEditor(cell);
    // A column wider than the window does not stretch the editor past it: 900 in a frame of 600
    // gives 600.
    editor->SetPreferredWidth(std::min(rect.Width(), GetFrame().Width()));
    // The row's edit data is the application's item data.
    auto* data = static_cast<CQKInplaceEditBaseData*>(row->GetData().itemData);
    // A coordinate of -1 means the edit did not start from a mouse point, so the character is
    // passed. Otherwise the point is made relative to the cell: (110, 45) in a cell at (100, 40)
    // becomes (10, 5).
    if (point.x == -1.0 || point.y == -1.0) {
        // The double click passes all bits set: no character, as 0.
        BeginEdit(editor, data, rect, character == kNoCharacter ? 0u : character);
    } else {
        BeginEdit(editor, data, rect, TQKPoint<double>(point.x - rect.left, point.y - rect.top));
    }
    // BeginEdit may leave no editor active, so the font is set only on one that really opened.
    if (CQKCustomInplaceEdit* active = GetActiveInplaceEdit())
        active->SetFont_(m_pFont.get());
}

void CQKGridControlCustom::DoEditCell(int row, int column, unsigned character, TQKPoint<double> point, bool view)
{
    // Only one editor can be open at a time; a second request is ignored and does not close the
    // first.
    if (GetActiveInplaceEdit() != nullptr)
        return;
    if (!view)
        column = GetColumnHeaderViewPosByIndex(column);
    TQKRect<double> rect;
    CQKGridControlCell* cell = nullptr;
    if (!PrepareCellEditRect(row, column, rect, cell))
        return;
    // Recorded before the editor opens, so that anything called back during opening already finds
    // the edited cell. It is cleared again when no editor became active.
    m_cEditCell = CQKGridCellID{row, column};
    OpenEditor(cell, GetViewRow(row), rect, character, point);
    if (GetActiveInplaceEdit() == nullptr)
        m_cEditCell = CQKGridCellID{};
}

// --- Mouse ------------------------------------------------------------------------------------------

int CQKGridControlCustom::OnMouseLBDown(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    // The mouse handlers pass their event to the DoM functions and turn the answer into 1 or 0.
    // Dragging, button up and exit first run the view's own handler, whose result is not used;
    // dragging and plain moving share DoMMove.
    return DoMLDown(flags, point) ? 1 : 0;
}

int CQKGridControlCustom::OnMouseLBDragged(TQKPoint<double> point, unsigned flags, int count)
{
    CQKView::OnMouseLBDragged(point, flags, count);
    return DoMMove(flags, point) ? 1 : 0;
}

int CQKGridControlCustom::OnMouseLBUp(TQKPoint<double> point, unsigned flags, int count)
{
    CQKView::OnMouseLBUp(point, flags, count);
    return DoMLUp(flags, point) ? 1 : 0;
}

int CQKGridControlCustom::OnMouseRBDown(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    return DoMRDown(flags, point) ? 1 : 0;
}

int CQKGridControlCustom::OnMouseRBUp(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    return DoMRUp(flags, point) ? 1 : 0;
}

int CQKGridControlCustom::OnMouseMove(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    return DoMMove(flags, point) ? 1 : 0;
}

int CQKGridControlCustom::OnMouseDblClick(TQKPoint<double> point, unsigned flags, int /*count*/)
{
    return DoMDblClick(flags, point) ? 1 : 0;
}

int CQKGridControlCustom::OnMouseExit(TQKPoint<double> point, unsigned flags, int count)
{
    CQKView::OnMouseExit(point, flags, count);
    return DoMExit(flags, point) ? 1 : 0;
}

// --- Keys -------------------------------------------------------------------------------------------

bool CQKGridControlCustom::IsTypingCharacter(QKLong character)
{
    // Characters beyond Latin-1 count as typing without a closer look.
    if (character >= 256)
        return true;
    if (character < 0)
        return false;
    // Letters and digits of ASCII and Latin-1 by their Unicode category,
    // so that the answer never depends on LANG.
    auto const c = static_cast<unsigned>(character);
    // The gaps matter: 0xD7 and 0xF7, the multiplication and division signs, are not typing
    // characters, while the accented letters around them are. A space is not one either; OnChar
    // treats it separately.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 0xAA || c == 0xB2 ||
           c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA || (c >= 0xBC && c <= 0xBE) ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || c >= 0xF8;
}

// Acts only on Return without Control and returns 0 on each path. With a focus and
// m_bEnterMovesDown set, it moves one row down; on the last row, or without a valid focus, the key
// goes to the data hub, if there is one.
int CQKGridControlCustom::OnKeyDown(QKLong key, unsigned modifiers)
{
    if ((modifiers & kModControl) != 0 || key != kKeyReturn)
        return 0;
    CQKGridCellID const focus = GetFocusCellID();
    int const row = static_cast<int>(focus.row);
    int const column = static_cast<int>(focus.column);
    if (!IsValid(row, column)) {
        if (m_pDataHub != nullptr)
            m_pDataHub->DoExtendedCommand(0);
        return 0;
    }
    if (!m_bEnterMovesDown)
        return 0;
    if (row < GetShownRowCount() - 1)
        SetFocus(row + 1, column, true);
    else if (m_pDataHub != nullptr)
        m_pDataHub->DoExtendedCommand(0);
    return 0;
}

int CQKGridControlCustom::OnChar(QKLong character, unsigned modifiers)
{
    CQKGridCellID const focus = GetFocusCellID();
    int const row = static_cast<int>(focus.row);
    int const column = static_cast<int>(focus.column);
    if ((modifiers & kModControl) != 0 || !IsValid(row, column))
        return 0;
    // This point tells OpenEditor that the edit comes from the keyboard.
    TQKPoint<double> const none(-1.0, -1.0);
    // A typed character opens the editor and is handed to it, so typing starts at once. Space and
    // Return also open it, but with 0, so they do not end up in the text.
    if (IsTypingCharacter(character))
        DoEditCell(row, column, static_cast<unsigned>(character), none, true);
    else if (character == ' ' || character == '\r')
        DoEditCell(row, column, 0, none, true);
    return 0;
}

void CQKGridControlCustom::OnMoveLeft(unsigned modifiers)
{
    CQKGridCellID const focus = GetFocusCellID();
    // Without a valid focus, Left starts at the last shown column of the first ordinary row, while
    // Right and Down start at the first ordinary cell. At an edge the step gives -1 and the key
    // does nothing.
    CQKGridCellID target{GetFixedRowCount(), GetShownColumnCount() - 1};
    if (IsVisibleValid(static_cast<int>(focus.row), static_cast<int>(focus.column)))
        target = {focus.row, GetSafeVisibleColPrev(static_cast<int>(focus.column), true, true)};
    if (target.row >= 0 && target.column >= 0)
        DoKeyMove(target, modifiers);
}

void CQKGridControlCustom::OnMoveRight(unsigned modifiers)
{
    CQKGridCellID const focus = GetFocusCellID();
    CQKGridCellID target{GetFixedRowCount(), GetFixedColumnCount()};
    if (IsVisibleValid(static_cast<int>(focus.row), static_cast<int>(focus.column)))
        target = {focus.row, GetSafeVisibleColNext(static_cast<int>(focus.column), true)};
    if (target.row >= 0 && target.column >= 0)
        DoKeyMove(target, modifiers);
}

void CQKGridControlCustom::OnMoveUp(unsigned modifiers)
{
    CQKGridCellID const focus = GetFocusCellID();
    // Without a focus, Up starts from the bottom: the last shown row.
    CQKGridCellID target{GetShownRowCount() - 1, GetFixedColumnCount()};
    if (IsVisibleValid(static_cast<int>(focus.row), static_cast<int>(focus.column)))
        target = {GetSafeVisibleRowPrev(static_cast<int>(focus.row), true, true), focus.column};
    if (target.row >= 0 && target.column >= 0)
        DoKeyMove(target, modifiers);
}

void CQKGridControlCustom::OnMoveDown(unsigned modifiers)
{
    CQKGridCellID const focus = GetFocusCellID();
    CQKGridCellID target{GetFixedRowCount(), GetFixedColumnCount()};
    if (IsVisibleValid(static_cast<int>(focus.row), static_cast<int>(focus.column)))
        target = {GetSafeVisibleRowNext(static_cast<int>(focus.row), true), focus.column};
    if (target.row >= 0 && target.column >= 0)
        DoKeyMove(target, modifiers);
}

// Moves the focus to a view cell and rebuilds the selection from the anchor. With the focus on row
// 2, two moves down with Shift select rows 2 to 3 and then 2 to 4, because the anchor stays at 2.
void CQKGridControlCustom::DoKeyMove(CQKGridCellID target, unsigned modifiers)
{
    if (target.column < 0 || target.column >= GetShownColumnCount() || target.row < 0 ||
        target.row >= static_cast<QKLong>(m_vRows.size()))
        return;
    bool const shift = (modifiers & kModShift) != 0;
    bool const anchorValid = IsVisibleValid(static_cast<int>(m_keyAnchor.row), static_cast<int>(m_keyAnchor.column));
    // Must happen before SetFocus below: the first move with Shift takes the old focus as its
    // anchor, and a move without Shift drops the anchor.
    if (!anchorValid && shift)
        m_keyAnchor = GetFocusCellID();
    else if (anchorValid && !shift)
        m_keyAnchor = CQKGridCellID{};
    DeselectAll();
    if (shift && m_keyAnchor.row >= 0 && m_keyAnchor.column >= 0) {
        CQKGridCellRange range{m_keyAnchor.row, m_keyAnchor.column, target.row, target.column, 1};
        UpdateRange(range);
    }
    // Without Shift the old selection is given up; with Shift the range just set has to survive
    // the focus change.
    SetFocus(static_cast<int>(target.row), static_cast<int>(target.column), !shift, true);
    Invalidate();
}

// --- Notifications ------------------------------------------------------------------------------

QKParam CQKGridControlCustom::SendGridMessage(QKLong code, QKParam first, QKParam second)
{
    CQKGridNotificationMessage message(GetGrid(), code, first, second);
    GetGrid()->NotifyAll(&message);
    // Read after the delivery, so a listener that changes the second word can answer the sender
    // through it.
    return message.GetSecond();
}

void CQKGridControlCustom::RebuildAfterStateSwitch()
{
    // The records an open editor would write back may be gone or changed;
    // writing now would also open a step that drops the redo history.
    CancelEdit();
    RestoreBeforeLoading();
    // Both are forced, since the stale flags record changes made by the grid and know nothing of
    // records the undo manager has put back.
    UpdatePosCacheCol(true);
    UpdatePosCacheRow(true);
    // The selection is held in view indexes, which may now stand for other rows and columns.
    DeselectAll();
    Invalidate();
}

QKLong CQKGridControlCustom::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    // Messages from grid objects end here, whether used or not. The source's class is checked
    // along with the ID, because the ID of the width message is just 0 and another object's
    // message could carry the same number.
    if (source != nullptr && source->IsKindOf(&class_CQKGridControlObject)) {
        auto* message = QKRttiCast<CQKNotificationMessage>(n);
        bool const fromColumn = source->IsKindOf(&class_CQKGridControlColumnHeader);
        if (message != nullptr && fromColumn && message->GetID() == CQKGridControlColumnHeader::kWidthChanged) {
            auto const* previous = reinterpret_cast<double const*>(message->GetSecond());
            DoChangeColumnWidth(static_cast<int>(message->GetFirst()), previous != nullptr ? *previous : 0.0);
        }
        return 0;
    }
    if (auto* undo = QKRttiCast<CQKStateUndoNotification>(n)) {
        if (IsDelete())
            return 0;
        // After a state switch the caches must follow the restored records. When an update begins
        // outside the grid's own bracket while an editor is open, the edit is posted first, so
        // that it is not left pending across the new change.
        if (undo->IsStateSwitched())
            RebuildAfterStateSwitch();
        else if (undo->GetCommand() == kQKStateUpdateBegins && GetUpdateDepth() == 0 &&
                 GetActiveInplaceEdit() != nullptr)
            PostEdit();
        return 0;
    }
    return CQKView::OnNotify(source, n);
}

// --- Persistence ------------------------------------------------------------------------------

void CQKGridControlCustom::Serialize(CQKArch* archive)
{
    // The header part comes first and the settings follow in one fixed order, the same for writing
    // and reading; changing it on one side would shift the values after it.
    CQKGridControlHeaderManager::Serialize(archive);
    if (archive->IsStoring()) {
        CustomProp const& data = GetGridData();
        *archive << data.m_bDrawLineH << data.m_bDrawLineV << data.m_bResizeFromHeaders << data.m_bOption4
                 << data.m_bRowsResizable << data.m_bHighlightFocusRow << data.m_bHighlightFocusColumn
                 << data.m_dDefRowHeight << data.m_nOption9 << data.m_nFocusColumn;
        return;
    }
    CustomProp read;
    *archive >> read.m_bDrawLineH >> read.m_bDrawLineV >> read.m_bResizeFromHeaders >> read.m_bOption4 >>
        read.m_bRowsResizable >> read.m_bHighlightFocusRow >> read.m_bHighlightFocusColumn >> read.m_dDefRowHeight >>
        read.m_nOption9 >> read.m_nFocusColumn;
    // Write is asked for only after all values have been read, so the archive stands behind the
    // settings even if there is no record to fill.
    auto* record = Write<CustomProp>();
    if (record == nullptr)
        return;
    record->m_bDrawLineH = read.m_bDrawLineH;
    record->m_bDrawLineV = read.m_bDrawLineV;
    record->m_bResizeFromHeaders = read.m_bResizeFromHeaders;
    record->m_bOption4 = read.m_bOption4;
    record->m_bRowsResizable = read.m_bRowsResizable;
    record->m_bHighlightFocusRow = read.m_bHighlightFocusRow;
    record->m_bHighlightFocusColumn = read.m_bHighlightFocusColumn;
    // Every new row takes this height: a finite, non-negative one.
    record->m_dDefRowHeight = std::isfinite(read.m_dDefRowHeight) && read.m_dDefRowHeight >= 0.0
                                  ? read.m_dDefRowHeight
                                  : CustomProp::kDefaultRowHeight;
    record->m_nOption9 = read.m_nOption9;
    // Anything below -1 becomes -1, which DoSetFocus takes as no fixed focus column.
    record->m_nFocusColumn = std::max<QKLong>(read.m_nFocusColumn, -1);
}
