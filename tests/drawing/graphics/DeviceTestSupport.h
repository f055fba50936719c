#pragma once
// Helpers of the device tests: colours, a device over a fresh bitmap, and
// pixels read back as straight (not premultiplied) colours.

#include <memory>

#include "BitmapTestSupport.h"
#include "CGYQuartzDraw.h"
#include "GY_COLOR.h"

namespace device_test {

using bitmap_test::Rgba;

inline GY_COLOR Rgb(int red, int green, int blue)
{
    GY_COLOR colour;
    colour.SetColorRGB({0, static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                        static_cast<std::uint8_t>(blue)});
    return colour;
}

inline GY_COLOR Argb(int alpha, int red, int green, int blue)
{
    GY_COLOR colour;
    colour.SetColorARGB({static_cast<std::uint8_t>(alpha), static_cast<std::uint8_t>(red),
                         static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)});
    return colour;
}

inline GY_COLOR const kRedColour = Rgb(255, 0, 0);
inline GY_COLOR const kBlueColour = Rgb(0, 0, 255);
inline GY_COLOR const kWhiteColour = Rgb(255, 255, 255);

// A transparent bitmap and a device drawing into it.
struct Canvas {
    explicit Canvas(int width, int height = -1)
        : bitmap(bitmap_test::NewBitmap(width, height < 0 ? width : height)),
          device(std::make_unique<CGYQuartzDraw>(bitmap.get()))
    {
    }

    // The pixel in straight colours (premultiplied bytes divided out).
    Rgba At(int x, int y) const
    {
        Rgba const stored = bitmap_test::StoredAt(*bitmap, x, y);
        if (stored.alpha == 0)
            return stored;
        auto straight = [&](int v) { return (v * 255 + stored.alpha / 2) / stored.alpha; };
        return {straight(stored.red), straight(stored.green), straight(stored.blue), stored.alpha};
    }

    bool IsInked(int x, int y) const { return bitmap_test::StoredAt(*bitmap, x, y).alpha > 0; }

    void FillRect(double x, double y, double width, double height, CGYBrush const& brush)
    {
        device->BeginPath();
        device->AddRectangle(x, y, width, height);
        device->FillPath(brush);
    }

    cairo_status_t Status() const { return cairo_status(device->GetCGContext()); }

    std::unique_ptr<GYBMContext> bitmap;
    std::unique_ptr<CGYQuartzDraw> device;
};

inline CGYBrush Solid(GY_COLOR const& colour)
{
    return CGYBrush(CGYBrush::kSolid, colour, kWhiteColour);
}

}  // namespace device_test
