#pragma once
// An integer rectangle of the older model, stored top, left, bottom, right
// (its file and memory order) but always given as left, top, right,
// bottom. Unset by the default constructor.

#include <cstdint>

struct CRect {
    CRect() = default;
    CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) { SetRect(l, t, r, b); }

    void SetRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void InflateRect(std::int32_t dx, std::int32_t dy) { SetRect(left - dx, top - dy, right + dx, bottom + dy); }
    friend bool operator==(CRect const&, CRect const&) = default;

    std::int32_t top;
    std::int32_t left;
    std::int32_t bottom;
    std::int32_t right;
};
