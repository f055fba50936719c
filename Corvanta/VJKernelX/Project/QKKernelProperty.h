#pragma once
// The kernel property store (class 2): kernel-wide settings by integer key,
// held as variants in one undoable record. A set posts the changed-property
// event (code 1) inside an update; setting the value already stored, with
// the same type, changes nothing.

#include "CQKKernelObjectFactory.h"
#include "CQKKernelManager.h"
#include "CQKKernelPropertyProp.h"
#include "IQKKernelProperty.h"
#include "KJClassID.h"

#include <string>

// The keys the project kernel reads.
namespace KernelPropertyID {
inline constexpr int OldWorkTimeFlag = 257;
inline constexpr int HoursPerDay = 258;
inline constexpr int HoursPerWeek = 259;
inline constexpr int DaysPerMonth = 260;
inline constexpr int NewTaskName = 272;
inline constexpr int NewProjectName = 274;
inline constexpr int NewResourceName = 276;
inline constexpr int NewProjectDate = 278;
}  // namespace KernelPropertyID

class CQKKernelProperty : public CQKKernelManager, public IQKKernelProperty {
public:
    explicit CQKKernelProperty(CQKKernelContext* pContext) : CQKKernelManager(pContext) {}
    static CQKObjectT<vj_ClassID>* Create(CQKContextT<vj_ClassID>* pContext)
    {
        return QKCreateInKernel<CQKKernelProperty>(pContext);
    }

    void Serialize(CQKArch* pArchive) override;
    QKLong GetID() const override { return CQKKernelManager::GetID(); }
    bool IsKindOf(vj_ClassID nClassID) const override { return nClassID == KJClassID::KernelProperty; }
    vj_ClassID GetClassID() const override { return KJClassID::KernelProperty; }
    bool IsDelete() const override { return CQKKernelManager::IsDelete(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKKernelPropertyProp; }

    void SetPropertyValue(int nKey, int nValue) override;
    void SetPropertyValue(int nKey, double dValue) override;
    void SetPropertyValue(int nKey, std::wstring sValue) override;
    void SetPropertyValue(int nKey, bool bValue) override;
    CQKVariant* GetProperty(int nKey) override;

    // Whether a key may hold the value: the working-time sizes (258 to 260)
    // must be positive numbers, since the unit conversions divide by them.
    static bool IsAcceptable(int nKey, CQKVariant const& value);

private:
    CQKKernelPropertyProp* Data();
    void SetPropertyValueT(int nKey, CQKVariant const& value);
};

template <>
struct QKManagerClassID<CQKKernelProperty> {
    static constexpr vj_ClassID value = KJClassID::KernelProperty;
};
