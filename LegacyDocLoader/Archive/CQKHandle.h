#pragma once
// A reference-counted block of raw bytes (picture data, chunks kept
// unread). Copies made with Attach share the block; the last reference
// frees it.

#include <cstdint>

class CQKHandle {
public:
    CQKHandle() = default;
    ~CQKHandle() { Free(); }
    CQKHandle(CQKHandle const& other) { Attach(other); }
    CQKHandle& operator=(CQKHandle const& other);

    // A block of `size` bytes: a block held alone is resized keeping its
    // bytes (on failure null, the block as it was); a shared one is let go
    // (one reference fewer) and a new zeroed one taken. The data, null without memory.
    void* Allocate(std::uint32_t size);
    // Lets its own block go and shares the other's.
    void Attach(CQKHandle const& other);
    // Drops its reference (the last frees the block); the references left.
    long Free();
    // Frees the bytes and sets the size to 0, keeping the record.
    void Deallocate();

    void* GetData() const { return m_block != nullptr ? m_block->data : nullptr; }
    std::uint32_t GetSize() const { return m_block != nullptr ? m_block->size : 0; }
    long GetReferences() const { return m_block != nullptr ? m_block->references : 0; }
    bool IsEmpty() const { return m_block == nullptr; }

private:
    struct Block {
        void* data;
        std::uint32_t size;
        long references;
    };

    Block* m_block = nullptr;
};
