/*
 * Checks how a font name, size and flag set become a face ID and a Pango text style. A name given
 * to CGYFont is resolved to an ID, the shared GYFontMap turns that ID back into a family, and the
 * text style supplies the Pango description and attributes that the checks read. The expected
 * families are DejaVu and Liberation, so results depend on those fonts being installed. The last
 * tests look at the shared map itself: its scale and hinting settings, and the alias rules it can
 * be given.
 */
#include "CGYFont.h"

#include "CQKPrintingProperties.h"
#include "GYFontAliases.h"
#include "GYFontMap.h"
#include "GYFontMetrics.h"
#include "GYTextStyle.h"

#include <pango/pangocairo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Goes from the ID through the shared map, so the tests compare the face that was resolved and not
// the name that was asked for.
std::string const& FamilyOf(CGYFont const& font)
{
    return GYFontMap::Shared().FamilyOf(font.GetFontID());
}

TEST(CGYFont, NamesAreFoundWhenInstalledOrAliased)
{
    struct Case {
        wchar_t const* name;
        char const* family;
    };
    Case const cases[] = {
        {L"Lucida Grande", "DejaVu Sans"}, {L"LucidaGrande", "DejaVu Sans"},
        {L"Geneva", "DejaVu Sans"},        {L"Tahoma", "DejaVu Sans"},
        {L"Verdana", "DejaVu Sans"},       {L"Helvetica", "Liberation Sans"},
        {L"Arial", "Liberation Sans"},     {L"Arial Black", "Liberation Sans"},
        {L"Times", "Liberation Serif"},    {L"Times-Roman", "Liberation Serif"},
        {L"Times New Roman", "Liberation Serif"},
        {L"Courier New", "Liberation Mono"},
        // Installed families, whatever the case of the name.
        {L"DejaVu Serif", "DejaVu Serif"}, {L"liberation mono", "Liberation Mono"},
    };
    for (Case const& c : cases) {
        CGYFont const font(c.name, 12, 0);
        EXPECT_NE(font.GetFontID(), 0) << c.name;
        EXPECT_EQ(FamilyOf(font), c.family) << c.name;
    }
    // Every name of one face has that face's ID.
    EXPECT_EQ(CGYFont(L"Arial", 10, 0).GetFontID(), CGYFont(L"Liberation Sans", 30, 1).GetFontID());
    // Guards against a lookup that gives one nonzero ID to different faces, which the checks above
    // would not all notice.
    EXPECT_NE(CGYFont(L"Arial", 10, 0).GetFontID(), CGYFont(L"Tahoma", 10, 0).GetFontID());
}

TEST(CGYFont, AnUnknownOrNullNameFindsNoFaceAndSafeCreateFallsBackToHelvetica)
{
    CGYFont unknown(L"NoSuchFace", 12, 0);
    // An ID of 0 means that no face was found; the text style still has to be usable, with a real
    // family in its description.
    EXPECT_EQ(unknown.GetFontID(), 0);
    // It still draws, with the default face.
    ASSERT_TRUE(unknown.GetTextStyle());
    EXPECT_STREQ(pango_font_description_get_family(unknown.GetTextStyle()->Description()), "Liberation Sans");

    CGYFont null(nullptr, 12, 0);
    EXPECT_EQ(null.GetFontID(), 0);
    EXPECT_TRUE(null.GetFaceName().empty());

    CGYFont safe;
    EXPECT_TRUE(safe.SafeCreateFont(L"NoSuchFace", 12, CGYFont::kBold));
    EXPECT_EQ(safe.GetFontID(), CGYFont(L"Helvetica", 12, 0).GetFontID());
    // The fallback replaces the name alone: the bold flag passed with the unknown name is kept.
    EXPECT_EQ(safe.GetFlags(), CGYFont::kBold);

    // A name that is not found keeps the face found before.
    CGYFont font(L"Courier New", 12, 0);
    // A failed lookup is not a failed Create: the face stays Liberation Mono, but the size still
    // moves from 12 to 14.
    font.Create(L"NoSuchFace", 14, 0);
    EXPECT_EQ(FamilyOf(font), "Liberation Mono");
    EXPECT_EQ(font.GetSize(), 14);
}

