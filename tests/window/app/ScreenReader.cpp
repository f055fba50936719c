/*
 * Captures the root window of an X display and turns it into tightly packed rows of red, green and
 * blue bytes. The first read opens the connection, later reads reuse it, and the destructor closes
 * it. Each read fetches one image, works out from its colour masks where the channels lie, and
 * then either copies bytes directly or scales each pixel's channels to eight bits.
 */
#include "ScreenReader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <utility>

namespace window_test {

namespace {

// How far a channel's mask lies from bit 0, and how many bits it spans.
struct SChannel {
    int shift = 0;
    int bits = 0;
};

// Counts the zeros below the mask, then the ones: 0xF800 gives shift 11 and 5 bits.
SChannel ChannelOf(unsigned long mask)
{
    SChannel channel;
    // Without a set bit the first loop below would never end.
    if (mask == 0)
        return channel;
    while ((mask & 1UL) == 0) {
        mask >>= 1;
        ++channel.shift;
    }
    while ((mask & 1UL) != 0) {
        mask >>= 1;
        ++channel.bits;
    }
    return channel;
}

// The channel's value scaled to eight bits, as a picture of eight bits per
// channel stores it.
std::uint8_t Scaled(unsigned long pixel, SChannel channel)
{
    // Wide channels lose their low bits, narrow ones are stretched so that their maximum becomes
    // 255: of 10 bits, 1023 gives 255; of 5 bits, 31 gives 255 and 16 gives 131.
    unsigned long const value = (pixel >> channel.shift) & ((1UL << channel.bits) - 1);
    if (channel.bits >= 8)
        return static_cast<std::uint8_t>(value >> (channel.bits - 8));
    return static_cast<std::uint8_t>(value * 255 / ((1UL << channel.bits) - 1));
}

}  // namespace

ScreenReader::ScreenReader(std::string display) : m_displayName(std::move(display)) {}

ScreenReader::~ScreenReader()
{
    // Still null if no read ever managed to connect.
    if (m_display != nullptr)
        XCloseDisplay(m_display);
}

bool ScreenReader::Read(int& width, int& height, std::vector<std::uint8_t>& rgb)
{
    // A failed open leaves the pointer null, so the next call tries again.
    if (m_display == nullptr)
        m_display = XOpenDisplay(m_displayName.c_str());
    if (m_display == nullptr)
        return false;
    Window const root = DefaultRootWindow(m_display);
    XWindowAttributes attributes{};
    // The size is asked for on every read, so the request matches the screen's current size.
    if (XGetWindowAttributes(m_display, root, &attributes) == 0)
        return false;
    XImage* const image = XGetImage(m_display, root, 0, 0, static_cast<unsigned>(attributes.width),
                                    static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    SChannel const red = ChannelOf(image->red_mask);
    SChannel const green = ChannelOf(image->green_mask);
    SChannel const blue = ChannelOf(image->blue_mask);
    // The caller's variables are first written here, after the last point of failure.
    width = image->width;
    height = image->height;
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // Xvfb's screen of 24 bits: each pixel blue, green, red and a spare
    // byte, copied as it is; any other layout goes through Xlib.
    bool const direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                        image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    std::uint8_t* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        // Rows are found by bytes_per_line, since a row may be padded beyond its pixels.
        auto const* row = reinterpret_cast<unsigned char const*>(image->data) +
                          static_cast<std::size_t>(y) * image->bytes_per_line;
        if (direct) {
            for (auto const* pixel = row; pixel != row + 4 * width; pixel += 4) {
                *out++ = pixel[2];
                *out++ = pixel[1];
                *out++ = pixel[0];
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            unsigned long const pixel = XGetPixel(image, x, y);
            *out++ = Scaled(pixel, red);
            *out++ = Scaled(pixel, green);
            *out++ = Scaled(pixel, blue);
        }
    }
    // Frees the pixel data along with the image, so it has to follow the last use of row.
    XDestroyImage(image);
    return true;
}

}  // namespace window_test
