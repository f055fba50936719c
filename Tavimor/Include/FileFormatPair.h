#pragma once
// The map from lower-case file extension to picture file type.

#include "GYGraphicFileTypes.h"

#include <map>
#include <string>
#include <string_view>

class FileFormatPair {
public:
    FileFormatPair();

    // The one process-wide map, built on first use and only read afterwards.
    static const FileFormatPair& Instance();

    // Lower-cases the extension in place and looks it up; GYGFT_NONE when
    // absent or null.
    GYGraphicFileTypes GetTypeByFileExt(char* extension) const;
    GYGraphicFileTypes GetTypeByFileExt(std::string_view extension) const;

private:
    std::map<std::string, GYGraphicFileTypes, std::less<>> m_Types;
};
