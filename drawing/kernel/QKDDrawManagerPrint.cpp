// The draw manager on paper and in bitmaps: the print job's area, header
// and footer, one tile of the map per page, and the map fitted into a
// bitmap.

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "CQKPrintingProperties.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include "IQKDocument.h"
#include "QKDDrawManager.h"
#include "QKDDrawing.h"
#include "QKDLayer.h"

namespace qkd_print {

// The share of the print area a fitted map takes.
constexpr double kFitShare = 0.39;

// Ascent plus descent, with no extra line spacing. Without graphics the height is 0, so a header
// or footer then takes nothing from the print area.
double LineHeight(IGYGraphics* graphics, CGYFont const& font)
{
    if (graphics == nullptr)
        return 0.0;
    GYFontInfo info;
    graphics->FillFontInfo(&font, info);
    return static_cast<double>(info.ascent + info.descent);
}

}  // namespace qkd_print

// Properties set on the manager win over those of the document. The result is null when neither
// exists, and each caller has its own defaults for that case.
CQKPrintingProperties const* CQKDDrawManager::GetPrintingProperties() const
{
    if (m_printingProperties != nullptr)
        return m_printingProperties;
    IQKDocument* document = GetDocument();
    return document != nullptr ? document->GetPrintingProperties() : nullptr;
}

void CQKDDrawManager::OnGetMaxPages(int& pages)
{
    CQKPrintingProperties const* properties = GetPrintingProperties();
    // Counts below 1 are raised to 1, so 2 across and 3 down give 6 pages, while 0 and 0 still
    // give one.
    pages = properties != nullptr ? static_cast<int>(std::max<QKLong>(1, properties->m_PagesAcross) *
                                                     std::max<QKLong>(1, properties->m_PagesDown))
                                  : 1;
}

// Lays out the sheet for the whole job: margins first, then header and footer, then the scale.
// OnPrint relies on these fields for every page.
void CQKDDrawManager::OnBeginPrintDocument()
{
    CQKPrintingProperties const* properties = GetPrintingProperties();
    // Stands in when there are no properties. It has to live as long as p, which may refer to it
    // until the end of the method.
    CQKPrintingProperties const none;
    CQKPrintingProperties const& p = properties != nullptr ? *properties : none;
    m_printArea = TQKRect<double>(p.m_MarginLeft, p.m_MarginTop, m_paperSize.Width() - p.m_MarginRight,
                                  m_paperSize.Height() - p.m_MarginBottom);
    m_headerRect = TQKRect<double>();
    m_footerRect = TQKRect<double>();
    IGYGraphics* graphics = GetGraphics();
    if (!p.m_HeaderText.empty()) {
        // Header and footer both start as copies of the area inside the margins, before it
        // shrinks. On paper 800 high with margins of 50 and lines of 20, the header takes 50 to
        // 70, the footer 730 to 750, and the map keeps 70 to 730.
        m_headerRect = m_printArea;
        m_headerRect.bottom = m_headerRect.top + qkd_print::LineHeight(graphics, p.m_HeaderFont);
    }
    if (!p.m_FooterText.empty()) {
        m_footerRect = m_printArea;
        m_footerRect.top = m_footerRect.bottom - qkd_print::LineHeight(graphics, p.m_FooterFont);
    }
    // An empty text leaves an empty rectangle of height 0, so these two lines need no test of
    // their own.
    m_printArea.top += m_headerRect.Height();
    m_printArea.bottom -= m_footerRect.Height();
    if (m_printScalingMode == 0) {
        TQKRect<double> const bound = GetAllDrawingsBoundRect(false);
        // A map 1000 wide on an area 500 wide gives 500 * 0.39 / 1000 = 0.195. The smaller of both
        // axes is used, so the map keeps its proportions. A zero width or height gives infinity,
        // which loses to a finite value of the other axis.
        double const sx = m_printArea.Width() * qkd_print::kFitShare / bound.Width();
        double const sy = m_printArea.Height() * qkd_print::kFitShare / bound.Height();
        double const s = std::min(sx, sy);
        // A map without drawings keeps the scale it had.
        if (std::isfinite(s) && s > 0.0)
            m_printScale = TQKPoint<double>(s, s);
    }
}

void CQKDDrawManager::OnEndPrintDocument()
{
    // Back to 1 so that the fitted scale of this job does not carry over into the next one.
    m_printScale = TQKPoint<double>(1.0, 1.0);
}

