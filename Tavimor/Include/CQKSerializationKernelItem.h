#pragma once
// Native-document item 30: a kernel's object system, then the undo depth of
// its undo manager (signed 32-bit, 0 = unlimited).

#include "IQKSerializationItem.h"

class CQKKernel;

class CQKSerializationKernelItem : public IQKSerializationItem {
public:
    static constexpr QKLong kCode = 30;

    explicit CQKSerializationKernelItem(CQKKernel* kernel) : m_pKernel(kernel) {}

    QKLong GetCode() const override { return kCode; }
    void BeforeSerialize(CQKArch* /*archive*/) override {}
    void Serialize(CQKArch* archive) override;
    void AfterSerialize(CQKArch* archive) override;

    CQKKernel* GetKernel() const { return m_pKernel; }

private:
    CQKKernel* m_pKernel;
};
