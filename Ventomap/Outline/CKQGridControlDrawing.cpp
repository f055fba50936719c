// The outline pane's look: banded topic rows, a gradient header, symbols,
// indicators with their tips, expand buttons and numbered titles.

#include <algorithm>
#include <cmath>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "CKQGridControl.h"
#include "CQKDrawnViewService.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlColumnHeader.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleManager.h"
#include "CQKGridNotificationMessage.h"
#include "CQKVariant.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include "IQKDStockImageProvider.h"
#include "IQKRichTextService.h"
#include "IQKViewController.h"
#include "SQKGridMessageCellDraw.h"

namespace outlinedrawing {
// Body rows alternate between these two by view row, so the bands stay regular whatever the rows'
// own indices are.
constexpr QKULong kEvenRow = 0xFEF3ED;
constexpr QKULong kOddRow = 0xFFFFFF;
constexpr QKULong kHeaderTop = 0xF0F0F0;
constexpr QKULong kHeaderBottom = 0xB9B9B9;
constexpr QKULong kHeaderOutline = 0xA0A0A0;
constexpr double kHeaderRise = 3.0;
constexpr double kCaptionShift = 5.0;
constexpr double kTitleGap = 3.0;
constexpr double kMinButtonCellWidth = 15.0;
// Slack for the rounding in the summed symbol positions: without it a symbol that fills its column
// exactly could be dropped.
constexpr double kFitTolerance = 1e-6;
constexpr int kTextTypeRich = 1;
// This and the next two are keys handed to the look and style lookups, not a colour or a width
// themselves.
constexpr int kSystemText = 2;
constexpr int kFontColour = 18;
constexpr int kLineWidth = 3;
// Numbers stand in plain 10-point Arial, black on white, before the title.
constexpr int kNumberHeight = 200;
constexpr QKULong kNumberColour = 0xFF000000;
constexpr QKULong kNumberBack = 0xFFFFFFFF;
}  // namespace outlinedrawing

// The sweep follows the cells because drawing them registers and moves tips; an entry made for a
// cell outside the visible part is dropped in the same paint.
void CKQGridControl::DrawGrid(IGYGraphics* graphics, TQKRect<double> const& clip)
{
    CQKGridControl::DrawGrid(graphics, clip);
    RemoveStaleTips();
}

// Gives -1 for a null cell and for one that has no tip registered.
int CKQGridControl::GetToolTipID(CQKGridControlCell const* cell) const
{
    auto const found = cell != nullptr ? m_tips.find(cell->GetID()) : m_tips.end();
    return found != m_tips.end() ? found->second : -1;
}

bool CKQGridControl::IsCellOnScreen(QKLong id, TQKRect<double> const& visible) const
{
    auto* objects = GetObjectManager();
    // The cast also yields null when the ID now belongs to an object that is not a cell.
    auto* cell = objects != nullptr ? dynamic_cast<CQKGridControlCell*>(objects->GetObjectByID(static_cast<int>(id)))
                                    : nullptr;
    CQKGridControlRow* row = cell != nullptr && !cell->IsDelete() ? cell->GetRow() : nullptr;
    if (row == nullptr || row->IsDelete())
        return false;
    int const viewRow = GetViewIndexOfRow(row->GetIndex());
    int const viewColumn = GetColumnHeaderViewPosByIndex(cell->GetColumnIndex());
    TQKRect<double> rect;
    // A negative view position means the row or column is not shown, and it must be ruled out
    // before the rectangle is asked for.
    return viewRow >= 0 && viewColumn >= 0 && GetCellRect(viewRow, viewColumn, rect, false) &&
           rect.IsIntersectedWithRect(visible);
}

// Only the cells on screen keep a tip: a pane scrolled through a long
// outline would otherwise hold one for every cell it ever drew, and walk
// them all at each paint.
void CKQGridControl::RemoveStaleTips()
{
    IQKViewController* host = GetController();
    TQKRect<double> const visible = GetContentVisibleRect();
    for (auto tip = m_tips.begin(); tip != m_tips.end();) {
        if (IsCellOnScreen(tip->first, visible)) {
            ++tip;
            continue;
        }
        // Without a host the entry is still forgotten; there is just nobody to tell.
        if (host != nullptr)
            host->RemoveToolTip(tip->second);
        // Erasing hands back the next entry, so the loop steps forward itself only for tips it
        // keeps.
        tip = m_tips.erase(tip);
    }
}

