#pragma once
// Widths that files depend on. The framework's "long" is 32 bits on every
// processor: whatever is serialised, or used as an ID or a flag word, is
// declared with these names so that the 64-bit Linux long never leaks into
// a stored byte.

#include <cstdint>

using QKLong = std::int32_t;
using QKULong = std::uint32_t;

// A time-out in milliseconds; this value waits without limit.
inline constexpr QKULong QK_INFINITE = 0xFFFFFFFFu;

// Parameter words of notifications carry pointers in places.
using QKParam = std::intptr_t;
