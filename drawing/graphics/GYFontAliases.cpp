/*
 * Turns the alias table into one fontconfig document held in a string, with a match rule for each
 * entry in table order.
 */
#include "GYFontAliases.h"

std::string GYFontAliasRules()
{
    std::string rules =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
        "<fontconfig>\n";
    // Names of the table are plain ASCII without markup characters.
    for (GYFontAlias const& alias : kFontAliases) {
        // No replacement family is itself a name in the table, so a later rule never rewrites an
        // earlier one's result.
        rules += "  <match target=\"pattern\">\n"
                 "    <test qual=\"any\" name=\"family\"><string>";
        rules += alias.name;
        rules += "</string></test>\n"
                 "    <edit name=\"family\" mode=\"assign\" binding=\"strong\"><string>";
        rules += alias.family;
        rules += "</string></edit>\n"
                 "  </match>\n";
    }
    rules += "</fontconfig>\n";
    return rules;
}
