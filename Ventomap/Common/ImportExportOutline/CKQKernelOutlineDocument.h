#pragma once
// The pages of a map kernel, as the outline writers read them.

#include "IKQOutlineDocument.h"

class IQKKernel;

class CKQKernelOutlineDocument : public IKQOutlineDocument {
public:
    explicit CKQKernelOutlineDocument(IQKKernel* kernel) : m_kernel(kernel) {}

    // No pages when the kernel has no page manager.
    IteratorT<IKJProject*> CreatePageIterator() override;

private:
    IQKKernel* m_kernel;
};