void CKQGridControl::DrawBackground(IGYGraphics* g, TQKRect<double> const& r, int viewRow, bool header)
{
    using outlinedrawing::kHeaderRise;
    if (!header) {
        // A cell without a row arrives with view row -1; -1 % 2 is -1 in C++, not 0, so it gets
        // the odd colour.
        QKULong const colour = viewRow % 2 == 0 ? outlinedrawing::kEvenRow : outlinedrawing::kOddRow;
        GY_COLOR const fill = CQKDrawnViewService::Colour(colour);
        g->BeginPath();
        g->AddRectangle(r.left, r.top, r.Width(), r.Height());
        g->EndPath(true);
        g->FillPath(CGYBrush(CGYBrush::kSolid, fill, fill));
        return;
    }
    g->BeginPath();
    // The rectangle starts 3 units above the cell but keeps its bottom: a cell from 0 to 20 gives
    // a path from -3 to 20. The gradient runs over the path's bounds, so its lightest part lies
    // above the cell.
    g->AddRectangle(r.left, r.top - kHeaderRise, r.Width(), r.Height() + kHeaderRise);
    g->EndPath(true);
    TQKRect<double> bound;
    g->GetPathBound(&bound);
    CGYBrush const gradient(TQKPoint<double>(bound.left, bound.top), TQKPoint<double>(bound.left, bound.bottom),
                            CQKDrawnViewService::Colour(outlinedrawing::kHeaderTop),
                            CQKDrawnViewService::Colour(outlinedrawing::kHeaderBottom));
    g->DrawFillPath(CGYPen(CQKDrawnViewService::Colour(outlinedrawing::kHeaderOutline), 1.0, lpSolid), gradient);
}

// Paints in layers: background, pictures, text, then the closing line. The background has to come
// first because it fills the whole cell.
void CKQGridControl::DrawCell(IGYGraphics* g, TQKRect<double> rect, int row, int column, CQKGridControlCell* cell,
                              bool header)
{
    if (g == nullptr || cell == nullptr)
        return;
    CQKGridControlRow* owner = cell->GetRow();
    int const viewRow = owner != nullptr ? owner->GetViewIndex() : -1;
    // The content step moves this copy's left edge past the tree indent, which is where the title
    // starts. The untouched rectangle still serves the caption and the closing line.
    TQKRect<double> r = rect;
    DrawBackground(g, r, viewRow, header);
    DoDrawCellContent(g, cell, r);

    SQKGridMessageCellDraw announce{row, column, g};
    // A listener that answers 0 has taken over the text, and the pane then draws none. The record
    // lives on the stack, so its address is good only during the call.
    bool const textTaken = SendGridMessage(kQKGridCellText, reinterpret_cast<QKParam>(&announce), 1) == 0;
    CQKGridCellID const edited = GetEditCell();
    // The edited cell is compared by view row, not by row index; its text is left out while the
    // editor shows it.
    bool const underEditor =
        GetActiveInplaceEdit() != nullptr && edited.row == viewRow && edited.column == column;
    std::wstring const text = cell->GetText();
    if (!textTaken && !underEditor && !text.empty()) {
        CQKGridControlColumnHeader* columnHeader = GetColumnHeader(column);
        // The cell's own text type wins; 0 means it has none and the column's applies. Row 0 is
        // drawn as a caption even in a rich text column.
        int const type = cell->GetTextType() != 0 ? cell->GetTextType()
                                                  : (columnHeader != nullptr ? columnHeader->GetTextType() : 0);
        if (type == outlinedrawing::kTextTypeRich && row != 0)
            DrawTitle(g, r, cell, g->IsPrinting());
        else
            DrawCaption(g, rect, row, column, cell);
    }
    PosCache const& rows = GetRowPosCache();
    // Only the last row in the position cache gets a line along its bottom, across the full cell
    // width.
    if (!rows.empty() && rows.back().object == owner) {
        g->BeginPath();
        g->AddLine(rect.left, rect.bottom, rect.right, rect.bottom);
        g->EndPath(false);
        g->DrawPath(GetGridPen());
    }
}

