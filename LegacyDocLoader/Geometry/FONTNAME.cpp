#include "FONTNAME.h"

#include <cstring>

FONTNAME const defFontName("Geneva", 0, 0);

FONTNAME::FONTNAME(char const* fontName, std::uint8_t fontCharset, std::uint8_t fontFlag)
    : charset(fontCharset), flag(fontFlag)
{
    // Up to 32 bytes, zero-padded; a name of 32 bytes or more fills the
    // field without a terminator, as the files store it.
    if (fontName != nullptr)
        std::memcpy(name, fontName, strnlen(fontName, kNameSize));
}

bool FONTNAME::operator==(FONTNAME const& other) const
{
    return charset == other.charset && std::strncmp(name, other.name, kNameSize) == 0;
}

std::string FONTNAME::GetName() const
{
    return std::string(name, strnlen(name, kNameSize));
}
