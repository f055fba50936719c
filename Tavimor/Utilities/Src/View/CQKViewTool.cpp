/*
 * Holds both zoom factors within m_MinZoom and m_MaxZoom, each axis separately; the maximum wins
 * if the limits cross.
 */
#include "CQKViewTool.h"

#include "IQKViewTool.h"

void CQKViewTool::SetZoom(double x, double y)
{
    auto const clamp = [this](double value) {
        if (value < m_MinZoom)
            value = m_MinZoom;
        if (value > m_MaxZoom)
            value = m_MaxZoom;
        return value;
    };
    m_ZoomX = clamp(x);
    m_ZoomY = clamp(y);
}
