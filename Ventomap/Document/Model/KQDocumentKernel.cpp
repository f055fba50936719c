/*
 * Finds a manager by its type in the kernel's object manager; a null kernel gives null, so callers
 * such as CKQPageViewsItem need to test only the result.
 */
#include "KQDocumentKernel.h"

#include "CQKObjectManager_RTTITyped.h"
#include "IQKKernel.h"
#include "IQKKernelProperty.h"
#include "KJProjectManager.h"
#include "KQBranchManager.h"

CKJProjectManager* KQProjectManagerOf(IQKKernel* kernel)
{
    return kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKJProjectManager>() : nullptr;
}

CKQBranchManager* KQBranchManagerOf(IQKKernel* kernel)
{
    return kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKQBranchManager>() : nullptr;
}

IQKKernelProperty* KQPropertiesOf(IQKKernel* kernel)
{
    return kernel != nullptr ? kernel->GetObjectManager()->GetManager<IQKKernelProperty>() : nullptr;
}
