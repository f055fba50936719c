// The grid view's painting on screen and on paper. Kept apart from the
// view's state and gestures; the members belong to CQKGridControlCustom.

#include <algorithm>
#include <cmath>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlCustom.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlStyle.h"
#include "CQKPrintingProperties.h"
#include "CQKPrinterInfo.h"
#include "IGYGraphics.h"
#include "IQKApplication.h"
#include "IQKDocument.h"
#include "IQKRichTextService.h"
#include "SQKGridMessageCellDraw.h"
#include "SQKGridMessageCellFont.h"

namespace griddrawing {
// Style attributes the faces, outlines and texts are made of.
constexpr int kLineColour = 1;
constexpr int kLineWidth = 3;
constexpr int kLinePattern = 4;
constexpr int kFillColour = 5;
constexpr int kFillBack = 6;
constexpr int kFillPattern = 7;
constexpr int kFontColour = 18;
// Faces of fixed cells.
constexpr int kFacePlain = 4;
constexpr int kFaceFocused = 5;
constexpr int kFaceSelected = 7;
constexpr int kSystemText = 2;
constexpr int kSystemSelection = 1;
// Goes into the alpha part of the selection colour, so text painted before the selection still
// shows through it.
constexpr int kSelectionAlpha = 30;
constexpr int kTextTypeRich = 1;
// Text and pictures keep this far from the vertical edges.
constexpr double kTextInset = 2.0;

// Starts a path of its own, so a caller still collecting a path has to end and paint that one
// first.
void FillRect(IGYGraphics* graphics, TQKRect<double> const& rect, CGYBrush const& brush)
{
    graphics->BeginPath();
    graphics->AddRectangle(rect.left, rect.top, rect.Width(), rect.Height());
    graphics->EndPath(true);
    graphics->FillPath(brush);
}

CGYBrush SolidBrush(GY_COLOR const& colour) { return CGYBrush(CGYBrush::kSolid, colour, colour); }
}  // namespace griddrawing

// The two directions use separate bits and can be combined: horizontal 2 with vertical 3 gives
// 0x20000 | 0x40000 = 0x60000. Values other than 2 and 3 add no bit and leave that direction at
// the default.
int CQKGridControlCustom::AlignmentFlags(int horizontal, int vertical)
{
    int flags = 0;
    if (horizontal == 2)
        flags |= 0x20000;
    else if (horizontal == 3)
        flags |= 0x10000;
    if (vertical == 2)
        flags |= 0x80000;
    else if (vertical == 3)
        flags |= 0x40000;
    return flags;
}

// Never returns null, so callers use the result untested. The fallback is a member of the grid and
// lives as long as the grid does.
IQKViewService* CQKGridControlCustom::GetLook() const
{
    IQKViewService* service = GetViewService();
    return service != nullptr ? service : &m_drawnLook;
}

GY_COLOR CQKGridControlCustom::GetSystemColour(int index) const
{
    return CQKDrawnViewService::Colour(GetLook()->GetSystemColor(index));
}

