/*
 * Maps file name extensions to graphic file types, whatever the case of their letters. The shared
 * instance fills its map from kExtensions on first use; both lookups end in the same search, where
 * an unknown extension gives GYGFT_NONE.
 */
#include "FileFormatPair.h"

#include <algorithm>
#include <cctype>

namespace {

struct ExtensionRecord {
    const char* extension;
    GYGraphicFileTypes type;
};

// Keys must be lower case and without a dot, because lookups lower only the text they are given: a
// key "PNG" would never match.
constexpr ExtensionRecord kExtensions[] = {
    {"bmp", GYGFT_BMP},   {"dib", GYGFT_DIB},   {"dcm", GYGFT_DCM},   {"gif", GYGFT_GIF},   {"ico", GYGFT_ICO},
    {"icon", GYGFT_ICON}, {"jpeg", GYGFT_JPEG}, {"jpg", GYGFT_JPG},   {"png", GYGFT_PNG},   {"pcd", GYGFT_PCD},
    {"pcds", GYGFT_PCDS}, {"pcx", GYGFT_PCX},   {"sgi", GYGFT_SGI},   {"ras", GYGFT_RAS},   {"sun", GYGFT_SUN},
    {"tga", GYGFT_TGA},   {"icb", GYGFT_ICB},   {"vda", GYGFT_VDA},   {"vst", GYGFT_VST},   {"tif", GYGFT_TIF},
    {"tiff", GYGFT_TIFF}, {"wpg", GYGFT_WPG},   {"xbm", GYGFT_XBM},   {"xpm", GYGFT_XPM},   {"pct", GYGFT_PCT},
    {"pdf", GYGFT_PDF},   {"psd", GYGFT_PSD},   {"pict", GYGFT_PICT},
};

char LowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

FileFormatPair::FileFormatPair()
{
    for (const ExtensionRecord& record : kExtensions) m_Types.emplace(record.extension, record.type);
}

const FileFormatPair& FileFormatPair::Instance()
{
    static const FileFormatPair instance;
    return instance;
}

// Lowers the caller's own buffer in place, so it must be writable and zero-terminated; the other
// overload works on a copy.
GYGraphicFileTypes FileFormatPair::GetTypeByFileExt(char* extension) const
{
    if (extension == nullptr) return GYGFT_NONE;
    for (char* p = extension; *p != 0; ++p) *p = LowerAscii(*p);
    return GetTypeByFileExt(std::string_view(extension));
}

GYGraphicFileTypes FileFormatPair::GetTypeByFileExt(std::string_view extension) const
{
    std::string lower(extension);
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    const auto found = m_Types.find(lower);
    return found == m_Types.end() ? GYGFT_NONE : found->second;
}