// Draws a rich text title, on paper through page coordinates and on screen centred in its row,
// with the outline number put in front when numbering is on.
void CKQGridControl::DrawTitle(IGYGraphics* g, TQKRect<double> const& r, CQKGridControlCell* cell, bool printing)
{
    IQKRichTextService* service = GetRichTextService();
    if (service == nullptr)
        return;
    cell->InitTextBuffer(0, 0);
    if (printing) {
        TQKRect<double> onPage;
        // The text is placed and clipped in page coordinates, then both rectangles are turned back
        // into content coordinates for drawing. An empty clip is passed on as none.
        ReanimateTextCoordinates(TQKPoint<double>(r.left, r.top), cell->GetTextSize(), onPage);
        TQKRect<double> clip;
        if (!DoClipTextRect(onPage, clip))
            return;
        TQKRect<double> const textRect = PageRectToContent(onPage);
        TQKRect<double> const contentClip = PageRectToContent(clip);
        service->DrawText(g, textRect, cell->GetText(), clip.IsEmpty() ? nullptr : &contentClip);
        return;
    }
    std::wstring text = cell->GetText();
    int numberWidth = 0;
    CQKGridControlNode* node = GetNode(cell->GetRow());
    if (IsNumbering() && node != nullptr && !node->GetDisableAutonumeration()) {
        std::wstring number;
        numberWidth = GetNumerationText(node, number);
        // A width of 0 means the row has no number, and the title stays as it is.
        if (numberWidth > 0) {
            // The service serves as a scratch editor: load the title, insert the number at the
            // front, select just the inserted characters and format them. "3.1" and two blanks is
            // five characters, so the selection is 0 to 5 and the title keeps its own fonts. The
            // result goes into the local text only; the cell is not changed.
            service->SetText(text);
            service->SetSel(0, 0);
            service->ReplaceSelText(number.c_str());
            service->SetSel(0, static_cast<int>(number.size()));
            service->SetFontName(L"Arial");
            service->SetFontHeight(outlinedrawing::kNumberHeight);
            service->SetFontStyle(0);
            service->SetFontColor(outlinedrawing::kNumberColour);
            service->SetFontBackColor(outlinedrawing::kNumberBack);
            service->SetSel(0, 0);
            text = service->GetText(true);
        }
    }
    TQKSize<double> const size = cell->GetTextSize();
    // The cell's text size does not include the number, so its width is added here.
    double const w = size.Width() + numberWidth;
    double h = size.Height();
    if (IsNumbering())
        h = std::max(h, std::trunc(GetDigitSize().Height()));
    double const middle = r.top + r.Height() / 2.0;
    TQKRect<double> const textRect(r.left, middle - h / 2.0, r.left + w, middle + h / 2.0);
    TQKRect<double> clip = r;
    double const scrollY = GetScrollPos().y;
    // In a scrolled pane the clip begins at the lower edge of the fixed rows, so a title sliding
    // under the header does not paint over it. The allowance is half the line width, cut to whole
    // units: 5 gives 2, 1 gives 0.
    if (scrollY > 0.0) {
        double d = 0.0;
        if (CQKGridControlStyleManager* styles = GetStyleManager())
            if (CQKGridControlStyle* style = styles->GetDefaultStyle())
                d = std::trunc(style->ResolveVariant(outlinedrawing::kLineWidth).AsDouble() / 2.0);
        clip.top = scrollY + GetFixedRowsHeight() - d;
        clip.bottom = r.bottom + d;
    }
    // A row wholly under the header has a negative clip height and is skipped: scrolled by 100
    // with fixed rows of 20, the clip starts at 120, above a row that ends at 115.
    if (clip.Height() > 0.0)
        service->DrawText(g, textRect, text, &clip);
}

// Draws plain cell text at the left edge and row 0 centred, both clipped to the cell. Fixed
// columns keep the system text colour; the others take the font colour of the cell's drawing
// style.
void CKQGridControl::DrawCaption(IGYGraphics* g, TQKRect<double> const& rect, int row, int column,
                                 CQKGridControlCell* cell)
{
    int const flags = AlignmentFlags(cell->GetHAlign(), cell->GetVAlign());
    GY_COLOR colour = CQKDrawnViewService::Colour(GetLook()->GetSystemColor(outlinedrawing::kSystemText));
    if (column >= GetFixedColumnCount())
        if (CQKGridControlStyle* style = cell->GetDrawingStyle())
            colour = style->ResolveColor(outlinedrawing::kFontColour);
    CGYBrush const brush(CGYBrush::kSolid, colour, colour);
    std::wstring const text = cell->GetText();
    g->SetClipRect(rect.left, rect.top, rect.Width(), rect.Height());
    TQKSize<double> const size = MeasureCaption(text);
    double const w = size.Width();
    double const h = size.Height();
    double left = rect.left;
    double right = rect.left + w;
    double top = rect.top + rect.Height() / 2.0 - h / 2.0;
    if (row == 0) {
        // Moved right only as far as the caption still fits: a column fitted
        // to its caption shows it whole.
        double const shift = std::clamp((rect.Width() - w) / 2.0, 0.0, outlinedrawing::kCaptionShift);
        double const middle = rect.left + rect.Width() / 2.0;
        // In a column 100 wide a caption of 60 has 20 to spare on each side, so it shifts the full
        // 5 and spans 25 to 85. In one 64 wide it shifts 2 and ends exactly at 64. A wider caption
        // stays centred and is cut on both sides.
        left = middle - w / 2.0 + shift;
        right = middle + w / 2.0 + shift;
        // Measured from the scroll position instead of the cell's top, which keeps captions at the
        // top of the visible part.
        top = GetScrollPos().y + rect.Height() / 2.0 - h / 2.0;
    }
    g->DrawString(left, top, right - left, h, text.c_str(), static_cast<int>(text.size()), GetCaptionFont(), &brush,
                  flags);
    g->RestoreClip();
}

