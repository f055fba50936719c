/*
 * Sets up a font from a face name, size and flags: the size is clamped, the family looked up in
 * the shared map, and a constant style built from both. SafeCreateFont falls back to Helvetica
 * while the font id is 0.
 */
#include "CGYFont.h"

#include "GYFontAliases.h"
#include "GYFontMap.h"
#include "GYTextStyle.h"
#include "Utf16Text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestSize = 1.0;
// The largest size whose twentieths of a point (as rich text counts font
// heights) still fit 16 signed bits.
constexpr double kLargestSize = 1638.0;
constexpr double kDefaultSize = 12.0;

double ClampedSize(double size)
{
    // Tested first because std::clamp would let a NaN through, as its comparisons are all false.
    // Otherwise 0 becomes 1 and 2000 becomes 1638.
    if (std::isnan(size))
        return kDefaultSize;
    return std::clamp(size, kSmallestSize, kLargestSize);
}

}  // namespace

CGYFont::CGYFont(wchar_t const* name, double size, int flags, int unused)
{
    Create(name, size, flags, unused);
}

void CGYFont::Create(wchar_t const* name, double size, int flags, int)
{
    m_size = ClampedSize(size);
    m_flags = flags;
    m_faceName = name != nullptr ? name : L"";
    GYFontMap const& map = GYFontMap::Shared();
    if (name != nullptr) {
        if (QKLong const found = map.FindFamily(platform::text::WideToUtf8(name)); found != 0)
            m_fontID = found;
    }
    // Built last, since it takes the clamped size and the family id settled above.
    m_style = std::make_shared<GYTextStyle const>(map.FamilyOf(m_fontID), m_size, m_flags);
}

bool CGYFont::SafeCreateFont(wchar_t const* name, double size, int flags)
{
    Create(name, size, flags, 2);
    if (m_fontID == 0)
        Create(L"Helvetica", size, flags, 2);
    return m_fontID != 0;
}
