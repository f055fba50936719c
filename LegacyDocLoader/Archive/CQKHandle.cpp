#include "CQKHandle.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "InterlockedCount.h"

CQKHandle& CQKHandle::operator=(CQKHandle const& other)
{
    if (this != &other)
        Attach(other);
    return *this;
}

void* CQKHandle::Allocate(std::uint32_t size)
{
    if (m_block != nullptr && m_block->references == 1) {
        void* resized = std::realloc(m_block->data, size != 0 ? size : 1);
        if (resized == nullptr)
            return nullptr;
        if (size > m_block->size)
            std::memset(static_cast<char*>(resized) + m_block->size, 0, size - m_block->size);
        m_block->data = resized;
        m_block->size = size;
        return resized;
    }
    // A shared block stays with its other holders, one reference fewer:
    // left counted, it would never be freed, and its last holder would take
    // it for shared and lose its bytes when it grows.
    void* data = std::calloc(size != 0 ? size : 1, 1);
    if (data == nullptr)
        return nullptr;
    auto* block = new (std::nothrow) Block{data, size, 1};
    if (block == nullptr) {
        std::free(data);
        return nullptr;
    }
    Free();
    m_block = block;
    return data;
}

void CQKHandle::Attach(CQKHandle const& other)
{
    Block* const shared = other.m_block;
    if (shared != nullptr)
        InterlockedIncrement(&shared->references);
    Free();
    m_block = shared;
}

long CQKHandle::Free()
{
    if (m_block == nullptr)
        return 0;
    Block* const block = m_block;
    m_block = nullptr;
    long const left = InterlockedDecrement(&block->references);
    if (left > 0)
        return left;
    std::free(block->data);
    delete block;
    return 0;
}

void CQKHandle::Deallocate()
{
    if (m_block == nullptr)
        return;
    std::free(m_block->data);
    m_block->data = nullptr;
    m_block->size = 0;
}
