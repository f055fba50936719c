#pragma once
// The context every kernel object points to: it leads to the kernel, and its
// update bracket is the kernel's.

#include "CQKContext_RTTITyped.h"

class CQKKernel;

class CQKKernelContext : public CQKContext_RTTITyped {
public:
    CQKKernelContext() = default;
    explicit CQKKernelContext(CQKKernel* kernel) : m_pKernel(kernel) {}

    void BeginUpdate() override;
    void EndUpdate() override;
    void CancelUpdate() override;
    bool IsUpdating() const override;

    CQKKernel* GetKernel() const { return m_pKernel; }
    void SetKernel(CQKKernel* kernel) { m_pKernel = kernel; }

private:
    CQKKernel* m_pKernel = nullptr;
};
