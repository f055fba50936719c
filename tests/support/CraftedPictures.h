#pragma once
// Picture files that are small on disk and huge once decoded, made here
// with zlib so that no reader under test writes them: a valid PNG of any
// size whose pixels compress to almost nothing.

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

namespace crafted_pictures {

using Bytes = std::vector<unsigned char>;

inline void PutBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

inline void PutChunk(Bytes& png, char const* type, Bytes const& data)
{
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A whole, valid black PNG of one bit per pixel: 16384 × 16384 is about
// 32 KB of file and 1 GiB in the working layout.
inline Bytes BlankPng(std::uint32_t width, std::uint32_t height)
{
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // depth 1, grey, no interlacing
    PutChunk(png, "IHDR", header);

    // Each row is its filter byte (none) and its zero bits, deflated row by
    // row so that the raw picture is never held at once.
    Bytes const row(1 + (width + 7) / 8, 0);
    Bytes data;
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    Bytes chunk(1 << 16);
    auto drain = [&](int flush) {
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            data.insert(data.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    for (std::uint32_t y = 0; y < height; ++y) {
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        drain(Z_NO_FLUSH);
    }
    drain(Z_FINISH);
    deflateEnd(&stream);
    PutChunk(png, "IDAT", data);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace crafted_pictures
