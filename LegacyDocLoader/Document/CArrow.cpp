/*
 * Looks up an arrow head's length and fill by type, from fixed tables and without state.
 */
#include "CArrow.h"

#include <array>

namespace {

constexpr std::array<double, CArrow::kTypeCount> kArrowLength = {
    0,  20, 20, 40, 40, 35, 45, 40, 35, 15,  // 0-9
    3,  15, 15, 15, 15, 15, 50, 50, 50, 20,  // 10-19
    40, 35, 45, 35, 22, 24, 60, 60, 40, 40,  // 20-29
    20, 20, 20, 20, 30, 40, 30, 30, 60, 60,  // 30-39
    30, 40, 70, 30, 30, 30, 30, 60, 60, 65,  // 40-49
    65, 45, 45, 30, 30, 45, 45, 60, 60, 45,  // 50-59
    45,                                      // 60
};

constexpr double kSizeFactor[] = {0.5, 0.75, 1.0, 1.5, 2.0};
constexpr int kUsualSize = 2;

}  // namespace

double CArrow::GetLen(int type, int size)
{
    if (type < 0 || type >= kTypeCount)
        return 0.0;
    // A size out of range takes factor 1.0, so type 16 with size 9 gives 50; size 0 would give 25.
    if (size < 0 || size > 4)
        size = kUsualSize;
    return kSizeFactor[size] * kArrowLength[static_cast<std::size_t>(type)];
}

bool CArrow::IsFilled(int type)
{
    // Types outside the table also reach the default and count as filled, though GetLen gives them
    // length 0.
    switch (type) {
    case 1: case 3: case 7: case 16: case 28: case 43: case 44: return false;
    default: return true;
    }
}
