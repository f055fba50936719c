#pragma once
// The record classes of a recorded vector picture, except the raster
// (QKDVFRaster.h). Points are in the picture's own coordinates; angles are
// radians; colours are GY_COLOR values. Defaults are those of a new record.

#include <string>
#include <vector>

#include "GY_COLOR.h"
#include "QKDVFRecord.h"
#include "TQKPoint.h"

// Brackets and markers without fields.
class VF_GEND : public TVFRecord<VF_GEND, VF_TYPE::GEnd> {};
class VF_SBEGIN : public TVFRecord<VF_SBEGIN, VF_TYPE::SBegin> {};
class VF_SEND : public TVFRecord<VF_SEND, VF_TYPE::SEnd> {};
class VF_PATH_BEGIN : public TVFRecord<VF_PATH_BEGIN, VF_TYPE::PathBegin> {};
class VF_PATH_END : public TVFRecord<VF_PATH_END, VF_TYPE::PathEnd> {};

// A record of one point: the end of a line segment, or a geometry's start.
template <class Derived, VF_TYPE Type>
class TVFPointRecord : public TVFRecord<Derived, Type> {
public:
    TVFPointRecord() = default;
    explicit TVFPointRecord(TQKPoint<double> const& point) : m_point(point) {}

    void Serialize(CQKArch& archive) override { m_point.Serialize(archive); }
    QKULong MinArchiveBytes() const override { return 16; }
    void Scale(double sx, double sy) override
    {
        m_point.x *= sx;
        m_point.y *= sy;
    }

    TQKPoint<double> m_point{0.0, 0.0};
};

class VF_LINE : public TVFPointRecord<VF_LINE, VF_TYPE::Line> {
public:
    using TVFPointRecord::TVFPointRecord;
};

class VF_GSTART : public TVFPointRecord<VF_GSTART, VF_TYPE::GStart> {
public:
    using TVFPointRecord::TVFPointRecord;
};

class VF_ARC : public TVFRecord<VF_ARC, VF_TYPE::Arc> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 56; }
    void Scale(double sx, double sy) override;

    TQKPoint<double> m_p1{0.0, 0.0};
    TQKPoint<double> m_p2{0.0, 0.0};
    double m_startAngle = 0.0;
    // Kept and saved; drawing does not use it.
    double m_secondAngle = 0.0;
    double m_sweepAngle = 0.0;
};

class VF_GBEGIN : public TVFRecord<VF_GBEGIN, VF_TYPE::GBegin> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 2; }

    bool m_fill = false;
    bool m_stroke = false;
};

class VF_TEXT : public TVFRecord<VF_TEXT, VF_TYPE::Text> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 37; }
    void Scale(double sx, double sy) override;

    TQKPoint<double> m_leftTop{0.0, 0.0};
    TQKPoint<double> m_rightBottom{0.0, 0.0};
    std::wstring m_text;
    bool m_heightLimited = true;
};

class VF_SPLINE : public TVFRecord<VF_SPLINE, VF_TYPE::Spline> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 64; }
    void Scale(double sx, double sy) override;

    // Start, the two control points, end.
    TQKPoint<double> m_points[4]{};
};

class VF_RECT : public TVFRecord<VF_RECT, VF_TYPE::Rect> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 32; }
    void Scale(double sx, double sy) override;

    TQKPoint<double> m_leftTop{0.0, 0.0};
    TQKPoint<double> m_rightBottom{0.0, 0.0};
};

class VF_ELLIPSE : public TVFRecord<VF_ELLIPSE, VF_TYPE::Ellipse, VF_RECT> {};

class VF_POLYLINE : public TVFRecord<VF_POLYLINE, VF_TYPE::Polyline> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 4; }
    void Scale(double sx, double sy) override;

    int Count() const { return static_cast<int>(m_points.size()); }

    std::vector<TQKPoint<double>> m_points;
};

class VF_PEN : public TVFRecord<VF_PEN, VF_TYPE::Pen> {
public:
    VF_PEN() { m_color = 0xFF000000u; }
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 8 + 12; }

    GY_COLOR m_color;
    double m_width = 1.0;
    QKLong m_pattern = 1;
};

class VF_BRUSH : public TVFRecord<VF_BRUSH, VF_TYPE::Brush> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 8 + 8 + 4; }

    QKLong m_pattern = 1;
    GY_COLOR m_foreground;
    GY_COLOR m_background;
};

class VF_SHADOW : public TVFRecord<VF_SHADOW, VF_TYPE::Shadow> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 20 + 16; }

    VF_BRUSH m_brush;
    double m_angle = 0.0;
    double m_distance = 0.0;
};

class VF_FONT : public TVFRecord<VF_FONT, VF_TYPE::Font> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 8 + 4 + 8 + 8 + 4 + 1 + 4; }
    // The size follows the smaller factor, so text never outgrows its box.
    void Scale(double sx, double sy) override;

    QKLong m_style = 0;
    // Neither 8-bit value is drawn; only the second is saved.
    std::uint8_t m_unsavedByte = 0;
    std::uint8_t m_savedByte = 0;
    double m_size = 0.0;
    std::wstring m_faceName;
    // Saved and copied; drawing does not read it.
    double m_secondSize = 0.0;
    GY_COLOR m_color;
    QKLong m_textFlags = 0;
};

class VF_TEXTCOLORS : public TVFRecord<VF_TEXTCOLORS, VF_TYPE::TextColors> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 16; }

    GY_COLOR m_text;
    GY_COLOR m_background;
};

// A clip polygon, held, copied and saved unchanged.
class VF_CLIP : public TVFRecord<VF_CLIP, VF_TYPE::Clip> {
public:
    void Serialize(CQKArch& archive) override;
    QKULong MinArchiveBytes() const override { return 8; }

    QKULong m_mode = 0;
    std::vector<TQKPoint<double>> m_points;
};

// The recorder's marker of a call out of place; its text is not saved.
class VF_ASSERT : public TVFRecord<VF_ASSERT, VF_TYPE::Assert> {
public:
    VF_ASSERT() = default;
    explicit VF_ASSERT(char const* text);

    char const* Text() const { return m_text; }

private:
    char m_text[21]{};
};
