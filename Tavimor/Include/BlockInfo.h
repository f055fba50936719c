#pragma once
// One block header in memory. On the stream (little-endian):
//   type (1 byte) | end (int32) | first child (int32) | next sibling (int32)
// The two links are present only for extended blocks (type below 100), so a
// header is 5 bytes for a plain block and 13 for an extended one. Positions
// are absolute offsets in the underlying stream; -1 means no link.

#include <cstdint>

#include "QKTypes.h"

class IQKBaseFileStream;

struct BlockInfo {
    static constexpr unsigned char kFirstPlainType = 100;
    static constexpr QKLong kPlainHeaderSize = 5;
    static constexpr QKLong kExtendedHeaderSize = 13;

    QKLong start = 0;
    QKLong end = 0;
    QKLong firstChild = -1;
    QKLong nextSibling = -1;
    unsigned char type = 0;
    // True once its writer has ended it; never stored.
    bool closed = false;

    static bool IsExtendedType(unsigned char blockType) { return blockType < kFirstPlainType; }
    bool IsExtended() const { return IsExtendedType(type); }
    QKLong HeaderSize() const { return IsExtended() ? kExtendedHeaderSize : kPlainHeaderSize; }
    QKLong ContentStart() const { return start + HeaderSize(); }

    // start = end = position, no links, not closed.
    void InitDefault(unsigned char blockType, QKLong position);
    // Writes the header at the stream's position.
    void Save(IQKBaseFileStream& stream) const;
    // start = the stream's position, then the header. False when the
    // stream ended inside the header (the fields are then unusable).
    bool Load(IQKBaseFileStream& stream);
};
