/*
 * Checks how a topic's size and the places of its number, icons, picture and text are worked out
 * from the part sizes and the style values. Most cases go through one table fed to Arrange, with
 * results that can be added up by hand from margins, paddings and part sizes. The remaining tests
 * cover how short parts sit beside a tall text, the size of a row of icons, and the style values
 * read with and without a style.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KQTopicLayout.h"
#include "MapDrawingFixture.h"

namespace {

using LSz = TQKSize<double>;
using LPt = TQKPoint<double>;

// The margins are left at the struct's default, which the cases count as 20 on each side.
SKQTopicStyleValues LayoutValues(int arrangement, int alignment, int shape, double padding = 5.0)
{
    SKQTopicStyleValues values;
    values.arrangement = arrangement;
    values.alignment = alignment;
    values.shape = shape;
    values.padding = padding;
    return values;
}

// The content rectangle is measured from the topic's corner, while the picture and text origins
// are measured from the content's corner. Text at (0, 0) with content starting at (20, 20)
// therefore lies at (20, 20) in the topic.
struct LayoutCase {
    char const* name;
    // Sizes in the order number, icons, picture, text. An empty size means the part is absent and
    // takes no padding.
    SKQTopicParts parts;
    SKQTopicStyleValues values;
    LSz outer;
    TQKRect<double> content;
    LPt picture;
    LPt text;
};

TEST(KQTopicLayoutTest, ArrangesPartsByStyle)
{
    // The oval is twice as wide as high, and its height is the root of 30 * 30 / 4 + 40 * 40 =
    // 1825, about 42.7.
    double const ovalR = std::sqrt(30.0 * 30.0 / 4.0 + 40.0 * 40.0);
    // Four parts side by side give 10 + 20 + 30 + 60 and three paddings of 5, so 135 of content
    // and 175 with margins. Stacked, 30 + 5 + 14 gives 49 of content and 89 in all. The circle
    // takes the diagonal of its 30 x 40 box, which is 50, and centres the empty content at 25.
    // What a shape adds is split between its sides: 8 for the rounded rectangle moves the content
    // from 20 to 24.
    LayoutCase const cases[] = {
        {"text alone: margins 20 each side", {{}, {}, {}, {60, 14}}, LayoutValues(0, -1, 2), {100, 54},
         {20, 20, 80, 34}, {0, 7}, {0, 0}},
        {"picture and text side by side, one padding", {{}, {}, {30, 30}, {60, 14}}, LayoutValues(0, -1, 2),
         {135, 70}, {20, 20, 115, 50}, {0, 0}, {35, 8}},
        {"four parts: three paddings", {{10, 14}, {20, 20}, {30, 30}, {60, 14}}, LayoutValues(0, 0, 2),
         {175, 70}, {20, 20, 155, 50}, {40, 0}, {75, 0}},
        {"text left of the picture, aligned to the bottom", {{}, {}, {30, 30}, {60, 14}}, LayoutValues(1, 2, 2),
         {135, 70}, {20, 20, 115, 50}, {65, 0}, {0, 16}},
        {"circle of 30 x 40 outer", {{}, {}, {}, {0, 0}}, [] {
             auto v = LayoutValues(0, -1, 6);
             v.margins = {15, 20, 15, 20};
             return v;
         }(), {50, 50}, {25, 25, 25, 25}, {0, 0}, {0, 0}},
        {"oval of 30 x 40 outer", {{}, {}, {}, {0, 0}}, [] {
             auto v = LayoutValues(0, -1, 7);
             v.margins = {15, 20, 15, 20};
             return v;
         }(), {2 * ovalR, ovalR}, {ovalR - 15 + 15, (ovalR - 40) / 2 + 20, ovalR, (ovalR - 40) / 2 + 20}, {0, 0},
         {0, 0}},
        {"stacked, picture above, text aligned right", {{}, {}, {80, 30}, {60, 14}}, LayoutValues(2, 5, 2),
         {120, 89}, {20, 20, 100, 69}, {0, 0}, {20, 35}},
        {"stacked, text above, text centred", {{}, {}, {80, 30}, {60, 14}}, LayoutValues(3, 4, 2), {120, 89},
         {20, 20, 100, 69}, {0, 19}, {10, 0}},
        {"rounded rectangle adds 8, content centred", {{}, {}, {}, {60, 14}}, LayoutValues(0, -1, 3), {108, 62},
         {24, 24, 84, 38}, {0, 7}, {0, 0}},
        {"hexagon adds 10 across", {{}, {}, {}, {60, 14}}, LayoutValues(0, -1, 4), {110, 54}, {25, 20, 85, 34},
         {0, 7}, {0, 0}},
        {"arrangement out of range: empty content", {{}, {}, {}, {60, 14}}, LayoutValues(7, -1, 2), {40, 40},
         {20, 20, 20, 20}, {60, 7}, {0, 0}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SKQTopicLayout const layout = KQTopicLayout::Arrange(c.parts, c.values);
        // Sizes and edges get a tolerance because the oval's come from a square root; the part
        // origins are compared exactly.
        EXPECT_NEAR(layout.outer.Width(), c.outer.Width(), 1e-9);
        EXPECT_NEAR(layout.outer.Height(), c.outer.Height(), 1e-9);
        EXPECT_NEAR(layout.content.left, c.content.left, 1e-9);
        EXPECT_NEAR(layout.content.top, c.content.top, 1e-9);
        EXPECT_NEAR(layout.content.right, c.content.right, 1e-9);
        EXPECT_NEAR(layout.content.bottom, c.content.bottom, 1e-9);
        EXPECT_EQ(layout.pictureOrigin, c.picture);
        EXPECT_EQ(layout.textOrigin, c.text);
    }
}

TEST(KQTopicLayoutTest, NumberAndIconsSitAtTheContentBottom)
{
    SKQTopicParts parts;
    parts.number = LSz(10, 14);
    // Three icons of 20 with a gap of 2 between neighbours make 64.
    parts.icons = KQTopicLayout::IconRowSize(3, 20, 20);
    parts.text = LSz(60, 28);
    SKQTopicLayout const layout = KQTopicLayout::Arrange(parts, LayoutValues(0, -1, 2));
    EXPECT_EQ(parts.icons, LSz(64, 20));
    // The text is the tallest part at 28, so the number of 14 starts at 14 and the icons of 20 at
    // 8. Across, the icons start at 10 + 5 = 15 and the text at 15 + 64 + 5 = 84.
    EXPECT_EQ(layout.numberOrigin, LPt(0, 14));
    EXPECT_EQ(layout.iconsOrigin, LPt(15, 8));
    EXPECT_EQ(layout.textOrigin, LPt(84, 0));
    // A row of no icons is empty in both directions, so it counts as an absent part.
    EXPECT_EQ(KQTopicLayout::IconRowSize(0, 20, 20), LSz(0, 0));
}

TEST(KQTopicLayoutTest, ReadsStyleValuesWithDefaults)
{
    // A null style is allowed and yields the defaults, the same margins and padding the table
    // above relies on.
    SKQTopicStyleValues const none = KQTopicLayout::ReadStyle(nullptr);
    EXPECT_EQ(none.margins, TQKRect<double>(20, 20, 20, 20));
    EXPECT_EQ(none.padding, 5.0);
    EXPECT_EQ(none.arrangement, 0);
    EXPECT_EQ(none.alignment, -1);
    EXPECT_EQ(none.shape, 2);

    maptest::MapKernel map;
    // The kernel's default style sets its own padding, shape and alignment, so these differ from
    // the values read without a style.
    SKQTopicStyleValues const kernel = KQTopicLayout::ReadStyle(map.Default());
    EXPECT_EQ(kernel.padding, 10.0);
    EXPECT_EQ(kernel.shape, 1);
    EXPECT_EQ(kernel.alignment, 4);
}

}  // namespace
