#pragma once
// The picture defaults of a fresh drawing kernel's default style
// (QKDStyleDefaults): black pen of width 1, solid white fill, the default
// font in black, no shadow.

#include "IQKDVectorStyle.h"

class CQKDVectorStyleDefaults : public IQKDVectorStyle {
public:
    CGYPen getPen() const override;
    CGYBrush getBrush() const override;
    CGYFont getFont() const override;
    CGYBrush getFontColors() const override;
    CGYBrush getShadow(double& angle, double& distance) const override;
};
