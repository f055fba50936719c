/*
 * Looks up the kernel's page manager and hands out its iterator; a missing kernel, object manager
 * or page manager gives an empty one.
 */
#include "CKQKernelOutlineDocument.h"

#include "CQKObjectManager_RTTITyped.h"
#include "IQKKernel.h"
#include "KJProjectManager.h"

IteratorT<IKJProject*> CKQKernelOutlineDocument::CreatePageIterator()
{
    auto* objects = m_kernel != nullptr ? m_kernel->GetObjectManager() : nullptr;
    auto* pages = objects != nullptr ? objects->GetManager<CKJProjectManager>() : nullptr;
    if (pages == nullptr)
        return {};
    return static_cast<IKJProjectManager*>(pages)->CreateIterator();
}
