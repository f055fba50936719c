/*
 * Reads a face's ascent, descent and line gap once, at construction, through the shared font map's
 * HarfBuzz font. Info then derives the whole-point fields from those stored values, and all three
 * stay 0 when the font or its extents can't be had.
 */
#include "GYFontMetrics.h"

#include "GYFontMap.h"
#include "GYTextStyle.h"

#include <hb.h>
#include <pango/pango.h>

#include <cmath>
#include <cstdint>

GYFontMetrics::GYFontMetrics(GYTextStyle const& style)
{
    GYFontMap const& map = GYFontMap::Shared();
    PangoFont* font = pango_font_map_load_font(map.Map(), map.Context(), style.Description());
    if (font == nullptr)
        return;
    hb_font_extents_t extents{};
    if (hb_font_t* hbFont = pango_font_get_hb_font(font); hbFont != nullptr && hb_font_get_h_extents(hbFont, &extents)) {
        // Pango scales its HarfBuzz fonts to Pango units.
        m_ascent = static_cast<double>(extents.ascender) / PANGO_SCALE;
        // HarfBuzz gives the descender as negative below the baseline, so the sign is turned to
        // store a positive depth.
        m_descent = static_cast<double>(-extents.descender) / PANGO_SCALE;
        m_lineGap = static_cast<double>(extents.line_gap) / PANGO_SCALE;
    }
    g_object_unref(font);
}

GYFontInfo GYFontMetrics::Info() const
{
    auto const whole = [](double points) { return static_cast<QKLong>(std::lround(points)); };
    GYFontInfo info;
    info.ascent = whole(m_ascent);
    info.descent = whole(m_descent);
    info.lineGap = whole(m_lineGap);
    info.middle = info.ascent + info.descent / 2;
    info.descentThird = static_cast<std::int16_t>(info.descent / 3);
    info.inner = info.ascent - info.descent - info.lineGap;
    // With a descent of 6 the third is 2 and this gives 1; with 3 the third is 1 and stays 1.
    info.descentThirdLess = info.descentThird > 1 ? info.descentThird - 1 : info.descentThird;
    return info;
}
