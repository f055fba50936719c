#pragma once
// Character styles and paragraph alignments of the older model against the
// effect bits and alignments of a rich-edit control, text helpers, and the
// fill patterns.

#include <cstdint>

#include "CString.h"

// Style bits 0x01 bold ... 0x80 to effect bits 0x001 ... 0x100.
int StyleToEffects(std::uint8_t style);
// A style bit for each effect bit set in both the mask and the effects.
std::uint8_t EffectsToStyle(std::uint32_t mask, std::uint32_t effects);
int RichAlignToSI(int alignment);
int SIAlignToRich(std::uint8_t alignment);
// Removes every c; true when there was one.
bool StrRemoveSymbol(CString* text, char c);
// Puts `insert` before every c; true when there was one.
bool StrInsertSymbol(CString* text, char c, char insert);
bool isWhiteSpaceR(char c);
bool isDigitR(char c);
int GetMajorVersion();
int GetMinorVersion();
// An 8 x 8 monochrome pattern (a byte a row): 1 all set, -1 all clear,
// else the nearest of the custom patterns as its index + 2, or -2 - index
// when the inverted pattern is nearer.
int FindPattern(std::uint8_t const* pattern);
