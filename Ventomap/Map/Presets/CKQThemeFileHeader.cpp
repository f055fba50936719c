/*
 * Writes and checks the head of a theme file, leaving the archive just past the name so that a
 * caller can read on from there. ReadFile and ReadBytes each build a loading archive and hand it
 * to Read, which does the checking of the content. A result carries either a header or a reason in
 * words, and its opened flag tells a file that could not be opened from one that was refused.
 */
#include "CKQThemeFileHeader.h"

#include "CQKArch.h"
#include "CQKArchException.h"
#include "FileSystemPath.h"

#include <sys/stat.h>

#include <cstdint>

namespace {

using ReadResult = CKQThemeFileHeader::ReadResult;

// Magic, version, style count and the name's byte count.
constexpr QKULong kFixedBytes = 16;

ReadResult Refused(std::string why)
{
    return {std::nullopt, true, std::move(why)};
}

}  // namespace

void CKQThemeFileHeader::Write(CQKArch& archive) const
{
    // The casts fix each number at 32 bits, the widths and order in which Read takes them back.
    archive << static_cast<std::int32_t>(kMagic) << static_cast<std::int32_t>(version)
            << static_cast<std::uint32_t>(styleCount) << name;
}

CKQThemeFileHeader::ReadResult CKQThemeFileHeader::Read(CQKArch& archive)
{
    const std::optional<QKULong> left = archive.GetRemainingLength();
    if (!left || *left < kFixedBytes) return Refused("too short for a theme file");
    try {
        std::int32_t magic = 0;
        std::int32_t version = 0;
        std::uint32_t styleCount = 0;
        archive >> magic >> version >> styleCount;
        if (magic != kMagic) return Refused("not a theme file (no PSVZ mark)");
        // Only newer versions stop here: 1003 is refused, while 1001 passes and ReadThemeFile then
        // expects no pictures.
        if (version > kVersion)
            return Refused("made by a newer version (theme format " + std::to_string(version) + ")");
        CKQThemeFileHeader header;
        header.version = version;
        // Not yet held against the bytes left; ReadThemeFile does that before it loops over the
        // styles.
        header.styleCount = styleCount;
        archive >> header.name;
        if (archive.HasError()) return Refused("damaged: its name runs past the end of the file");
        if (header.name.empty()) return Refused("the theme has no name");
        return {std::move(header), true, {}};
    } catch (const CQKArchException&) {
        return Refused("damaged: cut short");
    }
}

CKQThemeFileHeader::ReadResult CKQThemeFileHeader::ReadFile(const std::wstring& path)
{
    // Opening a pipe or a device could wait for ever; only files are read.
    const std::optional<std::string> local = platform::filesystem::ToFileSystem(path);
    struct stat status {};
    if (!local || stat(local->c_str(), &status) != 0) return {std::nullopt, false, "cannot be opened"};
    if (!S_ISREG(status.st_mode)) return Refused("not a file");
    CQKArch archive(path.c_str(), CQKArch::smLoad);
    // stat needs no read permission on the file, so opening can still fail here.
    if (!archive.IsOpen()) return {std::nullopt, false, "cannot be opened"};
    return Read(archive);
}

CKQThemeFileHeader::ReadResult CKQThemeFileHeader::ReadBytes(std::string_view bytes)
{
    // The archive only reads the caller's buffer.
    CQKArch archive(const_cast<char*>(bytes.data()), static_cast<QKULong>(bytes.size()), CQKArch::smLoad);
    return Read(archive);
}
