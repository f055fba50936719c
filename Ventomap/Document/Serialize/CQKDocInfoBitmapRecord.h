#pragma once
// The bitmap of a picture entry and its record in the file: width, height
// (32-bit each), a 32-bit byte count and that many bytes of PNG, the
// drawing library's stream form of a bitmap. An entry without a bitmap
// writes the empty record 0, 0, 0, which reads back as no bitmap.

#include <cstdint>
#include <memory>
#include <vector>

#include "GYBMContext.h"

class CQKArch;

class CQKDocInfoBitmapRecord {
public:
    using Bitmap = std::unique_ptr<GYBMContext>;

    // A new bitmap in the working layout (11) of the source's size, holding
    // the source's picture; null for null or an empty bitmap.
    static Bitmap Copy(GYBMContext const* source);
    // The bitmap's record, or the empty one for null. A bitmap that cannot
    // be encoded is written without its PNG (its size and a byte count of
    // 0), so the data after it stays in place.
    static void Write(GYBMContext const* bitmap, CQKArch* archive);
    // The bitmap of the record at the archive's position, or null when the
    // record is empty or its PNG does not decode; the archive then stands
    // after the record. A record longer than the bytes left sets the
    // archive's error (CountTooLarge) and allocates nothing.
    static Bitmap Read(CQKArch* archive);

    // The PNG of a record read and not decoded yet, with the pixels the
    // archive's budget had left when it was read.
    struct Kept {
        std::vector<unsigned char> png;
        std::int64_t pixelsLeft = 0;
    };
    // Reads the record as Read does, but a PNG whose header declares a size
    // the budget allows is kept undecoded in kept (its declared pixels taken
    // from the budget now, as its decoding would take them) and the result
    // is null; any other record is refused or decoded now, as by Read, and
    // leaves kept empty. The archive stands after the record either way.
    static Bitmap ReadKeepingPng(CQKArch* archive, Kept& kept);
    // The bitmap of a kept PNG, or null when it does not decode within the
    // pixels it was kept with.
    static Bitmap Decode(Kept const& kept);
};