void CQKDDrawManager::OnPrint(QKLong page, IGYGraphics* graphics)
{
    if (graphics == nullptr)
        return;
    // Header and footer are drawn before the clip and the transform are set: they lie outside the
    // print area and are placed in paper units, not scaled with the map.
    if (CQKPrintingProperties const* p = GetPrintingProperties()) {
        if (!p->m_HeaderText.empty())
            graphics->DrawString(m_headerRect.left, m_headerRect.top, p->m_HeaderText.c_str(),
                                 static_cast<int>(p->m_HeaderText.size()), &p->m_HeaderFont, nullptr, nullptr);
        if (!p->m_FooterText.empty())
            graphics->DrawString(m_footerRect.left, m_footerRect.top, p->m_FooterText.c_str(),
                                 static_cast<int>(p->m_FooterText.size()), &p->m_FooterFont, nullptr, nullptr);
    }
    graphics->SetClipRect(m_printArea.left - 1.0, m_printArea.top - 1.0, m_printArea.Width() - 2.0,
                          m_printArea.Height() - 2.0);
    // Each sheet shows its own tile of the map, pages counted from 1 row by
    // row; a tile is what the print area holds at the print scale.
    CQKPrintingProperties const* p = GetPrintingProperties();
    QKLong const across = p != nullptr ? std::max<QKLong>(1, p->m_PagesAcross) : 1;
    // With 2 pages across, page 3 has index 2, which is column 0 of row 1. Page numbers below 1
    // fall back to the first tile.
    QKLong const index = std::max<QKLong>(0, page - 1);
    TQKRect<double> const tile = GetPrintingBound();
    double const column = static_cast<double>(index % across);
    double const row = static_cast<double>(index / across);
    graphics->PushTransform();
    // The order matters: the last translation is applied first, in content units, to bring the
    // tile to the origin; then comes the scale, and finally the move to the print area's corner on
    // paper.
    graphics->Translate(m_printArea.left, m_printArea.top);
    graphics->Scale(m_printScale.x, m_printScale.y);
    graphics->Translate(-column * tile.Width(), -row * tile.Height());
    // The same mapping as the transform above, written as one offset for ReanimateTextCoordinates.
    // With the area at 50, scale 0.5 and tiles 800 wide, column 1 gives 50 - 400 = -350, and
    // content x 800 lands at 400 - 350 = 50. It must be set before DrawMap.
    m_printTranslation = TQKPoint<double>(m_printArea.left - column * tile.Width() * m_printScale.x,
                                          m_printArea.top - row * tile.Height() * m_printScale.y);
    DrawMap(graphics, nullptr);
    graphics->PopTransform();
    graphics->RestoreClip();
}

// Size of one tile in content units, with its corner at zero: an area 400 wide at scale 0.5 holds
// 800 units. The print scale must not be zero.
TQKRect<double> CQKDDrawManager::GetPrintingBound() const
{
    return TQKRect<double>(0.0, 0.0, m_printArea.Width() / m_printScale.x, m_printArea.Height() / m_printScale.y);
}

// Judges the rectangle by its top left and bottom right corners: with both inside it is copied,
// with one inside it is cut to the bound. When the result is false, out has not been written.
bool CQKDDrawManager::DoClipTextRect(TQKRect<double> const& in, TQKRect<double>& out) const
{
    TQKRect<double> const bound = GetPrintingBound();
    bool const first = bound.IsPointInRect(in.LeftTop());
    bool const second = bound.IsPointInRect(in.RightBottom());
    if (first && second) {
        out = in;
        return true;
    }
    if (!first && !second)
        return false;
    out = in;
    out.IntersectWithRect(bound);
    return true;
}

// Turns content coordinates into paper coordinates, as x * scale + translation. Each output side
// depends only on the same input side, so in and out may be the same rectangle.
void CQKDDrawManager::ReanimateTextCoordinates(TQKRect<double> const& in, TQKRect<double>& out) const
{
    out.left = in.left * m_printScale.x + m_printTranslation.x;
    out.right = in.right * m_printScale.x + m_printTranslation.x;
    out.top = in.top * m_printScale.y + m_printTranslation.y;
    out.bottom = in.bottom * m_printScale.y + m_printTranslation.y;
}

