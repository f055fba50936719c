#pragma once
// An integer size of the older model; unset by the default constructor.

#include <cstdint>

struct CSize {
    CSize() = default;
    CSize(std::int32_t width, std::int32_t height) : cx(width), cy(height) {}
    friend bool operator==(CSize const&, CSize const&) = default;

    std::int32_t cx;
    std::int32_t cy;
};
