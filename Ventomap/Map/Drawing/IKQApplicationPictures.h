#pragma once
// The application's pictures that a map's draw manager paints but does not
// own: clip-art and user pictures (IDs below 10000) and the marker symbols
// in the current symbol set. The application object provides it; the draw
// manager answers null for everything without one.

class GYBMContext;

class IKQApplicationPictures {
public:
    virtual ~IKQApplicationPictures() = default;
    virtual GYBMContext* GetClipartImage(int id) = 0;
    virtual GYBMContext* GetSymbolImage(int id) = 0;
};
