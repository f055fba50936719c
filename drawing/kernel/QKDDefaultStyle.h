#pragma once
// The kernel-wide style every chain ends at: it holds every attribute the
// kernel installs. One per kernel; a store read into the kernel fills this
// one, emptied first, so it holds exactly what the store held.

#include "QKDStyle.h"

class CQKDDefaultStyle : public CQKDStyle {
    QK_DECLARE_RTTI(CQKDDefaultStyle);

public:
    explicit CQKDDefaultStyle(Context* context) : CQKDStyle(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDDefaultStyle(context); }

    using CQKDStyle::Serialize;
    void Serialize(CQKArch* archive) override;
};
