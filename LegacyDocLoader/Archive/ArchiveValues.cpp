/*
 * Reads a sized memory block and a colour through the archive's primitive operators.
 */
#include "ArchiveValues.h"

void ReadHandle(CArch& archive, CQKHandle& handle)
{
    std::int32_t size = 0;
    archive >> size;
    if (size == 0 || size == -1)
        return;
    if (size < 0) {
        archive.SetError(EQKArchError::InvalidValue);
        return;
    }
    if (!archive.CheckLength(size))
        return;
    void* data = handle.Allocate(static_cast<std::uint32_t>(size));
    if (data != nullptr)
        archive.Read(data, static_cast<QKULong>(size), IQKBaseFile::dtBytes);
}

void SerializeColorRef(CArch& archive, std::uint32_t& colour)
{
    // The zeros matter: a read past the end leaves its target as it was, so a missing component
    // counts as 0.
    std::uint32_t red = 0, green = 0, blue = 0;
    archive >> red >> green >> blue;
    colour = (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}
