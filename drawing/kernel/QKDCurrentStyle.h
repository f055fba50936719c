#pragma once
// The kernel's second distinguished style, kept, written and read with the
// store. One per kernel; a store read into the kernel fills this one,
// emptied first.

#include "QKDStyle.h"

class CQKDCurrentStyle : public CQKDStyle {
    QK_DECLARE_RTTI(CQKDCurrentStyle);

public:
    explicit CQKDCurrentStyle(Context* context) : CQKDStyle(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDCurrentStyle(context); }

    using CQKDStyle::Serialize;
    void Serialize(CQKArch* archive) override;
};
