#include "KJOldKernelProp.h"

#include "CQKKernelContext.h"
#include "CQKObjectManager_RTTITyped.h"
#include "QKKernelProperty.h"

void CKJOldKernelProp::Serialize(CQKArch* pArchive)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (pArchive->IsStoring() || pObjects == nullptr || pObjects->GetReadVersion() > kLastOldVersion)
        return;
    // A flag byte and three doubles.
    if (!pObjects->CheckReadCount(pArchive, 1, 25))
        return;
    bool bFlag = false;
    double dHoursPerWeek = 0.0;
    double dDaysPerMonth = 0.0;
    double dHoursPerDay = 0.0;
    *pArchive >> bFlag >> dHoursPerWeek >> dDaysPerMonth >> dHoursPerDay;
    if (pArchive->HasError())
        return;
    auto* pStore = pObjects->GetManager<CQKKernelProperty>();
    if (pStore == nullptr)
        return;
    // The sizes are kept as the doubles they were stored as; the store
    // refuses a size that is not positive and keeps the current one.
    pStore->SetPropertyValue(KernelPropertyID::OldWorkTimeFlag, bFlag);
    pStore->SetPropertyValue(KernelPropertyID::HoursPerWeek, dHoursPerWeek);
    pStore->SetPropertyValue(KernelPropertyID::DaysPerMonth, dDaysPerMonth);
    pStore->SetPropertyValue(KernelPropertyID::HoursPerDay, dHoursPerDay);
}
