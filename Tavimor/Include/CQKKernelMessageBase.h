#pragma once
// Base of the questions a kernel asks the views synchronously (the mind-map
// kernel asks for topic sizes this way). The message classes belong to the
// kernels that send them.

// The tag of the kernel-message observer channel.
struct _krnl_ {};

class CQKKernelMessageBase {
public:
    virtual ~CQKKernelMessageBase() = default;
};
