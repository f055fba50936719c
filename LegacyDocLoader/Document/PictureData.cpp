/*
 * Reads a length-prefixed block into a handle, comparing the length with the bytes left before
 * allocating, so a damaged size cannot request a huge buffer.
 */
#include "PictureData.h"

#include "LegacyFormatError.h"
#include "RecordReading.h"

namespace legacy_record {

void ReadSizedBlock(CArch& archive, CQKHandle& handle)
{
    std::uint32_t size = 0;
    archive >> size;
    legacy_record::CheckComplete(archive, "picture size");
    // An empty block returns without touching the handle.
    if (size == 0)
        return;
    if (static_cast<std::uint64_t>(archive.GetLength() - archive.Tell()) < size)
        throw LegacyFormatError("picture data past the end of the data");
    void* data = handle.Allocate(size);
    if (data == nullptr)
        throw LegacyFormatError("no memory for picture data");
    legacy_record::ReadBytes(archive, data, size);
}

}  // namespace legacy_record