// Later steps paint over earlier ones, so their order matters: background, cells, grid lines, the
// state manager's own drawing, then the selection. An empty clip means the whole frame, which is
// how OnPrint calls it.
void CQKGridControlCustom::DrawGrid(IGYGraphics* g, TQKRect<double> const& clip)
{
    if (g == nullptr)
        return;
    // On paper the frame is the full content; on screen it is the visible part, cut at the virtual
    // size so that grid lines stop at the last row and column.
    bool const printing = g->IsPrinting();
    TQKRect<double> frame;
    if (printing) {
        frame = GetContentFrame();
    } else {
        frame = GetContentVisibleRect();
        frame.right = std::min(frame.right, GetVirtualWidth());
        frame.bottom = std::min(frame.bottom, GetVirtualHeight());
    }
    TQKRect<double> const update = clip.IsEmpty() ? (printing ? GetContentFrame() : frame) : clip;
    griddrawing::FillRect(g, update, griddrawing::SolidBrush(GetSystemColour(0)));

    // The full range is the starting value, and the lookups by position below narrow it to what
    // the update rectangle touches.
    int firstPos = 0;
    int endPos = GetShownColumnCount();
    int firstRow = 0;
    int endRow = static_cast<int>(m_vRowPos.size());
    // By content position: a pinned header at the top of the update
    // rectangle must not pull the first row back to the grid's start,
    // or a scrolled grid would visit every row above the visible ones.
    GetColForPosition(update.left, &firstPos, true);
    GetRowForPosition(update.top, &firstRow, true);
    GetColForPosition(update.right, &endPos, true);
    GetRowForPosition(update.bottom, &endRow, true);
    // DrawCells treats its ends as exclusive, so the column under the right edge needs one more:
    // an edge in column 6 gives 7, and column 6 is still drawn. The same holds for the last row.
    if (endPos < GetShownColumnCount())
        ++endPos;
    if (endRow < static_cast<int>(m_vRows.size()))
        ++endRow;
    firstPos = std::max(firstPos, 0);
    firstRow = std::max(firstRow, 0);

    int const fixedRows = GetFixedRowCount();
    int const fixedColumns = GetFixedColumnCount();
    // On paper one pass draws fixed and ordinary cells alike.
    if (printing) {
        DrawCells(g, firstRow, endRow, firstPos, endPos);
    } else {
        // On screen the fixed cells stay in place while the others scroll beneath them, so the
        // scrolling cells come first, then the fixed rows, the fixed columns and last the corner
        // where these cross. With one fixed row and column and a first visible row of 5, the
        // passes cover rows from 5 on, row 0, column 0 from row 5 on, and cell 0/0. Drawing the
        // scrolling cells later would paint them over the headers.
        DrawCells(g, std::max(fixedRows, firstRow), endRow, std::max(fixedColumns, firstPos), endPos);
        DrawCells(g, 0, fixedRows, firstPos, endPos);
        DrawCells(g, firstRow, endRow, 0, fixedColumns);
        DrawCells(g, 0, fixedRows, 0, fixedColumns);
        DrawHeaderFiller(g, update);
    }
    // Cell backgrounds would cover the lines if these were drawn earlier. The selection is left
    // off the paper.
    DrawGridLines(g, frame, update);
    CQKGridControlStateManager::DoDraw(g);
    if (!printing)
        DrawSelectedArea(g, update);
}

// Continues the header's face to the right of the last column. With a grid 300 wide and an update
// reaching 400, the strip runs from 300 to 400; an overhang of one unit or less is ignored.
void CQKGridControlCustom::DrawHeaderFiller(IGYGraphics* g, TQKRect<double> const& update)
{
    double const width = GetVirtualWidth();
    if (update.right <= width + 1.0 || GetFixedRowCount() == 0)
        return;
    TQKRect<double> const rest(width, update.top, update.right, update.top + GetFixedRowsHeight() - 1.0);
    GetLook()->Draw3dButton(g, rest, griddrawing::kFacePlain);
}

