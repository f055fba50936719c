#pragma once
// GIF files of our own pictures. GIF holds at most 256 colours: a picture
// with more gets the 40 most used colours of a 15-bit reduction and an
// even colour cube, each pixel the nearest of them, so the large flat
// areas of a map (page, fills) keep their colour and only fine shading is
// approximated.

#include <cstddef>
#include <optional>
#include <string>

class GYGifCodec {
public:
    // Encodes rows of RGB bytes (three a pixel, top row first); nothing
    // for an empty picture or when the encoder fails.
    static std::optional<std::string> EncodeRgb(unsigned char const* pixels, int width, int height,
                                                std::ptrdiff_t stride);
};
