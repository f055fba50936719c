#include "CTool.h"

#include <cmath>

#include "CDocProperties.h"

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
    m_zoom = 1.0;
    m_exporting = false;
    m_unitScale = 1.0 / m_zoom;
    PrepareFactors();
}

void CTool::PrepareKoeff()
{
    double const scale = GetScaleValue();
    m_unitScale = scale / m_zoom;
    PrepareFactors();
    m_unitToScreenScaled = {m_unitToScreen.x * scale, m_unitToScreen.y * scale};
}

void CTool::PrepareFactors()
{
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

void CTool::CreateUpdateIDArray()
{
    m_updateIDs = std::make_unique<CArray<CPoint>>();
}

void CTool::FreeUpdateIDArray()
{
    m_updateIDs.reset();
}
