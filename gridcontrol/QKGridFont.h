#pragma once
// The font type that grid styles make. The drawing library's font lands
// beside its pens and brushes; until it does, a value that only carries
// the construction arguments stands in for it, so that the grid's styles
// build and are tested without text drawing.

#if __has_include("CGYFont.h")
#include "CGYFont.h"
#else
#include <string>

class CGYFont {
public:
    CGYFont() = default;
    CGYFont(std::wstring face, double size, int style, int fourth)
        : m_face(std::move(face)), m_size(size), m_style(style), m_fourth(fourth)
    {
    }

    std::wstring const& GetFace() const { return m_face; }
    double GetSize() const { return m_size; }
    int GetStyle() const { return m_style; }
    int GetFourth() const { return m_fourth; }

private:
    std::wstring m_face;
    double m_size = 0.0;
    int m_style = 0;
    int m_fourth = 0;
};
#endif
