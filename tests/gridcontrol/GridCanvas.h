#pragma once
// A bitmap device the grid tests paint into, read back pixel by pixel
// (Cairo's byte order: blue, green, red, alpha).

#include <cstdio>
#include <memory>

#include "CGYBrush.h"
#include "GYBMContext.h"
#include "GYPixelFormat.h"
#include "IGYGraphics.h"

namespace gridcanvas {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

class Canvas {
public:
    Canvas(int width, int height)
    {
        m_bitmap.Create(width, height, GYPF_ARGB_PREMULTIPLIED);
        device = IGYGraphics::FromBMContext(&m_bitmap);
        // White paper, so ink checks never see the bitmap's transparent start.
        GY_COLOR white;
        white = 0xFFFFFFu;
        device->BeginPath();
        device->AddRectangle(0.0, 0.0, width, height);
        device->EndPath(true);
        device->FillPath(CGYBrush(CGYBrush::kSolid, white, white));
    }
    Rgb At(int x, int y) const
    {
        unsigned char const* p = m_bitmap.GetImagePixels() + y * m_bitmap.GetBytesPerRow() + x * 4;
        return {p[2], p[1], p[0]};
    }
    bool IsWhite(int x, int y) const
    {
        Rgb const c = At(x, y);
        return c.red > 245 && c.green > 245 && c.blue > 245;
    }
    bool IsDark(int x, int y) const
    {
        Rgb const c = At(x, y);
        return c.red < 110 && c.green < 110 && c.blue < 110;
    }
    bool IsRed(int x, int y) const
    {
        Rgb const c = At(x, y);
        return c.red > 200 && c.green < 80 && c.blue < 80;
    }
    // Under the interaction's translucent blue band (resize and drag
    // feedback): darker and bluer than the selection's faint tint.
    bool IsBand(int x, int y) const
    {
        Rgb const c = At(x, y);
        return c.red < 185 && c.blue > 200 && c.blue > c.red + 40;
    }
    // Anything but white inside the box (x0, y0)-(x1, y1), ends excluded.
    bool AnyInk(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (IsDark(x, y))
                    return true;
        return false;
    }

    // A picture of the canvas (binary PPM) for looking at a failing test.
    void Save(char const* path) const
    {
        std::FILE* file = std::fopen(path, "wb");
        if (file == nullptr)
            return;
        std::fprintf(file, "P6 %d %d 255\n", m_bitmap.GetWidth(), m_bitmap.GetHeight());
        for (int y = 0; y < m_bitmap.GetHeight(); ++y)
            for (int x = 0; x < m_bitmap.GetWidth(); ++x) {
                Rgb const c = At(x, y);
                unsigned char const bytes[3] = {static_cast<unsigned char>(c.red), static_cast<unsigned char>(c.green),
                                                static_cast<unsigned char>(c.blue)};
                std::fwrite(bytes, 1, 3, file);
            }
        std::fclose(file);
    }

    std::unique_ptr<IGYGraphics> device;

private:
    GYBMContext m_bitmap;
};

}  // namespace gridcanvas
