/*
 * Records a paint, with the paints nested in it, as a vector picture of lines, splines and
 * rasters. ConvertToVectorFormat fixes the frame, then the paints are walked one by one and each
 * is drawn according to its class. Positions are brought to page coordinates and then, by
 * UPoint2Pix, to scaled units relative to the frame's corner. That last step reads m_frame, so the
 * frame must be set before anything is recorded.
 */
#include "LegacyPictureRecorder.h"

#include "CBmp.h"
#include "CDPoint.h"
#include "CGroup.h"
#include "CParSegment.h"
#include "CShape.h"
#include "GEOMETRY.h"
#include "GY_COLOR.h"
#include "LegacyBitmap.h"
#include "QKDVFRaster.h"
#include "QKDVFRecords.h"
#include "QKDVectorFormat.h"
#include "TQKRect.h"

namespace {

constexpr std::uint32_t kOpaqueBrush = 0xFF000000u;

GY_COLOR PictureColour(std::uint32_t value)
{
    GY_COLOR colour;
    colour = value;
    return colour;
}

// The paint's local origin on the page.
CDPoint PaintPageOrigin(CPaint const& paint)
{
    CDPoint origin;
    paint.DoFlip(&origin);
    return paint.Global(origin);
}

}  // namespace

LegacyPictureRecorder::LegacyPictureRecorder(std::uint32_t const* palette, double scale)
    : m_palette(palette), m_scale(scale)
{
}

// The paint must not be null. Each call overwrites m_frame, so one recorder can serve several
// paints in turn but not two at the same time.
std::unique_ptr<CQKDVectorFormat> LegacyPictureRecorder::ConvertToVectorFormat(CPaint* paint)
{
    auto picture = std::make_unique<CQKDVectorFormat>(1.0, true);
    CDPoint const origin = PaintPageOrigin(*paint);
    CDPoint const far = paint->GetClipMax();
    TQKRect<double> const frame(origin.x * m_scale, origin.y * m_scale, far.x * m_scale, far.y * m_scale);
    m_frame = {frame.left, frame.top};
    picture->StartRecording();
    ConvertToVF(paint, *picture);
    picture->EndRecording();
    // Recorded points are relative to the frame's corner, which the
    // picture keeps as its zero point and bounds.
    picture->setZero(TQKPoint<double>(frame.left, frame.top));
    picture->setBounds(frame);
    return picture;
}

void LegacyPictureRecorder::ConvertToVF(CPaint* paint, CQKDVectorFormat& picture)
{
    // Groups nest as deep as the reader allowed; a list of paints still to
    // record keeps the stack flat, children in order.
    std::vector<CPaint*> pending{paint};
    while (!pending.empty()) {
        CPaint* current = pending.back();
        pending.pop_back();
        if (auto* group = dynamic_cast<CGroup*>(current)) {
            // Pushed last to first, so that the first child is popped next: a group of A, a group
            // of B and C, and D records as A, B, C, D.
            for (int n = group->GetChildCount() - 1; n >= 0; --n)
                pending.push_back(group->GetChild(n));
        } else {
            ConvertPaintToVF(current, picture);
        }
    }
}

void LegacyPictureRecorder::ConvertPaintToVF(CPaint* paint, CQKDVectorFormat& picture)
{
    switch (paint->GetIDClass()) {
    case CPaint::kShape:
    case CPaint::kConnector:
        // The class id only picks the branch; a paint that turns out not to be a CShape draws
        // nothing.
        if (auto* shape = dynamic_cast<CShape*>(paint))
            ConvertShapeToVF(shape, picture);
        break;
    case CPaint::kBmp:
        if (auto* bitmap = dynamic_cast<CBmp*>(paint))
            ConvertBmpToVF(bitmap, picture);
        break;
    default:  // guides, embedded objects and metafiles draw nothing here
        break;
    }
}

void LegacyPictureRecorder::ConvertShapeToVF(CShape* shape, CQKDVectorFormat& picture)
{
    // Tested before StartObject, so a shape with nothing visible leaves no empty object in the
    // picture.
    if (!shape->IsVisibleAnyGeometry())
        return;
    picture.StartObject();
    PAINT_ATTR const& line = shape->m_line;
    picture.SetPenColor(PictureColour(m_palette[line.lineColour]));
    // A line of pattern 0 is recorded with width 0, whatever width the shape stores; other widths
    // scale like the coordinates.
    picture.SetPenWidth(line.linePattern == 0 ? 0.0 : line.lineWidth * m_scale);
    picture.SetPenPattern(line.linePattern);
    // The cast keeps the index within 0 to 255, so the palette must have an entry for each of
    // those. The mask sets the top byte: 0x00336699 becomes 0xFF336699. The pen colour above is
    // taken as the palette has it.
    picture.SetBrushFgndColor(PictureColour(m_palette[static_cast<std::uint8_t>(shape->m_fill.GetData())] | kOpaqueBrush));
    picture.SetBrushBgndColor(PictureColour(m_palette[shape->m_fill.background] | kOpaqueBrush));
    picture.SetBrushPattern(shape->m_fill.fillPattern);
    for (auto const& section : shape->m_geometry) {
        if (section->visible.GetData() == 0)
            continue;
        ConvertGeometryToVF(shape, *section, picture);
        // Filling is decided for each section, while the pen and brush set above serve the whole
        // shape.
        picture.EndGeometry(section->filled.GetData() != 0, true, false);
    }
    picture.EndObject();
}