// Lines are kept out of the fixed rows and columns, whose faces bring their own borders, and are
// cut to both the frame and the update. m_nLastGridLines restarts at zero and ends as the number
// of lines drawn by this call.
void CQKGridControlCustom::DrawGridLines(IGYGraphics* g, TQKRect<double> const& frame, TQKRect<double> const& update)
{
    double const x0 = std::max(frame.left + GetFixedColumnsWidth(), update.left);
    double const x1 = std::min(frame.right, update.right);
    double const y0 = std::max(frame.top + GetFixedRowsHeight(), update.top);
    double const y1 = std::min(frame.bottom, update.bottom);
    CustomProp const& data = GetGridData();
    m_nLastGridLines = 0;
    // Rows and columns lie end to end, so only the one starting before the
    // band's start and those starting inside it can end inside it.
    auto walk = [&](IndexCache const& cache, double from, double to, auto&& line) {
        // With rows of 20 starting at 0, 20, 40 and 60 and a band from 30 to 70, lower_bound finds
        // 40 and the step back reaches 20. The ends 40 and 60 get a line; the last row ends at 80,
        // outside the band. When the first entry is found already, there is nothing to step back
        // to.
        auto entry = cache.lower_bound(from);
        if (entry != cache.begin())
            --entry;
        for (; entry != cache.end() && entry->first <= to; ++entry) {
            double const end = entry->first + entry->second.size;
            if (end >= from && end <= to) {
                line(end);
                ++m_nLastGridLines;
            }
        }
    };
    if (x0 < x1 && data.m_bDrawLineH) {
        walk(m_mapRowPos, y0, y1, [&](double y) {
            g->BeginPath();
            g->AddLine(x0, y, x1, y);
            g->EndPath(false);
            g->DrawPath(m_GridPen);
        });
    }
    if (y0 < y1 && data.m_bDrawLineV) {
        walk(m_mapColPos, x0, x1, [&](double x) {
            g->BeginPath();
            g->AddLine(x, y0, x, y1);
            g->EndPath(false);
            g->DrawPath(m_GridPen);
        });
    }
}

// Rows and columns are counted by view position, and both ends are exclusive. Ends past the
// existing rows or shown columns are cut here, so callers may pass larger ones.
void CQKGridControlCustom::DrawCells(IGYGraphics* g, int firstRow, int endRow, int firstPos, int endPos)
{
    bool const printing = g->IsPrinting();
    int const shownColumns = GetShownColumnCount();
    int const fixedRows = GetFixedRowCount();
    int const fixedColumns = GetFixedColumnCount();
    for (int r = firstRow; r < endRow && r < static_cast<int>(m_vRowPos.size()); ++r) {
        CQKGridControlRow* row = GetViewRow(r);
        if (row == nullptr)
            continue;
        for (int p = firstPos; p < endPos && p < shownColumns; ++p) {
            // The position places the cell on screen, while the column index finds its header and
            // content. The two differ once the columns are not shown in index order, so they must
            // not be swapped.
            int const column = GetColumnHeaderIndexByViewPos(p);
            bool const fixed = column < fixedColumns || r < fixedRows;
            TQKRect<double> rect;
            if (!GetCellRect(r, p, rect, printing))
                continue;
            // On paper cells beyond the current page are drawn too, and the clip set in OnPrint
            // cuts them off. DrawCell gets the row's own index instead of the view position r.
            if (printing || IsInUpdate(rect))
                DrawCell(g, rect, row->GetIndex(), column, row->GetCell(column), fixed);
        }
    }
}

// The rectangle is passed by reference because the printed face grows by one unit to the top and
// left, and DrawCell goes on to place the content in the grown rectangle. The first row and column
// have no neighbour before them and keep their edge. A cell without a drawing style prints no
// face.
void CQKGridControlCustom::DrawFixedFace(IGYGraphics* g, TQKRect<double>& rect, int row, int column,
                                         CQKGridControlCell* cell)
{
    bool const printing = g->IsPrinting();
    if (!printing) {
        // Focus wins over selection when a cell has both.
        int state = griddrawing::kFacePlain;
        if (cell != nullptr && cell->IsFocused())
            state = griddrawing::kFaceFocused;
        else if (cell != nullptr && cell->IsSelected())
            state = griddrawing::kFaceSelected;
        GetLook()->Draw3dButton(g, rect, state);
    } else if (CQKGridControlStyle* style = cell != nullptr ? cell->GetDrawingStyle() : nullptr) {
        CGYPen const pen =
            style->MakePenByStyle(griddrawing::kLineColour, griddrawing::kLinePattern, griddrawing::kLineWidth, false);
        CGYBrush const brush = style->MakeBrushByStyle(griddrawing::kFillColour, griddrawing::kFillBack,
                                                       griddrawing::kFillPattern, false, &rect);
        // Neighbouring printed header cells share their border line.
        if (row > 0)
            rect.top -= 1.0;
        if (column > 0)
            rect.left -= 1.0;
        g->BeginPath();
        g->AddRectangle(rect.left, rect.top, rect.Width(), rect.Height());
        g->EndPath(false);
        g->DrawFillPath(pen, brush);
    }
    // Comes after the face, which would otherwise cover the mark. It applies to screen and paper
    // alike.
    if (row < GetFixedRowCount() && column == GetSortColumn())
        DrawSortMark(g, rect);
}

