#pragma once
// A bitmap one can draw into: a Cairo image surface in the working layout
// (premultiplied ARGB32) with its drawing context. Memory holds the picture
// top row first, as Cairo lays it out, so a picture looks upright in
// memory, on screen, in its stream form and in files alike; data laid out
// bottom row first (device-independent bitmaps) is turned over by whoever
// hands it in (`Create` with reverseRows).
//
// Topic pictures, clipart, previews, exported pages, image lists and the
// raster records of vector pictures are all bitmaps; documents, themes and
// the clipboard store them in one stream form: width, height, a byte count
// and that many bytes of PNG.

#include <memory>
#include <vector>

#include <cairo.h>

#include "GYGraphicFileTypes.h"
#include "GYPixelFormat.h"
#include "GYSurface.h"

class CQKArch;
class GYImage;

class GYBMContext {
public:
    GYBMContext();
    virtual ~GYBMContext();
    GYBMContext(GYBMContext const&) = delete;
    GYBMContext& operator=(GYBMContext const&) = delete;

    // A bitmap of the size (rounded, halves away from zero): transparent
    // for the layouts with alpha (10 to 13), white for 14 and 15. Refused
    // (false, no bitmap) for a size of zero or less or beyond the limits,
    // and for layouts without a 32-bit RGB layout.
    bool Create(double width, double height, GYPixelFormat format);
    // A bitmap holding a copy of the caller's pixels of an accepted layout,
    // converted to the working layout. With reverseRows the source's last
    // row becomes the first and layouts 10 and 11 are normalised
    // (NormalizePixelsData). Refused for rows shorter than the width.
    bool Create(double width, double height, int bytesPerRow, GYPixelFormat format, unsigned char const* pixels,
                bool reverseRows, bool unused = false);
    void Destroy();

    bool IsValid() const { return m_context != nullptr; }
    cairo_t* GetContext() const { return m_context; }
    cairo_surface_t* GetSurface() const { return m_surface.get(); }
    int GetWidth() const;
    int GetHeight() const;
    int GetBytesPerRow() const;
    // The pixels in the working layout, top row first, with drawing so far
    // applied; null without a bitmap. After writing them directly, call
    // MarkPixelsChanged before drawing again.
    unsigned char* GetImagePixels() const;
    void MarkPixelsChanged();

    // A new bitmap holding a copy of the picture; null for an empty image.
    static std::unique_ptr<GYBMContext> FromImage(GYImage const* image);
    // The same bitmap, or two of the same size with the same pixels.
    static bool AreEqual(GYBMContext const* first, GYBMContext const* second);

    // Writes the stream form. A null bitmap or archive writes nothing
    // (false). A bitmap that cannot be encoded is written as its width,
    // height and a byte count of 0 (false), so the archive stays in step.
    static bool SaveToStream(GYBMContext const* bitmap, CQKArch* archive);
    // Reads the stream form; the caller owns the result. Null for a null
    // archive, an empty record and undecodable data (the record's bytes are
    // consumed); a byte count beyond the bytes left sets CountTooLarge on
    // the archive and allocates nothing. Pictures beyond the limit of one
    // decoded picture are not decoded (null, the record consumed); one
    // within it but beyond the archive's picture budget sets PictureTooLarge
    // (CQKArch::TakePicturePixels). The flag is not used: there is one
    // encoding.
    static std::unique_ptr<GYBMContext> LoadFromStream(CQKArch* archive, bool old = false);
    // The PNG bytes of a stream form, read and not decoded: empty for a null
    // archive and an empty record; a byte count beyond the bytes left sets
    // CountTooLarge, as LoadFromStream does, and allocates nothing.
    static std::vector<unsigned char> ReadStreamPng(CQKArch* archive);
    // The bitmap of a PNG read from the archive, decoded within the pixels
    // its budget has left and taking them from it; null when it does not
    // decode.
    static std::unique_ptr<GYBMContext> DecodeStreamPng(std::vector<unsigned char> const& png, CQKArch* archive);

    // Writes a picture file as GYImage::SaveToFile does, rows as they lie
    // in memory (top row first, so no caller turns them over).
    bool SaveToFile(wchar_t const* path, GYGraphicFileTypes type, double quality) const;

    // Takes over a working-layout surface; false (and the bitmap empty) when
    // it has no usable context.
    bool Adopt(GYSurfacePtr surface);

private:
    GYSurfacePtr m_surface;
    cairo_t* m_context = nullptr;
};
