#include "GYFontMap.h"

#include "GYFontAliases.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <set>

namespace {

std::string Folded(std::string_view name)
{
    gchar* folded = g_utf8_casefold(name.data(), static_cast<gssize>(name.size()));
    std::string result(folded != nullptr ? folded : "");
    g_free(folded);
    return result;
}

// Our alias rules first, so they decide before the system's rules (which
// may alias the same names to other faces, or to nothing installed), then
// the system's configuration for its font folders and the rest.
FcConfig* NewConfig()
{
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return nullptr;
    std::string const rules = GYFontAliasRules();
    bool const loaded =
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<FcChar8 const*>(rules.c_str()), FcTrue) &&
        FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config);
    if (!loaded) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

// Reading the configuration parses every rule file of the system and maps
// its font caches: made once, and shared by every map of the process, as
// the system's own configuration is shared by the maps of each thread
// (a configuration answers any number of threads at once).
FcConfig* SharedConfig()
{
    struct Config {
        FcConfig* config = NewConfig();
        ~Config()
        {
            if (config != nullptr)
                FcConfigDestroy(config);
        }
    };
    static Config const shared;
    return shared.config;
}

}  // namespace

GYFontMap& GYFontMap::Shared()
{
    static GYFontMap map;
    return map;
}

GYFontMap::GYFontMap() : m_map(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT))
{
    if (m_map == nullptr)
        m_map = pango_cairo_font_map_new();
    if (FcConfig* config = SharedConfig(); config != nullptr && PANGO_IS_FC_FONT_MAP(m_map))
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_map), config);
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m_map), kPointsPerInch);
    m_context = pango_font_map_create_context(m_map);
    m_rightToLeftContext = pango_font_map_create_context(m_map);
    ConfigureContext(m_context, PANGO_DIRECTION_LTR);
    ConfigureContext(m_rightToLeftContext, PANGO_DIRECTION_RTL);
    GatherFamilies();
}

GYFontMap::~GYFontMap()
{
    g_object_unref(m_rightToLeftContext);
    g_object_unref(m_context);
    g_object_unref(m_map);
}

void GYFontMap::ConfigureContext(PangoContext* context, PangoDirection direction)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, kPointsPerInch);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_base_dir(context, direction);
}

void GYFontMap::GatherFamilies()
{
    // Installed families and the faces aliases stand for, numbered in name
    // order so that IDs do not depend on which font was asked for first.
    std::set<std::string> families;
    PangoFontFamily** list = nullptr;
    int count = 0;
    pango_font_map_list_families(m_map, &list, &count);
    for (int i = 0; i < count; ++i)
        families.insert(pango_font_family_get_name(list[i]));
    g_free(list);
    for (GYFontAlias const& alias : kFontAliases)
        families.insert(alias.family);

    for (std::string const& family : families)
        AddFamily(family);
    for (GYFontAlias const& alias : kFontAliases)
        m_byName.emplace(Folded(alias.name), m_byName.at(Folded(alias.family)));
    m_defaultFamily = FamilyOf(FindFamily(kDefaultFontName));
}

QKLong GYFontMap::AddFamily(std::string const& family)
{
    auto const [entry, added] = m_byName.emplace(Folded(family), static_cast<QKLong>(m_families.size() + 1));
    if (added)
        m_families.push_back(family);
    return entry->second;
}

QKLong GYFontMap::FindFamily(std::string_view utf8Name) const
{
    auto const found = m_byName.find(Folded(utf8Name));
    return found != m_byName.end() ? found->second : 0;
}

std::string const& GYFontMap::FamilyOf(QKLong fontID) const
{
    if (fontID >= 1 && fontID <= static_cast<QKLong>(m_families.size()))
        return m_families[static_cast<std::size_t>(fontID - 1)];
    return m_defaultFamily;
}

PangoLayout* GYFontMap::NewLayout(bool rightToLeft) const
{
    PangoLayout* layout = pango_layout_new(rightToLeft ? m_rightToLeftContext : m_context);
    // The context's direction decides, not the first strong character.
    pango_layout_set_auto_dir(layout, FALSE);
    return layout;
}
