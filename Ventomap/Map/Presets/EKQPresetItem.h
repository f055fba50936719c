#pragma once
// The kinds of map object a style preset keeps one style for.

#include <cstdint>

enum EKQPresetItem : std::int32_t {
    eKQPresetMainTopic = 0,
    eKQPresetLevel1 = 1,  // directly below the main topic
    eKQPresetLevel2 = 2,
    eKQPresetLevel3 = 3,
    eKQPresetLevel4 = 4,
    eKQPresetLevel5 = 5,  // five or more levels below
    eKQPresetCallout = 6,
    eKQPresetCalloutSub = 7,
    eKQPresetFloating = 8,
    eKQPresetFloatingSub = 9,
    eKQPresetRelation = 10,
};

inline constexpr int kKQPresetItemCount = 11;

// Items come from files: only these eleven name a kind.
inline constexpr bool IsKQPresetItem(std::int32_t value) { return value >= 0 && value < kKQPresetItemCount; }
