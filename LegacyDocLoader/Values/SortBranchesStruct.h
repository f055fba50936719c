#pragma once
// Branch sorting settings of the older model; kept for its layout.

#include <cstdint>

struct SortBranchesStruct {
    std::uint8_t values[3] = {1, 0, 0};
};
