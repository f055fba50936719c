#pragma once
// A PNG row back to its samples, in place, from the row above (zeros above
// the first row): None, Sub, Up, Average and Paeth as the format defines
// them, for 1 to 4 bytes a pixel (8-bit samples).
//
// A photo's rows are nearly all Average or Paeth, whose predictions carry
// from pixel to pixel: for 3 and 4 bytes a pixel (RGB, RGBA) on x86-64 a
// pixel's samples go through them side by side in one SSE2 register;
// other sizes and processors take the plain loop, to the same bytes.

#include <cstddef>

// False for a filter type the format does not have.
bool GYPngUnfilter(unsigned filter, unsigned char* row, unsigned char const* above, std::size_t bytes,
                   std::size_t bytesPerPixel);

// The plain loop alone, whatever the processor: what the vector one is
// held to.
bool GYPngUnfilterPlain(unsigned filter, unsigned char* row, unsigned char const* above, std::size_t bytes,
                        std::size_t bytesPerPixel);
