/*
 * Saves, reads and stores a list of object references in one pool block: a count, then the
 * references. Changes of length build a new block and release the old one, so the block always
 * fits its count. A read that finds just the owner sets a flag bit instead of taking a block.
 */
#include "QKDStoredListeners.h"

#include <algorithm>
#include <new>

#include "CQKObjectManagerT.h"

void CQKDStoredListeners::Write(CQKArch* archive, CQKObjectManagerT<ClassID const*> const* objects) const
{
    std::uint32_t const count = Count();
    // A list still flagged as owner alone has no block and would be written with count 0; Assign
    // clears the flag.
    CQKDObjectRef const* const references = References();
    *archive << static_cast<QKLong>(count);
    for (std::uint32_t n = 0; n < count; ++n)
        objects->_WriteObjectPtr(archive, references[n]);
}

void CQKDStoredListeners::Read(CQKArch* archive, CQKObjectManagerT<ClassID const*>* objects,
                               CQKDObjectRef const& readOwner)
{
    using Objects = CQKObjectManagerT<ClassID const*>;
    QKLong count = 0;
    *archive >> count;
    // Emptied before the count is checked, so a refused count leaves an empty list.
    SetReadOwnerAlone(false);
    Clear();
    if (!objects->CheckReadCount(archive, count, Objects::kReferenceBytes))
        return;
    if (count == 1) {
        CQKDObjectRef reference;
        objects->_ReadObjectPtr(archive, reference, false);
        // Neither reference is bound yet, so their stream IDs are compared. If both are 7, the
        // flag is set and nothing is registered.
        if (reference.GetID() == readOwner.GetID()) {
            SetReadOwnerAlone(true);
            return;
        }
        Append(&reference, 1);
    } else {
        // The count was checked against the bytes left, so the block is
        // bounded by the input.
        Make(static_cast<std::size_t>(std::max<QKLong>(count, 0)));
        CQKDObjectRef* const references = References();
        for (std::uint32_t n = 0, read = Count(); n < read; ++n)
            objects->_ReadObjectPtr(archive, references[n], false);
    }
    // Registered by address once the list holds them all.
    CQKDObjectRef* const references = References();
    // The manager takes addresses, so the block must stay in place until the references are bound.
    for (std::uint32_t n = 0, held = Count(); n < held; ++n)
        objects->AddObjectPtr(references[n]);
}

void CQKDStoredListeners::Append(CQKDObjectRef const* references, std::size_t count)
{
    if (count == 0)
        return;
    std::uint32_t const kept = Count();
    CQKDObjectRef const* const held = References();
    char* const block = NewBlock(kept + count);
    auto* const fresh = reinterpret_cast<CQKDObjectRef*>(block + kHeaderBytes);
    for (std::uint32_t n = 0; n < kept; ++n)
        new (fresh + n) CQKDObjectRef(held[n]);
    for (std::size_t n = 0; n < count; ++n)
        new (fresh + kept + n) CQKDObjectRef(references[n]);
    // The old block goes after the copying, since `held` points into it.
    Clear();
    SetBlock(block);
}

char* CQKDStoredListeners::NewBlock(std::size_t count)
{
    // The references are raw memory here; the caller must construct all of them before Clear can
    // destroy them.
    auto* const block = static_cast<char*>(QKSmallBlockPool::Allocate(BlockBytes(count)));
    new (block) Header{static_cast<std::uint32_t>(count)};
    return block;
}

void CQKDStoredListeners::Make(std::size_t count)
{
    Clear();
    if (count == 0)
        return;
    char* const block = NewBlock(count);
    auto* const fresh = reinterpret_cast<CQKDObjectRef*>(block + kHeaderBytes);
    for (std::size_t n = 0; n < count; ++n)
        new (fresh + n) CQKDObjectRef();
    SetBlock(block);
}

void CQKDStoredListeners::Clear()
{
    char* const block = Block();
    if (block == nullptr)
        return;
    std::uint32_t const count = Count();
    CQKDObjectRef* const references = References();
    for (std::uint32_t n = 0; n < count; ++n)
        references[n].~CQKDObjectRef();
    // The size must match the one allocated, so the count is read before the block goes.
    QKSmallBlockPool::Release(block, BlockBytes(count));
    SetBlock(nullptr);
}