void LegacyPictureRecorder::ConvertGeometryToVF(CShape* shape, GEOMETRY& section, CQKDVectorFormat& picture)
{
    auto const pixel = [&](CParSegment const& segment, double x, double y) {
        // A segment that names a shape of its own is mapped through that shape instead of the one
        // being drawn.
        CPaint const* owner = segment.m_shape != nullptr ? segment.m_shape : shape;
        CDPoint const point = UPoint2Pix(owner->Global(CDPoint{x, y}));
        return TQKPoint<double>(point.x, point.y);
    };
    auto const end = [&](CParSegment const& segment) {
        return pixel(segment, segment.m_x.GetData(), segment.m_y.GetData());
    };
    auto const control = [&](CParSegment const& segment) {
        return pixel(segment, segment.m_cells[0].GetData(), segment.m_cells[1].GetData());
    };
    // Kept outside the loop because kSplineStart fills points 0 and 1 (start and first control),
    // and the kSpline after it adds 2 and 3 (second control and end) before the piece is recorded.
    VF_SPLINE spline;
    CParSegment const* previous = nullptr;
    bool started = false;
    for (auto const& owned : section.segments) {
        CParSegment& segment = *owned;
        switch (segment.m_kind) {
        case CParSegment::kStart: {
            TQKPoint<double> const point = end(segment);
            picture.BeginGeometry(point.x, point.y);
            break;
        }
        case CParSegment::kLine:
            segment.RefreshParam();
            picture.LineTo(end(segment));
            break;
        case CParSegment::kArc:
        case CParSegment::kEllipticalArc:
            segment.RefreshParam();
            ConvertDrawPointToVF(segment, picture);
            break;
        case CParSegment::kSplineStart:
            spline.m_points[0] = end(segment);
            spline.m_points[1] = control(segment);
            started = true;
            break;
        case CParSegment::kSpline:
            // With neither a start nor an earlier piece there is nothing to take points 0 and 1
            // from, so the segment is skipped.
            if (!started && previous == nullptr)
                break;
            spline.m_points[3] = end(segment);
            if (!started) {
                // The piece goes on smoothly from the one before: its first
                // control point mirrors that piece's second about their
                // shared point.
                double const x = previous->m_x.GetData();
                double const y = previous->m_y.GetData();
                spline.m_points[0] = pixel(*previous, x, y);
                // Mirrored in local coordinates and only then mapped: with the shared point at
                // (10, 10) and the earlier control at (8, 6), the new control is (12, 14).
                spline.m_points[1] = pixel(*previous, 2 * x - previous->m_cells[0].GetData(),
                                           2 * y - previous->m_cells[1].GetData());
            }
            spline.m_points[2] = control(segment);
            picture.AddSpline(spline);
            // Remembered so that a following kSpline can continue from this piece; clearing
            // started sends it down the mirroring path.
            previous = &segment;
            started = false;
            break;
        default:
            break;
        }
    }
}

void LegacyPictureRecorder::ConvertDrawPointToVF(CParSegment& segment, CQKDVectorFormat& picture)
{
    // Must run before m_points is read. These points skip Global, unlike the ends of lines and
    // splines, so they are taken to be page coordinates already.
    segment.SetDrawPoint();
    for (CDPoint const& drawn : segment.m_points) {
        CDPoint const point = UPoint2Pix(drawn);
        picture.LineTo(point.x, point.y);
    }
}

void LegacyPictureRecorder::ConvertBmpToVF(CBmp* bitmap, CQKDVectorFormat& picture)
{
    picture.StartObject();
    VF_RASTER raster;
    double const w = bitmap->m_transform.width.GetData() * m_scale;
    double const h = bitmap->m_transform.height.GetData() * m_scale;
    // The record holds the bitmap from now on.
    raster.SetBMContext(GYBMContextShared(legacy_picture::CreateContextFromBmp(bitmap)));
    // Only the corner goes through UPoint2Pix; width and height are lengths, which are scaled but
    // must not be shifted by the frame.
    CDPoint const corner = UPoint2Pix(bitmap->Global(CDPoint{}));
    raster.m_target = TQKRect<double>(corner.x, corner.y, corner.x + w, corner.y + h);
    raster.m_stretched = true;
    raster.m_width = w;
    raster.m_height = h;
    // The target rectangle stays upright, and the turn is handed over separately as this angle.
    raster.m_angle = bitmap->GetGlobalAngle();
    picture.AddRaster(raster);
    picture.EndObject();
}

// Scales first and shifts second, because the frame is already in scaled units. At scale 0.5 with
// the frame's corner at (50, 20), page point (120, 60) becomes (60 - 50, 30 - 20) = (10, 10).
CDPoint LegacyPictureRecorder::UPoint2Pix(CDPoint point) const
{
    return {point.x * m_scale - m_frame.left, point.y * m_scale - m_frame.top};
}
