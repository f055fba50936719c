/*
 * Converts between RGB words and packed CMYK percentages with truncating arithmetic, so a round
 * trip need not return the same colour: 0x0080FF becomes magenta 49 and yellow 100, and comes back
 * as 0x0183FF.
 */
#include "ColorCMYK.h"

#include <algorithm>

namespace {

constexpr double kPercentStep = 2.55;
constexpr int kComponentBits = 7;
constexpr std::uint32_t kComponentMask = 0x7F;

int Component(std::uint32_t word, int index)
{
    return static_cast<int>((word >> (index * kComponentBits)) & kComponentMask);
}

std::uint32_t Channel(std::uint32_t rgb, int index)
{
    return (rgb >> (index * 8)) & 0xFF;
}

// A percentage scaled to 0..255 as the stored colours were: 100 gives 254.
int Scaled(int percent)
{
    return static_cast<int>(percent * kPercentStep);
}

std::uint32_t Primary(int colour, int black)
{
    int const sum = colour + black;
    // Sums above 254 are cut to 0, so a strong colour with black cannot go negative; black 100
    // alone gives 254 and so 1.
    return sum > 254 ? 0 : static_cast<std::uint32_t>(255 - sum);
}

}  // namespace

std::uint32_t colorCMYK(unsigned char cyan, unsigned char magenta, unsigned char yellow, unsigned char black)
{
    // The remainder is at most 100 and so fits seven bits without spilling into the next
    // component; 101 wraps to 0.
    return std::uint32_t{cyan % 101u} | std::uint32_t{magenta % 101u} << 7 | std::uint32_t{yellow % 101u} << 14 |
           std::uint32_t{black % 101u} << 21;
}

std::uint32_t RGB2CMYK(std::uint32_t rgb)
{
    int c = 255 - static_cast<int>(Channel(rgb, 0));
    int m = 255 - static_cast<int>(Channel(rgb, 1));
    int y = 255 - static_cast<int>(Channel(rgb, 2));
    // The part shared by all three becomes black, so at least one of them ends at 0.
    int const k = std::min({c, m, y});
    c -= k;
    m -= k;
    y -= k;
    auto percent = [](int value) { return static_cast<unsigned char>(value / kPercentStep); };
    return colorCMYK(percent(c), percent(m), percent(y), percent(k));
}

std::uint32_t CMYK2RGB(std::uint32_t cmyk)
{
    int const black = Scaled(Component(cmyk, 3));
    return Primary(Scaled(Component(cmyk, 0)), black) | Primary(Scaled(Component(cmyk, 1)), black) << 8 |
           Primary(Scaled(Component(cmyk, 2)), black) << 16;
}
