/*
 * Translates both ways between symbol indexes and symbol type codes. The forward table is written
 * by hand, and the reverse one is computed from it at compile time, so only the forward table is
 * ever edited. Codes start below zero, so both directions of the reverse table shift by the
 * smallest code.
 */
#include "CSymbolDecoder.h"

#include <algorithm>
#include <array>

namespace {

constexpr int symb_encode_table[CSymbolDecoder::kSymbolCount] = {
    0,  16, 50, 1,  22, 8,  51, 52, 9,  53, 3,  5,  4,  54, 55, 56, 57, 58, 59,  60,  61,  62,  6,   7,   18,
    63, 64, 65, 15, 2,  66, 14, 67, 68, 69, 70, 71, 72, 73, 74, -1, 75, -2, 76,  13,  77,  30,  28,  -3,  78,
    32, -4, 20, 23, 79, 80, 12, 36, 10, 34, 81, 82, 83, 84, 85, 17, 11, 29, 33,  86,  87,  35,  88,  89,  90,
    91, 92, -5, 93, 94, 95, 40, 96, 97, 98, 99, 100, 101, 102, 39, -6, -7, -8, -9, -10, -11, -12, -13, -14};

constexpr int min_symb_type = *std::min_element(std::begin(symb_encode_table), std::end(symb_encode_table)) < 0
                                  ? *std::min_element(std::begin(symb_encode_table), std::end(symb_encode_table))
                                  : 0;

// Slots that no code fills stay -1. Index 40 has code -1, so slot -1 + 14 = 13 holds 40. Codes
// must be unique, or the later index would win.
constexpr std::array<int, CSymbolDecoder::kDecodeSize> MakeDecodeTable()
{
    std::array<int, CSymbolDecoder::kDecodeSize> table{};
    table.fill(-1);
    for (int index = 0; index < CSymbolDecoder::kSymbolCount; ++index)
        table[static_cast<std::size_t>(symb_encode_table[index] - min_symb_type)] = index;
    return table;
}

constexpr std::array<int, CSymbolDecoder::kDecodeSize> symb_decode_table = MakeDecodeTable();

}  // namespace

int CSymbolDecoder::Encode(int index)
{
    return index >= 0 && index < kSymbolCount ? symb_encode_table[index] : -100;
}

int CSymbolDecoder::Decode(int code)
{
    // Code -14 lands in slot 0 and gives index 98.
    int const slot = code - min_symb_type;
    return slot >= 0 && slot < kDecodeSize ? symb_decode_table[static_cast<std::size_t>(slot)] : -1;
}

int CSymbolDecoder::MinType()
{
    return min_symb_type;
}
