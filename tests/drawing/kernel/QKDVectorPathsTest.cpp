/*
 * Builds paths from recorded pictures and checks their groups, pen widths and common bounds
 * without drawing anything. The text is sized by a measurer with fixed metrics, so its bounds can
 * be compared as exact numbers. Build has to run before the groups or bounds are read.
 */
#include <gtest/gtest.h>

#include "QKDVectorPaths.h"
#include "QKDVectorStyleDefaults.h"
#include "VectorTestSupport.h"

namespace {

struct VectorPathsFixture : testing::Test {
    // Builds new paths on each call, so a test can measure the same picture before and after
    // recording into it.
    TQKRect<double> BoundsOf(CQKDVectorFormat const& picture)
    {
        CQKDVectorPaths paths(&measurer);
        paths.Build(picture, defaults);
        return paths.GetLogicBounds();
    }

    vectortest::FixedMetricMeasurer const measurer{};
    CQKDVectorStyleDefaults const defaults{};
    CQKDVectorFormat picture{1.0, true};
};

TEST_F(VectorPathsFixture, AnEmptyPictureHasZeroBounds)
{
    EXPECT_EQ(BoundsOf(picture), TQKRect<double>(0, 0, 0, 0));
    picture.StartRecording();
    // A move without a line makes no geometry; if it counted, the bounds would start at (5, 5).
    picture.MoveTo(5, 5);
    picture.EndRecording();
    EXPECT_EQ(BoundsOf(picture), TQKRect<double>(0, 0, 0, 0));
}

TEST_F(VectorPathsFixture, BoundsCoverGeometryTextAndRaster)
{
    picture.StartRecording();
    picture.StartObject();
    picture.SetPenWidth(3);
    picture.MoveTo(20, 30);
    picture.LineTo(60, 80);
    picture.EndObject();
    picture.StartObject();
    VF_FONT font;
    font.m_size = 10;
    picture.AddFont(font);
    VF_TEXT text;
    text.m_leftTop = TQKPoint<double>(100, 10);
    text.m_text = L"abcdef";
    picture.AddText(text);
    picture.EndObject();
    picture.StartObject();
    VF_RASTER raster;
    raster.m_target = TQKRect<double>(40, 90, 50, 200);
    // Starting at (40, 90), a raster 20 high ends at 110, which is the bottom expected below, not
    // the 200 of the target.
    raster.m_width = 10;
    raster.m_height = 20;
    picture.AddRaster(raster);
    picture.EndObject();
    picture.EndRecording();

    CQKDVectorPaths paths(&measurer);
    paths.Build(picture, defaults);
    ASSERT_EQ(paths.GetGroups().size(), 2u);
    EXPECT_EQ(paths.GetGroups()[0]->width, 3.0);
    // The width 3 belongs to the first object and must not carry over to the next.
    EXPECT_EQ(paths.GetGroups()[1]->width, 1.0);
    // The line without its pen width, the text as measured (6 characters of
    // 5), the raster at its own size since it is not stretched.
    EXPECT_EQ(paths.GetLogicBounds(), TQKRect<double>(20, 10, 130, 110));
}

TEST_F(VectorPathsFixture, FilledGeometriesHaveTheirOwnPaths)
{
    picture.StartRecording();
    picture.MoveTo(10, 10);
    picture.LineTo(50, 10);
    picture.LineTo(50, 40);
    picture.EndGeometry(true, false, false);
    picture.MoveTo(60, 60);
    picture.LineTo(70, 90);
    picture.EndGeometry(true, true);
    picture.EndRecording();
    CQKDVectorPaths paths(&measurer);
    paths.Build(picture, defaults);
    ASSERT_EQ(paths.GetGroups().size(), 1u);
    EXPECT_EQ(paths.GetGroups()[0]->filled.size(), 2u);
    // The first path is the triangle (10, 10), (50, 10), (50, 40). At x = 45 it spans y from 10 to
    // 36.25, so (45, 15) is inside.
    EXPECT_TRUE(paths.GetGroups()[0]->filled[0]->PointInPath(45, 15));
    EXPECT_EQ(paths.GetLogicBounds(), TQKRect<double>(10, 10, 70, 90));
}

}  // namespace
