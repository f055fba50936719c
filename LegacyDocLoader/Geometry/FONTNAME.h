#pragma once
// A font of an older document: a name of up to 32 bytes (not terminated
// when it fills them), a character set and a flag that the valid-font
// lookup passes over. The name is only ever read within its 32 bytes.

#include <cstdint>
#include <string>

struct FONTNAME {
    static constexpr int kNameSize = 32;

    FONTNAME() = default;
    // At most 32 bytes of the name, zero-padded.
    FONTNAME(char const* name, std::uint8_t charset, std::uint8_t flag);
    FONTNAME(FONTNAME const& other) = default;
    FONTNAME& operator=(FONTNAME const& other) = default;
    // Equal character sets and names.
    bool operator==(FONTNAME const& other) const;

    std::string GetName() const;

    char name[kNameSize] = {};
    std::uint8_t charset = 0;
    std::uint8_t flag = 0;
};

// The document's default font: "Geneva", character set 0, flag 0.
extern FONTNAME const defFontName;
