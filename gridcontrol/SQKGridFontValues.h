#pragma once
// The values a grid style gives a font: face, size, style flags and the
// fourth argument of font construction. Kept apart from the font object so
// that styles answer them without text drawing.

#include <string>

struct SQKGridFontValues {
    std::wstring face;
    double size = 0.0;
    int style = 0;
    int fourth = 0;

    bool operator==(SQKGridFontValues const&) const = default;
};
