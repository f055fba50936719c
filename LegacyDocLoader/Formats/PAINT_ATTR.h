#pragma once
// The line of a paint: pattern (0 no line), width, colour (a palette
// index), the arrow types at both ends and the arrow size (0 to 4).

#include <cstdint>

struct PAINT_ATTR {
    void Eq(PAINT_ATTR const* other) { *this = *other; }

    std::int32_t linePattern = 1;
    std::int32_t lineWidth = 1;
    std::uint8_t lineColour = 0;
    std::int32_t beginArrow = 0;
    std::int32_t endArrow = 0;
    std::int32_t arrowSize = 2;
};
