/*
 * Turns a family, a size and style flags into a Pango description plus an optional attribute list,
 * both owned by the style and freed with it. Layouts receive them through Apply, and Of picks the
 * style for a font, falling back to one shared default.
 */
#include "GYTextStyle.h"

#include "CGYFont.h"
#include "GYFontMap.h"

GYTextStyle::GYTextStyle(std::string const& family, double size, int flags)
    : m_description(pango_font_description_new())
{
    pango_font_description_set_family(m_description, family.c_str());
    // Points, at the map's 72 per inch: one point is one unit.
    pango_font_description_set_size(m_description, static_cast<gint>(size * PANGO_SCALE + 0.5));
    pango_font_description_set_weight(m_description,
                                      flags & CGYFont::kBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(m_description,
                                     flags & CGYFont::kItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    if (flags & CGYFont::kUnderline) {
        m_attributes = pango_attr_list_new();
        // A new attribute spans the whole text by default, and the list takes ownership of it.
        pango_attr_list_insert(m_attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
}

GYTextStyle::~GYTextStyle()
{
    if (m_attributes != nullptr)
        pango_attr_list_unref(m_attributes);
    pango_font_description_free(m_description);
}

void GYTextStyle::Apply(PangoLayout* layout) const
{
    pango_layout_set_font_description(layout, m_description);
    // The layout takes its own reference to the list. Without attributes the call is left out, so
    // any already on the layout stay.
    if (m_attributes != nullptr)
        pango_layout_set_attributes(layout, m_attributes);
}

GYTextStyle const& GYTextStyle::Of(CGYFontData const* font)
{
    if (font != nullptr && font->GetTextStyle())
        return *font->GetTextStyle();
    static GYTextStyle const defaultStyle(GYFontMap::Shared().DefaultFamily(), 12.0, 0);
    return defaultStyle;
}
