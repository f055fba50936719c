#pragma once
// Outline settings of the older model; kept for its layout.

#include <cstdint>

struct tagOutlineDataStruct {
    std::uint8_t values[7] = {1, 9, 1, 1, 0, 0, 0};
};
