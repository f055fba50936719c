/*
 * Finds the kernel through the object's context and registers the object with that kernel's undo
 * manager on construction; without a context or kernel, registration is skipped.
 */
#include "CQKKernelObject.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"
#include "CQKStateUndoManager.h"

CQKKernelObject::CQKKernelObject(CQKKernelContext* context) : CQKObject_RTTITyped(context)
{
    if (CQKKernel* kernel = GetKernel())
        kernel->GetUndoManager()->RegisterUndoObject(this);
}

CQKKernelContext* CQKKernelObject::GetKernelContext() const
{
    return static_cast<CQKKernelContext*>(GetContext());
}

CQKKernel* CQKKernelObject::GetKernel() const
{
    CQKKernelContext* context = GetKernelContext();
    return context != nullptr ? context->GetKernel() : nullptr;
}