// The triangle is 8 wide and 6 high, 4 units from the right and bottom edges. In a cell ending at
// 100/20, type 0 has its base from 88 to 96 at height 16 and its tip at 92/10, pointing up; type 1
// has the base at height 10 and the tip at 92/16. Other sort types leave the path empty.
void CQKGridControlCustom::DrawSortMark(IGYGraphics* g, TQKRect<double> const& rect)
{
    double const r = rect.right;
    double const b = rect.bottom;
    g->BeginPath();
    if (GetSortType() == 0) {
        g->AddLine(r - 4, b - 4, r - 12, b - 4);
        g->AddLine(r - 12, b - 4, r - 8, b - 10);
        g->AddLine(r - 8, b - 10, r - 4, b - 4);
    } else if (GetSortType() == 1) {
        g->AddLine(r - 4, b - 10, r - 12, b - 10);
        g->AddLine(r - 12, b - 10, r - 8, b - 4);
        g->AddLine(r - 8, b - 4, r - 4, b - 10);
    }
    g->EndPath(true);
    g->DrawFillPath(CGYPen(), CGYBrush());
}

// Works from back to front: face or background, then check box or pictures, then text. The
// rectangle is a copy, so the insets made here do not reach the caller.
void CQKGridControlCustom::DrawCell(IGYGraphics* g, TQKRect<double> rect, int row, int column, CQKGridControlCell* cell,
                                   bool fixed)
{
    if (cell == nullptr)
        return;
    if (fixed) {
        DrawFixedFace(g, rect, row, column, cell);
    } else if (cell->IsCustomStyle() || (cell->GetRow() != nullptr && cell->GetRow()->IsCustomStyle())) {
        CQKGridControlStyle* style = cell->GetDrawingStyle();
        // Cells without a custom style on themselves or their row get no fill here; the background
        // from DrawGrid stays visible behind them.
        if (style != nullptr) {
            // Reaches one unit further left and up than the cell. The grid lines follow later in
            // DrawGrid and are not hidden by it.
            TQKRect<double> const face(rect.left - 1.0, rect.top - 1.0, rect.right, rect.bottom);
            griddrawing::FillRect(g, face,
                                  style->MakeBrushByStyle(griddrawing::kFillColour, griddrawing::kFillBack,
                                                          griddrawing::kFillPattern, false, &rect));
        }
    }
    CQKGridControlColumnHeader* header = GetColumnHeader(column);
    // Header cells keep their caption: a box there would toggle nothing.
    if (header != nullptr && header->IsCheckBoxMode() && !fixed) {
        // The box replaces the whole content: no pictures, no text and no text message for such a
        // cell.
        GetLook()->DrawCheckBox(g, rect, cell->IsCheck());
        return;
    }
    rect.left += griddrawing::kTextInset;
    rect.right -= griddrawing::kTextInset;
    DoDrawCellContent(g, cell, rect);

    // An answer of zero means that no text is to be drawn here, which lets a handler draw its own
    // through the graphics passed along. The message lives on the stack, so its address must not
    // be kept after the call.
    SQKGridMessageCellDraw announce{row, column, g};
    if (SendGridMessage(kQKGridCellText, reinterpret_cast<QKParam>(&announce), 1) == 0)
        return;
    // The cell's own text type comes first, and the column's is used when the cell's is 0.
    int const type = cell->GetTextType() != 0 ? cell->GetTextType() : (header != nullptr ? header->GetTextType() : 0);
    if (type == griddrawing::kTextTypeRich) {
        // On screen the text buffer is prepared and this method draws no rich text itself; on
        // paper PrintRichText does it.
        cell->InitTextBuffer(0, 0);
        // Placed where the text starts, after the pictures and the tree's
        // indentation, as the outline places its printed titles.
        if (g->IsPrinting())
            PrintRichText(g, cell, TQKPoint<double>(rect.left, rect.top));
        return;
    }
    DrawPlainText(g, rect, row, column, cell);
}

