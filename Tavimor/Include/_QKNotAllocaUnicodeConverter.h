#pragma once
// Scratch buffers for converting a text for the duration of one function:
// a local converter hands out buffers by kind (2 wide results, 3 narrow
// results; 0 and 1 exist unused) and frees them when it goes out of scope.
//
//   _QKNotAllocaUnicodeConverter conv;
//   conv.m_length = count + 1;
//   auto* out = static_cast<char*>(conv.DoAllocate(conv.m_length * 4, 3));
//   CQKUnicodeConvert::_wcstombsz(out, text, conv.m_length * 4 - 1);

#include "QKTypes.h"

#include <array>
#include <cstddef>
#include <memory>

class _QKNotAllocaUnicodeConverter {
public:
    static constexpr int kKinds = 4;

    // Character count including the terminator, kept by the caller.
    QKULong m_length = 0;

    // The kind's buffer when it holds at least size bytes; otherwise a new
    // buffer of exactly size bytes replaces it. Null for a kind outside 0..3.
    void* DoAllocate(QKULong size, int kind);

private:
    struct Buffer {
        std::unique_ptr<std::byte[]> data;
        QKULong capacity = 0;
    };
    std::array<Buffer, kKinds> m_buffers;
};
