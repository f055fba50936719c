#pragma once
// An integer point of the older model; the default constructor leaves it
// unset, as the model's code expects to fill it.

#include <cstdint>

struct CPoint {
    CPoint() = default;
    CPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    friend bool operator==(CPoint const&, CPoint const&) = default;

    std::int32_t x;
    std::int32_t y;
};
