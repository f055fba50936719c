#pragma once
// A typeface at a size with bold, italic and underline, as every drawing,
// style, grid and printout asks for one. The value lives with the framework
// because the framework's printing properties hold two fonts and its style
// interface makes them; everything that looks a face up, lays text out or
// measures it is the drawing library's (drawing/graphics: CGYFont.cpp,
// GYFontMap, GYTextStyle), so only the parts below marked "value" may be
// used without linking that library.
//
// A font is found when its family is installed or is one of the names the
// drawing library aliases to an installed face (GYFontMap.h); its font ID
// then names that face. A font whose face was never found (font ID 0)
// draws with the default face, the one "Helvetica" stands for.

#include <cstdint>
#include <memory>
#include <string>

#include "QKTypes.h"

// The resolved text style of a font: owned by the drawing library, shared
// by copies of a font and never changed once made.
class GYTextStyle;

// Metrics of a font in whole points (the device's units), filled by
// IGYGraphics::FillFontInfo.
struct GYFontInfo {
    QKLong ascent = 0;
    QKLong descent = 0;
    QKLong lineGap = 0;
    // ascent + descent / 2
    QKLong middle = 0;
    // descent / 3, kept to 16 bits
    QKLong descentThird = 0;
    // ascent - descent - lineGap
    QKLong inner = 0;
    // descentThird - 1 when above 1
    QKLong descentThirdLess = 0;
};

class CGYFontData {
public:
    CGYFontData() = default;
    CGYFontData(CGYFontData const&) = default;
    CGYFontData& operator=(CGYFontData const&) = default;
    virtual ~CGYFontData() = default;

    // value: the size in points, as clamped by Create (1 to 1,638).
    double GetSize() const { return m_size; }
    // value: 1 bold, 2 italic, 4 underline.
    int GetFlags() const { return m_flags; }
    // value: the found face, 0 while none was found.
    QKLong GetFontID() const { return m_fontID; }
    // value: the name Create was given (empty for a default font).
    std::wstring const& GetFaceName() const { return m_faceName; }
    // value: kept with the font and copied with it; the library does not
    // read it.
    std::int16_t GetTag() const { return m_tag; }
    void SetTag(std::int16_t tag) { m_tag = tag; }

    // The resolved style; null for a font that was never created, which
    // draws as the default face at 12 points.
    std::shared_ptr<GYTextStyle const> const& GetTextStyle() const { return m_style; }

protected:
    double m_size = 12.0;
    int m_flags = 0;
    QKLong m_fontID = 0;
    std::shared_ptr<GYTextStyle const> m_style;
    std::int16_t m_tag = 0;
    std::wstring m_faceName;
};

class CGYFont : public CGYFontData {
public:
    enum EGYFontFlags : int {
        kBold = 1,
        kItalic = 2,
        kUnderline = 4,
    };

    // value: a default font (no face found, 12 points, plain).
    CGYFont() = default;
    CGYFont(wchar_t const* name, double size, int flags, int unused = 0);

    // Looks the face up by family name and builds the style. A null name
    // or one no face answers leaves the font ID as it was; a size that is
    // not a number becomes 12, others clamp to 1 to 1,638 points; flag bits
    // other than 1, 2, 4 are kept but not used. The fourth argument is not
    // used.
    void Create(wchar_t const* name, double size, int flags, int unused = 0);
    // Create, and when no face was found, Create again with "Helvetica";
    // true when a face was found in the end.
    bool SafeCreateFont(wchar_t const* name, double size, int flags);
    // value
    bool IsAvailable() const { return true; }
};