// A handler may supply the font for each cell; a zero answer selects the grid's own. The font is
// borrowed, so it has to stay alive until DrawString returns.
void CQKGridControlCustom::DrawPlainText(IGYGraphics* g, TQKRect<double> const& rect, int row, int column,
                                         CQKGridControlCell* cell)
{
    SQKGridMessageCellFont ask{row, column, g->IsPrinting()};
    QKParam const answer = SendGridMessage(kQKGridCellFont, reinterpret_cast<QKParam>(&ask), 0);
    CGYFont const* font = answer != 0 ? reinterpret_cast<CGYFont const*>(answer) : m_pFont.get();
    int const flags = AlignmentFlags(cell->GetHAlign(), cell->GetVAlign());
    GY_COLOR colour = GetSystemColour(griddrawing::kSystemText);
    // Cells in the fixed columns keep the system text colour whatever their style says. Fixed rows
    // to the right of them do take the style's colour.
    if (column >= GetFixedColumnCount()) {
        if (CQKGridControlStyle* style = cell->GetDrawingStyle())
            colour = style->ResolveColor(griddrawing::kFontColour);
    }
    CGYBrush const brush = griddrawing::SolidBrush(colour);
    std::wstring const text = cell->GetText();
    // Keeps long text from running into the neighbouring cell. RestoreClip must follow on every
    // path, or later cells would be cut to this one.
    g->SetClipRect(rect.left, rect.top, rect.Width(), rect.Height());
    g->DrawString(rect.left, rect.top, rect.Width(), rect.Height(), text.c_str(), static_cast<int>(text.size()), font,
                  &brush, flags);
    g->RestoreClip();
}

// The page limits are known in page units, while the graphics expects content units. The text's
// rectangle is therefore taken to the page, compared with the printable area and brought back.
// Nothing is drawn without a rich text service or when the text misses the page.
void CQKGridControlCustom::PrintRichText(IGYGraphics* g, CQKGridControlCell* cell, TQKPoint<double> const& origin)
{
    if (m_pRichTextService == nullptr)
        return;
    TQKRect<double> onPage;
    ReanimateTextCoordinates(origin, cell->GetTextSize(), onPage);
    TQKRect<double> clip;
    if (!DoClipTextRect(onPage, clip))
        return;
    // The page's transform is in force: the text goes back to content units.
    TQKRect<double> const textRect = PageRectToContent(onPage);
    // Matters when the text crosses the page's edge; an empty clip means that it fits entirely,
    // and the service then gets null.
    TQKRect<double> const contentClip = PageRectToContent(clip);
    m_pRichTextService->DrawText(g, textRect, cell->GetText(), clip.IsEmpty() ? nullptr : &contentClip);
}

