/*
 * Passes update calls on to the kernel it points to; while that pointer is null they do nothing
 * and no update is reported.
 */
#include "CQKKernelContext.h"

#include "CQKKernel.h"

void CQKKernelContext::BeginUpdate()
{
    if (m_pKernel != nullptr)
        m_pKernel->BeginUpdate();
}

void CQKKernelContext::EndUpdate()
{
    if (m_pKernel != nullptr)
        m_pKernel->EndUpdate();
}

bool CQKKernelContext::IsUpdating() const
{
    return m_pKernel != nullptr && m_pKernel->GetUpdateDepth() > 0;
}

void CQKKernelContext::CancelUpdate()
{
    if (m_pKernel != nullptr)
        m_pKernel->CancelUpdate();
}
