/*
 * Reads, writes and saves one geometry record. The setters for points, vectors and the mod flag
 * hand the new value to the relation manager, reached through the object manager. The setters for
 * relation and page write the record directly. Reads go through Fields(), which works even when
 * the object holds no record.
 */
#include "KQRelationPos.h"

#include "CQKArch.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KQRelationManager.h"

namespace {

// Gives null when the geometry has no object manager, so each setter tests the result and drops
// the change in that case.
CKQRelationManager* RelationManagerOf(CKQRelationPos const* pPos)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(pPos->GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKQRelationManager>() : nullptr;
}

}  // namespace

CKQRelationPosProp const& CKQRelationPos::Fields() const
{
    // One shared default record stands in when data_x() is null: readers then get zero points,
    // null references and a false flag instead of a null dereference.
    static CKQRelationPosProp const kDeleted;
    auto const* pData = static_cast<CKQRelationPosProp const*>(data_x());
    return pData != nullptr ? *pData : kDeleted;
}

void CKQRelationPos::SetPointBegin(TQKPoint<double> ptPoint)
{
    if (CKQRelationManager* pManager = RelationManagerOf(this))
        pManager->SetPointBegin(this, ptPoint);
}

void CKQRelationPos::SetPointEnd(TQKPoint<double> ptPoint)
{
    if (CKQRelationManager* pManager = RelationManagerOf(this))
        pManager->SetPointEnd(this, ptPoint);
}

void CKQRelationPos::SetVectorBegin(TQKPoint<double> ptVector)
{
    if (CKQRelationManager* pManager = RelationManagerOf(this))
        pManager->SetVectorBegin(this, ptVector);
}

void CKQRelationPos::SetVectorEnd(TQKPoint<double> ptVector)
{
    if (CKQRelationManager* pManager = RelationManagerOf(this))
        pManager->SetVectorEnd(this, ptVector);
}

void CKQRelationPos::SetMod(bool bMod)
{
    if (CKQRelationManager* pManager = RelationManagerOf(this))
        pManager->SetMod(this, bMod);
}

// Bypasses the manager and dereferences Data() unchecked, so the record must exist before the
// call.
void CKQRelationPos::SetRelation(CKQRelation* pRelation) { Data()->m_pRelation = pRelation; }

void CKQRelationPos::SetPage(CKJProject* pPage) { Data()->m_pPage = pPage; }

void CKQRelationPos::Serialize(CQKArch* pArchive)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (pObjects == nullptr || data_x() == nullptr)
        return;
    if (pArchive->IsStoring()) {
        // Storing works on a local copy, which leaves the live record untouched.
        CKQRelationPosProp data = Fields();
        data.m_ptPointBegin.Serialize(*pArchive);
        data.m_ptPointEnd.Serialize(*pArchive);
        data.m_ptVectorBegin.Serialize(*pArchive);
        data.m_ptVectorEnd.Serialize(*pArchive);
        pObjects->_WriteObjectPtr(pArchive, data.m_pRelation);
        pObjects->_WriteObjectPtr(pArchive, data.m_pPage);
        return;
    }
    // Four points and two references; a record cut short fails.
    constexpr QKULong kRecordBytes = 4 * 16 + 2 * CQKObjectManager_RTTITyped::kReferenceBytes;
    // The points take 4 * 16 = 64 bytes, two 8-byte doubles each. The check comes before the first
    // read, so a refused record leaves all fields as they were.
    if (!pObjects->CheckReadCount(pArchive, 1, kRecordBytes))
        return;
    CKQRelationPosProp& data = *Data();
    // The reads must keep the order of the storing branch, since the stream carries no field
    // names.
    data.m_ptPointBegin.Serialize(*pArchive);
    data.m_ptPointEnd.Serialize(*pArchive);
    data.m_ptVectorBegin.Serialize(*pArchive);
    data.m_ptVectorEnd.Serialize(*pArchive);
    pObjects->_ReadObjectPtr(pArchive, data.m_pRelation, true);
    pObjects->_ReadObjectPtr(pArchive, data.m_pPage, true);
    // The flag is not in the stream, so a loaded geometry starts as not shaped by a view.
    data.m_bMod = false;
}