TEST(CGYFont, SizesClampAndStylesFollowTheFlags)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        double size, stored;
    };
    // Stored sizes lie between 1 and 1638, and infinities go to the nearer end. NaN compares false
    // with both limits, so it needs its own result, 12.
    for (Case c : {Case{12.5, 12.5}, {0, 1}, {-5, 1}, {0.5, 1}, {1638, 1638}, {5000, 1638}, {inf, 1638},
                   {-inf, 1}, {nan, 12}}) {
        CGYFont const font(L"Helvetica", c.size, 0);
        EXPECT_EQ(font.GetSize(), c.stored) << c.size;
        // Pango keeps the size as an integer in units of 1/1024 point, so 12.5 is held as 12800.
        // The tolerance covers one such unit.
        EXPECT_NEAR(pango_font_description_get_size(font.GetTextStyle()->Description()) / double(PANGO_SCALE),
                    c.stored, 1e-3);
    }
    // The extra bit 0x100 stands for none of the three styles named here. It must neither disturb
    // them nor be lost: GetFlags returns 0x107, the three style bits plus 0x100.
    CGYFont const all(L"Helvetica", 12, CGYFont::kBold | CGYFont::kItalic | CGYFont::kUnderline | 0x100);
    PangoFontDescription const* d = all.GetTextStyle()->Description();
    EXPECT_EQ(pango_font_description_get_weight(d), PANGO_WEIGHT_BOLD);
    EXPECT_EQ(pango_font_description_get_style(d), PANGO_STYLE_ITALIC);
    // A Pango font description has no field for underlining, so the underline travels in the
    // attribute list. The plain font below has no such list at all.
    EXPECT_NE(all.GetTextStyle()->Attributes(), nullptr);
    EXPECT_EQ(all.GetFlags(), 0x107);
    EXPECT_EQ(CGYFont(L"Helvetica", 12, 0).GetTextStyle()->Attributes(), nullptr);
}

TEST(CGYFont, CopiesDescribeTheSameFaceAndOutliveTheOriginal)
{
    auto original = std::make_unique<CGYFont>(L"Times", 17, CGYFont::kItalic);
    original->SetTag(7);
    CGYFont copy;
    copy = *original;
    // The original is destroyed before the first check, so the copy must hold or share whatever it
    // needs and not point into the original.
    original.reset();
    EXPECT_EQ(FamilyOf(copy), "Liberation Serif");
    EXPECT_EQ(copy.GetSize(), 17);
    EXPECT_EQ(copy.GetFlags(), CGYFont::kItalic);
    EXPECT_EQ(copy.GetTag(), 7);
    EXPECT_EQ(copy.GetFaceName(), L"Times");
    EXPECT_EQ(pango_font_description_get_style(copy.GetTextStyle()->Description()), PANGO_STYLE_ITALIC);
}

TEST(CGYFont, PrintingPropertiesCarryTheirHeaderAndFooterFonts)
{
    CQKPrintingProperties properties;
    properties.m_HeaderFont.Create(L"Arial", 9, CGYFont::kBold);
    properties.m_FooterFont.Create(L"Times New Roman", 8, CGYFont::kItalic);
    properties.m_HeaderText = L"Header";

    CQKPrintingProperties copy(properties);
    CQKPrintingProperties assigned;
    // Assigning from the copy tests both ways of copying in a chain: a font lost by the copy
    // constructor would be missing from both objects.
    assigned = copy;
    for (CQKPrintingProperties const* p : {&copy, &assigned}) {
        EXPECT_EQ(FamilyOf(p->m_HeaderFont), "Liberation Sans");
        EXPECT_EQ(p->m_HeaderFont.GetSize(), 9);
        EXPECT_EQ(p->m_HeaderFont.GetFlags(), CGYFont::kBold);
        EXPECT_EQ(FamilyOf(p->m_FooterFont), "Liberation Serif");
        EXPECT_EQ(p->m_FooterFont.GetSize(), 8);
        EXPECT_EQ(p->m_FooterFont.GetFlags(), CGYFont::kItalic);
        EXPECT_EQ(p->m_HeaderText, L"Header");
    }
}

TEST(GYFontMap, MapsAPointToOneUnitUnhintedAndUnrounded)
{
    PangoContext* context = GYFontMap::Shared().Context();
    // A point is 1/72 inch, so at 72 units to the inch one point is one unit.
    EXPECT_EQ(pango_cairo_context_get_resolution(context), 72.0);
    EXPECT_FALSE(pango_context_get_round_glyph_positions(context));
    cairo_font_options_t const* options = pango_cairo_context_get_font_options(context);
    ASSERT_NE(options, nullptr);
    // Hinted metrics would be rounded to whole units, and fractions such as the ascent of 90.527
    // below could not hold.
    EXPECT_EQ(cairo_font_options_get_hint_style(options), CAIRO_HINT_STYLE_NONE);
    EXPECT_EQ(cairo_font_options_get_hint_metrics(options), CAIRO_HINT_METRICS_OFF);

    // The em of a 100-point face is 100 units: Liberation Sans's ascent is
    // 1854 of its 2048 units.
    GYFontMetrics const metrics(*CGYFont(L"Helvetica", 100, 0).GetTextStyle());
    EXPECT_NEAR(metrics.Ascent(), 100.0 * 1854 / 2048, 0.01);
    EXPECT_NEAR(metrics.Descent(), 100.0 * 434 / 2048, 0.01);
    EXPECT_NEAR(metrics.LineGap(), 100.0 * 67 / 2048, 0.01);
}

TEST(GYFontMap, AliasRulesNameEveryAliasOnce)
{
    std::string const rules = GYFontAliasRules();
    for (GYFontAlias const& alias : kFontAliases)
        EXPECT_NE(rules.find(std::string(">") + alias.name + "<"), std::string::npos) << alias.name;
}

}  // namespace
