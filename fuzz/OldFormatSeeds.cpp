// Writes the seeds of the older format's archive target. Nothing of ours
// writes that format, so the seeds are small records spelled out by hand:
// texts (empty, negative, MacRoman), memory blocks, colours and the cell
// records of every stored kind, each behind the byte that picks its kind.
// Usage: OldFormatSeeds FOLDER

#include <filesystem>
#include <string>

#include "OldFormatBytes.h"
#include "SeedFile.h"

namespace {

void Write(std::filesystem::path const& folder, char const* name, unsigned char kind, old_format::ByteWriter const& body)
{
    fuzz::WriteSeed(folder, name, kind, body.Get());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder(argv[1]);
    std::filesystem::create_directories(folder);
    using old_format::ByteWriter;
    Write(folder, "texts", 0, ByteWriter().Text("Plan").Int(0).Int(-5).Text("Gr\x9A\xA7" "e").Text(std::string(9, 'x')));
    Write(folder, "blocks", 1, ByteWriter().Int(3).Chars("abc").Int(-1).Int(0).Int(6).Chars("picture"));
    Write(folder, "colours", 2, ByteWriter().Colour(0x1FF, 0x280, 0x3C0).Colour(0, 0, 0).Int(7));
    Write(folder, "boolean cell", 3, ByteWriter().Byte(1).Byte(0x04).Byte(1).Byte(0x01).Text("=TRUE"));
    Write(folder, "int cell", 5, ByteWriter().Int(-12).Byte(0x01).Text("=Width*2").Int(4).Byte(0x02));
    Write(folder, "double cell", 6, ByteWriter().Double(2.5).Byte(0x05).Text("=(BeginX+EndX)/2").Double(-1e300));
    Write(folder, "text cell", 7, ByteWriter().Text("label").Byte(0x00).Text("tail"));
    Write(folder, "numbers", 9, ByteWriter().Int(3).Double(0.5).Int(0x7FFFFFFF).Chars("rest"));
    return 0;
}
