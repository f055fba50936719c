/*
 * Limits a half-point size to 1 through 3276 before it narrows to int.
 */
#include "CharacterAttributes.h"

#include <algorithm>

namespace platform::text {

int CharacterAttributes::ClampHalfPoints(std::int64_t halfPoints)
{
    return static_cast<int>(std::clamp<std::int64_t>(halfPoints, kMinHalfPoints, kMaxHalfPoints));
}

}  // namespace platform::text
