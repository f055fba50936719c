#pragma once
// Where a picture object without its own pen, brush, shadow, font or text
// colours takes them from while it is drawn: the vector drawing answers
// from its style; pictures drawn without a drawing use the library's
// defaults (CQKDVectorStyleDefaults).

#include "CGYBrush.h"
#include "CGYFont.h"
#include "CGYPen.h"

class IQKDVectorStyle {
public:
    virtual ~IQKDVectorStyle() = default;

    virtual CGYPen getPen() const = 0;
    virtual CGYBrush getBrush() const = 0;
    virtual CGYFont getFont() const = 0;
    // Its foreground is the text colour.
    virtual CGYBrush getFontColors() const = 0;
    // The shadow's brush, with its angle (radians) and distance.
    virtual CGYBrush getShadow(double& angle, double& distance) const = 0;
};