// Adds rectangles to the path that DrawSelectedArea has opened and fills nothing itself. x0 and y0
// mark where the fixed columns and rows end, and parts before them are cut away. The last
// rectangle added is handed back through last, which stays unchanged if none was added.
void CQKGridControlCustom::AddSelectionRegion(IGYGraphics* g, TQKRect<double> const& rect, double x0, double y0,
                                              TQKRect<double>& last)
{
    CustomProp const& data = GetGridData();
    if (IsAllSelected()) {
        last = TQKRect<double>(x0, y0, rect.right, std::max(rect.bottom, GetContentFrame().bottom));
        g->AddRectangle(last.left, last.top, last.Width(), last.Height());
        return;
    }
    if (!data.m_bHighlightFocusRow && !data.m_bHighlightFocusColumn) {
        for (CQKGridCellRange const& range : GetRanges()) {
            TQKRect<double> r;
            // A range hidden wholly beneath the fixed rows or columns would get a negative size
            // from the cuts below, so it is skipped first.
            if (!GetCellRangeRect(range, r, false) || x0 >= r.right || y0 >= r.bottom)
                continue;
            r.left = std::max(r.left, x0);
            r.top = std::max(r.top, y0);
            g->AddRectangle(r.left, r.top, r.Width(), r.Height());
            last = r;
        }
        return;
    }
    if (data.m_bHighlightFocusRow) {
        std::vector<int> rows;
        GetSelectedRows(rows);
        // Sorted order lets the loop stop at the first row past the end, and makes last the lowest
        // row drawn.
        std::sort(rows.begin(), rows.end());
        for (int viewRow : rows) {
            if (viewRow < 0)
                continue;
            if (viewRow >= static_cast<int>(m_vRowPos.size()))
                break;
            TQKRect<double> r;
            if (!GetRowRect(viewRow, r) || y0 >= r.bottom)
                continue;
            r.left = x0;
            r.right = rect.right;
            r.top = std::max(r.top, y0);
            g->AddRectangle(r.left, r.top, r.Width(), r.Height());
            last = r;
        }
    }
    // Both highlights can be on together; last then comes from the columns if one of them was
    // added.
    if (data.m_bHighlightFocusColumn) {
        std::vector<int> columns;
        GetSelectedCols(columns);
        std::sort(columns.begin(), columns.end());
        for (int viewColumn : columns) {
            TQKRect<double> r;
            if (!GetColRect(viewColumn, r) || x0 >= r.right)
                continue;
            r.top = y0;
            r.bottom = rect.bottom;
            r.left = std::max(r.left, x0);
            g->AddRectangle(r.left, r.top, r.Width(), r.Height());
            last = r;
        }
    }
}

void CQKGridControlCustom::DrawSelectedArea(IGYGraphics* g, TQKRect<double> rect)
{
    double const x0 = rect.left + GetFixedColumnsWidth();
    double const y0 = rect.top + GetFixedRowsHeight();
    // 0xFFFFFFFF means that no colour was set. From other values the top byte is dropped, so
    // 0x01336699 becomes 0x336699.
    GY_COLOR colour = m_nSelectionColor == 0xFFFFFFFFu ? GetSystemColour(griddrawing::kSystemSelection)
                                                       : CQKDrawnViewService::Colour(m_nSelectionColor & 0xFFFFFFu);
    GY_ARGB argb = colour.GetConvertedARGB();
    // The frame uses the colour as it is, while the alpha lowered afterwards affects the fill.
    CGYPen const pen(colour, m_dSelectionFrameWidth, lpSolid);
    argb.alpha = griddrawing::kSelectionAlpha;
    GY_COLOR translucent;
    translucent.SetColorARGB(argb);
    CGYBrush const brush = griddrawing::SolidBrush(translucent);

    TQKRect<double> last(0, 0, 0, 0);
    g->BeginPath();
    AddSelectionRegion(g, rect, x0, y0, last);
    g->EndPath(false);
    g->FillPath(brush);

    CQKGridCellID const focus = GetFocusCellID();
    TQKRect<double> r = last;
    // With the focus hidden, GetCellRect is not called and r keeps the last selected rectangle, so
    // the frame goes around that one. Otherwise r becomes the focused cell, and a failed lookup
    // ends the call.
    if (!m_bHideFocus && !GetCellRect(static_cast<int>(focus.row), static_cast<int>(focus.column), r, g->IsPrinting()))
        return;
    if (!IsVisibleValid(static_cast<int>(focus.row), static_cast<int>(focus.column)) || x0 >= r.right ||
        y0 >= r.bottom || r.top >= rect.bottom || r.left >= rect.right)
        return;
    r.left = std::max(r.left, x0);
    r.top = std::max(r.top, y0);
    // This fill comes on top of the one for the selection, so a focused cell that is also selected
    // looks stronger than its neighbours.
    g->BeginPath();
    g->AddRectangle(r.left, r.top, r.Width(), r.Height());
    g->EndPath(false);
    g->DrawFillPath(pen, brush);
}

