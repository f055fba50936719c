// The head of a theme file from outside bytes (the themes folder, a path
// kept in the preferences): it must be read or refused with a reason, and a
// head that was read writes out and reads back the same. Seeds:
// ThemeFileHeaderSeeds writes heads with our writer.

#include "CKQThemeFileHeader.h"
#include "CQKArch.h"
#include "FuzzCheck.h"
#include "IQKMemoryFile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CKQThemeFileHeader::ReadResult read =
        CKQThemeFileHeader::ReadBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(read.header.has_value() == read.error.empty());
    if (!read.header) return 0;
    FUZZ_CHECK(!read.header->name.empty());
    FUZZ_CHECK(read.header->version <= CKQThemeFileHeader::kVersion);

    CQKArch archive(nullptr, 0, CQKArch::smStore);
    read.header->Write(archive);
    IQKMemoryFile* memory = archive.GetMemoryFile();
    const CKQThemeFileHeader::ReadResult again = CKQThemeFileHeader::ReadBytes(
        std::string_view(static_cast<const char*>(memory->GetBuffer()), memory->GetLength()));
    FUZZ_CHECK(again.header);
    FUZZ_CHECK(again.header->name == read.header->name);
    FUZZ_CHECK(again.header->version == read.header->version);
    FUZZ_CHECK(again.header->styleCount == read.header->styleCount);
    return 0;
}
