/*
 * Splits the word by shifts, each cast keeping the low eight bits: 0x80FF0000 without an override
 * gives blue 255 and alpha 128, with no red or green.
 */
#include "KQColorConversion.h"

#include <cstdint>

GY_COLOR COLORREF_To_ARGB(QKULong value, const unsigned char* alpha)
{
    GY_ARGB argb;
    argb.red = static_cast<std::uint8_t>(value);
    argb.green = static_cast<std::uint8_t>(value >> 8);
    argb.blue = static_cast<std::uint8_t>(value >> 16);
    argb.alpha = alpha != nullptr ? *alpha : static_cast<std::uint8_t>(value >> 24);
    GY_COLOR colour;
    colour.SetColorARGB(argb);
    return colour;
}