// --- Printing --------------------------------------------------------------------

bool CQKGridControlCustom::SetUpPrintPages(CQKPrintingProperties const& properties, TQKSize<double> const& pageSize)
{
    // The page less its margins, in page units. The clip, the offsets and the conversions below
    // all start from this rectangle.
    m_rcPrintPage = TQKRect<double>(properties.m_MarginLeft, properties.m_MarginTop,
                                    pageSize.Width() - properties.m_MarginRight,
                                    pageSize.Height() - properties.m_MarginBottom);
    m_nPagesAcross = properties.m_PagesAcross;
    m_ptPrintScale = TQKPoint<double>(1.0, 1.0);
    m_ptPrintOffset = TQKPoint<double>();
    // The limits also keep the product within an int: 10000 times 10000 is 100 million.
    bool const pagesOk = properties.m_PagesAcross >= 1 && properties.m_PagesDown >= 1 &&
                         properties.m_PagesAcross <= 10000 && properties.m_PagesDown <= 10000;
    bool const areaOk = std::isfinite(m_rcPrintPage.Width()) && std::isfinite(m_rcPrintPage.Height()) &&
                        m_rcPrintPage.Width() > 0.0 && m_rcPrintPage.Height() > 0.0;
    if (!pagesOk || !areaOk) {
        // A count of zero makes OnBeginPrintPage and OnPrint return at once, so nothing prints
        // after a refused setup.
        m_nPrintPages = 0;
        return false;
    }
    m_nPrintPages = static_cast<int>(properties.m_PagesAcross * properties.m_PagesDown);
    double const width = GetVirtualWidth();
    double const height = GetVirtualHeight();
    // An empty grid has no size to fit: it prints at its own scale.
    if (width > 0.0 && height > 0.0) {
        // The smaller factor serves both directions, so the grid keeps its proportions and fits
        // both ways, with a fifth of the space left over in the tighter one. A grid of 800 by 1400
        // on one page of 500 by 700 gives 0.5 and 0.4; at 0.4 it prints 320 by 560. A small grid
        // is enlarged in the same way.
        double const sx = static_cast<double>(properties.m_PagesAcross) * 0.8 * m_rcPrintPage.Width() / width;
        double const sy = static_cast<double>(properties.m_PagesDown) * 0.8 * m_rcPrintPage.Height() / height;
        double const scale = std::min(sx, sy);
        m_ptPrintScale = TQKPoint<double>(scale, scale);
    }
    return true;
}

// Has to run before the pages are printed, since it sets their count, scale and printable area.
// The result of SetUpPrintPages can be ignored because a failure already shows in the count.
void CQKGridControlCustom::OnBeginPrintDocument()
{
    IQKDocument* document = GetDocument();
    IQKApplication* application = IQKApplication::GetApplication();
    CQKPrintingProperties const* properties = document != nullptr ? document->GetPrintingProperties() : nullptr;
    CQKPrinterInfo const* printer = application != nullptr ? application->GetPrinterInfo() : nullptr;
    if (properties == nullptr || printer == nullptr) {
        m_nPrintPages = 0;
        return;
    }
    SetUpPrintPages(*properties, printer->m_PaperSize);
}

void CQKGridControlCustom::OnBeginPrintPage(QKLong page, IGYGraphics* /*graphics*/)
{
    // The last test guards the division below. A refused page leaves the previous offset in place.
    if (page < 0 || page >= m_nPrintPages || m_nPagesAcross < 1)
        return;
    // Pages count from 0, left to right and then down: with 3 across, page 4 is row 1, column 1,
    // and its offset is one printable width and one height.
    QKLong const row = page / m_nPagesAcross;
    QKLong const column = page - row * m_nPagesAcross;
    m_ptPrintOffset = TQKPoint<double>(static_cast<double>(column) * m_rcPrintPage.Width(),
                                       static_cast<double>(row) * m_rcPrintPage.Height());
}

