#pragma once
// Maps the class numbers of kernel data of version 9 or lower onto the
// project kernel's class IDs. The document hands it to the kernel's object
// manager while it reads; the caller owns it.

#include "CQKClassIDDecoderT.h"
#include "vj_ClassID.h"

class CKJKernelClassIDDecoder final : public CQKClassIDDecoderT<vj_ClassID> {
public:
    CKJKernelClassIDDecoder() = default;
    ~CKJKernelClassIDDecoder() = default;

    // Unchanged above version 9; for older data the class of an old number,
    // or vj_NoClass for a number that names no class.
    vj_ClassID DecodeClassID(vj_ClassID nClassID, int nVersion) override;
};
