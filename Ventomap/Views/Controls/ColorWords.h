#pragma once
// Colour words, as palettes and styles keep colours: red in bits 0-7, green
// 8-15, blue 16-23 (0x00BBGGRR) and, where a colour carries one, an alpha
// in bits 24-31. Colour pickers work with components from 0 to 1; these
// convert between the two. A word whose top byte is 0 reads as opaque, so
// a fully transparent colour does not survive a round trip.

#include "QKTypes.h"

struct SQKColorRGBA {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;

    bool operator==(const SQKColorRGBA&) const = default;
};

// Each byte / 255; the alpha is the top byte / 255 when the word is above
// 0xFFFFFF, else 1.
SQKColorRGBA COLORREF2RGBA(QKULong word);

// Each component times 255, truncated, into its byte (alpha into the top
// byte); components outside 0 to 1 are held at the nearer end. A colour
// with a component that is not a number cannot be converted: 0.
QKULong RGBA2COLORREF(const SQKColorRGBA& colour);
