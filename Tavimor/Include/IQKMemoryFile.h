#pragma once
// A stream over a heap buffer that grows as it is written, or over a
// caller's buffer of fixed size.

#include <memory>

#include "IQKBaseFileStream.h"

class IQKMemoryFile : public IQKBaseFileStream {
public:
    static constexpr QKULong kDefaultGrowth = 4096;

    ~IQKMemoryFile() override = default;

    // Uses the caller's buffer (not owned, not growable); true when not null.
    virtual bool AttachBuffer(void* buffer, QKULong size) = 0;
    // Hands the buffer to the caller and leaves the memory file closed. A
    // buffer allocated here is then the caller's, to be freed with std::free.
    virtual void* DetachBuffer() = 0;
    virtual bool ReallocBuffer(QKULong size) = 0;
    virtual void* GetBuffer() = 0;
    virtual QKULong GetCapacity() const = 0;
    // Grows an owned buffer so that more than byteCount bytes remain after the position.
    virtual bool CheckSizeCapacity(QKULong byteCount) = 0;
    // The owner promises that from now on one thread at a time uses the
    // memory file (an archive that owns it): its operations then no longer
    // take the mutex each, which costs a sixth of a read. Lock still works.
    virtual void SetUnshared() = 0;

    static std::unique_ptr<IQKMemoryFile> Create(QKULong size, QKULong growth);
    static std::unique_ptr<IQKMemoryFile> Create(QKULong size);
    static std::unique_ptr<IQKMemoryFile> Create(void* buffer, QKULong size);
    // Literal sizes (a 0 above all) must not be taken for a null buffer.
    static std::unique_ptr<IQKMemoryFile> Create(int size, int growth)
    {
        return Create(static_cast<QKULong>(size), static_cast<QKULong>(growth));
    }
};
