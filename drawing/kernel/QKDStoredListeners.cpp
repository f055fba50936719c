#include "QKDStoredListeners.h"

#include <algorithm>

#include "CQKObjectManagerT.h"

void CQKDStoredListeners::Write(CQKArch* archive, CQKObjectManagerT<ClassID const*> const* objects) const
{
    *archive << static_cast<QKLong>(m_references.size());
    for (CQKDObjectRef const& reference : m_references)
        objects->_WriteObjectPtr(archive, reference);
}

void CQKDStoredListeners::Read(CQKArch* archive, CQKObjectManagerT<ClassID const*>* objects,
                               CQKDObjectRef const& readOwner)
{
    using Objects = CQKObjectManagerT<ClassID const*>;
    QKLong count = 0;
    *archive >> count;
    m_readOwnerAlone = false;
    m_references.clear();
    if (!objects->CheckReadCount(archive, count, Objects::kReferenceBytes))
        return;
    if (count == 1) {
        CQKDObjectRef reference;
        objects->_ReadObjectPtr(archive, reference, false);
        if (reference.GetID() == readOwner.GetID()) {
            m_readOwnerAlone = true;
            return;
        }
        m_references.push_back(reference);
    } else {
        m_references.reserve(static_cast<std::size_t>(std::max<QKLong>(count, 0)));
        for (; count > 0; --count) {
            CQKDObjectRef reference;
            objects->_ReadObjectPtr(archive, reference, false);
            m_references.push_back(reference);
        }
    }
    // Registered by address once the list holds them all.
    for (CQKDObjectRef& reference : m_references)
        objects->AddObjectPtr(reference);
}
