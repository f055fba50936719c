/*
 * Gives the record classes their archive form and scaling, and makes a default record from a type
 * number. Each Serialize runs the same field list for writing and reading, so the order of its
 * lines is the archive format and a change there makes existing archives unreadable. Records with
 * a variable number of points put the count in front and leave the check of it to VFPoints. Scale
 * touches only what depends on the picture's size; records without an override keep their values.
 */
#include "QKDVFRecords.h"

#include <algorithm>
#include <cstring>

#include "CQKArch.h"
#include "QKDVFRaster.h"
#include "QKDVFRecordField.h"

void VF_ARC::Serialize(CQKArch& archive)
{
    m_p1.Serialize(archive);
    m_p2.Serialize(archive);
    VFField(archive, m_startAngle);
    VFField(archive, m_secondAngle);
    VFField(archive, m_sweepAngle);
}

void VF_ARC::Scale(double sx, double sy)
{
    // The angles stay as they are, even when the two factors differ.
    VFScalePoint(m_p1, sx, sy);
    VFScalePoint(m_p2, sx, sy);
}

void VF_GBEGIN::Serialize(CQKArch& archive)
{
    VFField(archive, m_fill);
    VFField(archive, m_stroke);
}

void VF_TEXT::Serialize(CQKArch& archive)
{
    m_leftTop.Serialize(archive);
    m_rightBottom.Serialize(archive);
    VFField(archive, m_heightLimited);
    VFField(archive, m_text);
}

void VF_TEXT::Scale(double sx, double sy)
{
    VFScalePoint(m_leftTop, sx, sy);
    VFScalePoint(m_rightBottom, sx, sy);
}

void VF_SPLINE::Serialize(CQKArch& archive)
{
    // The number of points is fixed at four, so no count is stored: 4 points of 16 bytes make the
    // 64 of MinArchiveBytes.
    for (auto& point : m_points)
        point.Serialize(archive);
}

void VF_SPLINE::Scale(double sx, double sy)
{
    for (auto& point : m_points)
        VFScalePoint(point, sx, sy);
}

// VF_ELLIPSE inherits this form and the scaling below; only its type number tells the two apart in
// the archive.
void VF_RECT::Serialize(CQKArch& archive)
{
    m_leftTop.Serialize(archive);
    m_rightBottom.Serialize(archive);
}

void VF_RECT::Scale(double sx, double sy)
{
    VFScalePoint(m_leftTop, sx, sy);
    VFScalePoint(m_rightBottom, sx, sy);
}

void VF_POLYLINE::Serialize(CQKArch& archive)
{
    // When reading, the archived count replaces this one before VFPoints checks it and sizes the
    // vector.
    QKLong count = Count();
    VFField(archive, count);
    VFPoints(archive, m_points, count);
}

void VF_POLYLINE::Scale(double sx, double sy)
{
    for (auto& point : m_points)
        VFScalePoint(point, sx, sy);
}

void VF_PEN::Serialize(CQKArch& archive)
{
    m_color.Serialize(archive);
    VFField(archive, m_width);
    VFField(archive, m_pattern);
}

void VF_BRUSH::Serialize(CQKArch& archive)
{
    m_foreground.Serialize(archive);
    m_background.Serialize(archive);
    VFField(archive, m_pattern);
}

void VF_SHADOW::Serialize(CQKArch& archive)
{
    // The brush's fields are written in place without a type number, which gives the first 20
    // bytes of the minimum.
    m_brush.Serialize(archive);
    VFField(archive, m_angle);
    VFField(archive, m_distance);
}

void VF_FONT::Serialize(CQKArch& archive)
{
    m_color.Serialize(archive);
    VFField(archive, m_style);
    VFField(archive, m_size);
    VFField(archive, m_secondSize);
    VFField(archive, m_faceName);
    VFField(archive, m_savedByte);
    VFField(archive, m_textFlags);
}

void VF_FONT::Scale(double sx, double sy)
{
    // A size of 12 scaled by 2 and 0.5 becomes 6. m_secondSize is left alone.
    m_size *= std::min(sx, sy);
}

void VF_TEXTCOLORS::Serialize(CQKArch& archive)
{
    m_text.Serialize(archive);
    m_background.Serialize(archive);
}

void VF_CLIP::Serialize(CQKArch& archive)
{
    // Unsigned here, while VF_POLYLINE stores a signed count; the mode comes before it.
    QKULong count = static_cast<QKULong>(m_points.size());
    VFField(archive, m_mode);
    VFField(archive, count);
    VFPoints(archive, m_points, count);
}

VF_ASSERT::VF_ASSERT(char const* text)
{
    // At most 20 characters are copied. The array starts zeroed and its last byte is not written,
    // so longer text is cut but still terminated; null leaves it empty.
    if (text != nullptr)
        std::strncpy(m_text, text, sizeof m_text - 1);
}

namespace {

template <class Record>
std::unique_ptr<VF_RECORD> MakeVFRecord()
{
    // One instance per record class gives the table entries a common signature.
    return std::make_unique<Record>();
}

using VFRecordFactory = std::unique_ptr<VF_RECORD> (*)();

// In type order, 0 to 21.
constexpr VFRecordFactory kVFRecordFactories[kVFTypeCount] = {
    MakeVFRecord<VF_LINE>,       MakeVFRecord<VF_ARC>,        MakeVFRecord<VF_GBEGIN>,
    MakeVFRecord<VF_GSTART>,     MakeVFRecord<VF_GEND>,       MakeVFRecord<VF_SBEGIN>,
    MakeVFRecord<VF_SEND>,       MakeVFRecord<VF_TEXT>,       MakeVFRecord<VF_RASTER>,
    MakeVFRecord<VF_SPLINE>,     MakeVFRecord<VF_ELLIPSE>,    MakeVFRecord<VF_RECT>,
    MakeVFRecord<VF_POLYLINE>,   MakeVFRecord<VF_PEN>,        MakeVFRecord<VF_BRUSH>,
    MakeVFRecord<VF_SHADOW>,     MakeVFRecord<VF_FONT>,       MakeVFRecord<VF_TEXTCOLORS>,
    MakeVFRecord<VF_PATH_BEGIN>, MakeVFRecord<VF_PATH_END>,   MakeVFRecord<VF_CLIP>,
    MakeVFRecord<VF_ASSERT>,
};

}  // namespace

std::unique_ptr<VF_RECORD> CreateRecordByType(int type)
{
    if (type < 0 || type >= kVFTypeCount)
        return nullptr;
    // The type number is the index, so the table must keep the order of VF_TYPE. A table with too
    // few entries would still compile and leave null pointers at its end.
    return kVFRecordFactories[type]();
}
