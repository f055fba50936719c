/*
 * Reads a relation's two ends from its data record and passes each change of an end on to the
 * relation manager, which is found through the object manager. Without a record the ends read as
 * null, and without a manager the setters do nothing. Serialize is the exception: it fills the
 * record directly, with no event.
 */
#include "KQRelation.h"

#include "CQKArch.h"
#include "CQKObjectManager_RTTITyped.h"
#include "KQRelationManager.h"
#include "KQRelationPos.h"

CKQRelationProp const& CKQRelation::Fields() const
{
    // One shared empty record, so callers can hold a reference and need no test for a missing
    // record.
    static CKQRelationProp const kDeleted;
    auto const* pData = static_cast<CKQRelationProp const*>(data_x());
    return pData != nullptr ? *pData : kDeleted;
}

CKQRelationManager* CKQRelation::Manager() const
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    return pObjects != nullptr ? pObjects->GetManager<CKQRelationManager>() : nullptr;
}

void CKQRelation::SetBranchBegin(IKQBranch* pBranch)
{
    if (CKQRelationManager* pManager = Manager())
        pManager->SetBranchBegin(this, dynamic_cast<CKQBranch*>(pBranch));
}

void CKQRelation::SetBranchEnd(IKQBranch* pBranch)
{
    if (CKQRelationManager* pManager = Manager())
        pManager->SetBranchEnd(this, dynamic_cast<CKQBranch*>(pBranch));
}

IKQRelationPos* CKQRelation::FindRelationPosByPage(IKJProject* pPage)
{
    CKQRelationManager* pManager = Manager();
    return pManager != nullptr ? pManager->FindRelationPosByPage(this, dynamic_cast<CKJProject*>(pPage)) : nullptr;
}

bool CKQRelation::Joins(CKQBranch* pFirst, CKQBranch* pSecond) const
{
    CKQBranch* pBegin = GetBranchBeginIn();
    CKQBranch* pEnd = GetBranchEndIn();
    return (pBegin == pFirst && pEnd == pSecond) || (pBegin == pSecond && pEnd == pFirst);
}

void CKQRelation::Serialize(CQKArch* pArchive)
{
    auto* pObjects = static_cast<CQKObjectManager_RTTITyped*>(GetObjectManager());
    if (pObjects == nullptr || data_x() == nullptr)
        return;
    if (pArchive->IsStoring()) {
        pObjects->_WriteObjectPtr(pArchive, Fields().m_pBranchBegin);
        pObjects->_WriteObjectPtr(pArchive, Fields().m_pBranchEnd);
        return;
    }
    // The ends are read in the order they were written, begin first. When the check for two
    // references fails, neither end is touched.
    if (!pObjects->CheckReadCount(pArchive, 2, CQKObjectManager_RTTITyped::kReferenceBytes))
        return;
    pObjects->_ReadObjectPtr(pArchive, Data()->m_pBranchBegin, true);
    pObjects->_ReadObjectPtr(pArchive, Data()->m_pBranchEnd, true);
}
