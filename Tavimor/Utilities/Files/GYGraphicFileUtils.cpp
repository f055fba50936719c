/*
 * Tells which graphic type a file name or extension means, and what is known of a type: its UTI,
 * its MIME name and whether it can be saved. Names are cut down to an extension that
 * FileFormatPair looks up, while the UTI, MIME and save queries search kTypes.
 */
#include "GYGraphicFileUtils.h"

#include "FileFormatPair.h"
#include "FileSystemPath.h"

#include <string_view>

namespace {

// A null mime does not mean the type cannot be saved: GYGFT_PDF has none, yet its canSave is true.
struct TypeRecord {
    GYGraphicFileTypes type;
    const char* uti;
    const wchar_t* mime;
    bool canSave;
};

// The writers behind CanSave are Cairo (PDF), gdk-pixbuf (png, jpeg, tiff,
// bmp, ico) and giflib (gif, 256 colours).
constexpr TypeRecord kTypes[] = {
    {GYGFT_BMP, "com.microsoft.bmp", L"image/bmp", true},
    {GYGFT_DIB, "com.microsoft.bmp", L"image/bmp", true},
    {GYGFT_GIF, "com.compuserve.gif", L"image/gif", true},
    {GYGFT_ICO, "com.microsoft.ico", nullptr, true},
    {GYGFT_ICON, "com.microsoft.ico", nullptr, true},
    {GYGFT_JPEG, "public.jpeg", L"image/jpeg", true},
    {GYGFT_JPG, "public.jpeg", L"image/jpeg", true},
    {GYGFT_PNG, "public.png", L"image/png", true},
    {GYGFT_SGI, UTIs::kSGI, nullptr, false},
    {GYGFT_TGA, UTIs::kTGA, nullptr, false},
    {GYGFT_TIF, "public.tiff", L"image/tiff", true},
    {GYGFT_TIFF, "public.tiff", L"image/tiff", true},
    {GYGFT_PCT, UTIs::kPICT, nullptr, false},
    {GYGFT_PDF, UTIs::kPDF, nullptr, true},
    {GYGFT_PSD, UTIs::kPSD, nullptr, false},
    {GYGFT_PICT, UTIs::kPICT, nullptr, false},
};

// Gives null for a type without a row, such as GYGFT_PCX, so callers check before reading a field.
const TypeRecord* FindFileType(int type)
{
    for (const TypeRecord& record : kTypes) {
        if (record.type == type) return &record;
    }
    return nullptr;
}

}  // namespace

const char* GYGraphicFileTypesToUTI(int type)
{
    const TypeRecord* record = FindFileType(type);
    return record == nullptr ? nullptr : record->uti;
}

GYGraphicFileTypes GYGraphicFileUtils::GetTypeByExt(const wchar_t* extension)
{
    if (extension == nullptr) return GYGFT_NONE;
    const auto bytes = platform::filesystem::ToFileSystem(extension);
    // The explicit view picks the overload that lowers a copy. Text that cannot be converted gives
    // GYGFT_NONE.
    return bytes ? FileFormatPair::Instance().GetTypeByFileExt(std::string_view(*bytes)) : GYGFT_NONE;
}

GYGraphicFileTypes GYGraphicFileUtils::GetTypeByFileName(const wchar_t* name)
{
    if (name == nullptr) return GYGFT_NONE;
    std::wstring_view text(name);
    // The folders go first so that their dots do not count: "/a.b/photo" has no extension, while
    // "/a.b/photo.PNG" gives "PNG".
    text = text.substr(text.rfind(L'/') == std::wstring_view::npos ? 0 : text.rfind(L'/') + 1);
    const std::size_t dot = text.rfind(L'.');
    if (dot == std::wstring_view::npos) return GYGFT_NONE;
    const std::wstring extension(text.substr(dot + 1));
    return GetTypeByExt(extension.c_str());
}

bool GYGraphicFileUtils::CanSave(int type)
{
    const TypeRecord* record = FindFileType(type);
    return record != nullptr && record->canSave;
}

bool GYGraphicFileUtils::CanLoad(int /*type*/) { return true; }

// Null means either no row for the type or a row without a MIME name, as for GYGFT_ICO.
const wchar_t* GYGraphicFileUtils::GetGDITypeByGYGraphicFileType(int type)
{
    const TypeRecord* record = FindFileType(type);
    return record == nullptr ? nullptr : record->mime;
}
