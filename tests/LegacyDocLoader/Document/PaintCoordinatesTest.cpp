// A paint's placement: local to page and back, flips, rotation, its box
// mirrored by its flips, and its bounds widened by the document's shadow.

#include <cmath>

#include <gtest/gtest.h>

#include "CDocProperties.h"
#include "CPaint.h"
#include "CTool.h"

namespace {

// Checks how CPaint turns a point in its own box into a group, page or screen point and back, and
// how it reports its bounds. The placement cells are filled by hand, so the expected numbers can
// be worked out from origin, size, pin offset, flips and angle. Page conversions run without a
// CTool; the pixel checks set one first. The later tests move on to clip boxes, which are merged
// through a caller-held first flag, and to the frame points used for selection.
struct PaintPlacement {
    char const* name;
    bool flipX;
    bool flipY;
    double angle;
    CDPoint local;
    CDPoint page;
};

// The offset of -5, -5 is half the 10 by 10 size, so local (5, 5) is the pin and lands on the
// origin (10, 20). Flips and rotation therefore leave that point where it is.
void Place(CPaint& paint, PaintPlacement const& row)
{
    paint.m_transform.originX.SetData(10);
    paint.m_transform.originY.SetData(20);
    paint.m_transform.width.SetData(10);
    paint.m_transform.height.SetData(10);
    paint.m_transform.flipX.SetData(row.flipX ? 1 : 0);
    paint.m_transform.flipY.SetData(row.flipY ? 1 : 0);
    paint.m_transform.angle.SetData(row.angle);
    paint.SetMyPos({-5, -5});
}

TEST(PaintCoordinatesTest, LocalToPageAndBack)
{
    // Both flips with a half turn, traced: (6, 7) mirrors in the 10 by 10 box to (4, 3), the
    // offset makes it (-1, -2), the half turn (1, 2), and the origin (11, 22). Mirroring comes
    // before rotation.
    PaintPlacement const rows[] = {
        {"pin to origin", false, false, 0.0, {5, 5}, {10, 20}},
        {"flip X", true, false, 0.0, {6, 5}, {9, 20}},
        {"flip Y", false, true, 0.0, {5, 7}, {10, 18}},
        {"quarter turn", false, false, M_PI / 2, {6, 5}, {10, 21}},
        {"both flips, half turn", true, true, M_PI, {6, 7}, {11, 22}},
    };
    for (PaintPlacement const& row : rows) {
        CPaint paint;
        Place(paint, row);
        CDPoint const page = paint.Global(row.local);
        EXPECT_NEAR(page.x, row.page.x, 1e-12) << row.name;
        EXPECT_NEAR(page.y, row.page.y, 1e-12) << row.name;
        CDPoint const back = paint.Local(page);
        EXPECT_NEAR(back.x, row.local.x, 1e-12) << row.name;
        EXPECT_NEAR(back.y, row.local.y, 1e-12) << row.name;
        EXPECT_EQ(paint.LPtoUP(row.local), page) << row.name;
    }
}

TEST(PaintCoordinatesTest, ParentPlacementAndScreenPoints)
{
    CPaint paint;
    Place(paint, {"", false, false, 0.0, {}, {}});
    CPos parent;
    parent.x = 100;
    parent.angle = M_PI / 2;
    paint.SetPos(&parent);
    // (10, 20) in the group turned a quarter and moved 100 across.
    CDPoint const page = paint.Global(CDPoint{5, 5});
    EXPECT_NEAR(page.x, 80, 1e-12);
    EXPECT_NEAR(page.y, 10, 1e-12);
    // LPtoGP stops at the parent's coordinates, so the group's turn and shift do not show here,
    // while Global above includes them.
    EXPECT_EQ(paint.LPtoGP(CDPoint{5, 5}), (CDPoint{10, 20}));
    EXPECT_DOUBLE_EQ(paint.GetGlobalAngle(), M_PI / 2);
    CTool tool;
    paint.SetTool(&tool);
    // Page (80, 10) becomes pixel (24, 3), which is 0.3 pixel per unit with a fresh CTool.
    EXPECT_EQ(paint.CalcDrawPoint(CDPoint{5, 5}), CPoint(24, 3));
    CDPoint const screen = paint.CalcDrawPointD(CDPoint{5, 5});
    EXPECT_NEAR(screen.x, 24, 1e-12);
    EXPECT_NEAR(screen.y, 3, 1e-12);
}

TEST(PaintCoordinatesTest, FlipsMirrorInsideTheBox)
{
    CPaint paint;
    paint.m_transform.width.SetData(10);
    paint.m_transform.height.SetData(4);
    paint.m_transform.flipX.SetData(1);
    paint.m_transform.flipY.SetData(1);
    CDPoint p{2, 3};
    // Mirroring subtracts from the size: x is 10 - 2 = 8 and y is 4 - 3 = 1.
    EXPECT_EQ(*paint.DoFlip(&p), (CDPoint{8, 1}));
    paint.m_transform.flipY.SetData(0);
    p = {2, 3};
    EXPECT_EQ(*paint.DoFlip(&p), (CDPoint{8, 3}));
}

TEST(PaintCoordinatesTest, ShadowWidensTheBoxAndMergesAreFirstCopies)
{
    CDocProperties properties(nullptr);
    properties.m_shadowOffsetX = 20;
    properties.m_shadowOffsetY = -20;
    CTool tool;
    tool.SetDocProperties(&properties);
    CPaint paint;
    paint.SetTool(&tool);
    paint.m_clipMin = {0, 0};
    paint.m_clipMax = {100, 50};
    paint.m_fill.shadowPattern = 1;
    // The result is the union of the box and its shifted copy: (0, 0)-(100, 50) moved by (20, -20)
    // is (20, -20)-(120, 30), so only the top of y and the right of x grow.
    EXPECT_TRUE(paint.SetClipMinMax());
    EXPECT_EQ(paint.GetClipMin(), (CDPoint{0, -20}));
    EXPECT_EQ(paint.GetClipMax(), (CDPoint{120, 50}));

    // Without a shadow the box stays as read.
    paint.m_fill.shadowPattern = 0;
    EXPECT_TRUE(paint.SetClipMinMax());
    EXPECT_EQ(paint.GetClipMax(), (CDPoint{120, 50}));

    // First copies even a smaller box; later ones widen.
    CDPoint min{-1000, -1000};
    CDPoint max{1000, 1000};
    bool first = true;
    paint.UpdateGlobMinMax(&min, &max, first);
    EXPECT_FALSE(first);
    EXPECT_EQ(min, (CDPoint{0, -20}));
    EXPECT_EQ(max, (CDPoint{120, 50}));
    paint.m_clipMin = {-5, 0};
    paint.m_clipMax = {10, 60};
    paint.UpdateGlobMinMax(&min, &max, first);
    EXPECT_EQ(min, (CDPoint{-5, -20}));
    EXPECT_EQ(max, (CDPoint{120, 60}));

    // Drawing flag 8 keeps a paint out of an export's box.
    paint.m_drawFlags = 8;
    // The merge above cleared the flag. A skipped paint must leave it set, or the next paint would
    // widen stale bounds instead of copying its own.
    first = true;
    EXPECT_FALSE(paint.GetClipMinMaxForExport(min, max, first));
    EXPECT_TRUE(first);
}

}  // namespace

namespace {

TEST(PaintCoordinatesTest, LocateRectangleAndFramePoints)
{
    CTool tool;
    CPaint paint;
    paint.SetTool(&tool);
    paint.m_transform.width.SetData(100);
    paint.m_transform.height.SetData(0);
    paint.m_transform.originX.SetData(50);
    paint.m_transform.originY.SetData(50);
    paint.SetMyPos({-50, 0});
    paint.PrepareAll(&tool);
    CRect rect;
    paint.InitLocateRect(rect);
    // 0..100 across at y 50, in pixels; no height widens to one.
    EXPECT_EQ(rect, CRect(0, 15, 30, 16));
    paint.SetVisible(false);
    for (CDotPoint const& point : paint.m_frame)
        EXPECT_EQ(point.visible, 0);
    // Set by hand so that the 0 expected below must come from PrepareBoundRect and not from the
    // initial value.
    paint.m_frame[3].second = 1;
    paint.PrepareBoundRect();
    EXPECT_EQ(paint.m_frame[3].second, 0);
}

}  // namespace
