// Drawing objects recorded as vector pictures: pens and brushes from the
// palette, Bezier pieces of spline segments, raster records holding the
// bitmaps, and one object per shape or bitmap of a group.

#include <gtest/gtest.h>

#include "CGroup.h"
#include "GYBMContext.h"
#include "LegacyPictureRecorder.h"
#include "MindMapPage.h"
#include "QKDVFRaster.h"
#include "QKDVFRecords.h"
#include "QKDVectorFormat.h"

namespace {

using namespace mind_map_page;
using legacy_writer::Segment;

// 254 dots per inch: one pixel per tenth of a millimetre.
constexpr double kOnePixelPerTenth = 1.0;

// Picks the records of one type in recording order. The type code is compared first, which is what
// makes the static_cast valid. The pointers belong to the picture, so it must outlive the returned
// list.
template <class Record>
std::vector<Record const*> RecordsOf(CQKDVectorFormat const& picture)
{
    std::vector<Record const*> found;
    for (std::size_t n = 0; n < picture.GetRecordCount(); ++n)
        if (picture.GetType(n) == Record::kType)
            found.push_back(static_cast<Record const*>(picture.GetRecord(n)));
    return found;
}

// Colours are looked up in the palette of the document passed in, so the paint has to come from
// that same document.
std::unique_ptr<CQKDVectorFormat> Record(CPlenvarDoc& document, CPaint* paint)
{
    LegacyPictureRecorder recorder(document.GetProperties().m_palette, kOnePixelPerTenth);
    return recorder.ConvertToVectorFormat(paint);
}

// Builds a curve segment that ends at (x, y) with (a, b) as its control point in the first two
// cells; the end point is repeated in the last two.
Segment SplineSegment(int kind, double x, double y, double a, double b)
{
    Segment segment;
    segment.kind = kind;
    segment.classCode = kind;
    segment.x = legacy_writer::Cell(x);
    segment.y = legacy_writer::Cell(y);
    segment.cells[0] = legacy_writer::Cell(a);
    segment.cells[1] = legacy_writer::Cell(b);
    segment.cells[2] = legacy_writer::Cell(x);
    segment.cells[3] = legacy_writer::Cell(y);
    return segment;
}

// A 24-bit bitmap of 3 by 2 pixels, rows padded to 12 bytes.
legacy_writer::Bytes Dib24()
{
    // The first 40 bytes are a BITMAPINFOHEADER with little-endian fields: its own size at 0, the
    // width at 4, the height at 8, one plane at 12 and 24 bits per pixel at 14. The values fit in
    // one byte each, and the rest stays zero.
    legacy_writer::Bytes bytes(40, 0);
    bytes[0] = 40;
    bytes[4] = 3;
    bytes[8] = 2;
    bytes[12] = 1;
    bytes[14] = 24;
    // Row 0 holds the bytes 0 to 8 and row 1 the bytes 16 to 24, so a pixel's value tells where it
    // came from. The padding is 0xEE, a value that would stand out if it were read as a pixel.
    for (int row = 0; row < 2; ++row) {
        for (int byte = 0; byte < 9; ++byte)
            bytes.push_back(static_cast<unsigned char>(row * 16 + byte));
        bytes.insert(bytes.end(), 3, 0xEE);
    }
    return bytes;
}

// The box of 30 by 20 tenths differs from the bitmap's 3 by 2 pixels, so a test can tell whether a
// target was taken from the object or from the image.
Object Bitmap(int id, double x, double y)
{
    Object bitmap = Pinned(Object(3), x, y);
    bitmap.paint.id = id;
    bitmap.paint.width = legacy_writer::Cell(30.0);
    bitmap.paint.height = legacy_writer::Cell(20.0);
    bitmap.data = Dib24();
    bitmap.size[0] = 3;
    bitmap.size[1] = 2;
    return bitmap;
}

TEST(PictureRecording, AShapeWithoutLineIsRecordedWithPenWidth0AndOpaqueBrushes)
{
    Object shape = Pinned(legacy_writer::Shape(1));
    shape.paint.line[0] = 0;  // no line
    // A line width is stored even so; the pen must come out with width 0 and not 7.
    shape.paint.line[1] = 7;
    shape.paint.fillForeground = legacy_writer::Cell(5.0);
    auto document = legacy_test::Open(PinnedPage({shape}));
    ASSERT_NE(document, nullptr);
    auto picture = Record(*document, Find(*document, 1));
    auto const pens = RecordsOf<VF_PEN>(*picture);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0]->m_width, 0.0);
    EXPECT_EQ(pens[0]->m_pattern, 0);
    auto const brushes = RecordsOf<VF_BRUSH>(*picture);
    ASSERT_EQ(brushes.size(), 1u);
    GY_COLOR expected;
    // The fill cell holds the palette index 5. The top byte is set because the recorded colour has
    // to be opaque.
    expected = document->GetProperties().m_palette[5] | 0xFF000000u;
    EXPECT_EQ(brushes[0]->m_foreground, expected);
    EXPECT_EQ(RecordsOf<VF_LINE>(*picture).size(), 4u) << "the rectangle's four sides";
}

