/*
 * Converts colour words to components and back by shifting and masking single bytes.
 */
#include "ColorWords.h"

#include <algorithm>
#include <cmath>

namespace {

double ColorWordByte(QKULong word, int shift)
{
    return static_cast<double>((word >> shift) & 0xFFu) / 255.0;
}

QKULong ColorComponentByte(double component)
{
    // Clamping first keeps the result within 0 to 255, so no byte spills into its neighbour; 0.5
    // gives 127.5, cut to 127.
    return static_cast<QKULong>(std::clamp(component, 0.0, 1.0) * 255.0);
}

}  // namespace

SQKColorRGBA COLORREF2RGBA(QKULong word)
{
    SQKColorRGBA colour;
    colour.red = ColorWordByte(word, 0);
    colour.green = ColorWordByte(word, 8);
    colour.blue = ColorWordByte(word, 16);
    colour.alpha = word > 0xFFFFFFu ? ColorWordByte(word, 24) : 1.0;
    return colour;
}

QKULong RGBA2COLORREF(const SQKColorRGBA& colour)
{
    // A NaN would pass through the clamp, and converting it to an integer is undefined.
    if (std::isnan(colour.red) || std::isnan(colour.green) || std::isnan(colour.blue) || std::isnan(colour.alpha))
        return 0;
    return ColorComponentByte(colour.red) | ColorComponentByte(colour.green) << 8 |
           ColorComponentByte(colour.blue) << 16 | ColorComponentByte(colour.alpha) << 24;
}
