#pragma once
// The text measurer over the graphics library's layout: the same layouts
// the device draws (one shared font map, 72 units per inch), so measured
// and drawn texts agree.

#include "IQKDTextMeasurer.h"

class CQKDTextMeasurer : public IQKDTextMeasurer {
public:
    TQKRect<double> Measure(std::wstring const& text, CGYFont const& font, int flags, double width,
                            double height) const override;
};
