/*
 * Gives a position tolerant read access to its undo data, hands moves to the manager, and archives
 * the record as point, object and appearance, in that order for both directions.
 */
#include "KQAttachedObjectPos.h"

#include "CQKArch.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KQAttachedObjectManager.h"

// Without data the answer is one shared constant record, so getters give the point (0, 0) and
// default references instead of reading through null.
CKQAttachedObjectPosProp const& CKQAttachedObjectPos::Fields() const
{
    static CKQAttachedObjectPosProp const kDeleted;
    auto const* pData = static_cast<CKQAttachedObjectPosProp const*>(data_x());
    return pData != nullptr ? *pData : kDeleted;
}

void CKQAttachedObjectPos::SetPos(TQKPoint<double> ptPos)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    // Without an object manager or an attached object manager the move is dropped silently.
    if (auto* pManager = pObjects != nullptr ? pObjects->GetManager<CKQAttachedObjectManager>() : nullptr)
        pManager->SetPos(this, ptPos);
}

void CKQAttachedObjectPos::Serialize(CQKArch* pArchive)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (pObjects == nullptr || data_x() == nullptr)
        return;
    if (pArchive->IsStoring()) {
        // Fields() is const, while the point's Serialize also serves loading and may write, so a
        // copy is stored.
        TQKPoint<double> ptPos = Fields().m_ptPos;
        ptPos.Serialize(*pArchive);
        pObjects->_WriteObjectPtr(pArchive, Fields().m_pAttachedObject);
        pObjects->_WriteObjectPtr(pArchive, Fields().m_pBranchPos);
        return;
    }
    // The 16 bytes are the point's two doubles. The check comes before Data() is asked for, so a
    // record cut short leaves the fields as they were.
    constexpr QKULong kRecordBytes = 16 + 2 * CQKObjectManager_RTTITyped::kReferenceBytes;
    if (!pObjects->CheckReadCount(pArchive, 1, kRecordBytes))
        return;
    CKQAttachedObjectPosProp& data = *Data();
    data.m_ptPos.Serialize(*pArchive);
    pObjects->_ReadObjectPtr(pArchive, data.m_pAttachedObject, true);
    pObjects->_ReadObjectPtr(pArchive, data.m_pBranchPos, true);
}