// Relies on the offset that OnBeginPrintPage stored for the same page. The whole grid is drawn for
// each page, shifted so that the wanted part falls into the printable area.
void CQKGridControlCustom::OnPrint(QKLong page, IGYGraphics* g)
{
    if (g == nullptr || page < 0 || page >= m_nPrintPages)
        return;
    // Set before the transform because the rectangle is in page units.
    g->SetClipRect(m_rcPrintPage.left, m_rcPrintPage.top, m_rcPrintPage.Width(), m_rcPrintPage.Height());
    g->PushTransform();
    // A content point is scaled first and then moved, because the offset is measured in page
    // units. ReanimateTextCoordinates and PageRectToContent repeat this sum by hand and must
    // change together with it.
    g->Translate(m_rcPrintPage.left - m_ptPrintOffset.x, m_rcPrintPage.top - m_ptPrintOffset.y);
    g->Scale(m_ptPrintScale.x, m_ptPrintScale.y);
    DrawGrid(g, TQKRect<double>());
    g->PopTransform();
    g->RestoreClip();
}

// Takes a content point to the page. At scale 0.5, offset 500 and left margin 50, x = 1200 becomes
// 600 - 500 + 50 = 150. The size uses the smaller scale, though SetUpPrintPages sets both alike.
void CQKGridControlCustom::ReanimateTextCoordinates(TQKPoint<double> const& point, TQKSize<double> const& size,
                                                    TQKRect<double>& out) const
{
    out.left = point.x * m_ptPrintScale.x - m_ptPrintOffset.x + m_rcPrintPage.left;
    out.top = point.y * m_ptPrintScale.y - m_ptPrintOffset.y + m_rcPrintPage.top;
    double const s = std::min(m_ptPrintScale.x, m_ptPrintScale.y);
    out.right = out.left + s * size.Width();
    out.bottom = out.top + s * size.Height();
}

// There are three outcomes: true with an empty out when the text fits and needs no clip, true with
// the shared part when it crosses the edge, and false when nothing is on the page. With a page
// from 50 to 550, text from 500 to 600 is clipped to 500 to 550.
bool CQKGridControlCustom::DoClipTextRect(TQKRect<double> const& rect, TQKRect<double>& out) const
{
    out = TQKRect<double>(0, 0, 0, 0);
    auto inside = [this](double x, double y) {
        return x >= m_rcPrintPage.left && x <= m_rcPrintPage.right && y >= m_rcPrintPage.top &&
               y <= m_rcPrintPage.bottom;
    };
    if (inside(rect.left, rect.top) && inside(rect.right, rect.bottom))
        return true;
    TQKRect<double> const meet(std::max(rect.left, m_rcPrintPage.left), std::max(rect.top, m_rcPrintPage.top),
                               std::min(rect.right, m_rcPrintPage.right), std::min(rect.bottom, m_rcPrintPage.bottom));
    // Text that merely touches the page's edge from outside has no area on it and counts as
    // missing.
    if (meet.left >= meet.right || meet.top >= meet.bottom)
        return false;
    out = meet;
    return true;
}

// Undoes ReanimateTextCoordinates: 150 with the same numbers gives (150 - 50 + 500) / 0.5 = 1200.
// A scale of zero is taken as 1 to avoid dividing by it.
TQKRect<double> CQKGridControlCustom::PageRectToContent(TQKRect<double> const& rect) const
{
    double const sx = m_ptPrintScale.x != 0.0 ? m_ptPrintScale.x : 1.0;
    double const sy = m_ptPrintScale.y != 0.0 ? m_ptPrintScale.y : 1.0;
    auto x = [&](double v) { return (v - m_rcPrintPage.left + m_ptPrintOffset.x) / sx; };
    auto y = [&](double v) { return (v - m_rcPrintPage.top + m_ptPrintOffset.y) / sy; };
    return {x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}
