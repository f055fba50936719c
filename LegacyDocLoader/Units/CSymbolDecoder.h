#pragma once
// Between the symbol indexes of the older documents' symbol set (0..98)
// and their symbol type codes (-14..102).

class CSymbolDecoder {
public:
    static constexpr int kSymbolCount = 99;
    static constexpr int kDecodeSize = 256;

    // The code of a symbol index; -100 outside the table (no code is).
    static int Encode(int index);
    // The index of a code, -1 where none has it.
    static int Decode(int code);
    // The smallest code.
    static int MinType();
};
