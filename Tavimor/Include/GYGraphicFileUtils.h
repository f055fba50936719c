#pragma once
// What the picture file types are called and what can be done with them.

#include "GYGraphicFileTypes.h"

// Uniform type identifiers that have no predefined name.
struct UTIs {
    static constexpr const char* kPDF = "com.adobe.pdf";
    static constexpr const char* kPICT = "com.apple.pict";
    static constexpr const char* kSGI = "com.sgi.sgi-image";
    static constexpr const char* kTGA = "com.truevision.tga-image";
    static constexpr const char* kPSD = "com.adobe.photoshop-image";
};

// The uniform type identifier of a type; null for types without one.
const char* GYGraphicFileTypesToUTI(int type);

class GYGraphicFileUtils {
public:
    // The type of a wide extension (no dot); GYGFT_NONE when unknown.
    static GYGraphicFileTypes GetTypeByExt(const wchar_t* extension);
    // The type by the text after the last "." of the file's name.
    static GYGraphicFileTypes GetTypeByFileName(const wchar_t* name);

    // Whether pictures of the type can be written here: PNG, JPEG, TIFF, BMP,
    // ICO and GIF as raster files, PDF as a vector page. Everything else is
    // read only.
    static bool CanSave(int type);
    // Loading is always offered; a file that cannot be decoded fails then.
    static bool CanLoad(int type);

    // The MIME type; null for types without one.
    static const wchar_t* GetGDITypeByGYGraphicFileType(int type);
};
