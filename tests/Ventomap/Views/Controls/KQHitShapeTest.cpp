// The click areas as a table of shapes, rectangles and points.

#include <gtest/gtest.h>

#include "KQHitShape.h"

namespace kq_hit_shape_test {

// One click and its expected answer; why is printed when the row fails, since the rows share a
// single loop.
struct SCase {
    int area;
    SKQHitRect rect;
    double x;
    double y;
    bool hit;
    char const* why;
};


TEST(KQHitShapeTest, EachAreaTakesItsShape)
{
    // Members are left, top, width and height, so this box spans 10 to 110 across and 10 to 60
    // down, with its centre at 60, 35.
    SKQHitRect const box{10, 10, 100, 50};
    SKQHitRect const wide{0, 0, 200, 24};
    SKQHitRect const empty{5, 5, 0, 0};
    // Edges count as hits in areas 1 to 3. The point 12, 12 lies in the box but not in the
    // ellipse: (48/50)² + (23/25)² is about 1.77, above 1. Area 2 ignores the width and keeps a
    // radius of 12 around 100, 12.
    SCase const cases[] = {
        {1, box, 60, 35, true, "the ellipse's centre"},
        {1, box, 12, 12, false, "a corner of the ellipse's box"},
        {1, box, 10, 35, true, "the ellipse's left end"},
        {1, box, 110.01, 35, false, "just past its right end"},
        {1, box, 60, 10, true, "its top"},
        {1, empty, 5, 5, false, "an empty box holds no ellipse"},
        {2, wide, 100, 0, true, "12 above the circle's centre"},
        {2, wide, 112, 12, true, "12 right of the centre, whatever the width"},
        {2, wide, 112.01, 12, false, "just beyond 12"},
        {2, wide, 20, 12, false, "inside the box, far from the centre"},
        {3, box, 10, 10, true, "the rectangle's corner"},
        {3, box, 110, 60, true, "its far corner"},
        {3, box, 110.5, 60, false, "just outside"},
        {0, box, -500, 900, true, "area 0 takes every point"},
        {7, box, -500, 900, true, "an unknown area takes every point"},
    };
    for (SCase const& c : cases)
        EXPECT_EQ(kq_hit_shape::Hits(c.area, c.x, c.y, c.rect), c.hit) << c.why;
}

}  // namespace kq_hit_shape_test
