/*
 * Answers reads from the object's own record and passes size changes and page look-ups to the
 * attached-object manager. That manager is looked up through the object manager on each call; when
 * it cannot be found, setting the size does nothing and the look-up gives null.
 */
#include "KQAttachedObject.h"

#include "CQKArch.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KJProject.h"
#include "KQAttachedObjectManager.h"

// With no record attached, a shared constant default record stands in, so GetSize() then reports 0
// by 0 instead of reading through null.
CKQAttachedObjectProp const& CKQAttachedObject::Fields() const
{
    static CKQAttachedObjectProp const kDeleted;
    auto const* pData = static_cast<CKQAttachedObjectProp const*>(data_x());
    return pData != nullptr ? *pData : kDeleted;
}

CKQAttachedObjectManager* CKQAttachedObject::Manager() const
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKQAttachedObjectManager>() : nullptr;
}

void CKQAttachedObject::SetSize(TQKSize<double> szSize)
{
    if (CKQAttachedObjectManager* pManager = Manager())
        pManager->SetSize(this, szSize);
}

IKQAttachedObjectPos* CKQAttachedObject::FindAttachedObjectPosByPage(IKJProject* pPage)
{
    CKQAttachedObjectManager* pManager = Manager();
    return pManager != nullptr ? pManager->FindAttachedObjectPosByPage(this, dynamic_cast<CKJProject*>(pPage))
                               : nullptr;
}

void CKQAttachedObject::Serialize(CQKArch* pArchive)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (pObjects == nullptr || data_x() == nullptr)
        return;
    if (pArchive->IsStoring()) {
        TQKSize<double> szSize = Fields().m_szSize;
        szSize.Serialize(*pArchive);
        pObjects->_WriteObjectPtr(pArchive, Fields().m_pBranch);
        return;
    }
    constexpr QKULong kRecordBytes = 16 + CQKObjectManager_RTTITyped::kReferenceBytes;
    // The check comes before the first write to the record, so when it fails the topic and size
    // stay as they were.
    if (!pObjects->CheckReadCount(pArchive, 1, kRecordBytes))
        return;
    // Reading must keep the order used for storing: the size, then the topic reference.
    Data()->m_szSize.Serialize(*pArchive);
    pObjects->_ReadObjectPtr(pArchive, Data()->m_pBranch, true);
}
