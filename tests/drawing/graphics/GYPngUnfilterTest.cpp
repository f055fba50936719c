// The vector road through the row filters gives the plain loop's bytes
// (the plain loop is held to libpng by GYPngInflatedThumbnail's tests):
// every filter, 1 to 4 bytes a pixel, every width up to past three
// blocks, so that each way a row can end after its whole blocks is met;
// noise, and rows of extremes, where Paeth's ties and Average's carries
// fall.

#include "GYPngUnfilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace png_unfilter_test {

using Bytes = std::vector<unsigned char>;

Bytes Noise(std::size_t length, std::uint32_t& state)
{
    Bytes bytes(length);
    for (unsigned char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

Bytes Extremes(std::size_t length, std::uint32_t& state)
{
    Bytes bytes = Noise(length, state);
    for (unsigned char& byte : bytes)
        byte = (byte & 1) != 0 ? 255 : (byte & 2) != 0 ? 0 : (byte & 4) != 0 ? 1 : 254;
    return bytes;
}

TEST(GYPngUnfilter, TheVectorRoadGivesThePlainLoopsBytes)
{
    std::uint32_t state = 2024;
    for (unsigned filter = 0; filter <= 4; ++filter)
        for (std::size_t bpp = 1; bpp <= 4; ++bpp)
            for (std::size_t width = 0; width <= 60 / bpp; ++width)
                for (auto const make : {Noise, Extremes}) {
                    std::size_t const bytes = width * bpp;
                    // Three rows, each unfiltered from the one above.
                    Bytes aboveVector(bytes, 0), abovePlain(bytes, 0);
                    for (int y = 0; y < 3; ++y) {
                        Bytes const filtered = make(bytes, state);
                        Bytes vector = filtered, plain = filtered;
                        ASSERT_TRUE(GYPngUnfilter(filter, vector.data(), aboveVector.data(), bytes, bpp));
                        ASSERT_TRUE(GYPngUnfilterPlain(filter, plain.data(), abovePlain.data(), bytes, bpp));
                        ASSERT_EQ(vector, plain) << "filter " << filter << ", " << bpp << " bytes a pixel, "
                                                 << width << " wide, row " << y;
                        aboveVector = vector;
                        abovePlain = plain;
                    }
                }
}

TEST(GYPngUnfilter, AFilterTheFormatDoesNotHaveIsRefused)
{
    Bytes row(12, 7), above(12, 3);
    for (std::size_t const bpp : {1u, 3u, 4u}) {
        EXPECT_FALSE(GYPngUnfilter(5, row.data(), above.data(), row.size(), bpp));
        EXPECT_FALSE(GYPngUnfilter(255, row.data(), above.data(), row.size(), bpp));
    }
}

}  // namespace png_unfilter_test
