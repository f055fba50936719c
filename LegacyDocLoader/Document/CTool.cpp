/*
 * Converts points, sizes, rectangles and lengths between document units and screen pixels, and
 * clips device segments to a fixed square. The conversions read two cached factor pairs, derived
 * from the pixels per unit, the document scale and the zoom, so these must be recomputed when an
 * input changes. The remaining calls forward to the document properties or the current page,
 * neither of which is owned here, and fall back to a neutral answer while the pointer is null.
 */
#include "CTool.h"

#include <cmath>

#include "CDocProperties.h"
#include "CPageData.h"
#include "NumberFunctions.h"

CTool::CTool()
{
    Default();
}

CTool::~CTool() = default;

void CTool::Default()
{
    m_resolutionX = 72;
    m_resolutionY = 72;
    // Whole pixels per millimetre, as tenths of a millimetre: 0.3.
    m_pixelsPerUnit.x = std::floor(m_resolutionX / 25.4 + 0.5) / 10;
    m_pixelsPerUnit.y = m_pixelsPerUnit.x;
    // The zoom and unit scale must be in place before PrepareFactors divides by the scale.
    // Offsets, document and page are not reset here.
    m_zoom = 1.0;
    m_exporting = false;
    m_unitScale = 1.0 / m_zoom;
    PrepareFactors();
}

void CTool::PrepareKoeff()
{
    double const scale = GetScaleValue();
    // A larger document scale makes a unit smaller on screen. With scale 2, zoom 1 and 0.3 pixels
    // per unit, the unit scale is 2 and m_unitToScreen is 0.15; the scaled pair below multiplies
    // the 2 back in and is 0.3 again. It needs the fresh factors, so it comes last.
    m_unitScale = scale / m_zoom;
    PrepareFactors();
    m_unitToScreenScaled = {m_unitToScreen.x * scale, m_unitToScreen.y * scale};
}

void CTool::PrepareFactors()
{
    // The two pairs are reciprocals, so both the pixels per unit and the unit scale must be
    // non-zero. At 0.3 and 1 a pixel is about 3.33 units.
    m_screenToUnit = {m_unitScale / m_pixelsPerUnit.x, m_unitScale / m_pixelsPerUnit.y};
    m_unitToScreen = {m_pixelsPerUnit.x / m_unitScale, m_pixelsPerUnit.y / m_unitScale};
}

double CTool::GetSizeX() const
{
    return m_properties != nullptr ? m_properties->m_pageWidth : 0.0;
}

double CTool::GetSizeY() const
{
    return m_properties != nullptr ? m_properties->m_pageHeight : 0.0;
}

double CTool::GetScaleValue() const
{
    return m_properties != nullptr ? m_properties->GetScaleSheet().GetData() : 1.0;
}

void CTool::GetCenter(CDPoint* centre) const
{
    double const scale = GetScaleValue();
    *centre = {GetSizeX() * scale * 0.5, GetSizeY() * scale * 0.5};
}

int CTool::GetColorIndex(std::uint32_t colour) const
{
    return m_properties != nullptr ? m_properties->GetColorIndex(colour) : 0;
}

void CTool::SetArrangeMap(int arrangement)
{
    if (m_properties != nullptr)
        m_properties->m_arrangeMap = arrangement;
}

void CTool::SetOrderingMap(int ordering)
{
    if (m_properties != nullptr)
        m_properties->m_orderingMap = ordering;
}

bool CTool::IsVisibleLock(int layer, int kind) const
{
    if (m_properties == nullptr)
        return false;
    switch (kind) {
    case 1: return !m_properties->IsVisible(layer);
    case 2: return m_properties->IsLock(layer);
    case 3: return !m_properties->IsVisible(layer) || m_properties->IsLock(layer);
    default: return false;
    }
}

int CTool::AddDelID(int id, CPaint*)
{
    return m_currentPage != nullptr ? m_currentPage->AddDelID(id) : -1;
}

void CTool::RemoveAtID(int id, CPaint*)
{
    if (m_currentPage != nullptr)
        m_currentPage->RemoveAtID(id);
}

void CTool::CreateUpdateIDArray()
{
    // Calling this while a list exists replaces it, and the pairs collected so far are lost.
    m_updateIDs = std::make_unique<CArray<CPoint>>();
}

void CTool::FreeUpdateIDArray()
{
    m_updateIDs.reset();
}

void CTool::SetPixelsPerUnit(CDPoint pixels)
{
    m_pixelsPerUnit = pixels;
    PrepareFactors();
}

void CTool::StoU(CDPoint& p) const
{
    // Offsets are in pixels, so they come off before scaling; this is the exact reverse of UtoSd.
    p = {(p.x - OffsetX()) * m_screenToUnit.x, (p.y - OffsetY()) * m_screenToUnit.y};
}

