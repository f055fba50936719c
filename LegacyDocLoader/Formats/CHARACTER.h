#pragma once
// One character run of a text: where it ends (one past its last
// character), its font number, size, style (bit 0 bold, 1 italic, 2
// underline, 3 strikethrough) and colour (a palette index).

#include <cstdint>

#include "CSheetItem_Bt.h"
#include "CSheetItem_I.h"

struct CHARACTER {
    // Bits of a rich-edit control's character-format mask.
    static constexpr std::uint32_t kEffectsMask = 0x3CF;
    static constexpr std::uint32_t kProtectedMask = 0x1000000;
    static constexpr std::uint32_t kSizeMask = 0x80000000;
    static constexpr std::uint32_t kColourMask = 0x40000000;
    static constexpr std::uint32_t kFaceMask = 0x28000000;

    CHARACTER() { size.SetData(10); }
    CHARACTER(CHARACTER const& other) { *this = other; }
    CHARACTER& operator=(CHARACTER const& other);
    // End, font number, colour, style and size.
    bool operator==(CHARACTER const& other) const;

    // The attribute the first matching group of mask bits names (effects,
    // protection, size, colour, face); the mask is narrowed to that group.
    // 0, the mask untouched, when none matches.
    int GetMaskedData(std::uint32_t* mask) const;

    std::int32_t end = 0;
    CSheetItem_I font;
    CSheetItem_I size;
    CSheetItem_Bt style;
    CSheetItem_Bt colour;
};
