#include "CKQPdfPageFrame.h"

#include <algorithm>

CKQPdfPageFrame::CKQPdfPageFrame(TQKRect<double> const& drawings)
    : m_area(drawings.left - kBorder, drawings.top - kBorder, drawings.right + kBorder, drawings.bottom + kBorder)
{
    double const longest = std::max(m_area.Width(), m_area.Height());
    // The whole map shrinks alike, so its text stays text and its shapes
    // keep their proportions; a side that would shrink below the least a
    // page may be gets blank paper beyond the map.
    if (longest > kLargestSide)
        m_scale = kLargestSide / longest;
    m_width = std::clamp(m_area.Width() * m_scale, kSmallestSide, kLargestSide);
    m_height = std::clamp(m_area.Height() * m_scale, kSmallestSide, kLargestSide);
}

TQKPoint<double> CKQPdfPageFrame::ToPage(TQKPoint<double> const& point) const
{
    return TQKPoint<double>((point.x - m_area.left) * m_scale, (point.y - m_area.top) * m_scale);
}

TQKSize<double> CKQPdfPageFrame::ToPage(TQKSize<double> const& size) const
{
    return TQKSize<double>(size.Width() * m_scale, size.Height() * m_scale);
}
