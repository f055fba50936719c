/*
 * Builds brushes for the different fills and keeps their colours, gradient points and pattern
 * cell. Constructors taking colours as plain words convert them and delegate to the GY_COLOR
 * forms, and the pattern and gradient forms fix the kind before storing their own data.
 */
#include "CGYBrush.h"

#include <algorithm>

namespace {

GY_COLOR FromColorRef(QKULong value)
{
    // Assignment, not construction, reads the word as 0xAABBGGRR: 0xFF0000FF becomes opaque red.
    GY_COLOR colour;
    colour = value;
    return colour;
}

}  // namespace

CGYBrush::CGYBrush()
{
    m_foreground.SetColorRGB(GY_ARGB::clBlack);
    m_background.SetColorRGB(GY_ARGB::clWhite);
}

CGYBrush::CGYBrush(QKLong kind, GY_COLOR const& foreground, GY_COLOR const& background)
    : m_foreground(foreground), m_background(background), m_kind(kind)
{
}

CGYBrush::CGYBrush(QKLong kind, QKULong foreground, QKULong background)
    : CGYBrush(kind, FromColorRef(foreground), FromColorRef(background))
{
}

CGYBrush::CGYBrush(unsigned char const* bits, TQKSize<double> const& size, GY_COLOR const& foreground,
                   GY_COLOR const& background)
    : CGYBrush(kPatternBits, foreground, background)
{
    SetPatternBits(bits);
    m_patternSize = size;
}

CGYBrush::CGYBrush(TQKPoint<double> const& start, TQKPoint<double> const& end, GY_COLOR const& foreground,
                   GY_COLOR const& background)
    : CGYBrush(kLinearGradient, foreground, background)
{
    SetGradientPoints(start, end);
}

CGYBrush::CGYBrush(TQKPoint<double> const& start, TQKPoint<double> const& end, QKULong foreground,
                   QKULong background)
    : CGYBrush(start, end, FromColorRef(foreground), FromColorRef(background))
{
}

void CGYBrush::SetGradientPoints(TQKPoint<double> const& start, TQKPoint<double> const& end)
{
    m_start = start;
    m_end = end;
}

void CGYBrush::SetPatternBits(unsigned char const* bits)
{
    // The flag tells a brush without bits from one whose eight bytes are all 0, which is a valid
    // pattern. Bits that are not null must point to at least 8 readable bytes.
    m_hasBits = bits != nullptr;
    if (m_hasBits)
        std::copy(bits, bits + m_bits.size(), m_bits.begin());
    else
        m_bits.fill(0);
}
