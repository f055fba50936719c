#pragma once
// The drawing of an older document's object as a recorded vector picture:
// shape outlines become geometries of lines and Bezier pieces (arcs as
// their drawn points), bitmaps raster records holding their pictures.
// Page coordinates (tenths of a millimetre) become pixels at the display's
// scale, relative to the picture's frame: from the object's origin to the
// far corner of its clip box.

#include <cstdint>
#include <memory>

class CBmp;
struct CDPoint;
class CPaint;
class CParSegment;
class CQKDVectorFormat;
class CShape;
struct GEOMETRY;

class LegacyPictureRecorder {
public:
    // palette: the document's 256 colours; scale: pixels per tenth of a
    // millimetre.
    LegacyPictureRecorder(std::uint32_t const* palette, double scale);

    // A new picture of the paint (groups with everything under them).
    std::unique_ptr<CQKDVectorFormat> ConvertToVectorFormat(CPaint* paint);

private:
    struct Frame {
        double left = 0.0;
        double top = 0.0;
    };

    void ConvertToVF(CPaint* paint, CQKDVectorFormat& picture);
    void ConvertPaintToVF(CPaint* paint, CQKDVectorFormat& picture);
    void ConvertShapeToVF(CShape* shape, CQKDVectorFormat& picture);
    void ConvertGeometryToVF(CShape* shape, GEOMETRY& section, CQKDVectorFormat& picture);
    void ConvertDrawPointToVF(CParSegment& segment, CQKDVectorFormat& picture);
    void ConvertBmpToVF(CBmp* bitmap, CQKDVectorFormat& picture);
    // A page point in the frame's pixels.
    CDPoint UPoint2Pix(CDPoint point) const;

    std::uint32_t const* m_palette;
    double m_scale;
    Frame m_frame;
};
