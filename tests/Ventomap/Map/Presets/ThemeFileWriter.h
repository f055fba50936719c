#pragma once
// Theme files for tests: the head our writer makes, then a few bytes of
// body, or bytes damaged on purpose.

#include "CKQThemeFileHeader.h"
#include "CQKArch.h"
#include "IQKMemoryFile.h"

#include <cstring>
#include <string>

namespace theme_test {

inline std::string HeaderBytes(const std::wstring& name, QKLong version = CKQThemeFileHeader::kVersion,
                               QKULong styles = 11)
{
    CKQThemeFileHeader header;
    header.version = version;
    header.styleCount = styles;
    header.name = name;
    CQKArch archive(nullptr, 0, CQKArch::smStore);
    header.Write(archive);
    archive << static_cast<std::int32_t>(5);  // the sub count, where a real file goes on
    IQKMemoryFile* memory = archive.GetMemoryFile();
    return std::string(static_cast<const char*>(memory->GetBuffer()), memory->GetLength());
}

}  // namespace theme_test
