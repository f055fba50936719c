#pragma once
// The head of a theme file (extension "zvsp"): magic, version, style count
// and the theme's name. Listing themes reads only this; the style preset
// manager reads the rest when a theme is applied.
//
// Theme files come from anywhere (the user's themes folder, a path kept in
// the preferences), so reading checks everything: a file is a theme only
// when it starts with the magic, has a version this program reads, and its
// name is whole and not empty. What is wrong is told in words.

#include "QKTypes.h"

#include <optional>
#include <string>
#include <string_view>

class CQKArch;

struct CKQThemeFileHeader {
    // The first four bytes read "PSVZ".
    static constexpr QKLong kMagic = 0x5A565350;
    // The newest version written and read.
    static constexpr QKLong kVersion = 1002;

    QKLong version = kVersion;
    QKULong styleCount = 0;
    std::wstring name;

    // Writes the four fields as a theme file starts.
    void Write(CQKArch& archive) const;

    struct ReadResult;
    // Reads from the archive's position.
    static ReadResult Read(CQKArch& archive);
    static ReadResult ReadFile(const std::wstring& path);
    static ReadResult ReadBytes(std::string_view bytes);
};

struct CKQThemeFileHeader::ReadResult {
    std::optional<CKQThemeFileHeader> header;
    // False when the file could not be opened at all.
    bool opened = true;
    // Why the bytes are not a theme file; empty when they are.
    std::string error;
};