TEST(PictureRecording, ASplinePieceAfterAnotherMirrorsItsControlPoint)
{
    Object shape = Pinned(legacy_writer::Shape(1));
    legacy_writer::Section curve;
    // The segment of kind 5 draws nothing by itself: it gives the first control point, (10, 0), to
    // the piece after it. Each segment of kind 4 then adds one piece, so three segments make two
    // splines.
    curve.segments = {legacy_writer::StartAt(0, 0), SplineSegment(5, 0, 0, 10, 0), SplineSegment(4, 100, 0, 80, 20),
                      SplineSegment(4, 200, 0, 180, -20)};
    shape.sections = {curve};
    auto document = legacy_test::Open(PinnedPage({shape}));
    ASSERT_NE(document, nullptr);
    auto picture = Record(*document, Find(*document, 1));
    auto const splines = RecordsOf<VF_SPLINE>(*picture);
    ASSERT_EQ(splines.size(), 2u);
    auto const point = [](VF_SPLINE const* spline, int n) {
        return std::pair<double, double>(spline->m_points[n].x, spline->m_points[n].y);
    };
    using P = std::pair<double, double>;
    EXPECT_EQ(point(splines[0], 0), P(0, 0));
    EXPECT_EQ(point(splines[0], 1), P(10, 0));
    EXPECT_EQ(point(splines[0], 2), P(80, 20));
    EXPECT_EQ(point(splines[0], 3), P(100, 0));
    EXPECT_EQ(point(splines[1], 0), P(100, 0));
    // The first control point is twice the joint minus the previous control point: 2 * 100 - 80 =
    // 120 and 2 * 0 - 20 = -20.
    EXPECT_EQ(point(splines[1], 1), P(120, -20)) << "(80, 20) mirrored about (100, 0)";
    EXPECT_EQ(point(splines[1], 2), P(180, -20));
    EXPECT_EQ(point(splines[1], 3), P(200, 0));
}

TEST(PictureRecording, AGroupOfAShapeAndABitmapIsTwoObjectsInChildOrder)
{
    Object group = Pinned(Object(1));
    group.paint.id = 5;
    group.children = {Pinned(legacy_writer::Shape(6)), Bitmap(7, 40.0, 60.0)};
    auto document = legacy_test::Open(PinnedPage({group}));
    ASSERT_NE(document, nullptr);
    auto picture = Record(*document, Find(*document, 5));
    CQKDVectorFormat::ShapeRange object;
    std::vector<bool> rasters;
    // The range serves as the cursor: getNextShape goes on from the object it holds, so it must
    // not be changed inside the loop.
    for (bool more = picture->getFirstShape(object); more; more = picture->getNextShape(object))
        rasters.push_back(picture->isRasterShape(object));
    EXPECT_EQ(rasters, (std::vector<bool>{false, true}));
    auto const raster = RecordsOf<VF_RASTER>(*picture);
    ASSERT_EQ(raster.size(), 1u);
    ASSERT_NE(raster[0]->GetBMContext(), nullptr) << "the record holds the bitmap";
    GYBMContext const& bitmap = *raster[0]->GetBMContext();
    ASSERT_EQ(bitmap.GetWidth(), 3);
    ASSERT_EQ(bitmap.GetHeight(), 2);
    // The file's last row comes first, its three pixels without padding.
    unsigned char const* top = bitmap.GetImagePixels();
    // A positive height means that the rows are stored from the bottom up, so row 1 with 16 to 24
    // is the top one. The three bytes of a pixel keep their order and an alpha of 255 follows
    // them.
    EXPECT_EQ(std::vector<unsigned char>(top, top + 12),
              (std::vector<unsigned char>{16, 17, 18, 255, 19, 20, 21, 255, 22, 23, 24, 255}));
    // At one pixel per tenth the target is the object's box: 40 + 30 = 70 and 60 + 20 = 80.
    EXPECT_DOUBLE_EQ(raster[0]->m_target.left, 40.0);
    EXPECT_DOUBLE_EQ(raster[0]->m_target.top, 60.0);
    EXPECT_DOUBLE_EQ(raster[0]->m_target.right, 70.0);
    EXPECT_DOUBLE_EQ(raster[0]->m_target.bottom, 80.0);
    EXPECT_DOUBLE_EQ(picture->getBounds().left, 0.0);
}

TEST(PictureRecording, TheFrameFollowsTheDisplayScaleAndPointsAreRelativeToIt)
{
    auto document = legacy_test::Open(PinnedPage({Pinned(legacy_writer::Shape(1), 100.0, 50.0)}));
    ASSERT_NE(document, nullptr);
    LegacyPictureRecorder recorder(document->GetProperties().m_palette, 0.5);
    auto picture = recorder.ConvertToVectorFormat(Find(*document, 1));
    // The shape lies at (100, 50) tenths, so half a pixel per tenth puts the frame at (50, 25).
    EXPECT_DOUBLE_EQ(picture->getBounds().left, 50.0);
    EXPECT_DOUBLE_EQ(picture->getBounds().top, 25.0);
    auto const lines = RecordsOf<VF_LINE>(*picture);
    ASSERT_FALSE(lines.empty());
    EXPECT_DOUBLE_EQ(lines[0]->m_point.x, 50.0) << "the rectangle's (100, 0) at half a pixel per tenth";
    // The 25 of the frame's top is not in the point; a point relative to the page would have y =
    // 25 here.
    EXPECT_DOUBLE_EQ(lines[0]->m_point.y, 0.0);
}

}  // namespace