CSize& CTool::StoU(CSize& z) const
{
    // A size is a distance, not a position, so no offset takes part.
    z = CSize(Round(z.cx * m_screenToUnit.x), Round(z.cy * m_screenToUnit.y));
    return z;
}

CDRect CTool::StoU(CRect r) const
{
    CDRect u;
    u.left = (r.left - OffsetX()) * m_screenToUnit.x;
    u.right = (r.right - OffsetX()) * m_screenToUnit.x;
    u.top = (r.top - OffsetY()) * m_screenToUnit.y;
    u.bottom = (r.bottom - OffsetY()) * m_screenToUnit.y;
    return u;
}

CPoint CTool::UtoS(CDPoint const& p) const
{
    // The unit offset is added before scaling and the screen offsets after it. Of the conversions
    // here, only this one applies m_unitOffset.
    return CPoint(Round((p.x + m_unitOffset.x) * m_unitToScreen.x + OffsetX()),
                  Round((p.y + m_unitOffset.y) * m_unitToScreen.y + OffsetY()));
}

CDPoint CTool::UtoSd(CDPoint p) const
{
    return {p.x * m_unitToScreen.x + OffsetX(), p.y * m_unitToScreen.y + OffsetY()};
}

CSize& CTool::UtoS(CSize& z) const
{
    z = CSize(Round(z.cx * m_unitToScreen.x), Round(z.cy * m_unitToScreen.y));
    return z;
}

CRect CTool::UtoS(CDRect r) const
{
    return CRect(Round(r.left * m_unitToScreen.x + OffsetX()), Round(r.top * m_unitToScreen.y + OffsetY()),
                 Round(r.right * m_unitToScreen.x + OffsetX()), Round(r.bottom * m_unitToScreen.y + OffsetY()));
}

double CTool::AlongDirection(double v, double angle, CDPoint factors) const
{
    // With equal factors the direction doesn't matter, and the trigonometry is skipped. The two
    // near-axis cases below use a single factor directly.
    if (factors.x == factors.y)
        return v * factors.x;
    double const c = std::cos(angle);
    if (std::fabs(c) <= 0.00001)
        return v * factors.y;
    if (std::fabs(c - 1) <= 0.00001)
        return v * factors.x;
    // Scales the two components separately and takes the length of the result. For v = 10, factors
    // 0.3 and 0.4, cosine 0.6 and sine 0.8, the components are 1.8 and 3.2, giving about 3.67.
    return std::hypot(factors.x * v * c, factors.y * v * std::sin(angle));
}

namespace {

constexpr int kClipLimit = 16000;

}  // namespace

int CTool::Code(CPoint const* p)
{
    int code = 0;
    // The comparisons are strict, so a point exactly on the border counts as inside. Clip depends
    // on this: an end moved onto a border loses that bit.
    if (p->x < -kClipLimit)
        code |= 8;
    if (p->x > kClipLimit)
        code |= 4;
    if (p->y < -kClipLimit)
        code |= 2;
    if (p->y > kClipLimit)
        code |= 1;
    return code;
}

bool CTool::Clip(CPoint* a, CPoint* b, bool)
{
    // Each pass moves an outside end onto a border, so at most four passes
    // per end.
    for (;;) {
        int const codeA = Code(a);
        int const codeB = Code(b);
        if (codeA == 0 && codeB == 0)
            return true;
        // A shared bit puts both ends beyond the same border, so the segment can't enter the
        // square.
        if ((codeA & codeB) != 0)
            return false;
        CPoint* outside = codeA != 0 ? a : b;
        CPoint const* other = codeA != 0 ? b : a;
        double const x0 = outside->x;
        double const y0 = outside->y;
        double const dx = static_cast<double>(other->x) - x0;
        double const dy = static_cast<double>(other->y) - y0;
        if (outside->x < -kClipLimit || outside->x > kClipLimit) {
            double const border = outside->x < -kClipLimit ? -kClipLimit : kClipLimit;
            // The other end is not beyond this same border, or the shared-bit test would have
            // returned, so dx is not zero; the same holds for dy below. From (-20000, 0) to (0,
            // 10000), the outside end moves to (-16000, 2000).
            outside->y = TruncateToInt(y0 + dy * (border - x0) / dx);
            outside->x = static_cast<int>(border);
        } else {
            double const border = outside->y < -kClipLimit ? -kClipLimit : kClipLimit;
            outside->x = TruncateToInt(x0 + dx * (border - y0) / dy);
            outside->y = static_cast<int>(border);
        }
    }
}

bool CTool::IsLevelVisible(int level) const
{
    // Without a page, or with a negative maximum, there is no limit and every level is shown.
    return m_currentPage == nullptr || m_currentPage->m_maxVisibleLevel < 0 || level <= m_currentPage->m_maxVisibleLevel;
}
