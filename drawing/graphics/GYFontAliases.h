#pragma once
// The faces the documents name, each drawn with a face that is installed
// with the application's dependencies (fonts-dejavu-core,
// fonts-liberation2) and close to it in metrics and look.

#include <array>
#include <string>

struct GYFontAlias {
    char const* name;
    char const* family;
};

inline constexpr std::array<GYFontAlias, 12> kFontAliases{{
    {"Lucida Grande", "DejaVu Sans"},
    {"LucidaGrande", "DejaVu Sans"},
    {"Geneva", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Arial Black", "Liberation Sans"},
    {"Times", "Liberation Serif"},
    {"Times-Roman", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

// What a font that found no face draws with.
inline constexpr char const* kDefaultFontName = "Helvetica";

// The aliases as fontconfig rules: each name is replaced by its family
// (strongly), before any rule of the system's configuration runs.
std::string GYFontAliasRules();
