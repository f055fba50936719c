#pragma once
// The one font map every font and every text operation of the process
// uses: Pango over its own fontconfig configuration.
//
// - 72 per inch, so a point is one unit of the drawing space (Pango's
//   default of 96 would enlarge text by a third).
// - Unhinted outlines and metrics and unrounded glyph positions, so a
//   text's width is the same at every zoom and on every surface (bitmap,
//   view, PDF, printer).
// - The faces the documents name are aliased in the map's own fontconfig
//   configuration, ahead of the system's rules, so that what a name draws
//   with does not depend on the desktop's settings (GYFontAliases.h).
//
// A family name is found when an installed family or an alias answers it
// (without regard to case); its font ID is the number of the face it
// resolves to, the same for every name that resolves to that face and for
// the life of the process. The shared map is used on the main thread only,
// like every device (another may make it, ahead of the main thread's first
// use); another thread makes a map of its own, over the same fontconfig
// configuration, which so lays text out the same.

#include <pango/pango.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "QKTypes.h"

class GYFontMap {
public:
    // The process's map, made on first use.
    static GYFontMap& Shared();

    GYFontMap();
    ~GYFontMap();
    GYFontMap(GYFontMap const&) = delete;
    GYFontMap& operator=(GYFontMap const&) = delete;

    // 0 when no installed family and no alias answers the name.
    QKLong FindFamily(std::string_view utf8Name) const;
    // The family a font ID stands for; the default family for 0 or an ID
    // the map never gave.
    std::string const& FamilyOf(QKLong fontID) const;
    std::string const& DefaultFamily() const { return m_defaultFamily; }

    // A new layout for text laid out left to right, or right to left; the
    // caller unreferences it.
    PangoLayout* NewLayout(bool rightToLeft = false) const;
    PangoContext* Context() const { return m_context; }
    PangoFontMap* Map() const { return m_map; }

    static constexpr double kPointsPerInch = 72.0;

private:
    void ConfigureContext(PangoContext* context, PangoDirection direction);
    void GatherFamilies();
    QKLong AddFamily(std::string const& family);

    PangoFontMap* m_map = nullptr;
    PangoContext* m_context = nullptr;
    PangoContext* m_rightToLeftContext = nullptr;
    // Font ID i is m_families[i - 1].
    std::vector<std::string> m_families;
    // Case-folded name of a family or an alias to its font ID.
    std::unordered_map<std::string, QKLong> m_byName;
    std::string m_defaultFamily;
};
