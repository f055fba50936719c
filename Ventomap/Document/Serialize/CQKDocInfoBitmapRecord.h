#pragma once
// The bitmap of a picture entry and its record in the file: width, height
// (32-bit each), a 32-bit byte count and that many bytes of PNG, the
// drawing library's stream form of a bitmap. An entry without a bitmap
// writes the empty record 0, 0, 0, which reads back as no bitmap.

#include <memory>

#include "QKTypes.h"

class CQKArch;
class GYBMContext;

class CQKDocInfoBitmapRecord {
public:
    struct Deleter {
        void operator()(GYBMContext* bitmap) const;
    };
    using Bitmap = std::unique_ptr<GYBMContext, Deleter>;

    // A new format-11 bitmap of the source's size with the source drawn
    // over all of it; null for null.
    static Bitmap Copy(GYBMContext const* source);
    // The bitmap's record, or the empty one for null or for a bitmap that
    // cannot be encoded, so that the data after it stays in place.
    static void Write(GYBMContext const* bitmap, CQKArch* archive);
    // The bitmap of the record at the archive's position, or null when the
    // record is empty or its PNG does not decode; the archive then stands
    // after the record. A record longer than the bytes left sets the
    // archive's error (CountTooLarge) and allocates nothing.
    static Bitmap Read(CQKArch* archive);
};
