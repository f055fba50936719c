/*
 * Keeps the record of one block in a stream: its type, its end and, for extended blocks, links to
 * the first child and next sibling, with -1 for none. Save and Load must agree on field order and
 * widths. The start is not stored; Load takes it from the stream position.
 */
#include "BlockInfo.h"

#include "IQKBaseFileStream.h"

void BlockInfo::InitDefault(unsigned char blockType, QKLong position)
{
    type = blockType;
    start = position;
    end = position;
    firstChild = -1;
    nextSibling = -1;
    closed = false;
}

void BlockInfo::Save(IQKBaseFileStream& stream) const
{
    stream << type << static_cast<int>(end);
    if (IsExtended())
        stream << static_cast<int>(firstChild) << static_cast<int>(nextSibling);
}

namespace {

bool ReadField(IQKBaseFileStream& stream, QKLong& field)
{
    std::int32_t value = 0;
    // A short read leaves the field as it was, so a link keeps its -1.
    if (stream.Read(&value, sizeof value, IQKBaseFile::dt32Bit) != sizeof value)
        return false;
    field = value;
    return true;
}

} // namespace

bool BlockInfo::Load(IQKBaseFileStream& stream)
{
    start = static_cast<QKLong>(stream.Tell());
    closed = false;
    firstChild = -1;
    nextSibling = -1;
    if (stream.Read(&type, 1, IQKBaseFile::dtBytes) != 1 || !ReadField(stream, end))
        return false;
    if (!IsExtended())
        return true;
    return ReadField(stream, firstChild) && ReadField(stream, nextSibling);
}
