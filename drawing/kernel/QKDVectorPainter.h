#pragma once
// Plays a recorded vector picture into a graphics device, object by object:
// geometries as one path per object (fill under stroke, the shadow under
// both), texts on one line or in their box, rasters at their target. An
// object without its own pen, brush, shadow, font or text colours takes the
// ones the previous objects of the same pass set, and failing those the
// style's. The selection frame is the drawing's, not the painter's.

#include <optional>

#include "CGYBrush.h"
#include "CGYFont.h"
#include "CGYPen.h"
#include "QKDVectorFormat.h"

class IGYGraphics;
class IQKDVectorStyle;

class CQKDVectorPainter {
public:
    CQKDVectorPainter(CQKDVectorFormat const& picture, IQKDVectorStyle const& style);

    void Draw(IGYGraphics& graphics);

private:
    // The state of one pass; values stay in force for the following
    // objects until a record of the same kind replaces them.
    struct DrawAttributes {
        std::optional<CGYPen> pen;
        std::optional<CGYBrush> fill;
        std::optional<CGYBrush> shadow;
        std::optional<CGYBrush> text;
        std::optional<CGYFont> font;
        TQKPoint<double> current{0.0, 0.0};
        int textFlags = 0;
        double shadowAngle = 0.0;
        double shadowDistance = 0.0;
        int fillPattern = 0;
    };

    // Reads the attribute records after the object's SBEGIN; the index of
    // the first other record.
    std::size_t ReadAttributes(CQKDVectorFormat::ShapeRange const& shape);
    void DrawGeometryShape(IGYGraphics& graphics, CQKDVectorFormat::ShapeRange const& shape);
    void DrawTextShape(IGYGraphics& graphics, CQKDVectorFormat::ShapeRange const& shape);
    void DrawRasterShape(IGYGraphics& graphics, CQKDVectorFormat::ShapeRange const& shape);
    void EnsureShadow();
    // The offset of the shadow: its distance at π/4 less its angle.
    TQKPoint<double> ShadowOffset() const;

    CQKDVectorFormat const& m_picture;
    IQKDVectorStyle const& m_style;
    DrawAttributes m_attributes;
};
