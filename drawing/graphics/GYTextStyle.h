#pragma once
// The resolved style of a font: the Pango description of its face, size,
// weight and slant, and the attributes (underline) every run of its text
// carries. Made by CGYFont::Create and shared, unchanged, by the copies of
// that font; text operations lay their text out with it.

#include <pango/pango.h>

#include <memory>
#include <string>

class CGYFontData;

class GYTextStyle {
public:
    GYTextStyle(std::string const& family, double size, int flags);
    ~GYTextStyle();
    GYTextStyle(GYTextStyle const&) = delete;
    GYTextStyle& operator=(GYTextStyle const&) = delete;

    PangoFontDescription const* Description() const { return m_description; }
    // Null when the text carries no attributes.
    PangoAttrList* Attributes() const { return m_attributes; }
    // Puts the style on a layout.
    void Apply(PangoLayout* layout) const;

    // The style a font draws with: its own, or the default face at 12
    // points for a font that was never created (or none at all).
    static GYTextStyle const& Of(CGYFontData const* font);

private:
    PangoFontDescription* m_description = nullptr;
    PangoAttrList* m_attributes = nullptr;
};