// Fits the content into the page less its margins and centres it. All checks come before the first
// change to the graphics, so a false result leaves the transform and m_printTranslation as they
// were.
bool CQKDDrawManager::ScaleContext(IGYGraphics* graphics, TQKRect<double> const& page,
                                   TQKRect<double> const& content, TQKRect<double> const& margins)
{
    // An empty content, or no room left by the margins, has no scale.
    if (graphics == nullptr || !(content.Width() > 0.0) || !(content.Height() > 0.0))
        return false;
    TQKRect<double> const area(page.left + margins.left, page.top + margins.top, page.right - margins.right,
                               page.bottom - margins.bottom);
    double const sx = area.Width() / content.Width();
    double const sy = area.Height() / content.Height();
    double const s = sx <= sy ? sx : sy;
    if (!std::isfinite(s) || s <= 0.0)
        return false;
    // The side that fits exactly adds nothing, the other is centred. Content of 200 by 100 from
    // the origin, in a page of 400 by 300 with margins of 10, has an area of 380 by 280 and s =
    // 1.9, so dx is 10 and dy is 90 / 2 + 10 = 55.
    double const dx = std::abs(s * content.Width() - area.Width()) * 0.5 + margins.left - s * content.left;
    double const dy = std::abs(s * content.Height() - area.Height()) * 0.5 + margins.top - s * content.top;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    graphics->Translate(dx, dy);
    graphics->Scale(s, s);
    m_printTranslation = TQKPoint<double>(dx, dy);
    return true;
}

void CQKDDrawManager::FillBMContext(GYBMContext* bitmap, TQKRect<double> const& margins, bool selectedOnly,
                                    TQKRect<double> const* bounds, std::vector<IQKDDrawing*>* drawn,
                                    std::vector<IQKDDrawing*> const* only)
{
    if (bitmap == nullptr || !bitmap->IsValid())
        return;
    std::unique_ptr<IGYGraphics> graphics = IGYGraphics::FromBMContext(bitmap);
    if (graphics == nullptr)
        return;
    // Stops UnitsToPixels from subtracting the scroll position, which has no meaning in a bitmap,
    // and keeps the selection band out of DrawMap.
    m_noScrollOffset = true;
    bool const offscreen = std::exchange(m_offscreen, true);
    // A picture of the map is drawn as paper is: without what only the
    // screen shows (the topics' buttons, selection handles, tool tips).
    bool const toBitmap = std::exchange(m_renderingToBitmap, true);
    TQKRect<double> const page(0.0, 0.0, bitmap->GetWidth(), bitmap->GetHeight());
    // Given bounds serve both as the area to fit and as the clip, so drawings outside them are
    // left out. Without bounds, the bound of all drawings, or of the selected ones, is used.
    TQKRect<double> const content = bounds != nullptr ? *bounds : GetAllDrawingsBoundRect(selectedOnly);
    if (ScaleContext(graphics.get(), page, content, margins))
        DrawMapToBitmap(graphics.get(), content, selectedOnly, drawn, only);
    // Runs whether or not anything was drawn, since the flags above are already set when
    // ScaleContext refuses.
    m_printTranslation = TQKPoint<double>(0.0, 0.0);
    m_noScrollOffset = false;
    m_offscreen = offscreen;
    m_renderingToBitmap = toBitmap;
}

void CQKDDrawManager::DrawMapToBitmap(IGYGraphics* graphics, TQKRect<double> const& clip, bool selectedOnly,
                                      std::vector<IQKDDrawing*>* drawn, std::vector<IQKDDrawing*> const* only)
{
    if (graphics == nullptr)
        return;
    // A null list means no filter, whereas an empty one lets nothing be drawn; only the pointer
    // decides whether the set is consulted.
    std::unordered_set<IQKDDrawing const*> allowed;
    if (only != nullptr)
        allowed.insert(only->begin(), only->end());
    graphics->SetAntialias(true);
    for (unsigned n = 0; n < lSize(); ++n) {
        CQKDLayer* layer = lGet(n);
        if (layer == nullptr || !layer->IsVisible())
            continue;
        for (auto it = layer->drBegin(); it != layer->drEnd(); ++it) {
            CQKDDrawing* drawing = *it;
            if (drawing == nullptr || drawing->IsDelete() || !drawing->IsRectInBound(clip))
                continue;
            if (selectedOnly && !drawing->IsSelected())
                continue;
            // Noted before the filter below, so the list holds each drawing that passed the clip
            // and selection tests, including those the filter then leaves unpainted.
            if (drawn != nullptr)
                drawn->push_back(drawing);
            if (only != nullptr && allowed.count(drawing) == 0)
                continue;
            drawing->Draw(graphics, &clip, false);
        }
    }
}
