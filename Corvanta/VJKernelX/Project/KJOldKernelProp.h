#pragma once
// Reads the working-time settings that kernel data of version 9 or lower
// stored in a record of their own, into the kernel property store. Never
// written.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelManager.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoObjectData.h"
#include "KJClassID.h"

#include <tuple>

class CKJOldKernelPropProp : public CQKStateUndoObjectDataT<CKJOldKernelPropProp> {
public:
    auto Fields() const { return std::tuple<>(); }
};

class CKJOldKernelProp : public CQKKernelManager {
public:
    // The last kernel data version that holds the old record.
    static constexpr int kLastOldVersion = 9;

    explicit CKJOldKernelProp(CQKKernelContext* pContext) : CQKKernelManager(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CKJOldKernelProp>(pContext);
    }

    bool IsCanSerialize() override { return false; }
    void Serialize(CQKArch* pArchive) override;
    vj_ClassID GetClassID() const override { return KJClassID::OldKernelProp; }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::OldKernelProp; }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKJOldKernelPropProp; }
};

template <>
struct QKManagerClassID<CKJOldKernelProp> {
    static constexpr vj_ClassID value = KJClassID::OldKernelProp;
};
