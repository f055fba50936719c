// Writes the seeds of the older documents' bitmap fuzz target. Nothing of
// ours writes these bitmaps: the seeds are crafted, one of each depth the
// converter takes (bottom-up and top-down, padded rows) and one it refuses.
// Usage: LegacyBitmapSeeds FOLDER

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void PutLE(Bytes& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

Bytes Dib(std::int32_t width, std::int32_t height, int bitsPerPixel, std::uint32_t compression = 0)
{
    Bytes bytes(40, 0);
    PutLE(bytes, 0, 40, 4);
    PutLE(bytes, 4, static_cast<std::uint32_t>(width), 4);
    PutLE(bytes, 8, static_cast<std::uint32_t>(height), 4);
    PutLE(bytes, 12, 1, 2);
    PutLE(bytes, 14, static_cast<std::uint32_t>(bitsPerPixel), 2);
    PutLE(bytes, 16, compression, 4);
    std::size_t const rowBytes = (static_cast<std::size_t>(width) * bitsPerPixel / 8 + 3) / 4 * 4;
    std::size_t const rows = static_cast<std::size_t>(height < 0 ? -height : height);
    for (std::size_t i = 0; i < rowBytes * rows; ++i)
        bytes.push_back(static_cast<unsigned char>(i * 37 + 11));
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    struct Seed {
        char const* name;
        Bytes bytes;
    } const seeds[] = {
        {"true-colour-padded", Dib(3, 2, 24)},
        {"true-colour-top-down", Dib(5, -3, 24)},
        {"full-word", Dib(4, 4, 32)},
        {"high-colour", Dib(3, 3, 16)},
        {"high-colour-compressed", Dib(2, 2, 16, 3)},
        {"paletted", Dib(4, 2, 8)},
    };
    for (Seed const& seed : seeds) {
        std::ofstream file(std::string(argv[1]) + "/" + seed.name + ".dib", std::ios::binary);
        file.write(reinterpret_cast<char const*>(seed.bytes.data()), static_cast<std::streamsize>(seed.bytes.size()));
        if (!file)
            return 1;
    }
    return 0;
}
