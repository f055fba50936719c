#pragma once
// The factory every kernel class registers for its class ID: an object made
// in the kernel context it is given, none in any other kind of context.

#include "CQKContextT.h"
#include "CQKKernelContext.h"
#include "CQKObjectT.h"
#include "QKUsualCast.h"
#include "vj_ClassID.h"

template <class T>
CQKObjectT<vj_ClassID>* QKCreateInKernel(CQKContextT<vj_ClassID>* pContext)
{
    auto* pKernelContext = QKUsualCast<CQKKernelContext, CQKKernelContext>(pContext);
    return pKernelContext != nullptr ? new T(pKernelContext) : nullptr;
}
