#pragma once
// One text laid out with one style by the shared font map: the layout a
// text operation measures and draws, released with the object.
//
// A one-line layout keeps line feeds and other paragraph breaks on its one
// line; a box layout wraps at its width, at word boundaries and inside
// words longer than the line. Characters the face lacks are taken from
// other faces either way.

#include <pango/pango.h>

#include <string>
#include <vector>

class GYTextStyle;
class GYWideText;

class GYTextLayout {
public:
    enum class Flush { Start, Centre, End };

    // One line.
    GYTextLayout(GYTextStyle const& style, std::string const& utf8);
    // Wrapped at width (in points), right to left when asked.
    GYTextLayout(GYTextStyle const& style, std::string const& utf8, double width, Flush flush, bool rightToLeft);
    ~GYTextLayout();
    GYTextLayout(GYTextLayout const&) = delete;
    GYTextLayout& operator=(GYTextLayout const&) = delete;

    PangoLayout* Get() const { return m_layout; }

    // The logical width of the widest line, and the height of all lines.
    double Width() const;
    double Height() const;
    // The advance of each element of the text the layout was made from:
    // a character's on its (first) element, 0 on the second element of a
    // pair. At most max widths; the count written.
    int ElementWidths(GYWideText const& text, double* widths, int max) const;

private:
    void Logical(PangoRectangle& rect) const;

    PangoLayout* m_layout = nullptr;
};
