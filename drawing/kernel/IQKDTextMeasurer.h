#pragma once
// Where laid-out text lands: the rectangle a text occupies when drawn at
// (0, 0), on one line or wrapped in a box, as the device's DrawString lays
// it out. Path objects measure texts through it so that a picture's bounds
// agree with what is drawn; tests hand in a measurer of fixed metrics.

#include <string>

#include "TQKRect.h"

class CGYFont;

class IQKDTextMeasurer {
public:
    virtual ~IQKDTextMeasurer() = default;

    // One line when width is 0 or less; otherwise wrapped at the width and
    // placed in a box of the height by the box-text flags (GYBoxTextFlags).
    virtual TQKRect<double> Measure(std::wstring const& text, CGYFont const& font, int flags, double width,
                                    double height) const = 0;

    // The graphics library's own layout (Pango), which draws the text.
    static IQKDTextMeasurer const& Default();
};
