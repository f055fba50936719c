#include "_QKNotAllocaUnicodeConverter.h"

#include <cassert>

void* _QKNotAllocaUnicodeConverter::DoAllocate(QKULong size, int kind)
{
    assert(kind >= 0 && kind < kKinds && "unknown scratch buffer kind");
    if (kind < 0 || kind >= kKinds) return nullptr;
    Buffer& buffer = m_buffers[kind];
    if (!buffer.data || buffer.capacity < size) {
        buffer.data.reset();  // the old array goes before the new one is taken
        buffer.data = std::make_unique<std::byte[]>(size);
        buffer.capacity = size;
    }
    return buffer.data.get();
}
