#include "QKDStoredListeners.h"

#include <algorithm>
#include <new>

#include "CQKObjectManagerT.h"

void CQKDStoredListeners::Write(CQKArch* archive, CQKObjectManagerT<ClassID const*> const* objects) const
{
    *archive << static_cast<QKLong>(m_nCount);
    for (std::uint32_t n = 0; n < m_nCount; ++n)
        objects->_WriteObjectPtr(archive, m_pReferences[n]);
}

void CQKDStoredListeners::Read(CQKArch* archive, CQKObjectManagerT<ClassID const*>* objects,
                               CQKDObjectRef const& readOwner)
{
    using Objects = CQKObjectManagerT<ClassID const*>;
    QKLong count = 0;
    *archive >> count;
    m_readOwnerAlone = false;
    Clear();
    if (!objects->CheckReadCount(archive, count, Objects::kReferenceBytes))
        return;
    if (count == 1) {
        CQKDObjectRef reference;
        objects->_ReadObjectPtr(archive, reference, false);
        if (reference.GetID() == readOwner.GetID()) {
            m_readOwnerAlone = true;
            return;
        }
        Append(&reference, 1);
    } else {
        // The count was checked against the bytes left, so the block is
        // bounded by the input.
        Make(static_cast<std::size_t>(std::max<QKLong>(count, 0)));
        for (std::uint32_t n = 0; n < m_nCount; ++n)
            objects->_ReadObjectPtr(archive, m_pReferences[n], false);
    }
    // Registered by address once the list holds them all.
    for (std::uint32_t n = 0; n < m_nCount; ++n)
        objects->AddObjectPtr(m_pReferences[n]);
}

void CQKDStoredListeners::Append(CQKDObjectRef const* references, std::size_t count)
{
    if (count == 0)
        return;
    std::size_t const total = m_nCount + count;
    auto* const block = static_cast<CQKDObjectRef*>(QKSmallBlockPool::Allocate(total * sizeof(CQKDObjectRef)));
    for (std::uint32_t n = 0; n < m_nCount; ++n)
        new (block + n) CQKDObjectRef(m_pReferences[n]);
    for (std::size_t n = 0; n < count; ++n)
        new (block + m_nCount + n) CQKDObjectRef(references[n]);
    std::uint32_t const kept = m_nCount;
    Clear();
    m_pReferences = block;
    m_nCount = static_cast<std::uint32_t>(kept + count);
}

void CQKDStoredListeners::Make(std::size_t count)
{
    Clear();
    if (count == 0)
        return;
    m_pReferences = static_cast<CQKDObjectRef*>(QKSmallBlockPool::Allocate(count * sizeof(CQKDObjectRef)));
    for (std::size_t n = 0; n < count; ++n)
        new (m_pReferences + n) CQKDObjectRef();
    m_nCount = static_cast<std::uint32_t>(count);
}

void CQKDStoredListeners::Clear()
{
    if (m_pReferences == nullptr)
        return;
    for (std::uint32_t n = 0; n < m_nCount; ++n)
        m_pReferences[n].~CQKDObjectRef();
    QKSmallBlockPool::Release(m_pReferences, m_nCount * sizeof(CQKDObjectRef));
    m_pReferences = nullptr;
    m_nCount = 0;
}