void CKQGridControl::DoDrawCellContent(IGYGraphics* g, CQKGridControlCell* cell, TQKRect<double>& rect)
{
    if (g == nullptr || cell == nullptr)
        return;
    // The tree band goes last because it moves the left edge; symbols and indicators are placed in
    // the whole cell.
    DrawSymbols(g, cell, rect);
    DrawIndicators(g, cell, rect);
    DrawTreeBand(g, cell, rect);
}

void CKQGridControl::DrawSymbols(IGYGraphics* g, CQKGridControlCell* cell, TQKRect<double> const& rect)
{
    std::vector<GYBMContext*> const& symbols = cell->GetSymbols();
    // The first symbol sets the slot width and the vertical position for the whole row of symbols,
    // so nothing is drawn without it.
    if (symbols.empty() || symbols.front() == nullptr)
        return;
    double const pw = symbols.front()->GetWidth();
    double const ph = std::min<double>(symbols.front()->GetHeight(), rect.Height());
    double const y = rect.top + (rect.Height() - ph) / 2.0;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Each slot has one unit of space before it. Symbols 16 wide start at 1, 18 and 35, so
        // three need a column of 51; in one of 50 the third is left out. A null symbol later in
        // the list leaves its slot blank.
        double const x = rect.left + static_cast<double>(i) * pw + static_cast<double>(i + 1);
        if (x + pw > rect.right + outlinedrawing::kFitTolerance)
            break;
        if (GYBMContext* symbol = symbols[i])
            g->StretchImage(x, y, symbol->GetWidth(), symbol->GetHeight(), symbol, nullptr, 1.0f);
    }
}

void CKQGridControl::DrawIndicators(IGYGraphics* g, CQKGridControlCell* cell, TQKRect<double> const& rect)
{
    TQKRect<double> tip(0, 0, 0, 0);
    for (int slot = 0; slot < CQKGridControlCell::kIndicatorCount; ++slot) {
        GYBMContext* picture = cell->GetIndicator(slot);
        if (picture == nullptr)
            continue;
        // All slots share one centred place, two units to the left, so a later picture covers an
        // earlier one and the tip takes the area of the last.
        double const x = rect.left + (rect.Width() - picture->GetWidth()) / 2.0 - 2.0;
        double const y = rect.top + (rect.Height() - picture->GetHeight()) / 2.0;
        g->StretchImage(x, y, picture->GetWidth(), picture->GetHeight(), picture, &rect, 1.0f);
        tip = TQKRect<double>(x, y, x + picture->GetWidth(), y + picture->GetHeight());
    }
    IQKViewController* host = GetController();
    // Printing leaves the tips alone, as they belong to the pane on screen.
    if (host == nullptr || g->IsPrinting())
        return;
    std::wstring const& text = cell->GetToolTip();
    auto const known = m_tips.find(cell->GetID());
    // The first drawing registers the tip and later ones move it. A cell without a picture passes
    // an empty area, which also shrinks the tip of an indicator since removed.
    if (known == m_tips.end())
        m_tips[cell->GetID()] = host->AddToolTip(tip, text.c_str());
    else
        host->UpdateToolTip(known->second, tip, text.c_str());
}

void CKQGridControl::DrawTreeBand(IGYGraphics* g, CQKGridControlCell* cell, TQKRect<double>& rect)
{
    CQKGridControlRow* row = cell->GetRow();
    CQKGridControlNode* node = row != nullptr ? GetNode(row) : nullptr;
    // The node test must stand before the header test: a node is only looked up for an existing
    // row, so passing it proves the row is not null.
    if (!IsTreeSupport() || cell->GetColumnIndex() != GetControlCol() || node == nullptr || row->IsHeader())
        return;
    double const indent = static_cast<double>(m_nLevelIndent);
    rect.left += GetTextOffsetByLevel(node->GetLevel());
    if (!g->IsPrinting() && node->GetSubItemCount() > 0 && rect.Width() >= outlinedrawing::kMinButtonCellWidth &&
        m_specialPictures != nullptr) {
        // The button sits one indent left of the title. With an indent of 18 and a level offset of
        // 36 in a cell at 0, it is drawn at 18 and the title starts at 39, after the gap.
        double const x = std::trunc(rect.left - indent);
        double const y = std::trunc(rect.top + rect.Height() / 2.0 - std::trunc(indent / 2.0));
        int const id = node->IsSubItemsShown() ? kExpandedPicture : kCollapsedPicture;
        if (GYBMContext* picture = m_specialPictures->GetSpecialImage(id))
            g->StretchImage(x, y, picture->GetWidth(), picture->GetHeight(), picture, nullptr, 1.0f);
    }
    rect.left += outlinedrawing::kTitleGap;
}
