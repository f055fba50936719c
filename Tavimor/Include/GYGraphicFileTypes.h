/*
 * Numbers the picture types that FileFormatPair looks up by extension and GYGraphicFileUtils maps
 * to type identifiers, MIME types and save support.
 */
#pragma once
// Picture file formats, named by file extension.

#include <cstdint>

enum GYGraphicFileTypes : std::int32_t {
    GYGFT_NONE = 0,  // not a known picture file
    GYGFT_UNKNOWN = 1,
    GYGFT_BMP = 2,
    GYGFT_DIB = 3,
    GYGFT_DCM = 4,
    GYGFT_GIF = 5,
    GYGFT_ICO = 6,
    GYGFT_ICON = 7,
    // Two spellings of one format keep separate values, here 8 and 9, so a check for JPEG must
    // accept both.
    GYGFT_JPEG = 8,
    GYGFT_JPG = 9,
    GYGFT_PNG = 10,
    GYGFT_PCD = 11,
    GYGFT_PCDS = 12,
    GYGFT_PCX = 13,
    GYGFT_SGI = 14,
    GYGFT_RAS = 15,
    GYGFT_SUN = 16,
    GYGFT_TGA = 17,
    GYGFT_ICB = 18,
    GYGFT_VDA = 19,
    GYGFT_VST = 20,
    GYGFT_TIF = 21,
    GYGFT_TIFF = 22,
    GYGFT_WPG = 23,
    GYGFT_XBM = 24,
    GYGFT_XPM = 25,
    GYGFT_PCT = 26,
    GYGFT_PDF = 27,
    GYGFT_PSD = 28,
    GYGFT_PICT = 29,
};
