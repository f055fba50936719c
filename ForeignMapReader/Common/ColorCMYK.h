#pragma once
// CMYK colours packed into one word: cyan, magenta, yellow and black as
// percentages (0 to 100) in seven bits each, from bit 0 upwards. RGB words
// hold red in bits 0 to 7, green in 8 to 15 and blue in 16 to 23.

#include <cstdint>

// Each component is taken modulo 101.
std::uint32_t colorCMYK(unsigned char cyan, unsigned char magenta, unsigned char yellow, unsigned char black);
std::uint32_t RGB2CMYK(std::uint32_t rgb);
std::uint32_t CMYK2RGB(std::uint32_t cmyk);
