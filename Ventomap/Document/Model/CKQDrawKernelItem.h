#pragma once
// Native-document item 450: the object store of the document's own draw
// kernel (the drawings and styles that belong to no page).

#include "IQKSerializationItem.h"

class CQKDrawKernel;

class CKQDrawKernelItem : public IQKSerializationItem {
public:
    static constexpr QKLong kCode = 450;

    explicit CKQDrawKernelItem(CQKDrawKernel* kernel) : m_pKernel(kernel) {}

    QKLong GetCode() const override { return kCode; }
    void Serialize(CQKArch* archive) override;
    // Completes the references between the objects read and drops the
    // table of renumbered IDs.
    void AfterSerialize(CQKArch* archive) override;

private:
    CQKDrawKernel* m_pKernel;
};
